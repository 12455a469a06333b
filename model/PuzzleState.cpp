#include "PuzzleState.h"

#include "CrossError.h"

namespace cross {

std::array<TColor, 12> DefaultCellColours() {
    return {clWhite, clBlue, clLime, clAqua, clBlack, clRed, clBlue, clYellow, clGreen, clLime, clTeal, clSilver};
}

TPuzzleState::TPuzzleState() : CellColours(DefaultCellColours()) {}

void TPuzzleState::ResizeBoard(std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0 || ClueDepth < 0)
        ThrowRangeError(); // before anything changes, so the grid and the boards stay in step
    GridColCount = width + ClueDepth;
    GridRowCount = height + ClueDepth;
    ColumnClues.EnsureSize(width, ClueDepth);
    RowClues.EnsureSize(ClueDepth, height);
    PictureBoard.SetSize(width, height);
    WorkBoard.SetSize(width, height);
}

void TPuzzleState::SetClueDepth(std::int32_t depth) {
    const std::int32_t width = BoardWidth();
    const std::int32_t height = BoardHeight();
    ClueDepth = depth;
    ResizeBoard(width, height);
}

} // namespace cross
