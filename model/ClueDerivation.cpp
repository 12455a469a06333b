#include "ClueDerivation.h"

#include "CellCodes.h"

#include <algorithm>

namespace cross {

void DeriveClues(TPuzzleState& state) {
    std::uint8_t mask = InfoClearMask;
    if (state.WorkMode == ModeLoadSavedGame)
        mask &= static_cast<std::uint8_t>(~ClearCrossedBit);
    const TMainBoard& source = state.Editor ? state.WorkBoard : state.PictureBoard;
    state.ColumnClues.ClearFields(mask);
    state.RowClues.ClearFields(mask);
    const std::int32_t width = state.BoardWidth();
    const std::int32_t height = state.BoardHeight();
    // Reads beyond a smaller source board raise the range error, as every board access does.
    if (width > 0 && height > 0 && (source.Width() < width || source.Height() < height))
        (void)source.GetCell(width - 1, height - 1);
    const std::uint8_t* cells = source.Cells().data();
    const std::size_t stride = static_cast<std::size_t>(source.Width());
    auto cell = [&](std::int32_t x, std::int32_t y) { return cells[std::size_t(x) + std::size_t(y) * stride]; };

    // One depth counter for both passes: the deepest line of either kind sets it.
    std::int32_t depth = 1;
    for (std::int32_t x = 0; x < width; ++x) {
        std::int32_t y = 0;
        std::int32_t k = -1;
        while (true) {
            while (y < height && !IsInkCode(cell(x, y)))
                ++y;
            if (y >= height)
                break;
            ++k;
            depth = std::max(depth, k + 1);
            state.ColumnClues.EnsureSize(width, depth);
            const std::uint8_t run = cell(x, y);
            if (state.Coloured)
                state.ColumnClues.SetColour(x, k, run);
            std::int32_t length = 0;
            while (y < height && cell(x, y) == run) {
                ++y;
                ++length;
            }
            state.ColumnClues.SetNumber(x, k, state.ColumnClues.GetNumber(x, k) + length);
        }
    }
    for (std::int32_t y = 0; y < height; ++y) {
        std::int32_t x = 0;
        std::int32_t k = -1;
        while (true) {
            while (x < width && !IsInkCode(cell(x, y)))
                ++x;
            if (x >= width)
                break;
            ++k;
            depth = std::max(depth, k + 1);
            state.RowClues.EnsureSize(depth, height);
            const std::uint8_t run = cell(x, y);
            if (state.Coloured)
                state.RowClues.SetColour(k, y, run);
            std::int32_t length = 0;
            while (x < width && cell(x, y) == run) {
                ++x;
                ++length;
            }
            state.RowClues.SetNumber(k, y, state.RowClues.GetNumber(k, y) + length);
        }
    }
    state.SetClueDepth(depth);
}

bool BoardMatchesPicture(const TPuzzleState& state) {
    if (state.Editor)
        return false;
    const std::int32_t width = state.BoardWidth();
    const std::int32_t height = state.BoardHeight();
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t player = state.WorkBoard.GetCell(x, y);
            const std::uint8_t picture = state.PictureBoard.GetCell(x, y);
            if (player == picture)
                continue;
            // Unmarked and marked-empty both count as empty.
            if ((player == CellUnmarked || player == CellMarkedEmpty) && picture == CellUnmarked)
                continue;
            return false;
        }
    return true;
}

} // namespace cross
