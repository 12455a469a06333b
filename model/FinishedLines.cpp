#include "FinishedLines.h"

#include "CellCodes.h"
#include "InkLanes.h"

#include <algorithm>

namespace cross {

namespace {

// The line's cells are cells[i * step] for i < length; its clue records are clue(k) for k < clueCount.
// The runs are those of clue derivation: a stretch of one ink code, so two colours that touch are
// two runs.
template <typename ClueAt>
bool RunsMatchClue(const std::uint8_t* cells, std::size_t step, std::int32_t length, std::int32_t clueCount,
                   bool coloured, ClueAt clue) {
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < length;) {
        const std::uint8_t code = cells[std::size_t(i) * step];
        if (!IsInkCode(code)) {
            ++i;
            continue;
        }
        std::int32_t run = 0;
        while (i < length && cells[std::size_t(i) * step] == code) {
            ++run;
            ++i;
        }
        if (k >= clueCount)
            return false;
        const TInfoCell record = clue(k++);
        if (record.Number != run || (coloured && record.Colour != code))
            return false;
    }
    return k >= clueCount || clue(k).Number <= 0;
}

// How many ink cells each column and each row of the board's width x height corner holds, in one
// sweep over the board, sixteen cells at a time where the processor can. Counts fit 16 bits: a side
// is at most 65535 cells.
void CountInk(const TMainBoard& board, std::int32_t width, std::int32_t height, std::vector<std::uint16_t>& columns,
              std::vector<std::int32_t>& rows) {
    columns.assign(std::size_t(width), 0);
    rows.assign(std::size_t(height), 0);
    const std::uint8_t* cells = board.Cells().data();
    // The columns are counted a band of at most 255 rows at a time in one byte a column, which is
    // one load and one store for sixteen cells, and then added to the wider counts.
    constexpr std::int32_t bandRows = 255;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(width));
    for (std::int32_t y0 = 0; y0 < height; y0 += bandRows) {
        std::fill(band.begin(), band.end(), std::uint8_t{0});
        std::uint8_t* counts = band.data();
        for (std::int32_t y = y0; y < std::min(height, y0 + bandRows); ++y) {
            const std::uint8_t* row = cells + std::size_t(y) * std::size_t(board.Width());
            std::int32_t x = 0;
            std::int32_t ink = 0;
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            __m128i rowInk = zero; // one byte a lane: emptied into ink every 255 steps, before it can overflow
            std::int32_t steps = 0;
            for (; x + 16 <= width; x += 16) {
                // An ink lane is 0xFF, that is -1: subtracting it counts one.
                const __m128i lanes = InkLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
                auto* at = reinterpret_cast<__m128i*>(counts + x);
                _mm_storeu_si128(at, _mm_sub_epi8(_mm_loadu_si128(at), lanes));
                rowInk = _mm_sub_epi8(rowInk, lanes);
                if (++steps == 255) {
                    const __m128i sums = _mm_sad_epu8(rowInk, zero);
                    ink += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
                    rowInk = zero;
                    steps = 0;
                }
            }
            const __m128i sums = _mm_sad_epu8(rowInk, zero);
            ink += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
#endif
            for (; x < width; ++x) {
                const bool filled = IsInkCode(row[x]);
                counts[x] = std::uint8_t(counts[x] + (filled ? 1 : 0));
                ink += filled ? 1 : 0;
            }
            rows[std::size_t(y)] = ink;
        }
        for (std::size_t x = 0; x < std::size_t(width); ++x)
            columns[x] = std::uint16_t(columns[x] + counts[x]);
    }
}

// Whether a line's clue numbers, up to its first empty record, add up to filled: records[k * stride]
// for k < count. Stops as soon as the sum passes filled, so a line far from done costs a record or two.
bool ClueSumIs(const TInfoCell* records, std::size_t stride, std::int32_t count, std::int32_t filled) {
    std::int32_t sum = 0;
    for (std::int32_t k = 0; k < count && sum <= filled; ++k) {
        const std::int32_t number = records[std::size_t(k) * stride].Number;
        if (number <= 0)
            break;
        sum += number;
    }
    return sum == filled;
}

} // namespace

void TFinishedLines::CheckAll(const TBoardLines& lines) {
    const std::int32_t width = std::max(0, lines.Width);
    const std::int32_t height = std::max(0, lines.Height);
    Columns_.assign(std::size_t(width), 0);
    Rows_.assign(std::size_t(height), 0);
    const TMainBoard& board = lines.Board;
    if (lines.Editor || board.Width() < width || board.Height() < height)
        return; // no line is finished: in the editor, or with a board smaller than its size says
    // A line can only be finished when it has as many filled cells as its clue numbers add up to.
    // Counting them is one sweep over the board, so only the lines that pass are walked run by run;
    // in a game under way that is a few of them.
    if (width > 0xFFFF || height > 0xFFFF) {
        for (std::int32_t x = 0; x < width; ++x)
            CheckColumn(lines, x);
        for (std::int32_t y = 0; y < height; ++y)
            CheckRow(lines, y);
        return;
    }
    std::vector<std::uint16_t> columnInk;
    std::vector<std::int32_t> rowInk;
    CountInk(board, width, height, columnInk, rowInk);
    const TInfoLines& columns = lines.ColumnClues;
    for (std::int32_t x = 0; x < width && x < columns.Width(); ++x)
        if (ClueSumIs(columns.Records() + x, std::size_t(columns.Width()), columns.Height(), columnInk[std::size_t(x)]))
            CheckColumn(lines, x);
    const TInfoLines& rows = lines.RowClues;
    for (std::int32_t y = 0; y < height && y < rows.Height(); ++y)
        if (ClueSumIs(rows.Records() + std::size_t(y) * std::size_t(rows.Width()), 1, rows.Width(), rowInk[std::size_t(y)]))
            CheckRow(lines, y);
}

void TFinishedLines::CheckColumn(const TBoardLines& lines, std::int32_t x) {
    if (x < 0 || std::size_t(x) >= Columns_.size())
        return;
    const TMainBoard& board = lines.Board;
    const TInfoLines& clues = lines.ColumnClues;
    bool finished = false;
    if (!lines.Editor && x < board.Width() && x < clues.Width() && lines.Height <= board.Height())
        finished = RunsMatchClue(board.Cells().data() + x, std::size_t(board.Width()), lines.Height, clues.Height(),
                                 lines.Coloured, [&](std::int32_t k) { return clues.GetItem(x, k); });
    Columns_[std::size_t(x)] = finished;
}

void TFinishedLines::CheckRow(const TBoardLines& lines, std::int32_t y) {
    if (y < 0 || std::size_t(y) >= Rows_.size())
        return;
    const TMainBoard& board = lines.Board;
    const TInfoLines& clues = lines.RowClues;
    bool finished = false;
    if (!lines.Editor && y < board.Height() && y < clues.Height() && lines.Width <= board.Width())
        finished = RunsMatchClue(board.Cells().data() + std::size_t(y) * std::size_t(board.Width()), 1, lines.Width,
                                 clues.Width(), lines.Coloured, [&](std::int32_t k) { return clues.GetItem(k, y); });
    Rows_[std::size_t(y)] = finished;
}

} // namespace cross
