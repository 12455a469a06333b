#include "PictureImport.h"

#include "CellChanges.h"
#include "CellCodes.h"
#include "GameStart.h"
#include "PuzzleFile.h"
#include "PuzzleSolver.h"
#include "PuzzleTextNotes.h"

#include <algorithm>

namespace cross {

namespace {

// The clue grids hold clues as derivation lays them out: run k of column x at (x, k), of row y at
// (k, y); colours only in a coloured puzzle.
void ShowClues(TPuzzleState& state, const TPuzzleClues& clues) {
    std::size_t depth = 1;
    for (const auto* lines : {&clues.Columns, &clues.Rows})
        for (const TLineClue& clue : *lines)
            depth = std::max(depth, clue.size());
    state.SetClueDepth(std::int32_t(depth));
    state.ColumnClues.ClearFields(InfoClearMask);
    state.RowClues.ClearFields(InfoClearMask);
    auto colourOf = [&](const TClueRun& run) { return state.Coloured ? run.Code : std::uint8_t(0); };
    for (std::size_t x = 0; x < clues.Columns.size(); ++x)
        for (std::size_t k = 0; k < clues.Columns[x].size(); ++k) {
            state.ColumnClues.SetNumber(std::int32_t(x), std::int32_t(k), clues.Columns[x][k].Length);
            state.ColumnClues.SetColour(std::int32_t(x), std::int32_t(k), colourOf(clues.Columns[x][k]));
        }
    for (std::size_t y = 0; y < clues.Rows.size(); ++y)
        for (std::size_t k = 0; k < clues.Rows[y].size(); ++k) {
            state.RowClues.SetNumber(std::int32_t(k), std::int32_t(y), clues.Rows[y][k].Length);
            state.RowClues.SetColour(std::int32_t(k), std::int32_t(y), colourOf(clues.Rows[y][k]));
        }
}

} // namespace

void TakePictureIntoEditor(TPuzzleState& state, const TMainBoard& picture, bool coloured, const TPuzzleTexts& texts) {
    if (!state.Editor)
        SwitchEditor(state);
    state.Coloured = coloured;
    state.LastCellX = -1;
    state.LastCellY = -1;
    state.ResizeBoard(picture.Width(), picture.Height());
    StartNewPicture(state);
    state.WorkBoard.Assign(picture);
    state.GameName = texts.Title;
    state.GameAuthor = texts.Author;
    state.GameDescription = DescriptionWithNotes(texts);
    state.Difficulty = DifficultyFromArea(picture.Width(), picture.Height());
    DeriveCluesAndRemember(state);
    state.SetModified(true);
}

TImportOutcome ImportExchangePuzzle(TPuzzleState& state, const TExchangePuzzle& puzzle, const TSolveLimits& limits) {
    if (puzzle.Picture) {
        TakePictureIntoEditor(state, *puzzle.Picture, puzzle.Coloured, puzzle.Texts);
        return TImportOutcome::Picture;
    }
    const TSolveResult solved = SolvePuzzle(puzzle.Clues, limits);
    switch (solved.Verdict) {
    case TSolveVerdict::UniqueByLines:
    case TSolveVerdict::UniqueBySearch:
        TakePictureIntoEditor(state, solved.Solutions.front(), puzzle.Coloured, puzzle.Texts);
        return TImportOutcome::Unique;
    case TSolveVerdict::Several:
        TakePictureIntoEditor(state, solved.Solutions.front(), puzzle.Coloured, puzzle.Texts);
        return TImportOutcome::Several;
    case TSolveVerdict::NoSolution:
    case TSolveVerdict::Undecided:
    case TSolveVerdict::Cancelled:
        break;
    }
    TakePictureIntoEditor(state, TMainBoard(puzzle.Clues.Width, puzzle.Clues.Height), puzzle.Coloured, puzzle.Texts);
    ShowClues(state, puzzle.Clues);
    // The clues no longer are the drawing's: the first change derives all of them again.
    state.ClueSnapshot.Forget();
    return solved.Verdict == TSolveVerdict::NoSolution ? TImportOutcome::NoSolution : TImportOutcome::Undecided;
}

std::string ImportOutcomeMessage(TImportOutcome outcome) {
    switch (outcome) {
    case TImportOutcome::Picture:
    case TImportOutcome::Unique:
        return {};
    case TImportOutcome::Several:
        return "В файле только подсказки, и у них несколько решений. В редакторе одно из них: "
               "измените рисунок, чтобы решение стало единственным.";
    case TImportOutcome::NoSolution:
        return "В файле только подсказки, и у них нет решения. Подсказки показаны у пустого рисунка; "
               "первое изменение рисунка выведет подсказки из него.";
    case TImportOutcome::Undecided:
        return "В файле только подсказки, и решить их за отведённое время не удалось. Подсказки показаны "
               "у пустого рисунка; первое изменение рисунка выведет подсказки из него.";
    }
    return {};
}

} // namespace cross
