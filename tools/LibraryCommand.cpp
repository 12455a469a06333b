#include "LibraryCommand.h"

#include "CellCodes.h"
#include "ClueDerivation.h"
#include "CodePage1251.h"
#include "CrossError.h"
#include "Difficulty.h"
#include "FileIo.h"
#include "FileKinds.h"
#include "PuzzleFile.h"
#include "GameStart.h"
#include "OptionParser.h"

#include <algorithm>
#include <map>
#include <set>

namespace crosstool {

using namespace cross;
namespace fs = std::filesystem;

namespace {


// "Легко, Средне, Сложно или Невыполнимо".
std::string DifficultyChoices() {
    std::string choices;
    for (std::size_t i = 0; i < DifficultyWords.size(); ++i)
        choices += std::string(i == 0 ? "" : i + 1 == DifficultyWords.size() ? " или " : ", ") + DifficultyWords[i];
    return choices;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

class TSourceParser {
public:
    explicit TSourceParser(const std::string& fileName) : FileName_(fileName) {}

    [[noreturn]] void Fail(const std::string& what) const {
        if (Line_ > 0)
            throw CrossError("«" + FileName_ + "», строка " + std::to_string(Line_) + ": " + what);
        throw CrossError("«" + FileName_ + "»: " + what);
    }

    TLibrarySource Parse(std::string_view text) {
        std::vector<std::string_view> lines;
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        std::size_t index = 0;
        bool pictureFound = false;
        for (; index < lines.size() && !pictureFound; ++index) {
            Line_ = int(index) + 1;
            const std::string_view line = Trim(lines[index]);
            if (line.empty() || line.front() == ';')
                continue;
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                Fail("ожидалось «ключ: значение»");
            const std::string key(Trim(line.substr(0, colon)));
            const std::string value(Trim(line.substr(colon + 1)));
            if (!Seen_.insert(key).second)
                Fail("ключ «" + key + "» повторён");
            if (key == "picture") {
                if (!value.empty())
                    Fail("строки рисунка идут со следующей строки после «picture:»");
                pictureFound = true;
            } else {
                Header(key, value);
            }
        }
        if (!pictureFound) {
            Line_ = 0;
            Fail("нет рисунка (строки «picture:»)");
        }
        Picture(lines, index);
        Line_ = 0;
        Check();
        return Source_;
    }

private:
    void Header(const std::string& key, const std::string& value) {
        if (key == "name" || key == "author" || key == "description") {
            if (value.empty())
                Fail("пустое значение «" + key + "»");
            if (Cp1251ToUtf8(Utf8ToCp1251(value)) != value)
                Fail("в «" + key + "» есть знаки, которых нет в кодировке Windows-1251");
            (key == "name" ? Source_.Name : key == "author" ? Source_.Author : Source_.Description) = value;
            if (key == "name")
                CheckFileName(value);
        } else if (key == "kind") {
            if (value != "ordinary" && value != "coloured")
                Fail("вид «" + value + "»: ожидалось ordinary или coloured");
            Source_.Coloured = value == "coloured";
        } else if (key == "difficulty") {
            const auto found = std::find(DifficultyWords.begin(), DifficultyWords.end(), value);
            if (found == DifficultyWords.end())
                Fail("сложность «" + value + "»: ожидалось " + DifficultyChoices());
            Source_.Difficulty = std::int32_t(found - DifficultyWords.begin());
        } else if (key == "palette") {
            Palette(value);
        } else {
            Fail("неизвестный ключ «" + key + "»");
        }
    }

    // The name becomes the file's name, and the browser shows a file by its name before the first ".".
    void CheckFileName(const std::string& name) {
        for (const char c : name)
            if (c == '/' || c == '\\' || c == '.' || (static_cast<unsigned char>(c) < 0x20))
                Fail("название «" + name + "» не годится в имя файла (/, \\, точка или управляющий знак)");
    }

    void Palette(const std::string& value) {
        std::size_t count = 0;
        std::size_t at = 0;
        while (at < value.size()) {
            const std::size_t end = std::min(value.find(' ', at), value.size());
            const std::string word = value.substr(at, end - at);
            at = end + 1;
            if (word.empty())
                continue;
            if (count == Source_.Palette.size())
                Fail("в палитре больше 8 цветов");
            if (word.size() != 7 || word[0] != '#' ||
                word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                Fail("цвет «" + word + "»: ожидалось #RRGGBB");
            const unsigned long rgb = std::stoul(word.substr(1), nullptr, 16);
            Source_.Palette[count++] = MakeColor(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
        }
        if (count == 0)
            Fail("пустая палитра");
    }

    void Picture(const std::vector<std::string_view>& lines, std::size_t first) {
        std::size_t last = lines.size();
        while (last > first && Trim(lines[last - 1]).empty())
            --last;
        for (std::size_t index = first; index < last; ++index) {
            Line_ = int(index) + 1;
            std::string_view row = lines[index];
            if (!row.empty() && row.back() == '\r')
                row.remove_suffix(1);
            if (row.empty())
                Fail("пустая строка внутри рисунка");
            if (row.size() > std::size_t(MaxBoardSide) || Source_.Height >= MaxBoardSide)
                Fail("сторона доски больше " + std::to_string(MaxBoardSide));
            if (Source_.Height == 0)
                Source_.Width = std::int32_t(row.size());
            if (std::int64_t(row.size()) != Source_.Width)
                Fail("строка рисунка длиной " + std::to_string(row.size()) + " вместо " +
                     std::to_string(Source_.Width));
            for (std::size_t x = 0; x < row.size(); ++x)
                Source_.Cells.push_back(Cell(row[x], x));
            ++Source_.Height;
        }
        if (Source_.Height == 0) {
            Line_ = 0;
            Fail("пустой рисунок");
        }
    }

    std::uint8_t Cell(char c, std::size_t x) {
        if (c == '.')
            return CellUnmarked;
        if (c == '#' && !Source_.Coloured)
            return CellFilled;
        if (c >= '1' && c <= '8' && Source_.Coloured) {
            const int colour = c - '1';
            if (!Source_.Palette[std::size_t(colour)])
                Fail("цвет " + std::string(1, c) + " не задан в палитре (столбец " + std::to_string(x + 1) + ")");
            return std::uint8_t(CellColour1 + colour);
        }
        Fail("знак «" + std::string(1, c) + "» в столбце " + std::to_string(x + 1) + " не клетка " +
             (Source_.Coloured ? "цветного (., 1..8)" : "простого (., #)") + " кроссворда");
    }

    void Check() {
        for (const char* key : {"name", "author", "description", "kind", "difficulty"})
            if (!Seen_.contains(key))
                Fail(std::string("не указан ключ «") + key + "»");
        if (Source_.Coloured != Seen_.contains("palette"))
            Fail(Source_.Coloured ? "у цветного кроссворда нет палитры" : "палитра бывает только у цветного кроссворда");
        const std::int32_t byArea = DifficultyFromArea(Source_.Width, Source_.Height);
        if (Source_.Difficulty != byArea)
            Fail("доска " + std::to_string(Source_.Width) + " x " + std::to_string(Source_.Height) +
                 " — сложность «" + std::string(DifficultyWords[std::size_t(byArea)]) + "», а не «" +
                 std::string(DifficultyWords[std::size_t(Source_.Difficulty)]) + "»");
        const auto ink = std::count_if(Source_.Cells.begin(), Source_.Cells.end(), IsInkCode);
        if (ink == 0)
            Fail("в рисунке нет ни одной закрашенной клетки");
    }

    std::string FileName_;
    int Line_ = 0;
    std::set<std::string> Seen_;
    TLibrarySource Source_;
};

} // namespace

TLibrarySource ParseLibrarySource(std::string_view text, const std::string& fileName) {
    return TSourceParser(fileName).Parse(text);
}

TPuzzleState LibraryPuzzleState(const TLibrarySource& source) {
    TPuzzleState state = EditorStartupState();
    state.Coloured = source.Coloured;
    state.ResizeBoard(source.Width, source.Height);
    state.WorkBoard.Clear();
    for (std::int32_t y = 0; y < source.Height; ++y)
        for (std::int32_t x = 0; x < source.Width; ++x)
            state.WorkBoard.SetCell(x, y, source.Cells[std::size_t(x + y * source.Width)]);
    state.GameName = source.Name;
    state.GameAuthor = source.Author;
    state.GameDescription = source.Description;
    state.Difficulty = source.Difficulty;
    for (std::size_t colour = 0; colour < source.Palette.size(); ++colour)
        if (source.Palette[colour])
            state.CellColours[CellColour1 + colour] = *source.Palette[colour];
    DeriveClues(state);
    return state;
}

std::string LibraryFileName(const TLibrarySource& source) {
    return source.Name + GameFileKind(TFileRole::Puzzle, source.Coloured).Extension;
}

std::string ParseLibraryArguments(const std::vector<std::string>& args, TLibraryRequest& request) {
    bool haveFolder = false;
    std::vector<std::string> sources;
    const std::string problem = ParseOptions(args,
                                             {{"-o", "после -o нужен путь",
                                               [&](const std::string& folder) {
                                                   request.TargetFolder = folder;
                                                   haveFolder = true;
                                                   return std::string();
                                               }},
                                              {"--manifest", "после --manifest нужен путь", StoreIn(request.Manifest)}},
                                             TOtherDashWords::Refused, sources);
    if (!problem.empty())
        return problem;
    request.Sources.insert(request.Sources.end(), sources.begin(), sources.end());
    if (!haveFolder)
        return "не указана папка назначения (-o DIR)";
    if (request.Sources.empty())
        return "не указаны исходные файлы библиотеки";
    return {};
}

int RunLibrary(const TLibraryRequest& request, std::ostream& out) {
    // Everything is parsed before anything is written: a broken source leaves the folder as it was.
    std::vector<TLibrarySource> sources;
    std::map<std::string, fs::path> byFile;
    for (const fs::path& path : request.Sources) {
        TLibrarySource source = ParseLibrarySource(ReadWholeFile(path, MaxLibrarySourceBytes), path.string());
        const auto [at, added] = byFile.emplace(LibraryFileName(source), path);
        if (!added)
            throw CrossError("«" + path.string() + "» и «" + at->second.string() + "» дают один файл «" +
                             at->first + "»");
        sources.push_back(std::move(source));
    }
    fs::create_directories(request.TargetFolder);
    std::string manifest;
    for (const TLibrarySource& source : sources) {
        const fs::path target = request.TargetFolder / LibraryFileName(source);
        WriteFileAtomically(target, WritePuzzleImage(LibraryPuzzleState(source), std::nullopt));
        manifest += LibraryFileName(source) + "\n";
        out << "записан " << target.string() << "\n";
    }
    if (request.Manifest)
        WriteFileAtomically(*request.Manifest, manifest);
    return 0;
}

} // namespace crosstool
