#include "PuzzleState.h"

#include "CrossError.h"

#include <limits>
#include <optional>
#include <utility>

namespace cross {

std::array<TColor, 12> DefaultCellColours() {
    return {clWhite, clBlue, clLime, clAqua, clBlack, clRed, clBlue, clYellow, clGreen, clLime, clTeal, clSilver};
}

TPuzzleState::TPuzzleState() : CellColours(DefaultCellColours()) {}

void TPuzzleState::ResizeBoard(std::int32_t width, std::int32_t height) {
    constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
    if (width < 0 || height < 0 || ClueDepth < 0 || width > maxInt - ClueDepth || height > maxInt - ClueDepth)
        ThrowRangeError();
    // What changes is resized as a copy, and the copies are put in place only when all could be made:
    // a refused size leaves the grid, the clue grids and the boards as they were, and in step. What
    // does not change is not copied, so re-deriving the clues of an unchanged board copies nothing.
    std::optional<TInfoLines> columnClues;
    if (width > ColumnClues.Width() || ClueDepth > ColumnClues.Height()) {
        columnClues = ColumnClues;
        columnClues->EnsureSize(width, ClueDepth);
    }
    std::optional<TInfoLines> rowClues;
    if (ClueDepth > RowClues.Width() || height > RowClues.Height()) {
        rowClues = RowClues;
        rowClues->EnsureSize(ClueDepth, height);
    }
    std::optional<TMainBoard> pictureBoard;
    std::optional<TMainBoard> workBoard;
    if (width != PictureBoard.Width() || height != PictureBoard.Height()) {
        pictureBoard = PictureBoard;
        pictureBoard->SetSize(width, height);
    }
    if (width != WorkBoard.Width() || height != WorkBoard.Height()) {
        workBoard = WorkBoard;
        workBoard->SetSize(width, height);
    }

    if (columnClues)
        ColumnClues = std::move(*columnClues);
    if (rowClues)
        RowClues = std::move(*rowClues);
    if (pictureBoard)
        PictureBoard = std::move(*pictureBoard);
    if (workBoard)
        WorkBoard = std::move(*workBoard);
    GridColCount = width + ClueDepth;
    GridRowCount = height + ClueDepth;
}

void TPuzzleState::SetClueDepth(std::int32_t depth) {
    const std::int32_t width = BoardWidth();
    const std::int32_t height = BoardHeight();
    const std::int32_t oldDepth = ClueDepth;
    ClueDepth = depth;
    try {
        ResizeBoard(width, height);
    } catch (...) {
        ClueDepth = oldDepth; // the grid counts still hold the old depth
        throw;
    }
}

} // namespace cross
