#include "ClueDerivation.h"

#include "CellCodes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace cross {

namespace {

constexpr std::array<std::uint8_t, 256> InkTable = [] {
    std::array<std::uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[std::size_t(code)] = IsInkCode(std::uint8_t(code)) ? 1 : 0;
    return table;
}();

// The runs of one line: a run is a stretch of equal ink codes. Found without a branch per cell, so
// that a noisy picture costs no more than a calm one. Every run start and run end is listed as a
// position, in line order; where two runs of different colours touch, the position is listed twice.
class TLineRuns {
public:
    explicit TLineRuns(std::int32_t longest) : Edges_(2 * std::size_t(longest) + 4) {}

    // Cell i of the line is cells[i * step].
    void Scan(const std::uint8_t* cells, std::size_t step, std::int32_t length) {
        Cells_ = cells;
        Step_ = step;
        std::int32_t* edges = Edges_.data();
        std::size_t count = 0;
        std::uint8_t previous = CellUnmarked;
        std::uint8_t previousInk = 0;
        for (std::int32_t i = 0; i < length; ++i) {
            const std::uint8_t code = cells[std::size_t(i) * step];
            const std::uint8_t ink = InkTable[code];
            const std::uint8_t change = code != previous;
            // Both slots get i; the count moves past those that are edges.
            const std::uint64_t pair = std::uint64_t(std::uint32_t(i)) * 0x100000001ull;
            std::memcpy(edges + count, &pair, sizeof pair);
            count += std::size_t((previousInk & change) + (ink & change));
            previous = code;
            previousInk = ink;
        }
        edges[count] = length;
        count += previousInk;
        Count_ = std::int32_t(count / 2);
    }

    std::int32_t Count() const { return Count_; }
    std::int32_t Length(std::int32_t k) const { return Edges_[2 * std::size_t(k) + 1] - Edges_[2 * std::size_t(k)]; }
    std::uint8_t Code(std::int32_t k) const { return Cells_[std::size_t(Edges_[2 * std::size_t(k)]) * Step_]; }

private:
    std::vector<std::int32_t> Edges_;
    const std::uint8_t* Cells_ = nullptr;
    std::size_t Step_ = 1;
    std::int32_t Count_ = 0;
};

} // namespace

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
    TLineRuns runs(std::max(width, height));

    // One depth counter for both passes: the deepest line of either kind sets it. The clue grid is
    // made large enough run by run, as the counter grows.
    std::int32_t depth = 1;
    TInfoLines& columns = state.ColumnClues;
    // A board with no cells (one side 0) has no runs, and an empty source has no cell to point at.
    for (std::int32_t x = 0; height > 0 && x < width; ++x) {
        runs.Scan(cells + x, stride, height);
        for (std::int32_t k = 0; k < runs.Count(); ++k) {
            depth = std::max(depth, k + 1);
            columns.EnsureSize(width, depth);
            if (state.Coloured)
                columns.SetColour(x, k, runs.Code(k));
            columns.SetNumber(x, k, columns.GetNumber(x, k) + runs.Length(k));
        }
    }
    TInfoLines& rows = state.RowClues;
    for (std::int32_t y = 0; width > 0 && y < height; ++y) {
        runs.Scan(cells + std::size_t(y) * stride, 1, width);
        for (std::int32_t k = 0; k < runs.Count(); ++k) {
            depth = std::max(depth, k + 1);
            rows.EnsureSize(depth, height);
            if (state.Coloured)
                rows.SetColour(k, y, runs.Code(k));
            rows.SetNumber(k, y, rows.GetNumber(k, y) + runs.Length(k));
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
