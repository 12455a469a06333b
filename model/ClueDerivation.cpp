#include "ClueDerivation.h"

#include "CellCodes.h"
#include "InkLanes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// ---- the full derivation: run edges found sixteen cells at a time ----

// Bit j of Starts: a run starts at position i + j of the line; bit j of Ends: a run ends just before
// that position. Where runs of two colours touch, both bits are set.
struct TEdgeBits {
    std::uint32_t Starts = 0;
    std::uint32_t Ends = 0;
};

// cells[j] is the cell at position i + j, before[j] the cell just before it; 16 bytes readable at
// both. A position where the cell differs from the one before is an edge: a start when the cell is
// ink, an end when the one before is.
inline TEdgeBits EdgesOf16(const std::uint8_t* cells, const std::uint8_t* before) {
#if defined(__SSE2__)
    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    const __m128i then = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before));
    const auto ink = InkLanes;
    const __m128i same = _mm_cmpeq_epi8(now, then);
    return {std::uint32_t(_mm_movemask_epi8(_mm_andnot_si128(same, ink(now)))),
            std::uint32_t(_mm_movemask_epi8(_mm_andnot_si128(same, ink(then))))};
#else
    TEdgeBits bits;
    for (int j = 0; j < 16; ++j)
        if (cells[j] != before[j]) {
            bits.Starts |= std::uint32_t(InkTable[cells[j]]) << j;
            bits.Ends |= std::uint32_t(InkTable[before[j]]) << j;
        }
    return bits;
#endif
}

// For each byte value, the positions of its set bits, lowest first; the rest of the entry is 0.
// Position: a type that holds every position of a line (16 bits for lines of up to 65536 positions,
// so that eight positions are written as one 16-byte store).
template <typename Position>
constexpr std::array<std::array<Position, 8>, 256> BitPositions = [] {
    std::array<std::array<Position, 8>, 256> table{};
    for (int bits = 0; bits < 256; ++bits) {
        std::size_t n = 0;
        for (int j = 0; j < 8; ++j)
            if ((bits >> j) & 1)
                table[std::size_t(bits)][n++] = Position(j);
    }
    return table;
}();

// The number of set bits of each byte value: a table, as the baseline instruction set counts bits
// only in a library call.
constexpr std::array<std::uint8_t, 256> BitCounts = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits)
        table[bits] = std::uint8_t(std::popcount(bits));
    return table;
}();

// Writes base + j for every set bit j of the low byte of bits, in order, and returns the slot after
// the last. Always writes eight slots: no branch on how many bits are set.
template <typename Position>
inline Position* AppendPositions(Position* out, std::uint32_t bits, std::int32_t base) {
    const auto& positions = BitPositions<Position>[bits & 0xFFu];
    for (std::size_t j = 0; j < 8; ++j)
        out[j] = Position(positions[j] + base);
    return out + BitCounts[bits & 0xFFu];
}

// A board line copied between blanks, so that 16 cells can be read at any position of the line and
// at the cell before the first.
class TPaddedLine {
public:
    explicit TPaddedLine(std::int32_t length) : Bytes_(Before + std::size_t(length) + After, 0) {}
    const std::uint8_t* Cells() const { return Bytes_.data() + Before; }
    void Fill(const std::uint8_t* from, std::int32_t length) { std::memcpy(Bytes_.data() + Before, from, std::size_t(length)); }
    void Blank(std::int32_t length) { std::memset(Bytes_.data() + Before, 0, std::size_t(length)); }

private:
    static constexpr std::size_t Before = 16;
    static constexpr std::size_t After = 32;
    std::vector<std::uint8_t> Bytes_;
};

// The run starts and run ends among the first positions of a line, each list in line order: the
// k-th start and the k-th end bound the k-th run. Start(k) is Starts()[k * Step()], End(k) likewise.
template <typename Position>
class TEdgeLists {
public:
    explicit TEdgeLists(std::int32_t positions)
        : Starts_(std::size_t(positions) + Slack), Ends_(std::size_t(positions) + Slack) {}

    // cells: the line, with cells[-1] readable (the blank before it) and 16 cells readable at every
    // position. OneList: try first to list starts and ends together, which halves the writes; it
    // holds when no run ends where the next one starts, and a line where two runs touch is listed
    // again in two lists. OneInk: the picture has no ink code but 1, so runs never touch and every
    // change of ink is an edge (implies OneList).
    template <bool OneList, bool OneInk = false>
    void Find(const std::uint8_t* cells, std::int32_t positions) {
        const std::uint8_t* before = cells - 1;
        Position* starts = Starts_.data();
        Position* ends = Ends_.data();
        StartsAt_ = Starts_.data();
        EndsAt_ = Ends_.data();
        Step_ = 1;
#if defined(__SSE2__)
        if constexpr (std::is_same_v<Position, std::uint16_t>) {
            // The same in explicit vector steps, so that it does not depend on the optimiser's
            // choice: the chunk's first position in every lane, eight positions a store.
            const auto append = [](Position* out, std::uint32_t bits, __m128i base) {
                const __m128i offsets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(BitPositions<Position>[bits].data()));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi16(offsets, base));
                return out + BitCounts[bits];
            };
            if constexpr (OneInk) {
                __m128i low = _mm_setzero_si128();
                Position* edges = Starts_.data();
                std::uint32_t inkBefore = before[0] == CellFilled ? 1u : 0u;
                for (std::int32_t i = 0; i < positions; i += 16) {
                    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
                    const std::uint32_t ink = std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(now, _mm_set1_epi8(CellFilled))));
                    const std::uint32_t both = (ink ^ (ink << 1 | inkBefore)) & 0xFFFFu;
                    inkBefore = ink >> 15;
                    edges = append(edges, both & 0xFFu, low);
                    edges = append(edges, both >> 8, _mm_add_epi16(low, _mm_set1_epi16(8)));
                    low = _mm_add_epi16(low, _mm_set1_epi16(16));
                }
                StartCount_ = EndCount_ = std::int32_t(edges - Starts_.data()) / 2;
                EndsAt_ = Starts_.data() + 1;
                Step_ = 2;
                return;
            }
            if constexpr (OneList) {
                // Every run has one start and one end, so the list alternates: start, end, start ...
                // The ink of the cell before each one is the ink of the one before it in the line:
                // found once per cell, shifted by a bit.
                __m128i low = _mm_setzero_si128();
                Position* edges = Starts_.data();
                std::uint32_t touching = 0;
                std::uint32_t inkBefore = InkTable[before[0]];
                for (std::int32_t i = 0; i < positions; i += 16) {
                    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
                    const __m128i then = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + i));
                    const std::uint32_t ink = std::uint32_t(_mm_movemask_epi8(InkLanes(now)));
                    const std::uint32_t inkThen = ((ink << 1) | inkBefore) & 0xFFFFu;
                    inkBefore = ink >> 15;
                    const std::uint32_t change = ~std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(now, then))) & 0xFFFFu;
                    const std::uint32_t both = change & (ink | inkThen);
                    touching |= change & ink & inkThen;
                    edges = append(edges, both & 0xFFu, low);
                    edges = append(edges, both >> 8, _mm_add_epi16(low, _mm_set1_epi16(8)));
                    low = _mm_add_epi16(low, _mm_set1_epi16(16));
                }
                if (touching == 0) {
                    StartCount_ = EndCount_ = std::int32_t(edges - Starts_.data()) / 2;
                    EndsAt_ = Starts_.data() + 1;
                    Step_ = 2;
                    return;
                }
            }
            __m128i low = _mm_setzero_si128();
            for (std::int32_t i = 0; i < positions; i += 16) {
                const TEdgeBits bits = EdgesOf16(cells + i, before + i);
                const __m128i high = _mm_add_epi16(low, _mm_set1_epi16(8));
                starts = append(starts, bits.Starts & 0xFFu, low);
                starts = append(starts, bits.Starts >> 8, high);
                ends = append(ends, bits.Ends & 0xFFu, low);
                ends = append(ends, bits.Ends >> 8, high);
                low = _mm_add_epi16(low, _mm_set1_epi16(16));
            }
            StartCount_ = std::int32_t(starts - Starts_.data());
            EndCount_ = std::int32_t(ends - Ends_.data());
            return;
        }
#endif
        for (std::int32_t i = 0; i < positions; i += 16) {
            const TEdgeBits bits = EdgesOf16(cells + i, before + i);
            starts = AppendPositions(starts, bits.Starts, i);
            starts = AppendPositions(starts, bits.Starts >> 8, i + 8);
            ends = AppendPositions(ends, bits.Ends, i);
            ends = AppendPositions(ends, bits.Ends >> 8, i + 8);
        }
        StartCount_ = std::int32_t(starts - Starts_.data());
        EndCount_ = std::int32_t(ends - Ends_.data());
    }

    std::int32_t StartCount() const { return StartCount_; }
    std::int32_t EndCount() const { return EndCount_; }
    const Position* Starts() const { return StartsAt_; }
    const Position* Ends() const { return EndsAt_; }
    std::size_t Step() const { return Step_; }

private:
    // Room for the last chunk's positions past the line and for the eight slots a write may fill.
    static constexpr std::size_t Slack = 32;
    std::vector<Position> Starts_;
    std::vector<Position> Ends_;
    const Position* StartsAt_ = nullptr;
    const Position* EndsAt_ = nullptr;
    std::size_t Step_ = 1;
    std::int32_t StartCount_ = 0;
    std::int32_t EndCount_ = 0;
};

static_assert(sizeof(TInfoCell) == 12 && offsetof(TInfoCell, Colour) == 0 && offsetof(TInfoCell, Number) == 4 &&
              offsetof(TInfoCell, Crossed) == 8);

// What a derivation does with the crossed mark of each record it writes, and with the three bytes
// after it: clears the mark, keeps the record's own, or takes them from the same record of the file's
// clue block (TClueBlocks), which gave the grid its size but not its records.
enum class TMarks { Cleared, Kept, FromBlock };

// The file's record that grid record index stands for, with TMarks::FromBlock; none otherwise.
template <TMarks Marks>
inline const std::uint8_t* BlockRecord(const std::uint8_t* block, std::size_t index) {
    if constexpr (Marks == TMarks::FromBlock)
        return block + index * std::size_t(TInfoCell::StreamBytes);
    else
        return nullptr;
}

// Colour and number as one store of the record's first eight bytes (its padding included), and the
// crossed mark as Marks says. blockRecord: the file's record, with TMarks::FromBlock.
template <TMarks Marks>
inline void SetRecord(TInfoCell& record, const std::uint8_t* blockRecord, std::uint8_t colour, std::int32_t number) {
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t head = std::uint64_t(colour) | std::uint64_t(std::uint32_t(number)) << 32;
        std::memcpy(reinterpret_cast<unsigned char*>(&record), &head, sizeof head);
    } else {
        record.Colour = colour;
        record.Number = number;
    }
    if constexpr (Marks == TMarks::Cleared)
        record.Crossed = 0;
    else if constexpr (Marks == TMarks::FromBlock)
        std::memcpy(reinterpret_cast<unsigned char*>(&record) + 8, blockRecord + 8, 4);
}

template <TMarks Marks>
inline void ClearRecordFields(TInfoCell& record, const std::uint8_t* blockRecord) {
    SetRecord<Marks>(record, blockRecord, 0, 0);
}

// EnsureSize, but a grid over a file's block cannot grow: it has no records to keep. False when it
// would have to.
template <TMarks Marks>
inline bool Grow(TInfoLines& grid, std::int32_t width, std::int32_t height) {
    if constexpr (Marks == TMarks::FromBlock) {
        return width <= grid.Width() && height <= grid.Height();
    } else {
        grid.EnsureSize(width, height);
        return true;
    }
}

// What the row pass with TMarks::FromBlock returns when its grid would have to grow.
constexpr std::int32_t MustGrow = -1;

#if defined(__SSE2__)
// The first whole fours of a line's runs into count records side by side, four at a time, as
// SetRecord would write them for a puzzle without colours: colour 0 and the number in the first eight
// bytes, the crossed mark as Marks says, the last three bytes kept (with TMarks::FromBlock, those of
// the file's records from blockRecords on). edges: start, end, start, end ... as 16-bit positions.
// Returns how many were written, a multiple of four.
template <TMarks Marks>
std::int32_t SetRecordsByFours(TInfoCell* record, const std::uint8_t* blockRecords, const std::uint16_t* edges,
                               std::int32_t count) {
    static_assert(std::endian::native == std::endian::little);
    // Of each twelve-byte record, the bytes after the number that stay: three records in three stores.
    const std::int32_t tail = Marks == TMarks::Cleared ? std::int32_t(0xFFFFFF00u) : -1;
    const __m128i keepA = _mm_set_epi32(0, tail, 0, 0);
    const __m128i keepB = _mm_set_epi32(0, 0, tail, 0);
    const __m128i keepC = _mm_set_epi32(tail, 0, 0, tail);
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    std::int32_t k = 0;
    for (; k + 4 <= count; k += 4) {
        // Each 32-bit lane holds a start in its low half and the end in its high half.
        const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(edges + 2 * std::size_t(k)));
        const __m128i lengths = _mm_sub_epi32(_mm_srli_epi32(pairs, 16), _mm_and_si128(pairs, low16));
        auto* at = reinterpret_cast<__m128i*>(record + k);
        const __m128i* from = at;
        if constexpr (Marks == TMarks::FromBlock)
            from = reinterpret_cast<const __m128i*>(blockRecords + std::size_t(k) * std::size_t(TInfoCell::StreamBytes));
        // Records k .. k+3 as twelve 32-bit words: colour, number, mark for each.
        const __m128i a = _mm_and_si128(_mm_shuffle_epi32(lengths, _MM_SHUFFLE(3, 3, 0, 3)), _mm_set_epi32(0, 0, -1, 0));
        const __m128i b = _mm_and_si128(_mm_shuffle_epi32(lengths, _MM_SHUFFLE(2, 0, 0, 1)), _mm_set_epi32(-1, 0, 0, -1));
        const __m128i c = _mm_and_si128(_mm_shuffle_epi32(lengths, _MM_SHUFFLE(0, 3, 0, 0)), _mm_set_epi32(0, -1, 0, 0));
        _mm_storeu_si128(at, _mm_or_si128(a, _mm_and_si128(_mm_loadu_si128(from), keepA)));
        _mm_storeu_si128(at + 1, _mm_or_si128(b, _mm_and_si128(_mm_loadu_si128(from + 1), keepB)));
        _mm_storeu_si128(at + 2, _mm_or_si128(c, _mm_and_si128(_mm_loadu_si128(from + 2), keepC)));
    }
    return k;
}
#endif

// Sixteen board columns copied out as lines, each between blanks as a TPaddedLine is, so that the
// columns are scanned as rows are.
class TColumnStrip {
public:
    static constexpr std::int32_t Columns = 16;

    explicit TColumnStrip(std::int32_t height)
        : Stride_((Before + std::size_t(height) + After + 15) / 16 * 16), Bytes_(Columns * Stride_, 0), Height_(height) {}

    const std::uint8_t* Line(std::int32_t c) const { return Bytes_.data() + std::size_t(c) * Stride_ + Before; }

    // Columns 0..count-1 at cells, count <= Columns; rows stride bytes apart.
    void Load(const std::uint8_t* cells, std::size_t stride, std::int32_t count) {
#if defined(__SSE2__)
        if (count == Columns) {
            // Blocks of 16 x 16 cells; the rows past the board read as blanks, so the lines' ends stay blank.
            for (std::int32_t y0 = 0; y0 < Height_; y0 += 16) {
                __m128i block[16];
                const std::int32_t rows = std::min<std::int32_t>(16, Height_ - y0);
                for (std::int32_t r = 0; r < 16; ++r)
                    block[r] = r < rows ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + std::size_t(y0 + r) * stride))
                                        : _mm_setzero_si128();
                // Four rounds of interleaving row i with row i + 8 transpose the block.
                __m128i other[16];
                const auto interleave = [](const __m128i* from, __m128i* to) {
                    for (int i = 0; i < 8; ++i) {
                        to[2 * i] = _mm_unpacklo_epi8(from[i], from[i + 8]);
                        to[2 * i + 1] = _mm_unpackhi_epi8(from[i], from[i + 8]);
                    }
                };
                interleave(block, other);
                interleave(other, block);
                interleave(block, other);
                interleave(other, block);
                for (std::int32_t c = 0; c < 16; ++c)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(Bytes_.data() + std::size_t(c) * Stride_ + Before + std::size_t(y0)),
                                     block[c]);
            }
            return;
        }
#endif
        for (std::int32_t c = 0; c < count; ++c) {
            std::uint8_t* line = Bytes_.data() + std::size_t(c) * Stride_ + Before;
            for (std::int32_t y = 0; y < Height_; ++y)
                line[y] = cells[std::size_t(y) * stride + std::size_t(c)];
        }
    }

private:
    static constexpr std::size_t Before = 16;
    static constexpr std::size_t After = 32;
    std::size_t Stride_;
    std::vector<std::uint8_t> Bytes_;
    std::int32_t Height_;
};

// The grids grow as they always grew: a grid takes its first size at the first run of its pass
// (columns: board width x 1; rows: the depth so far x board height) and then follows the depth.
// EnsureSize keeps what lies inside both sizes, so only the first call and the largest decide what
// remains of the old records; the calls in between change nothing that is not written again.

// Column after column, sixteen at a time copied out as lines. A column's records lie a grid row
// apart, but the next columns write beside them while those cache lines are still at hand. Returns
// the depth, at least 1. Not with TMarks::FromBlock: the file's records would be read a grid row
// apart too, which costs more than copying the block into the grid first (DeriveCluesOverBlocks).
template <bool Coloured, TMarks Marks, typename Position, bool OneInk>
std::int32_t DeriveColumnClues(TInfoLines& columns, const std::uint8_t* cells, std::size_t stride, std::int32_t width,
                               std::int32_t height) {
    static_assert(Marks != TMarks::FromBlock);
    TColumnStrip strip(height);
    TEdgeLists<Position> edges(height + 1);
    std::int32_t depth = 1;
    bool sized = false;
    for (std::int32_t x0 = 0; x0 < width; x0 += TColumnStrip::Columns) {
        const std::int32_t count = std::min(TColumnStrip::Columns, width - x0);
        strip.Load(cells + x0, stride, count);
        for (std::int32_t c = 0; c < count; ++c) {
            const std::uint8_t* line = strip.Line(c);
            edges.template Find<!Coloured, OneInk>(line, height + 1);
            const std::int32_t runs = edges.StartCount();
            if (runs > 0) {
                if (!sized) {
                    columns.EnsureSize(width, depth);
                    sized = true;
                }
                if (runs > depth) {
                    depth = runs;
                    columns.EnsureSize(width, depth);
                }
            }
            const std::size_t x = std::size_t(x0 + c);
            const std::size_t gridWidth = std::size_t(columns.Width());
            if (x >= gridWidth)
                continue; // the grid is still narrower than the board, and this column has no run
            TInfoCell* record = columns.Records() + x;
            const Position* starts = edges.Starts();
            const Position* ends = edges.Ends();
            const std::size_t step = edges.Step();
            for (std::int32_t k = 0; k < runs; ++k) {
                const std::size_t at = std::size_t(k) * step;
                SetRecord<Marks>(record[std::size_t(k) * gridWidth], nullptr, Coloured ? line[starts[at]] : std::uint8_t(0),
                                 ends[at] - starts[at]);
            }
            for (std::int32_t k = runs; k < columns.Height(); ++k)
                ClearRecordFields<Marks>(record[std::size_t(k) * gridWidth], nullptr);
        }
    }
    // The columns past the board.
    TInfoCell* records = columns.Records();
    const std::size_t gridWidth = std::size_t(columns.Width());
    for (std::size_t k = 0; k < std::size_t(columns.Height()); ++k)
        for (std::size_t x = std::size_t(width); x < gridWidth; ++x)
            ClearRecordFields<Marks>(records[x + k * gridWidth], nullptr);
    return depth;
}

// Row by row: a row's records lie side by side. depth: the columns' depth; returns the shared one,
// or MustGrow. block: the file's records, with TMarks::FromBlock.
template <bool Coloured, TMarks Marks, typename Position, bool OneInk>
std::int32_t DeriveRowClues(TInfoLines& rows, const std::uint8_t* block, const std::uint8_t* cells, std::size_t stride,
                            std::int32_t width, std::int32_t height, std::int32_t depth) {
    TPaddedLine line(width);
    TEdgeLists<Position> edges(width + 1);
    bool sized = false;
    for (std::int32_t y = 0; y < height; ++y) {
        line.Fill(cells + std::size_t(y) * stride, width);
        edges.template Find<!Coloured, OneInk>(line.Cells(), width + 1);
        const std::int32_t count = edges.StartCount();
        if (count > 0) {
            if (!sized) {
                if (!Grow<Marks>(rows, depth, height))
                    return MustGrow;
                sized = true;
            }
            if (count > depth) {
                depth = count;
                if (!Grow<Marks>(rows, depth, height))
                    return MustGrow;
            }
        }
        if (y >= rows.Height())
            continue; // the grid is still smaller than the board, and this row has no run
        const std::size_t first = std::size_t(y) * std::size_t(rows.Width());
        TInfoCell* record = rows.Records() + first;
        [[maybe_unused]] const std::uint8_t* blockRecords = BlockRecord<Marks>(block, first);
        const Position* starts = edges.Starts();
        const Position* ends = edges.Ends();
        const std::size_t step = edges.Step();
        std::int32_t k = 0;
#if defined(__SSE2__)
        if constexpr (!Coloured && std::is_same_v<Position, std::uint16_t>)
            if (step == 2)
                k = SetRecordsByFours<Marks>(record, blockRecords, starts, count);
#endif
        for (; k < count; ++k) {
            const std::size_t at = std::size_t(k) * step;
            SetRecord<Marks>(record[k], BlockRecord<Marks>(block, first + std::size_t(k)),
                             Coloured ? line.Cells()[starts[at]] : std::uint8_t(0), ends[at] - starts[at]);
        }
        for (std::int32_t k = count; k < rows.Width(); ++k)
            ClearRecordFields<Marks>(record[k], BlockRecord<Marks>(block, first + std::size_t(k)));
    }
    // The rows past the board.
    TInfoCell* records = rows.Records();
    const std::size_t gridWidth = std::size_t(rows.Width());
    for (std::size_t i = std::size_t(std::min(height, rows.Height())) * gridWidth; i < std::size_t(rows.Height()) * gridWidth; ++i)
        ClearRecordFields<Marks>(records[i], BlockRecord<Marks>(block, i));
    return depth;
}

// True when no cell holds an ink code but 1: the board's runs are then stretches of 1.
bool OnlyInkCodeOne(const TMainBoard& board) {
    const std::uint8_t* cells = board.Cells().data();
    const std::size_t size = board.Cells().size();
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i colour = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i shifted = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i)), _mm_set1_epi8(4));
        colour = _mm_or_si128(colour, _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(7)), shifted));
    }
    if (_mm_movemask_epi8(colour) != 0)
        return false;
#endif
    for (; i < size; ++i)
        if (IsInkCode(cells[i]) && cells[i] != CellFilled)
            return false;
    return true;
}

// Marks: Cleared or Kept. blocks.Rows, with Kept: the row grid's records are still in the file's
// block, which its pass takes the marks from. A row grid that would have to grow gets its records
// first and is derived again: nothing but its records was written.
template <bool Coloured, TMarks Marks, bool OneInk>
std::int32_t DeriveBothGrids(TPuzzleState& state, const TClueBlocks& blocks, const TMainBoard& source, std::int32_t width,
                             std::int32_t height) {
    const std::uint8_t* cells = source.Cells().data();
    const std::size_t stride = std::size_t(source.Width());
    // One depth counter for both passes: the deepest line of either kind sets it. A line of n cells
    // has n + 1 edge positions, 0..n.
    constexpr std::int32_t shortLine = 65535;
    const std::int32_t depth =
        height <= shortLine
            ? DeriveColumnClues<Coloured, Marks, std::uint16_t, OneInk>(state.ColumnClues, cells, stride, width, height)
            : DeriveColumnClues<Coloured, Marks, std::int32_t, OneInk>(state.ColumnClues, cells, stride, width, height);
    const auto rows = [&]<TMarks RowMarks>(const std::uint8_t* block) {
        return width <= shortLine
                   ? DeriveRowClues<Coloured, RowMarks, std::uint16_t, OneInk>(state.RowClues, block, cells, stride, width, height, depth)
                   : DeriveRowClues<Coloured, RowMarks, std::int32_t, OneInk>(state.RowClues, block, cells, stride, width, height, depth);
    };
    if constexpr (Marks == TMarks::Kept) {
        if (!blocks.Rows.empty()) {
            const std::int32_t shared = rows.template operator()<TMarks::FromBlock>(blocks.RowRecords());
            if (shared != MustGrow)
                return shared;
            TClueBlocks{{}, blocks.Rows}.Fill(state);
        }
    }
    return rows.template operator()<Marks>(nullptr);
}

// The board the clues come from.
const TMainBoard& SourceOf(const TPuzzleState& state) { return state.Editor ? state.WorkBoard : state.PictureBoard; }

// Both grids of a board that has cells and a source board of at least its size, the crossed marks as
// Marks says (and blocks, for DeriveBothGrids); the depth.
template <TMarks Marks>
std::int32_t DeriveBoard(TPuzzleState& state, const TClueBlocks& blocks) {
    const TMainBoard& source = SourceOf(state);
    const std::int32_t width = state.BoardWidth();
    const std::int32_t height = state.BoardHeight();
    if (state.Coloured)
        return DeriveBothGrids<true, Marks, false>(state, blocks, source, width, height);
    if (OnlyInkCodeOne(source))
        return DeriveBothGrids<false, Marks, true>(state, blocks, source, width, height);
    return DeriveBothGrids<false, Marks, false>(state, blocks, source, width, height);
}

// Whether the board has cells and the source board covers it: else DeriveClues only clears.
bool HasCellsToDerive(const TPuzzleState& state) {
    const TMainBoard& source = SourceOf(state);
    const std::int32_t width = state.BoardWidth();
    const std::int32_t height = state.BoardHeight();
    return width > 0 && height > 0 && source.Width() >= width && source.Height() >= height;
}

std::uint8_t ClearMaskOf(const TPuzzleState& state) {
    std::uint8_t mask = InfoClearMask;
    if (state.WorkMode == ModeLoadSavedGame)
        mask &= static_cast<std::uint8_t>(~ClearCrossedBit);
    return mask;
}

} // namespace

void DeriveClues(TPuzzleState& state) {
    const std::uint8_t mask = ClearMaskOf(state);
    if (!HasCellsToDerive(state)) {
        // A board with no cells has no runs. Reads beyond a smaller source board raise the range
        // error, as every board access does, after the clues were cleared.
        state.ColumnClues.ClearFields(mask);
        state.RowClues.ClearFields(mask);
        const std::int32_t width = state.BoardWidth();
        const std::int32_t height = state.BoardHeight();
        if (width > 0 && height > 0)
            (void)SourceOf(state).GetCell(width - 1, height - 1);
        state.SetClueDepth(1);
        return;
    }
    const bool keepCrossed = !(mask & ClearCrossedBit);
    const TClueBlocks none;
    state.SetClueDepth(keepCrossed ? DeriveBoard<TMarks::Kept>(state, none) : DeriveBoard<TMarks::Cleared>(state, none));
}

void DeriveCluesOverBlocks(TPuzzleState& state, const TClueBlocks& blocks) {
    // Without the marks, derivation writes every record of both grids and keeps nothing of them.
    if (ClearMaskOf(state) & ClearCrossedBit) {
        DeriveClues(state);
        return;
    }
    // Only clearing a board without cells keeps every mark: the grids get their records first.
    if (!HasCellsToDerive(state)) {
        blocks.Fill(state);
        DeriveClues(state);
        return;
    }
    // The column pass writes a grid row apart: a copy of the block in the order it lies comes first.
    // The row pass writes the records in their order and takes the marks from the block as it goes.
    TClueBlocks{blocks.Columns, {}}.Fill(state);
    state.SetClueDepth(DeriveBoard<TMarks::Kept>(state, TClueBlocks{{}, blocks.Rows}));
}

namespace {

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

bool CluesMatchSource(const TPuzzleState& state) {
    const std::int32_t width = state.BoardWidth();
    const std::int32_t height = state.BoardHeight();
    const std::int32_t depth = state.ClueDepth;
    const TInfoLines& columns = state.ColumnClues;
    const TInfoLines& rows = state.RowClues;
    if (width <= 0 || height <= 0 || depth < 1 || !HasCellsToDerive(state) || columns.Width() < width ||
        columns.Height() < depth || rows.Width() < depth || rows.Height() < height)
        return false;
    const TMainBoard& source = SourceOf(state);
    const std::uint8_t* cells = source.Cells().data();
    const std::size_t stride = std::size_t(source.Width());
    std::int32_t deepest = 1;
    // The records of one line, slot k of the clue grid at record(k), against its runs.
    const auto lineMatches = [&](const TLineRuns& runs, const auto& record) {
        if (runs.Count() > depth)
            return false;
        deepest = std::max(deepest, runs.Count());
        for (std::int32_t k = 0; k < depth; ++k) {
            const TInfoCell& item = record(k);
            const bool run = k < runs.Count();
            if (item.Number != (run ? runs.Length(k) : 0) || item.Colour != (run && state.Coloured ? runs.Code(k) : 0))
                return false;
        }
        return true;
    };
    TLineRuns columnRuns(height);
    for (std::int32_t x = 0; x < width; ++x) {
        columnRuns.Scan(cells + x, stride, height);
        if (!lineMatches(columnRuns, [&](std::int32_t k) { return columns.GetItem(x, k); }))
            return false;
    }
    TLineRuns rowRuns(width);
    for (std::int32_t y = 0; y < height; ++y) {
        rowRuns.Scan(cells + std::size_t(y) * stride, 1, width);
        if (!lineMatches(rowRuns, [&](std::int32_t k) { return rows.GetItem(k, y); }))
            return false;
    }
    return deepest == depth;
}

const TPuzzleState& WithCluesOfSource(const TPuzzleState& state, std::optional<TPuzzleState>& copy) {
    if (CluesMatchSource(state))
        return state;
    copy = state;
    DeriveClues(*copy);
    return *copy;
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
