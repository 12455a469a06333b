#include "NonFormat.h"

#include "CellCodes.h"
#include "CrossError.h"
#include "FileLimits.h"
#include "HtmlReferences.h"
#include "TextLines.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace cross {

namespace {

// A text longer than this is no title: the puzzle file could not hold it.
constexpr std::size_t MaxNonTextBytes = 4096;

// The character of a run or goal cell without a colour character: the plain ink.
constexpr char PlainInk = '1';

bool IsColourChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u > ' ' && u <= '~' && !std::isdigit(u) && c != ',' && c != '"' && c != '#';
}

// A run as the file gives it: its length and its colour character (PlainInk when it has none).
struct TNonRun {
    std::int32_t Length = 0;
    char Colour = PlainInk;
};

struct TNonColour {
    TColor Value = clBlack;
    int Line = 0;
};

class TNonReader {
public:
    TNonReader(std::string_view text, const std::string& fileName, const std::array<TColor, 8>& palette)
        : Text_(TextAsUtf8(text)), Lines_(SplitLines(Text_)), FileName_(fileName), Palette_(palette) {}

    TExchangePuzzle Read() {
        while (Next_ < Lines_.size()) {
            const std::size_t index = Next_++;
            const std::string_view line = Trimmed(Lines_[index]);
            if (line.empty())
                continue;
            const std::size_t split = std::min(line.find_first_of(" \t"), line.size());
            std::string keyword(line.substr(0, split));
            std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            Keyword(keyword, Trimmed(line.substr(split)), int(index + 1));
        }
        if (Width_ == 0 || Height_ == 0)
            Fail(0, "не задан размер доски (width и height).");
        if (HaveRows_ != HaveColumns_)
            Fail(0, HaveRows_ ? "есть подсказки строк (rows), но нет подсказок столбцов (columns)."
                              : "есть подсказки столбцов (columns), но нет подсказок строк (rows).");
        Puzzle_.Clues.Width = Width_;
        Puzzle_.Clues.Height = Height_;
        TakeColours();
        CheckExchangePuzzle(Puzzle_, HaveRows_, Sources_, FileName_, PictureLine_);
        return std::move(Puzzle_);
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw CrossError(FileLinePrefix(FileName_, line) + what);
    }

    void Keyword(const std::string& keyword, std::string_view value, int line) {
        if (keyword == "title")
            Puzzle_.Texts.Title = Text(value, line, false);
        else if (keyword == "by")
            Puzzle_.Texts.Author = Text(value, line, false);
        else if (keyword == "copyright")
            Puzzle_.Texts.Copyright = Text(value, line, false);
        else if (keyword == "catalogue")
            Puzzle_.Texts.Catalogue = Text(value, line, false);
        else if (keyword == "license")
            Puzzle_.Texts.License = Text(value, line, false);
        else if (keyword == "description")
            Puzzle_.Texts.Description = Text(value, line, true);
        else if (keyword == "color")
            Colour(value, line);
        else if (keyword == "width")
            Side(Width_, value, line, "width");
        else if (keyword == "height")
            Side(Height_, value, line, "height");
        // "rows N" and "columns N" are the older way to say the size.
        else if (keyword == "rows")
            value.empty() ? Clues(false, line) : Side(Height_, value, line, "height");
        else if (keyword == "columns")
            value.empty() ? Clues(true, line) : Side(Width_, value, line, "width");
        else if (keyword == "goal")
            Goal(value, line, true);
        else if (keyword == "solution")
            Goal(value, line, false);
        // Any other keyword is not the puzzle's business here.
    }

    static std::string_view Unquoted(std::string_view value) {
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            return value.substr(1, value.size() - 2);
        return value;
    }

    // The text of value; a line break only where lines may be (a description), a space elsewhere.
    // The limit is the text's, not its line's: references written for a long text may make its
    // line longer.
    std::string Text(std::string_view value, int line, bool lines) const {
        std::string text = DecodeHtmlReferences(Unquoted(value));
        if (text.size() > MaxNonTextBytes)
            Fail(line, "текст длиннее " + std::to_string(MaxNonTextBytes) + " байт.");
        std::string clean;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            if (lines && (c == '\n' || c == '\r'))
                clean += '\n';
            else if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
                clean += ' ';
            else
                clean += c;
        }
        return clean;
    }

    void Colour(std::string_view value, int line) {
        const std::size_t split = std::min(value.find_first_of(" \t"), value.size());
        const std::string_view name = value.substr(0, split);
        const std::optional<TColor> colour = ParseHexColour(Trimmed(value.substr(split)));
        if (name.size() != 1 || (!IsColourChar(name[0]) && name[0] != '0' && name[0] != PlainInk) || !colour)
            Fail(line, "цвет задаётся так: color a #ff0000 (знак цвета — одна буква, цвет — шесть шестнадцатеричных цифр).");
        // The background is white in the game, whatever the file says.
        if (name[0] == '0')
            return;
        if (Colours_.count(name[0]))
            Fail(line, "цвет «" + std::string(name) + "» задан второй раз.");
        Colours_[name[0]] = TNonColour{*colour, line};
    }

    void Side(std::int32_t& side, std::string_view value, int line, const char* keyword) {
        if (side != 0)
            Fail(line, std::string(keyword) + " задан второй раз.");
        const std::optional<std::int32_t> number = ParseCount(value, std::int32_t(MaxFileBoardSide));
        if (!number || *number < 1)
            Fail(line, std::string(keyword) + " должен быть числом от 1 до " + std::to_string(MaxFileBoardSide) + ".");
        side = *number;
    }

    void Clues(bool columns, int line) {
        bool& have = columns ? HaveColumns_ : HaveRows_;
        const std::int32_t count = columns ? Width_ : Height_;
        const char* keyword = columns ? "columns" : "rows";
        if (have)
            Fail(line, std::string(keyword) + " заданы второй раз.");
        if (count == 0)
            Fail(line, std::string("перед ") + keyword + " нужно задать " + (columns ? "width." : "height."));
        have = true;
        std::vector<std::vector<TNonRun>>& lines = columns ? Columns_ : Rows_;
        std::vector<int>& sources = columns ? Sources_.Columns : Sources_.Rows;
        for (std::int32_t i = 0; i < count; ++i) {
            if (Next_ >= Lines_.size())
                Fail(line, std::string("после ") + keyword + " нужно строк подсказок: " + std::to_string(count) +
                               ", а в файле их только " + std::to_string(i) + ".");
            const int here = int(Next_ + 1);
            lines.push_back(ClueLine(Trimmed(Lines_[Next_++]), here, columns ? Height_ : Width_));
            sources.push_back(here);
        }
    }

    std::vector<TNonRun> ClueLine(std::string_view text, int line, std::int32_t length) {
        std::vector<TNonRun> clue;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t start = text.find_first_not_of(", \t", pos);
            if (start == std::string_view::npos)
                break;
            const std::size_t end = std::min(text.find_first_of(", \t", start), text.size());
            const std::string_view token = text.substr(start, end - start);
            // The number, then at most one colour character.
            std::size_t digits = 0;
            while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
                ++digits;
            const std::optional<std::int32_t> number =
                ParseCount(token.substr(0, digits), std::int32_t(MaxFileBoardSide));
            const std::string_view colour = token.substr(digits);
            if (!number || colour.size() > 1 || (colour.size() == 1 && !IsColourChar(colour[0])))
                Fail(line, "«" + std::string(token.substr(0, 40)) +
                               "» не число подсказки (ожидались числа через запятую, у каждого может быть буква цвета).");
            if (std::int64_t(clue.size()) >= length)
                Fail(line, "в подсказке больше чисел, чем клеток в линии.");
            clue.push_back(TNonRun{*number, colour.empty() ? PlainInk : colour[0]});
            FirstUse_.emplace(clue.back().Colour, line);
            pos = end;
        }
        // A lone 0 is how the format writes a line without runs.
        if (clue.size() == 1 && clue[0].Length == 0)
            clue.clear();
        return clue;
    }

    void Goal(std::string_view value, int line, bool goal) {
        if (goal ? HaveGoal_ : HaveSolution_)
            Fail(line, std::string(goal ? "goal" : "solution") + " задан второй раз.");
        (goal ? HaveGoal_ : HaveSolution_) = true;
        // The goal is the picture; a solution is taken only when there is no goal.
        if (!goal && !Cells_.empty())
            return;
        if (Width_ == 0 || Height_ == 0)
            Fail(line, "перед рисунком нужно задать width и height.");
        const std::string_view cells = Trimmed(Unquoted(value));
        const std::size_t needed = std::size_t(Width_) * std::size_t(Height_);
        if (cells.size() != needed)
            Fail(line, "в рисунке клеток: " + std::to_string(cells.size()) + ", а на доске " + std::to_string(Width_) +
                           " × " + std::to_string(Height_) + " их " + std::to_string(needed) + ".");
        for (const char c : cells)
            if (c != '0' && c != PlainInk && !IsColourChar(c))
                Fail(line, "в рисунке допустимы только 0, 1 и буквы цветов, а встретился «" + std::string(1, c) + "».");
        for (const char c : cells)
            FirstUse_.emplace(c, line);
        Cells_ = std::string(cells);
        PictureLine_ = line;
    }

    // The cell code of each colour character used; CellFilled for all when there is one ink.
    void TakeColours() {
        std::string used; // in the order first met
        auto use = [&](char c) {
            if (used.find(c) == std::string::npos)
                used += c;
        };
        for (const auto* lines : {&Columns_, &Rows_})
            for (const std::vector<TNonRun>& clue : *lines)
                for (const TNonRun& run : clue)
                    use(run.Colour);
        for (const char c : Cells_)
            if (c != '0')
                use(c);
        std::sort(used.begin(), used.end());
        // Only a letter may stand for a colour the file does not give.
        for (const char c : used)
            if (c != PlainInk && !Colours_.count(c) && !std::isalpha(static_cast<unsigned char>(c)))
                Fail(FirstUse_[c], "знак «" + std::string(1, c) + "» не буква и не задан строкой color.");
        std::map<char, std::uint8_t> codeOf;
        for (const char c : used)
            codeOf[c] = CellFilled;
        Puzzle_.Coloured = used.size() > 1;
        if (Puzzle_.Coloured) {
            const std::string prefix = FileLinePrefix(FileName_, 0);
            if (used.size() > Palette_.size())
                throw CrossError(prefix + "в кроссворде " + std::to_string(used.size()) +
                                 " цветов, а в палитре игры только " + std::to_string(Palette_.size()) + ".");
            // The colours the file gives (the plain ink is black unless it says otherwise) go on the
            // nearest palette colours, the others on what is left.
            std::vector<TSourceColour> given;
            std::string givenChars, freeChars;
            for (const char c : used) {
                const auto found = Colours_.find(c);
                if (found != Colours_.end() || c == PlainInk) {
                    given.push_back({std::string(1, c), found != Colours_.end() ? found->second.Value : clBlack});
                    givenChars += c;
                } else {
                    freeChars += c;
                }
            }
            const std::vector<std::uint8_t> codes = MatchPalette(given, Palette_, prefix);
            std::array<bool, CellCodeCount> taken{};
            for (std::size_t k = 0; k < codes.size(); ++k) {
                codeOf[givenChars[k]] = codes[k];
                taken[codes[k]] = true;
            }
            std::uint8_t next = CellColour1;
            for (const char c : freeChars) {
                while (taken[next])
                    ++next;
                codeOf[c] = next;
                taken[next] = true;
            }
        }
        for (auto [from, to] : {std::pair{&Columns_, &Puzzle_.Clues.Columns}, std::pair{&Rows_, &Puzzle_.Clues.Rows}})
            for (const std::vector<TNonRun>& clue : *from) {
                TLineClue& line = to->emplace_back();
                for (const TNonRun& run : clue)
                    line.push_back(TClueRun{run.Length, codeOf[run.Colour]});
            }
        if (Cells_.empty())
            return;
        TMainBoard picture(Width_, Height_);
        for (std::size_t i = 0; i < Cells_.size(); ++i)
            if (Cells_[i] != '0')
                picture.SetCell(std::int32_t(i % std::size_t(Width_)), std::int32_t(i / std::size_t(Width_)),
                                codeOf[Cells_[i]]);
        Puzzle_.Picture = std::move(picture);
    }

    std::string Text_;
    std::vector<std::string_view> Lines_;
    const std::string& FileName_;
    const std::array<TColor, 8>& Palette_;
    std::size_t Next_ = 0;
    TExchangePuzzle Puzzle_;
    TClueLineSources Sources_;
    std::map<char, TNonColour> Colours_;
    std::map<char, int> FirstUse_; // the line where each character of runs or picture is first met
    std::vector<std::vector<TNonRun>> Columns_, Rows_;
    std::string Cells_; // the picture's characters row by row; empty when the file has none
    std::int32_t Width_ = 0;
    std::int32_t Height_ = 0;
    bool HaveRows_ = false;
    bool HaveColumns_ = false;
    bool HaveGoal_ = false;
    bool HaveSolution_ = false;
    int PictureLine_ = 0;
};

// A text as the format writes it: within quotes on one line, with the characters that would end or
// change it as HTML references, so that a reader gets the text back ("<" and ">" stay as they are,
// as the files of the public databases write them). Line breaks are kept only where
// a text has lines (a description); elsewhere they become spaces.
std::string QuotedText(const std::string& text, bool lines = false) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i)
        switch (const char c = text[i]; c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                break;
            [[fallthrough]];
        case '\n': out += lines ? "&#10;" : " "; break;
        default: out += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
        }
    return out + "\"";
}

// A licence is written as its SPDX identifier when it is one, a quoted text otherwise.
std::string LicenseText(const std::string& license) {
    const bool identifier = std::all_of(license.begin(), license.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '+';
    });
    return identifier ? license : QuotedText(license);
}

// The character of a cell code: the plain ink '1', the palette colours 'a' to 'h'.
char CodeChar(std::uint8_t code, bool coloured) {
    return coloured && code >= CellColour1 && code <= CellColour8 ? char('a' + (code - CellColour1)) : PlainInk;
}

std::string HexOf(TColor colour) {
    static const char* digits = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t channel : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
        text += digits[channel >> 4];
        text += digits[channel & 15];
    }
    return text;
}

void WriteLines(std::string& out, const char* keyword, const std::vector<TLineClue>& lines, bool coloured) {
    out += std::string("\n") + keyword + "\n";
    for (const TLineClue& clue : lines) {
        if (clue.empty())
            out += "0";
        for (std::size_t k = 0; k < clue.size(); ++k) {
            out.append(k ? "," : "").append(std::to_string(clue[k].Length));
            if (const char c = CodeChar(clue[k].Code, coloured); c != PlainInk)
                out += c;
        }
        out += "\n";
    }
}

} // namespace

TExchangePuzzle ReadNonPuzzle(std::string_view text, const std::string& fileName, const std::array<TColor, 8>& palette) {
    return TNonReader(text, fileName, palette).Read();
}

std::string WriteNonPuzzle(const TExchangePuzzle& puzzle, const std::array<TColor, 12>& cellColours) {
    std::string out;
    const TPuzzleTexts& texts = puzzle.Texts;
    if (!texts.Catalogue.empty())
        out += "catalogue " + QuotedText(texts.Catalogue) + "\n";
    if (!texts.Title.empty())
        out += "title " + QuotedText(texts.Title) + "\n";
    if (!texts.Author.empty())
        out += "by " + QuotedText(texts.Author) + "\n";
    if (!texts.Copyright.empty())
        out += "copyright " + QuotedText(texts.Copyright) + "\n";
    if (!texts.License.empty())
        out += "license " + LicenseText(texts.License) + "\n";
    if (!texts.Description.empty())
        out += "description " + QuotedText(texts.Description, true) + "\n";
    out += "width " + std::to_string(puzzle.Clues.Width) + "\n";
    out += "height " + std::to_string(puzzle.Clues.Height) + "\n";
    if (puzzle.Coloured) {
        CheckColoursApart(puzzle, cellColours, ".non");
        const std::array<bool, CellCodeCount> used = CodesOfClues(puzzle);
        for (std::uint8_t code = CellColour1; code <= CellColour8; ++code)
            if (used[code])
                out += std::string("color ") + CodeChar(code, true) + " " + HexOf(cellColours[code]) + "\n";
    }
    WriteLines(out, "rows", puzzle.Clues.Rows, puzzle.Coloured);
    WriteLines(out, "columns", puzzle.Clues.Columns, puzzle.Coloured);
    if (puzzle.Picture) {
        std::string cells;
        for (std::int32_t y = 0; y < puzzle.Picture->Height(); ++y)
            for (std::int32_t x = 0; x < puzzle.Picture->Width(); ++x) {
                const std::uint8_t code = puzzle.Picture->GetCell(x, y);
                cells += IsInkCode(code) ? CodeChar(code, puzzle.Coloured) : '0';
            }
        out += "\ngoal \"" + cells + "\"\n";
    }
    return out;
}

} // namespace cross
