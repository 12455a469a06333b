#include "CellMarking.h"

#include "CellCodes.h"

namespace cross {

namespace {

std::uint8_t Toggle(std::uint8_t code) { return code == CellUnmarked ? CellFilled : CellUnmarked; }

std::uint8_t RightCycle(std::uint8_t code) {
    const int next = (code == CellUnmarked ? CellFilled : code) + 1;
    return next > CellUndefined ? CellUnmarked : std::uint8_t(next);
}

std::uint8_t ColourCycle(std::uint8_t code) {
    if (code == CellUnmarked)
        return CellColour1;
    if (code == CellColour8)
        return CellUnmarked;
    return std::uint8_t(code + 1);
}

} // namespace

std::optional<std::uint8_t> PressedCode(TPuzzleState& state, TPressButton button, std::int32_t x, std::int32_t y) {
    const std::uint8_t code = state.WorkBoard.GetCell(x, y);
    const bool left = button == TPressButton::Left;
    if (!state.Coloured) {
        if (button == TPressButton::Middle)
            return std::nullopt;
        return state.Editor || left ? Toggle(code) : RightCycle(code);
    }
    if (!left)
        return state.Editor ? CellUnmarked : RightCycle(code);
    const bool cycle = state.CurrentColour == 0 || (x == state.LastCellX && y == state.LastCellY) ||
                       code == state.CurrentColour;
    state.LastCellX = x;
    state.LastCellY = y;
    return cycle ? ColourCycle(code) : state.CurrentColour;
}

std::optional<TCellChangeResult> PressCell(TPuzzleState& state, TPressButton button, std::int32_t x, std::int32_t y) {
    const std::optional<std::uint8_t> code = PressedCode(state, button, x, y);
    if (!code)
        return std::nullopt;
    return ChangeCell(state, x, y, *code);
}

bool CrossOutClue(TPuzzleState& state, TPressButton button, TClueArea area, std::int32_t x, std::int32_t y) {
    if (state.Editor || (button == TPressButton::Middle && !state.Coloured))
        return false;
    TInfoLines& clues = area == TClueArea::Columns ? state.ColumnClues : state.RowClues;
    if (clues.GetItem(x, y).Number <= 0)
        return false;
    clues.SetCrossed(x, y, clues.GetCrossed(x, y) ^ 1);
    return true;
}

bool ChoosePuzzleKind(TPuzzleState& state, bool coloured) {
    if (state.Editor)
        return false;
    state.Coloured = coloured;
    if (coloured) {
        state.LastCellX = -1;
        state.LastCellY = -1;
    }
    return true;
}

void ChooseColour(TPuzzleState& state, int tag) { state.CurrentColour = tag != 0 ? std::uint8_t(tag + 3) : 0; }

} // namespace cross
