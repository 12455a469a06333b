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
    // made large enough run by run, as the counter grows. Every number was cleared above and each
    // slot takes one run, so a run's length is stored as it is.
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
            columns.SetNumber(x, k, runs.Length(k));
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
            rows.SetNumber(k, y, runs.Length(k));
        }
    }
    state.SetClueDepth(depth);
}

namespace {

const TMainBoard& SourceOf(const TPuzzleState& state) { return state.Editor ? state.WorkBoard : state.PictureBoard; }

std::uint8_t ClearMaskOf(const TPuzzleState& state) {
    std::uint8_t mask = InfoClearMask;
    if (state.WorkMode == ModeLoadSavedGame)
        mask &= static_cast<std::uint8_t>(~ClearCrossedBit);
    return mask;
}

void ClearRecord(TInfoLines& clues, std::int32_t x, std::int32_t y, std::uint8_t mask) {
    if (mask & ClearColourBit)
        clues.SetColour(x, y, 0);
    if (mask & ClearNumberBit)
        clues.SetNumber(x, y, 0);
    if (mask & ClearCrossedBit)
        clues.SetCrossed(x, y, 0);
}

} // namespace

void TClueSnapshot::Remember(const TPuzzleState& state) {
    Source_.Assign(SourceOf(state));
    RememberCell(state, 0, 0);
}

void TClueSnapshot::RememberCell(const TPuzzleState& state, std::int32_t x, std::int32_t y) {
    const TMainBoard& source = SourceOf(state);
    if (x >= 0 && y >= 0 && x < source.Width() && y < source.Height() && x < Source_.Width() && y < Source_.Height())
        Source_.SetCell(x, y, source.GetCell(x, y));
    Valid_ = true;
    Editor_ = state.Editor;
    Coloured_ = state.Coloured;
    WorkMode_ = state.WorkMode;
    ClueDepth_ = state.ClueDepth;
    GridColCount_ = state.GridColCount;
    GridRowCount_ = state.GridRowCount;
    ColumnGridWidth_ = state.ColumnClues.Width();
    ColumnGridHeight_ = state.ColumnClues.Height();
    RowGridWidth_ = state.RowClues.Width();
    RowGridHeight_ = state.RowClues.Height();
}

bool TClueSnapshot::DiffersAtMostAt(const TPuzzleState& state, std::int32_t x, std::int32_t y) const {
    const TMainBoard& source = SourceOf(state);
    if (!Valid_ || Editor_ != state.Editor || Coloured_ != state.Coloured || WorkMode_ != state.WorkMode ||
        ClueDepth_ != state.ClueDepth || GridColCount_ != state.GridColCount || GridRowCount_ != state.GridRowCount ||
        ColumnGridWidth_ != state.ColumnClues.Width() || ColumnGridHeight_ != state.ColumnClues.Height() ||
        RowGridWidth_ != state.RowClues.Width() || RowGridHeight_ != state.RowClues.Height() ||
        Source_.Width() != source.Width() || Source_.Height() != source.Height() || x < 0 || y < 0 ||
        x >= state.BoardWidth() || y >= state.BoardHeight() || x >= source.Width() || y >= source.Height())
        return false;
    const std::size_t at = std::size_t(x) + std::size_t(y) * std::size_t(source.Width());
    const std::uint8_t* now = source.Cells().data();
    const std::uint8_t* then = Source_.Cells().data();
    return std::memcmp(now, then, at) == 0 &&
           std::memcmp(now + at + 1, then + at + 1, source.Cells().size() - at - 1) == 0;
}

void DeriveCluesAt(TPuzzleState& state, TClueSnapshot& snapshot, std::int32_t x, std::int32_t y) {
    if (!snapshot.DiffersAtMostAt(state, x, y)) {
        DeriveClues(state);
        snapshot.Remember(state);
        return;
    }
    // Every other line keeps its runs, and its records stayed as the last derivation wrote them.
    const std::uint8_t mask = ClearMaskOf(state);
    const TMainBoard& source = SourceOf(state);
    const std::int32_t width = state.BoardWidth();
    const std::int32_t height = state.BoardHeight();
    const std::uint8_t* cells = source.Cells().data();
    const std::size_t stride = static_cast<std::size_t>(source.Width());
    TLineRuns columnRuns(height);
    TLineRuns rowRuns(width);
    columnRuns.Scan(cells + x, stride, height);
    rowRuns.Scan(cells + std::size_t(y) * stride, 1, width);

    TInfoLines& columns = state.ColumnClues;
    TInfoLines& rows = state.RowClues;
    // The deepest of the other lines: a slot holds a number only in lines with that many runs.
    const auto deepestOtherColumn = [&] {
        for (std::int32_t k = std::min(state.ClueDepth, columns.Height()) - 1; k >= 0; --k)
            for (std::int32_t other = 0; other < width; ++other)
                if (other != x && columns.GetNumber(other, k) > 0)
                    return k + 1;
        return 0;
    };
    const auto deepestOtherRow = [&] {
        for (std::int32_t k = std::min(state.ClueDepth, rows.Width()) - 1; k >= 0; --k)
            for (std::int32_t other = 0; other < height; ++other)
                if (other != y && rows.GetNumber(k, other) > 0)
                    return k + 1;
        return 0;
    };
    const std::int32_t columnDepth = std::max(columnRuns.Count(), deepestOtherColumn());
    const std::int32_t rowDepth = std::max(rowRuns.Count(), deepestOtherRow());
    const std::int32_t depth = std::max({1, columnDepth, rowDepth});

    // The grids grow as the full derivation grows them: the columns' to their own depth, the rows'
    // to the shared counter.
    if (columnDepth > 0)
        columns.EnsureSize(width, columnDepth);
    for (std::int32_t k = 0; k < columns.Height(); ++k)
        ClearRecord(columns, x, k, mask);
    for (std::int32_t k = 0; k < columnRuns.Count(); ++k) {
        if (state.Coloured)
            columns.SetColour(x, k, columnRuns.Code(k));
        columns.SetNumber(x, k, columnRuns.Length(k));
    }
    if (rowDepth > 0)
        rows.EnsureSize(depth, height);
    for (std::int32_t k = 0; k < rows.Width(); ++k)
        ClearRecord(rows, k, y, mask);
    for (std::int32_t k = 0; k < rowRuns.Count(); ++k) {
        if (state.Coloured)
            rows.SetColour(k, y, rowRuns.Code(k));
        rows.SetNumber(k, y, rowRuns.Length(k));
    }
    state.SetClueDepth(depth);
    snapshot.RememberCell(state, x, y);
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
