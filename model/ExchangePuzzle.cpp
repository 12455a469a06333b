#include "ExchangePuzzle.h"

#include "CellCodes.h"
#include "CrossError.h"
#include "FileLimits.h"
#include "PuzzleTextNotes.h"

#include <algorithm>

namespace cross {

namespace {

std::string LineWord(bool column) { return column ? "столбца" : "строки"; }

int SourceLine(const std::vector<int>& lines, std::size_t index) { return index < lines.size() ? lines[index] : 0; }

// Runs of the same code need a gap between them, runs of different codes may touch.
std::int64_t CellsNeeded(const TLineClue& clue) {
    std::int64_t cells = 0;
    for (std::size_t k = 0; k < clue.size(); ++k)
        cells += clue[k].Length + (k > 0 && clue[k - 1].Code == clue[k].Code ? 1 : 0);
    return cells;
}

void CheckLines(const std::vector<TLineClue>& lines, std::int32_t length, bool column, const TClueLineSources& sources,
                const std::string& fileName) {
    const std::vector<int>& where = column ? sources.Columns : sources.Rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string which = "в подсказке " + LineWord(column) + " " + std::to_string(i + 1);
        for (const TClueRun& run : lines[i])
            if (run.Length < 1)
                throw CrossError(FileLinePrefix(fileName, SourceLine(where, i)) + which + " число меньше 1.");
        if (CellsNeeded(lines[i]) > length)
            throw CrossError(FileLinePrefix(fileName, SourceLine(where, i)) + which + " больше клеток, чем " +
                             std::to_string(length) + ": она не помещается.");
    }
}

} // namespace

int LineOfOffset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

std::string FileLinePrefix(const std::string& fileName, int line) {
    std::string prefix = "Файл «" + fileName + "»";
    if (line > 0)
        prefix += ", строка " + std::to_string(line);
    return prefix + ": ";
}

void CheckExchangePuzzle(TExchangePuzzle& puzzle, bool cluesGiven, const TClueLineSources& lines,
                         const std::string& fileName, int pictureLine) {
    TPuzzleClues& clues = puzzle.Clues;
    if (clues.Width < 1 || clues.Height < 1 || clues.Width > MaxFileBoardSide || clues.Height > MaxFileBoardSide)
        throw CrossError(FileLinePrefix(fileName, 0) + "размер доски " + std::to_string(clues.Width) + " × " +
                         std::to_string(clues.Height) + " вне пределов 1..." + std::to_string(MaxFileBoardSide) + ".");
    if (puzzle.Picture && (puzzle.Picture->Width() != clues.Width || puzzle.Picture->Height() != clues.Height))
        throw CrossError(FileLinePrefix(fileName, pictureLine) + "рисунок не того размера, что подсказки.");
    if (!cluesGiven) {
        if (!puzzle.Picture)
            throw CrossError(FileLinePrefix(fileName, 0) + "в файле нет ни подсказок, ни рисунка.");
        const std::int32_t width = clues.Width, height = clues.Height;
        clues = CluesOfPicture(*puzzle.Picture);
        clues.Width = width;
        clues.Height = height;
        return;
    }
    if (clues.Columns.size() != std::size_t(clues.Width) || clues.Rows.size() != std::size_t(clues.Height))
        throw CrossError(FileLinePrefix(fileName, 0) + "число строк подсказок не совпадает с размером доски.");
    CheckLines(clues.Columns, clues.Height, true, lines, fileName);
    CheckLines(clues.Rows, clues.Width, false, lines, fileName);
    if (!puzzle.Picture)
        return;
    const TPuzzleClues drawn = CluesOfPicture(*puzzle.Picture);
    for (std::size_t x = 0; x < clues.Columns.size(); ++x)
        if (drawn.Columns[x] != clues.Columns[x])
            throw CrossError(FileLinePrefix(fileName, SourceLine(lines.Columns, x)) + "подсказка столбца " +
                             std::to_string(x + 1) + " не совпадает с рисунком.");
    for (std::size_t y = 0; y < clues.Rows.size(); ++y)
        if (drawn.Rows[y] != clues.Rows[y])
            throw CrossError(FileLinePrefix(fileName, SourceLine(lines.Rows, y)) + "подсказка строки " +
                             std::to_string(y + 1) + " не совпадает с рисунком.");
}

TExchangePuzzle ExchangePuzzleOf(const TPuzzleState& state) {
    TExchangePuzzle puzzle;
    puzzle.Texts = TextsWithNotes(state.GameName, state.GameAuthor, state.GameDescription);
    puzzle.Coloured = state.Coloured;
    TMainBoard picture = state.Editor ? state.WorkBoard : state.PictureBoard;
    // Only ink is part of the picture; an ordinary puzzle's ink is one code.
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            const std::uint8_t code = picture.GetCell(x, y);
            picture.SetCell(x, y, !IsInkCode(code) ? CellUnmarked : state.Coloured ? code : CellFilled);
        }
    puzzle.Clues = CluesOfPicture(picture);
    puzzle.Clues.Width = picture.Width();
    puzzle.Clues.Height = picture.Height();
    puzzle.Picture = std::move(picture);
    return puzzle;
}

} // namespace cross
