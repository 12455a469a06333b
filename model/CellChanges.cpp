#include "CellChanges.h"

#include "ClueDerivation.h"
#include "CrossError.h"

#include <algorithm>

namespace cross {

namespace {

void CheckOnBoard(const TMainBoard& board, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= board.Width() || y >= board.Height())
        ThrowRangeError();
}

// Only the lines of the cells changed; past about as many cells as the board has lines, all of them.
void CheckFinishedLinesOf(TPuzzleState& state, std::span<const TCellSetting> cells) {
    TFinishedLines& lines = state.FinishedLines;
    if (lines.Width() != state.BoardWidth() || lines.Height() != state.BoardHeight() ||
        cells.size() > std::size_t(state.BoardWidth()) + std::size_t(state.BoardHeight())) {
        lines.CheckAll(state);
        return;
    }
    std::vector<std::int32_t> columns;
    std::vector<std::int32_t> rows;
    for (const TCellSetting& cell : cells) {
        columns.push_back(cell.X);
        rows.push_back(cell.Y);
    }
    for (std::vector<std::int32_t>* list : {&columns, &rows}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    for (const std::int32_t x : columns)
        lines.CheckColumn(state, x);
    for (const std::int32_t y : rows)
        lines.CheckRow(state, y);
}

// What follows a change of the cells of WorkBoard, however it came (a press, a stroke, a hint, an
// undo or a redo): in the editor the picture changed, so the puzzle counts as modified and the clues
// of the changed lines are derived again; in play the finished lines of the cells are checked again.
void FollowCellChanges(TPuzzleState& state, std::span<const TCellSetting> cells, TCellChangeResult& result) {
    result.Cells.assign(cells.begin(), cells.end());
    if (cells.empty())
        return;
    if (state.Editor) {
        if (cells.size() == 1)
            DeriveCluesAt(state, state.ClueSnapshot, cells.front().X, cells.front().Y);
        else
            DeriveCluesAndRemember(state);
        state.SetModified(true);
        result.CluesDerived = true;
        return;
    }
    CheckFinishedLinesOf(state, cells);
}

enum class TStepStart : std::uint8_t { NewStep, JoinNewest };

TCellChangeResult WriteCells(TPuzzleState& state, std::span<const TCellSetting> settings, TStepStart start) {
    TCellChangeResult result;
    if (settings.empty())
        return result;
    for (const TCellSetting& setting : settings)
        CheckOnBoard(state.WorkBoard, setting.X, setting.Y);
    bool first = start == TStepStart::NewStep || !state.UndoHistory.CanUndo();
    for (const TCellSetting& setting : settings) {
        const std::uint8_t oldCode = state.WorkBoard.GetCell(setting.X, setting.Y);
        state.WorkBoard.SetCell(setting.X, setting.Y, setting.Code);
        if (first)
            state.UndoHistory.Add(setting.X, setting.Y, oldCode, setting.Code);
        else
            state.UndoHistory.AddToStep(setting.X, setting.Y, oldCode, setting.Code);
        first = false;
    }
    FollowCellChanges(state, settings, result);
    if (!state.Editor && start == TStepStart::NewStep)
        result.Solved = BoardMatchesPicture(state);
    return result;
}

} // namespace

void DeriveCluesAndRemember(TPuzzleState& state) {
    DeriveClues(state);
    state.ClueSnapshot.Remember(state);
    state.FinishedLines.CheckAll(state);
}

TCellChangeResult ChangeCells(TPuzzleState& state, std::span<const TCellSetting> settings) {
    return WriteCells(state, settings, TStepStart::NewStep);
}

TCellChangeResult ChangeCellsInStep(TPuzzleState& state, std::span<const TCellSetting> settings) {
    return WriteCells(state, settings, TStepStart::JoinNewest);
}

TCellChangeResult ChangeCell(TPuzzleState& state, std::int32_t x, std::int32_t y, std::uint8_t code) {
    const TCellSetting setting{x, y, code};
    return ChangeCells(state, std::span(&setting, 1));
}

TCellChangeResult UndoCellStep(TPuzzleState& state) {
    std::vector<TCellSetting> cells;
    TUndoClass& history = state.UndoHistory;
    for (bool more = history.CanUndo(); more;) {
        more = history.Item(history.Current()).WithPrevious;
        std::int32_t x = 0, y = 0;
        std::uint8_t oldCode = 0, newCode = 0;
        history.Undo(x, y, oldCode, newCode);
        state.WorkBoard.SetCell(x, y, oldCode);
        cells.push_back({x, y, oldCode});
        more = more && history.CanUndo();
    }
    TCellChangeResult result;
    FollowCellChanges(state, cells, result);
    return result;
}

TCellChangeResult RedoCellStep(TPuzzleState& state) {
    std::vector<TCellSetting> cells;
    TUndoClass& history = state.UndoHistory;
    for (bool more = history.CanRedo(); more;) {
        std::int32_t x = 0, y = 0;
        std::uint8_t oldCode = 0, newCode = 0;
        history.Redo(x, y, oldCode, newCode);
        state.WorkBoard.SetCell(x, y, newCode);
        cells.push_back({x, y, newCode});
        more = history.CanRedo() && history.Item(history.Current() + 1).WithPrevious;
    }
    TCellChangeResult result;
    FollowCellChanges(state, cells, result);
    return result;
}

void InvertPicture(TPuzzleState& state) {
    TMainBoard& board = state.WorkBoard;
    for (std::int32_t y = 0; y < state.BoardHeight(); ++y)
        for (std::int32_t x = 0; x < state.BoardWidth(); ++x)
            board.SetCell(x, y, board.GetCell(x, y) ^ 1);
    state.SetModified(true);
    DeriveCluesAndRemember(state);
}

} // namespace cross
