#include "XmlPuzzleFormat.h"

#include "CellCodes.h"
#include "CrossError.h"
#include "FileLimits.h"
#include "HtmlReferences.h"
#include "PaletteMatch.h"
#include "PuzzleTextNotes.h"
#include "TextLines.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <map>

namespace cross {

namespace {

constexpr std::size_t MaxXmlTextBytes = 4096;

struct TXmlColour {
    std::string Name;
    std::string Char; // as written: the image can name the colour only by one usable character
    TColor Value = 0;
    int Line = 0;
};

// Characters the image's own syntax takes, and whitespace, which it skips: no colour can be
// named by them in an image.
bool IsImageSyntax(char c) {
    return c == '|' || c == '[' || c == ']' || c == '?' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Line numbers of offsets into the text. The reader asks in document order, so each question
// counts only the line feeds since the one before: reading stays linear in the file's size.
class TLineCursor {
public:
    explicit TLineCursor(std::string_view text) : Text_(text) {}

    int LineAt(std::size_t offset) {
        offset = std::min(offset, Text_.size());
        const char* text = Text_.data();
        if (offset >= Offset_)
            Line_ += int(std::count(text + Offset_, text + offset, '\n'));
        else
            Line_ -= int(std::count(text + offset, text + Offset_, '\n'));
        Offset_ = offset;
        return Line_;
    }

private:
    std::string_view Text_;
    std::size_t Offset_ = 0;
    int Line_ = 1;
};

// The texts a <puzzleset> gives all its puzzles.
struct TSetTexts {
    std::string Title, Author, Copyright;
};

class TXmlReader {
public:
    TXmlReader(std::string_view text, const std::string& fileName, const std::array<TColor, 8>& palette)
        : Text_(text), FileName_(fileName), Palette_(palette), Lines_(text) {}

    std::vector<TExchangePuzzle> Read() {
        if (std::int64_t(Text_.size()) > MaxXmlFileBytes)
            Fail(0, "файл больше " + std::to_string(MaxXmlFileBytes >> 20) + " МБ, такого кроссворда не бывает.");
        // Parsed in a copy of its own, so that a text's place in the file is where its characters
        // lie; the texts live in their elements rather than in nodes of their own: a big file's
        // document takes half the memory, and every one of its pages is one the reading fills.
        Buffer_.assign(Text_.data(), Text_.size());
        const pugi::xml_parse_result parsed =
            Document_.load_buffer_inplace(Buffer_.data(), Buffer_.size(),
                                          pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata,
                                          pugi::encoding_auto);
        if (!parsed)
            Fail(Lines_.LineAt(std::size_t(std::max<std::ptrdiff_t>(parsed.offset, 0))),
                 std::string("это не XML (") + parsed.description() + ").");
        for (const pugi::xml_node node : Document_.children())
            if (node.type() == pugi::node_doctype && std::strstr(node.value(), "<!ENTITY"))
                Fail(LineOf(node), "объявления сущностей (<!ENTITY>) не допускаются.");
        const pugi::xml_node root = Document_.document_element();
        const bool single = std::strcmp(root.name(), "puzzle") == 0;
        if (!single && std::strcmp(root.name(), "puzzleset") != 0)
            Fail(LineOf(root), "ожидался элемент <puzzleset>, а найден <" + std::string(root.name()) + ">.");
        TSetTexts set;
        std::vector<pugi::xml_node> nodes;
        if (single) {
            nodes.push_back(root);
        } else {
            set.Title = Text(root, "title");
            set.Author = Text(root, "author");
            set.Copyright = Text(root, "copyright");
            for (const pugi::xml_node node : root.children("puzzle"))
                nodes.push_back(node);
        }
        if (nodes.empty())
            Fail(LineOf(root), "в файле нет элемента <puzzle>.");
        std::vector<TExchangePuzzle> puzzles;
        puzzles.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            try {
                puzzles.push_back(ReadPuzzle(nodes[i], set, nodes.size() == 1));
            } catch (const CrossError& error) {
                if (nodes.size() == 1)
                    throw;
                // Which puzzle of the set it is, for a set whose puzzles lie far apart in the file.
                const std::string title = Text(nodes[i], "title");
                throw CrossError(std::string(error.what()) + " Это кроссворд " + std::to_string(i + 1) + " из " +
                                 std::to_string(nodes.size()) + (title.empty() ? "" : ", «" + title + "»") + ".");
            }
        }
        return puzzles;
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw CrossError(FileLinePrefix(FileName_, line) + what);
    }

    int LineOf(const pugi::xml_node& node) {
        const std::ptrdiff_t offset = node.offset_debug();
        return offset < 0 ? 0 : Lines_.LineAt(std::size_t(offset));
    }

    std::string Text(const pugi::xml_node& parent, const char* name) {
        const pugi::xml_node node = parent.child(name);
        // A file in another code page than UTF-8 (Windows-1251, say) comes through the parser as its
        // bytes; its texts are read as the game reads such texts.
        const std::string text = DecodeHtmlEntityNames(TextAsUtf8(Trimmed(node.text().get())));
        if (text.size() > MaxXmlTextBytes)
            Fail(LineOf(node), "текст <" + std::string(name) + "> длиннее " + std::to_string(MaxXmlTextBytes) + " байт.");
        return text;
    }

    // Everything one puzzle holds starts afresh for the next one of a set.
    void Reset() {
        Puzzle_ = {};
        Sources_ = {};
        Colours_.clear();
        Background_ = 0;
        DefaultColour_.clear();
        ColumnCodes_.clear();
        RowCodes_.clear();
        Image_.clear();
        ImageWidth_ = 0;
        ImageLine_ = 0;
    }

    TExchangePuzzle ReadPuzzle(const pugi::xml_node& puzzle, const TSetTexts& set, bool alone) {
        Reset();
        const std::string type = puzzle.attribute("type").as_string("grid");
        if (type != "grid")
            Fail(LineOf(puzzle), "кроссворды вида «" + type + "» игра не знает, только «grid».");
        Puzzle_.Texts.Title = Text(puzzle, "title");
        Puzzle_.Texts.Author = Text(puzzle, "author");
        Puzzle_.Texts.Copyright = Text(puzzle, "copyright");
        Puzzle_.Texts.Description = Text(puzzle, "description");
        // The set's author and copyright hold for each of its puzzles; its title names a puzzle only
        // when the set is that one puzzle.
        if (Puzzle_.Texts.Author.empty())
            Puzzle_.Texts.Author = set.Author;
        if (Puzzle_.Texts.Copyright.empty())
            Puzzle_.Texts.Copyright = set.Copyright;
        if (Puzzle_.Texts.Title.empty() && alone)
            Puzzle_.Texts.Title = set.Title;
        ReadColours(puzzle);
        Background_ = ColourIndex(puzzle.attribute("backgroundcolor").as_string("white"), LineOf(puzzle));
        DefaultColour_ = puzzle.attribute("defaultcolor").as_string("black");

        bool haveColumns = false, haveRows = false;
        for (const pugi::xml_node clues : puzzle.children("clues")) {
            const std::string which = clues.attribute("type").as_string();
            if (which != "columns" && which != "rows")
                Fail(LineOf(clues), "у <clues> тип «" + which + "», а бывает только «columns» или «rows».");
            const bool columns = which == "columns";
            bool& have = columns ? haveColumns : haveRows;
            if (have)
                Fail(LineOf(clues), "подсказки «" + which + "» заданы второй раз.");
            have = true;
            ReadClues(clues, columns);
        }
        if (haveColumns != haveRows)
            Fail(LineOf(puzzle), haveRows ? "есть подсказки строк, но нет подсказок столбцов."
                                          : "есть подсказки столбцов, но нет подсказок строк.");
        for (const pugi::xml_node solution : puzzle.children("solution"))
            if (std::string(solution.attribute("type").as_string("goal")) == "goal") {
                ReadImage(solution);
                break;
            }
        if (haveColumns) {
            Puzzle_.Clues.Width = std::int32_t(std::min<std::size_t>(ColumnCodes_.size(), MaxFileBoardSide + 1));
            Puzzle_.Clues.Height = std::int32_t(std::min<std::size_t>(RowCodes_.size(), MaxFileBoardSide + 1));
        } else if (!Image_.empty()) {
            Puzzle_.Clues.Width = ImageWidth_;
            Puzzle_.Clues.Height = std::int32_t(Image_.size() / std::size_t(std::max(ImageWidth_, 1)));
        }
        MapColours();
        CheckExchangePuzzle(Puzzle_, haveColumns, Sources_, FileName_, ImageLine_);
        return std::move(Puzzle_);
    }

    void AddColour(TXmlColour colour) {
        for (const TXmlColour& other : Colours_)
            if (other.Name == colour.Name)
                Fail(colour.Line, "цвет «" + colour.Name + "» задан второй раз.");
        Colours_.push_back(std::move(colour));
    }

    void ReadColours(const pugi::xml_node& puzzle) {
        for (const pugi::xml_node node : puzzle.children("color")) {
            TXmlColour colour;
            colour.Line = LineOf(node);
            colour.Name = node.attribute("name").as_string();
            // Only an image names colours by their characters: whether one fits is asked there.
            colour.Char = node.attribute("char").as_string();
            if (colour.Name.empty() || colour.Name.size() > 64)
                Fail(colour.Line, "у цвета нет имени (name).");
            const std::optional<TColor> value = ParseHexColour(Trimmed(node.text().get()));
            if (!value)
                Fail(colour.Line, "цвет «" + colour.Name + "» не записан как RGB (три или шесть шестнадцатеричных цифр).");
            colour.Value = *value;
            AddColour(std::move(colour));
        }
        // Black and white need no declaration.
        auto known = [&](const char* name, const char* c) {
            return std::any_of(Colours_.begin(), Colours_.end(),
                               [&](const TXmlColour& colour) { return colour.Name == name || colour.Char == c; });
        };
        if (!known("white", "."))
            Colours_.push_back({"white", ".", clWhite, 0});
        if (!known("black", "X"))
            Colours_.push_back({"black", "X", clBlack, 0});
    }

    std::size_t ColourIndex(const std::string& name, int line) const {
        for (std::size_t i = 0; i < Colours_.size(); ++i)
            if (Colours_[i].Name == name)
                return i;
        Fail(line, "цвет «" + name + "» не задан элементом <color>.");
    }

    void ReadClues(const pugi::xml_node& clues, bool columns) {
        std::vector<TLineClue>& lines = columns ? Puzzle_.Clues.Columns : Puzzle_.Clues.Rows;
        std::vector<std::vector<std::size_t>>& codes = columns ? ColumnCodes_ : RowCodes_;
        std::vector<int>& sources = columns ? Sources_.Columns : Sources_.Rows;
        // The colour of the last count, as names repeat from count to count.
        std::string lastName;
        std::size_t lastColour = Colours_.size();
        for (const pugi::xml_node line : clues.children("line")) {
            const int lineNumber = LineOf(line);
            if (lines.size() >= std::size_t(MaxFileBoardSide))
                Fail(lineNumber, "подсказок больше, чем " + std::to_string(MaxFileBoardSide) + " линий.");
            TLineClue clue;
            std::vector<std::size_t> colours;
            for (const pugi::xml_node count : line.children("count")) {
                if (clue.size() >= std::size_t(MaxFileBoardSide))
                    Fail(LineOf(count), "в подсказке больше чисел, чем клеток в линии.");
                const std::string_view text = Trimmed(count.text().get());
                const std::optional<std::int32_t> number = ParseCount(text, std::int32_t(MaxFileBoardSide));
                if (!number)
                    Fail(LineOf(count), "«" + std::string(text.substr(0, 40)) + "» не число подсказки.");
                const char* name = count.attribute("color").as_string(DefaultColour_.c_str());
                if (lastColour == Colours_.size() || lastName != name) {
                    lastName = name;
                    for (lastColour = 0; lastColour < Colours_.size() && Colours_[lastColour].Name != lastName; ++lastColour) {
                    }
                    if (lastColour == Colours_.size())
                        Fail(LineOf(count), "цвет «" + lastName + "» не задан элементом <color>.");
                }
                if (lastColour == Background_)
                    Fail(LineOf(count), "число подсказки цвета фона.");
                clue.push_back(TClueRun{*number, CellFilled});
                colours.push_back(lastColour);
            }
            lines.push_back(std::move(clue));
            codes.push_back(std::move(colours));
            sources.push_back(lineNumber);
        }
    }

    // The colour a character of the image names, from a table of the single characters the
    // colours have: -1 none, -2 two colours.
    std::array<int, 256> ColoursByChar() const {
        std::array<int, 256> byChar;
        byChar.fill(-1);
        for (std::size_t i = 0; i < Colours_.size(); ++i) {
            const std::string& c = Colours_[i].Char;
            if (c.size() != 1 || IsImageSyntax(c[0]))
                continue;
            int& slot = byChar[static_cast<unsigned char>(c[0])];
            slot = slot == -1 ? int(i) : -2;
        }
        return byChar;
    }

    [[noreturn]] void FailUnnamedCharacter(int line, char c) const {
        std::string what = "знак «" + std::string(1, c) + "» в рисунке не назван ни одним цветом.";
        // A colour whose character the image cannot name is likely the one meant.
        for (const TXmlColour& colour : Colours_)
            if (colour.Char.size() != 1 || IsImageSyntax(colour.Char[0])) {
                what += " Знак (char) цвета «" + colour.Name + "» — «" + colour.Char +
                        "», а рисунок называет цвет одним знаком, не пробелом и не «|», «[», «]», «?»: "
                        "задайте цвету знак, которым он записан в рисунке.";
                break;
            }
        Fail(line, what);
    }

    // The rows of the goal image in each layout the format allows: each row between two "|" (rows
    // on lines of their own or one after another, "|..X||.XX|"), or, with no "|" at all, each run
    // of characters between whitespace a row. Whitespace within a row is skipped; "[X]" is the cell
    // X, while "[XY]" and "?" (a cell of several possible colours) have no place in a goal.
    void ReadImage(const pugi::xml_node& solution) {
        const pugi::xml_node image = solution.child("image");
        ImageLine_ = LineOf(image ? image : solution);
        if (!image)
            Fail(ImageLine_, "в <solution> нет <image>.");
        const std::array<int, 256> byChar = ColoursByChar();
        const char* value = image.text().get();
        const std::string_view text = value;
        int line = ImageLine_;
        if (value >= Buffer_.data() && value < Buffer_.data() + Buffer_.size())
            line = Lines_.LineAt(std::size_t(value - Buffer_.data()));
        const bool barred = text.find('|') != std::string_view::npos;
        std::size_t pos = 0;
        int rows = 0;
        auto skipSpace = [&] {
            for (; pos < text.size() && IsSpace(text[pos]); ++pos)
                line += text[pos] == '\n';
        };
        while (true) {
            skipSpace();
            if (pos == text.size())
                break;
            const int rowLine = line;
            if (barred) {
                if (text[pos] != '|')
                    Fail(line, "строка рисунка должна быть записана между знаками «|», а между строками может быть только "
                               "пробел или перевод строки.");
                ++pos;
            }
            std::int32_t width = 0;
            bool closed = !barred;
            while (pos < text.size()) {
                char c = text[pos];
                if (barred && c == '|') {
                    ++pos;
                    closed = true;
                    break;
                }
                if (IsSpace(c)) {
                    if (!barred)
                        break;
                    line += c == '\n';
                    ++pos;
                    continue;
                }
                ++pos;
                if (c == '?')
                    Fail(line, "в рисунке решения клетка «?»: у каждой клетки решения должен быть один цвет.");
                if (c == ']')
                    Fail(line, "в рисунке знак «]» без «[».");
                if (c == '[') {
                    const std::size_t end = text.find(']', pos);
                    if (end == std::string_view::npos)
                        Fail(line, "в рисунке знак «[» без «]».");
                    const std::string_view group = text.substr(pos, end - pos);
                    if (group.size() != 1 || IsImageSyntax(group[0]))
                        Fail(line, "в рисунке решения клетка «[" + std::string(group.substr(0, 40)) +
                                       "]»: у каждой клетки решения должен быть ровно один цвет.");
                    c = group[0];
                    pos = end + 1;
                }
                const int colour = byChar[static_cast<unsigned char>(c)];
                if (colour == -1)
                    FailUnnamedCharacter(line, c);
                if (colour == -2)
                    Fail(line, "знак «" + std::string(1, c) + "» в рисунке назван двумя цветами: задайте им разные знаки (char).");
                if (++width > MaxFileBoardSide)
                    Fail(rowLine, "рисунок больше " + std::to_string(MaxFileBoardSide) + " клеток в стороне.");
                Image_.push_back(std::uint32_t(colour));
            }
            if (!closed)
                Fail(rowLine, "строка рисунка не закрыта знаком «|».");
            ++rows;
            if (rows == 1)
                ImageWidth_ = width;
            if (width == 0)
                Fail(rowLine, "в рисунке пустая строка «||».");
            if (width != ImageWidth_)
                Fail(rowLine, "строки рисунка разной длины.");
            if (rows > MaxFileBoardSide)
                Fail(rowLine, "рисунок больше " + std::to_string(MaxFileBoardSide) + " клеток в стороне.");
        }
        if (rows == 0)
            Fail(ImageLine_, "рисунок пуст.");
    }

    // The ink colours used, each on a cell code: CellFilled when there is one, the palette's otherwise.
    void MapColours() {
        std::vector<bool> used(Colours_.size(), false);
        for (const auto* codes : {&ColumnCodes_, &RowCodes_})
            for (const std::vector<std::size_t>& line : *codes)
                for (const std::size_t colour : line)
                    used[colour] = true;
        for (const std::uint32_t colour : Image_)
            if (colour != Background_)
                used[colour] = true;
        std::vector<TSourceColour> inks;
        std::vector<std::size_t> inkIndex;
        for (std::size_t i = 0; i < Colours_.size(); ++i)
            if (used[i]) {
                inks.push_back({Colours_[i].Name, Colours_[i].Value});
                inkIndex.push_back(i);
            }
        std::vector<std::uint8_t> codeOf(Colours_.size(), CellFilled);
        Puzzle_.Coloured = inks.size() > 1;
        if (Puzzle_.Coloured) {
            const std::vector<std::uint8_t> codes = MatchPalette(inks, Palette_, FileLinePrefix(FileName_, 0));
            for (std::size_t k = 0; k < inkIndex.size(); ++k)
                codeOf[inkIndex[k]] = codes[k];
        }
        for (auto [lines, codes] : {std::pair{&Puzzle_.Clues.Columns, &ColumnCodes_}, std::pair{&Puzzle_.Clues.Rows, &RowCodes_}})
            for (std::size_t i = 0; i < lines->size(); ++i)
                for (std::size_t k = 0; k < (*lines)[i].size(); ++k)
                    (*lines)[i][k].Code = codeOf[(*codes)[i][k]];
        if (Image_.empty())
            return;
        const std::int32_t width = ImageWidth_;
        const std::int32_t height = std::int32_t(Image_.size() / std::size_t(std::max(width, 1)));
        TMainBoard picture(width, height);
        std::size_t i = 0;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x, ++i)
                if (Image_[i] != Background_)
                    picture.SetCell(x, y, codeOf[Image_[i]]);
        Puzzle_.Picture = std::move(picture);
    }

    std::string_view Text_;
    const std::string& FileName_;
    const std::array<TColor, 8>& Palette_;
    TLineCursor Lines_;
    std::string Buffer_;
    pugi::xml_document Document_;
    TExchangePuzzle Puzzle_;
    TClueLineSources Sources_;
    std::vector<TXmlColour> Colours_;
    std::size_t Background_ = 0;
    std::string DefaultColour_;
    std::vector<std::vector<std::size_t>> ColumnCodes_, RowCodes_;
    std::vector<std::uint32_t> Image_; // colour index of each cell, row by row
    std::int32_t ImageWidth_ = 0;
    int ImageLine_ = 0;
};

struct TStringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* data, std::size_t size) override { Text.append(static_cast<const char*>(data), size); }
};

std::string Hex(TColor colour) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t channel : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
        text += digits[channel >> 4];
        text += digits[channel & 15];
    }
    return text;
}

struct TWrittenColour {
    std::string Name;
    char Char;
    TColor Value;
};

TWrittenColour ColourOfCode(std::uint8_t code, bool coloured, const std::array<TColor, 12>& cellColours) {
    if (!coloured)
        return {"black", 'X', clBlack};
    if (code >= CellColour1 && code <= CellColour8) {
        const int n = code - CellColour1 + 1;
        return {"colour" + std::to_string(n), char('0' + n), cellColours[code]};
    }
    return {"filled", '#', cellColours[CellFilled]};
}

// XML 1.0 has no control characters but tab and the line ends: any other would make the document
// one that no reader takes.
std::string XmlCharacters(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\n' && c != '\r')
            c = ' ';
    return text;
}

} // namespace

std::vector<TExchangePuzzle> ReadXmlPuzzles(std::string_view text, const std::string& fileName,
                                            const std::array<TColor, 8>& palette) {
    return TXmlReader(text, fileName, palette).Read();
}

std::string WriteXmlPuzzle(const TExchangePuzzle& puzzle, const std::array<TColor, 12>& cellColours) {
    CheckColoursApart(puzzle, cellColours, ".xml");
    // Which ink codes the puzzle uses, in code order.
    std::array<bool, CellCodeCount> used = CodesOfClues(puzzle);
    if (!puzzle.Coloured)
        used.fill(false), used[CellFilled] = true;
    std::uint8_t defaultCode = CellFilled;
    for (std::uint8_t code = 0; code < CellCodeCount; ++code)
        if (used[code]) {
            defaultCode = code;
            break;
        }

    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node node = document.append_child("puzzleset").append_child("puzzle");
    node.append_attribute("type") = "grid";
    node.append_attribute("defaultcolor") = ColourOfCode(defaultCode, puzzle.Coloured, cellColours).Name.c_str();
    node.append_attribute("backgroundcolor") = "white";
    // The format has no place of its own for the catalogue and the licence: they stay lines of the
    // description, as the game keeps them.
    TPuzzleTexts notes;
    notes.Description = puzzle.Texts.Description;
    notes.Catalogue = puzzle.Texts.Catalogue;
    notes.License = puzzle.Texts.License;
    const std::string description = DescriptionWithNotes(notes);
    for (const auto& [name, text] : {std::pair{"title", &puzzle.Texts.Title}, std::pair{"author", &puzzle.Texts.Author},
                                     std::pair{"copyright", &puzzle.Texts.Copyright},
                                     std::pair{"description", &description}})
        if (!text->empty())
            node.append_child(name).text() = XmlCharacters(*text).c_str();
    auto addColour = [&](const TWrittenColour& colour) {
        pugi::xml_node entry = node.append_child("color");
        entry.append_attribute("name") = colour.Name.c_str();
        entry.append_attribute("char") = std::string(1, colour.Char).c_str();
        entry.text() = Hex(colour.Value).c_str();
    };
    addColour({"white", '.', clWhite});
    for (std::uint8_t code = 0; code < CellCodeCount; ++code)
        if (used[code])
            addColour(ColourOfCode(code, puzzle.Coloured, cellColours));
    for (const auto& [type, lines] : {std::pair{"columns", &puzzle.Clues.Columns}, std::pair{"rows", &puzzle.Clues.Rows}}) {
        pugi::xml_node clues = node.append_child("clues");
        clues.append_attribute("type") = type;
        for (const TLineClue& clue : *lines) {
            pugi::xml_node line = clues.append_child("line");
            for (const TClueRun& run : clue) {
                pugi::xml_node count = line.append_child("count");
                if (puzzle.Coloured && run.Code != defaultCode)
                    count.append_attribute("color") = ColourOfCode(run.Code, true, cellColours).Name.c_str();
                count.text() = run.Length;
            }
        }
    }
    if (puzzle.Picture) {
        std::string image = "\n";
        for (std::int32_t y = 0; y < puzzle.Picture->Height(); ++y) {
            image += '|';
            for (std::int32_t x = 0; x < puzzle.Picture->Width(); ++x) {
                const std::uint8_t code = puzzle.Picture->GetCell(x, y);
                image += IsInkCode(code) ? ColourOfCode(code, puzzle.Coloured, cellColours).Char : '.';
            }
            image += "|\n";
        }
        pugi::xml_node solution = node.append_child("solution");
        solution.append_attribute("type") = "goal";
        solution.append_child("image").text() = image.c_str();
    }
    TStringWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.Text;
}

} // namespace cross
