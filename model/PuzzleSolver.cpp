#include "PuzzleSolver.h"

#include "CellCodes.h"
#include "SatSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <new>

namespace cross {

namespace {

TLineClue RunsOf(const std::vector<std::uint8_t>& line) {
    TLineClue runs;
    std::uint8_t previous = CellUnmarked;
    for (const std::uint8_t code : line) {
        if (IsInkCode(code)) {
            if (code == previous)
                ++runs.back().Length;
            else
                runs.push_back({1, code});
        }
        previous = IsInkCode(code) ? code : CellUnmarked;
    }
    return runs;
}

struct TOutOfBudget {};

// What a search keeps besides its board: the solutions found and the effort spent.
class TSearchTally {
protected:
    TSearchTally(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget)
        : Watch_(limits, std::int64_t(clues.Width) * clues.Height), BranchBudget_(branchBudget) {}

    // A search that may hand over to the SAT solver starts with this. probeBudget: the trials it
    // may make before it hands over, whatever its branch count. A puzzle whose clauses would not fit
    // in the memory left searches on by itself.
    void LimitSearch(const TPuzzleClues& clues, std::int64_t probeBudget) {
        Watch_.SetPhase(TSolvePhase::Probing);
        if (SatSearchSuits(clues) && Watch_.Affords(SatClauseBytes(clues))) {
            BranchLimit_ = BranchBudget_;
            ProbeLimit_ = probeBudget;
        }
    }
    // Counts a branch; throws TOutOfBudget past either limit.
    void CountBranch() {
        Watch_.SetPhase(TSolvePhase::Search);
        if (++Branches_ > BranchLimit_ || Probes_ > ProbeLimit_)
            throw TOutOfBudget{};
    }
    // Between two lines: the progress report and the bounds.
    void Tick(std::size_t open) {
        TSolveProgress& progress = Watch_.Progress();
        progress.Decided = progress.Cells - std::int64_t(open);
        progress.Branches = Branches_;
        progress.Probes = Probes_;
        Watch_.Tick();
    }
    // Finds the solutions a search that ran out of budget has not found, within the values known
    // at its root, and gives the verdict.
    TSolveVerdict FinishBySat(const TPuzzleClues& clues, const std::vector<TCellSet>& known) {
        Watch_.SetPhase(TSolvePhase::Sat);
        if (FindSolutionsBySat(clues, known, Solutions_, 2, Watch_) == TSatOutcome::Cancelled)
            throw TSolveCancelled{};
        return VerdictOfSearch();
    }
    TSolveVerdict VerdictOfSearch() const {
        if (Solutions_.empty())
            return TSolveVerdict::NoSolution;
        return Solutions_.size() == 1 ? TSolveVerdict::UniqueBySearch : TSolveVerdict::Several;
    }

    // decide gives the verdict, or throws TSolveCancelled or TSolveUndecided when the check must end.
    template <typename Decide>
    TSolveResult Tally(const Decide& decide) {
        TSolveResult result;
        try {
            result.Verdict = decide();
        } catch (const TSolveCancelled&) {
            result.Verdict = TSolveVerdict::Cancelled;
            Solutions_.clear();
        } catch (const TSolveUndecided& undecided) {
            result.Verdict = TSolveVerdict::Undecided;
            result.Why = undecided.Reason;
            Solutions_.clear();
        } catch (const std::bad_alloc&) {
            // The machine ran out before the bound did: the check gives up, the program goes on.
            result.Verdict = TSolveVerdict::Undecided;
            result.Why = TUndecidedReason::Memory;
            Solutions_.clear();
        }
        result.Solutions = std::move(Solutions_);
        result.Branches = Branches_;
        result.Probes = Probes_;
        return result;
    }

    TSolveWatch Watch_;
    std::vector<TMainBoard> Solutions_;
    std::int64_t Branches_ = 0;
    std::int64_t Probes_ = 0;
    std::int64_t BranchBudget_;
    std::int64_t BranchLimit_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t ProbeLimit_ = std::numeric_limits<std::int64_t>::max();
};

// Every code must fill as many cells by the columns as by the rows.
bool InkTotalsAgree(const TPuzzleClues& clues) {
    std::array<std::int64_t, 16> totals{};
    for (const TLineClue& line : clues.Columns)
        for (const TClueRun& run : line)
            totals[run.Code & 15] += run.Length;
    for (const TLineClue& line : clues.Rows)
        for (const TClueRun& run : line)
            totals[run.Code & 15] -= run.Length;
    return std::all_of(totals.begin(), totals.end(), [](std::int64_t t) { return t == 0; });
}

class TSearch : TSearchTally {
public:
    TSearch(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget)
        : TSearchTally(clues, limits, branchBudget), Clues_(clues), Width_(std::size_t(clues.Width)),
          Height_(std::size_t(clues.Height)), Queued_(Width_ + Height_, 0), Touched_(Width_ * Height_, 0), Seen_(Width_ * Height_, 0) {}

    TSolveResult Run() {
        return Tally([this] { return Decide(); });
    }

private:
    // A trial here runs the O(length x runs) line solver, some 30 µs on a 30 x 30 coloured board, so
    // a search spends its budget on trials long before it has made many branches: it hands over after
    // about a sixth of a second of them.
    static constexpr std::int64_t ProbeBudget = 5000;

    // The open values of every cell, and how many cells are down to one.
    struct TGrid {
        std::vector<TCellSet> Cells;
        std::size_t Decided = 0;
        std::size_t size() const { return Cells.size(); }
        bool Complete() const { return Decided == Cells.size(); }
    };

    TSolveVerdict Decide() {
        if (!InkTotalsAgree(Clues_))
            return TSolveVerdict::NoSolution;
        TGrid grid;
        grid.Cells = CellCodesOf(Clues_);
        grid.Decided = std::size_t(std::count_if(grid.Cells.begin(), grid.Cells.end(), IsDecided));
        for (std::size_t line = 0; line < Width_ + Height_; ++line)
            Enqueue(line);
        if (!Propagate(grid))
            return TSolveVerdict::NoSolution;
        if (grid.Complete()) {
            Record(grid);
            return TSolveVerdict::UniqueByLines;
        }
        LimitSearch(Clues_, ProbeBudget);
        try {
            Node(grid);
        } catch (const TOutOfBudget&) {
            return FinishBySat(Clues_, grid.Cells);
        }
        return VerdictOfSearch();
    }

    // Lines 0..Width-1 are the columns, Width.. the rows.
    void Enqueue(std::size_t line) {
        if (!Queued_[line]) {
            Queued_[line] = 1;
            Queue_.push_back(line);
        }
    }
    void EnqueueCell(std::size_t index) {
        Enqueue(index % Width_);
        Enqueue(Width_ + index / Width_);
    }
    void ClearQueue() {
        for (std::size_t i = Head_; i < Queue_.size(); ++i)
            Queued_[Queue_[i]] = 0;
        Queue_.clear();
        Head_ = 0;
    }

    // Narrows one cell; with a trail open, remembers the old value so that Undo can put it back.
    void Narrow(TGrid& grid, std::size_t index, TCellSet value) {
        TCellSet& cell = grid.Cells[index];
        if (Tracking_)
            Trail_.push_back({index, cell});
        grid.Decided += (IsDecided(value) ? 1 : 0) - (IsDecided(cell) ? 1 : 0);
        cell = value;
        EnqueueCell(index);
    }
    void Undo(TGrid& grid, std::size_t mark) {
        while (Trail_.size() > mark) {
            const auto [index, old] = Trail_.back();
            Trail_.pop_back();
            grid.Decided += (IsDecided(old) ? 1 : 0) - (IsDecided(grid.Cells[index]) ? 1 : 0);
            grid.Cells[index] = old;
        }
    }

    // Line solving until no queued line changes anything. False on a contradiction.
    bool Propagate(TGrid& grid) {
        while (Head_ < Queue_.size()) {
            Tick(grid.size() - grid.Decided);
            const std::size_t line = Queue_[Head_++];
            Queued_[line] = 0;
            const bool column = line < Width_;
            const std::size_t length = column ? Height_ : Width_;
            const std::size_t first = column ? line : (line - Width_) * Width_;
            const std::size_t step = column ? Width_ : 1;
            Line_.resize(length);
            for (std::size_t i = 0; i < length; ++i)
                Line_[i] = grid.Cells[first + i * step];
            const TLineClue& clue = column ? Clues_.Columns[line] : Clues_.Rows[line - Width_];
            if (!Lines_.Solve(clue, Line_.data(), length)) {
                ClearQueue();
                return false;
            }
            for (std::size_t i = 0; i < length; ++i)
                if (grid.Cells[first + i * step] != Line_[i])
                    Narrow(grid, first + i * step, Line_[i]);
        }
        ClearQueue();
        return true;
    }

    void Record(const TGrid& grid) {
        TMainBoard board{std::int32_t(Width_), std::int32_t(Height_)};
        for (std::size_t i = 0; i < grid.size(); ++i)
            board.SetCell(std::int32_t(i % Width_), std::int32_t(i / Width_),
                          std::uint8_t(std::countr_zero(unsigned(grid.Cells[i]))));
        if (std::find(Solutions_.begin(), Solutions_.end(), board) == Solutions_.end())
            Solutions_.push_back(std::move(board));
    }
    bool Enough() const { return Solutions_.size() >= 2; }

    struct TAgreed {
        std::size_t Index;
        TCellSet Values;
    };

    // Probing: each value of each open cell is tried in place and undone. A value that fails is
    // removed; what every surviving value agrees on is kept. Repeats until a round teaches nothing.
    // Returns the cell whose trials decided the most, to branch on, or grid.size() when the node is
    // finished (solved, dead, or two solutions are known).
    std::size_t Probe(TGrid& grid) {
        std::vector<TAgreed> agreed;
        for (;;) {
            bool changed = false;
            std::size_t best = grid.size();
            double bestScore = -1;
            for (std::size_t index = 0; index < grid.size(); ++index) {
                const TCellSet open = grid.Cells[index];
                if (IsDecided(open))
                    continue;
                // Between two cells the grid is consistent: a large board may spend its whole
                // budget here, at the root, and hand over what it has learned so far.
                if (Probes_ > ProbeLimit_)
                    throw TOutOfBudget{};
                agreed.clear();
                int survivors = 0;
                double score = 1;
                TCellSet failed = 0;
                for (TCellSet rest = open; rest != 0; rest &= TCellSet(rest - 1)) {
                    const TCellSet value = TCellSet(rest & -rest);
                    ++Probes_;
                    ++Stamp_;
                    const std::size_t decidedBefore = grid.Decided;
                    Tracking_ = true;
                    Narrow(grid, index, value);
                    const bool consistent = Propagate(grid);
                    Tracking_ = false;
                    if (consistent) {
                        if (grid.Complete()) {
                            Record(grid);
                            if (Enough()) {
                                Undo(grid, 0);
                                return grid.size();
                            }
                        }
                        score *= double(grid.Decided - decidedBefore + 1);
                        for (const auto& [changedIndex, old] : Trail_)
                            Touched_[changedIndex] = Stamp_;
                        if (survivors == 0) {
                            for (const auto& [changedIndex, old] : Trail_)
                                if (Touched_[changedIndex] == Stamp_ && Seen_[changedIndex] != Stamp_) {
                                    Seen_[changedIndex] = Stamp_;
                                    agreed.push_back({changedIndex, grid.Cells[changedIndex]});
                                }
                        } else {
                            // A cell this trial left alone keeps all its values: nothing agreed there.
                            std::erase_if(agreed, [&](TAgreed& a) {
                                if (Touched_[a.Index] != Stamp_)
                                    return true;
                                a.Values |= grid.Cells[a.Index];
                                return false;
                            });
                        }
                        ++survivors;
                    } else {
                        failed |= value;
                    }
                    Undo(grid, 0);
                }
                if (survivors == 0)
                    return grid.size();
                bool narrowed = false;
                if (failed != 0) {
                    Narrow(grid, index, TCellSet(open & ~failed));
                    narrowed = true;
                }
                for (const TAgreed& a : agreed) {
                    const TCellSet kept = TCellSet(grid.Cells[a.Index] & a.Values);
                    if (kept != grid.Cells[a.Index]) {
                        Narrow(grid, a.Index, kept);
                        narrowed = true;
                    }
                }
                if (narrowed) {
                    changed = true;
                    if (!Propagate(grid))
                        return grid.size();
                } else if (score > bestScore) {
                    bestScore = score;
                    best = index;
                }
            }
            if (grid.Complete()) {
                Record(grid);
                return grid.size();
            }
            if (!changed)
                return best;
        }
    }

    // grid is line-consistent. Finds its solutions, stopping at two in all.
    void Node(TGrid& grid) {
        const std::size_t pivot = Probe(grid);
        if (pivot >= grid.size() || Enough())
            return;
        for (TCellSet rest = grid.Cells[pivot]; rest != 0; rest &= TCellSet(rest - 1)) {
            CountBranch();
            TGrid child = grid;
            Narrow(child, pivot, TCellSet(rest & -rest));
            if (!Propagate(child))
                continue;
            if (child.Complete())
                Record(child);
            else
                Node(child);
            if (Enough())
                return;
        }
    }

    const TPuzzleClues& Clues_;
    std::size_t Width_;
    std::size_t Height_;
    TLineSolver Lines_;
    std::vector<TCellSet> Line_;
    std::vector<std::uint8_t> Queued_;
    std::vector<std::size_t> Queue_;
    std::size_t Head_ = 0;
    bool Tracking_ = false;
    std::vector<std::pair<std::size_t, TCellSet>> Trail_;
    std::vector<std::uint64_t> Touched_; // per cell: the trial that last changed it
    std::vector<std::uint64_t> Seen_;
    std::uint64_t Stamp_ = 0;
};

// Puzzles of one ink code up to 63 x 63: each line is two words (which cells may be empty, which may
// hold the ink), kept by rows and by columns, so a line is read and written at once and a whole board
// is copied to try a value or to branch.
class TMaskSearch : TSearchTally {
public:
    static bool Fits(const TPuzzleClues& clues) {
        if (clues.Width < 1 || clues.Height < 1 || std::size_t(clues.Width) > TLineSolver::MaxMaskLength ||
            std::size_t(clues.Height) > TLineSolver::MaxMaskLength)
            return false;
        std::uint8_t code = 0;
        for (const auto* lines : {&clues.Columns, &clues.Rows})
            for (const TLineClue& line : *lines)
                for (const TClueRun& run : line) {
                    if (run.Length < 1 || (code != 0 && run.Code != code))
                        return false;
                    code = run.Code;
                }
        return true;
    }

    TMaskSearch(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget)
        : TSearchTally(clues, limits, branchBudget), Clues_(clues), Width_(std::size_t(clues.Width)),
          Height_(std::size_t(clues.Height)), LineChanged_(Width_ + Height_, 0), CellProbed_(Width_ * Height_, 0), Score_(Width_ * Height_, 0) {
        for (const auto* lines : {&clues.Columns, &clues.Rows})
            for (const TLineClue& line : *lines)
                if (!line.empty())
                    Code_ = line[0].Code;
    }

    TSolveResult Run() {
        return Tally([this] { return Decide(); });
    }

private:
    // Lines 0..Width-1 are the columns (bit y = row y), Width.. the rows (bit x = column x).
    struct TBoard {
        std::array<std::uint64_t, 2 * TLineSolver::MaxMaskLength> CanEmpty;
        std::array<std::uint64_t, 2 * TLineSolver::MaxMaskLength> CanInk;
        std::uint64_t DirtyColumns = 0;
        std::uint64_t DirtyRows = 0;
        std::size_t Open = 0; // cells that may still be either
    };
    // A search level: the two boards that its branch cell's values lead to.
    struct TLevel {
        TBoard Ink;
        TBoard Empty;
    };

    TSolveVerdict Decide() {
        if (!InkTotalsAgree(Clues_))
            return TSolveVerdict::NoSolution;
        TBoard board;
        const std::uint64_t allRows = LowBits(Height_);
        const std::uint64_t allColumns = LowBits(Width_);
        for (std::size_t x = 0; x < Width_; ++x)
            board.CanEmpty[x] = board.CanInk[x] = allRows;
        for (std::size_t y = 0; y < Height_; ++y)
            board.CanEmpty[Width_ + y] = board.CanInk[Width_ + y] = allColumns;
        board.DirtyColumns = allColumns;
        board.DirtyRows = allRows;
        board.Open = Width_ * Height_;
        if (!Propagate(board))
            return TSolveVerdict::NoSolution;
        if (board.Open == 0) {
            Record(board);
            return TSolveVerdict::UniqueByLines;
        }
        LimitSearch(Clues_, std::numeric_limits<std::int64_t>::max());
        try {
            Node(board, 0);
        } catch (const TOutOfBudget&) {
            return FinishBySat(Clues_, Known(board));
        }
        return VerdictOfSearch();
    }

    // What board allows in each cell, row by row.
    std::vector<TCellSet> Known(const TBoard& board) const {
        std::vector<TCellSet> known(Width_ * Height_);
        for (std::size_t y = 0; y < Height_; ++y)
            for (std::size_t x = 0; x < Width_; ++x)
                known[y * Width_ + x] = TCellSet(((board.CanEmpty[Width_ + y] >> x) & 1 ? EmptyCellBit : 0) |
                                                 ((board.CanInk[Width_ + y] >> x) & 1 ? CodeBit(Code_) : 0));
        return known;
    }

    static std::uint64_t LowBits(std::size_t count) { return count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1; }

    // Line solving until no line with a changed cell is left. False on a contradiction.
    bool Propagate(TBoard& board) {
        Tick(board.Open);
        while ((board.DirtyColumns | board.DirtyRows) != 0) {
            while (board.DirtyRows != 0) {
                const auto y = std::size_t(std::countr_zero(board.DirtyRows));
                board.DirtyRows &= board.DirtyRows - 1;
                if (!SolveLine(board, Width_ + y, Clues_.Rows[y], Width_, 0, board.DirtyColumns))
                    return false;
            }
            while (board.DirtyColumns != 0) {
                const auto x = std::size_t(std::countr_zero(board.DirtyColumns));
                board.DirtyColumns &= board.DirtyColumns - 1;
                if (!SolveLine(board, x, Clues_.Columns[x], Height_, Width_, board.DirtyRows))
                    return false;
            }
        }
        return true;
    }

    // Solves one line and copies what changed into the crossing lines, which become dirty. crossing:
    // the index of the first crossing line.
    bool SolveLine(TBoard& board, std::size_t line, const TLineClue& clue, std::size_t length, std::size_t crossing,
                   std::uint64_t& dirtyCrossing) {
        std::uint64_t canEmpty = board.CanEmpty[line];
        std::uint64_t canInk = board.CanInk[line];
        if (!SolveCached(line, clue, length, canEmpty, canInk))
            return false;
        std::uint64_t changed = (canEmpty ^ board.CanEmpty[line]) | (canInk ^ board.CanInk[line]);
        if (changed == 0)
            return true;
        board.Open -= std::size_t(std::popcount(board.CanEmpty[line] & board.CanInk[line]) -
                                  std::popcount(canEmpty & canInk));
        board.CanEmpty[line] = canEmpty;
        board.CanInk[line] = canInk;
        dirtyCrossing |= changed;
        const std::size_t position = line < Width_ ? line : line - Width_;
        const std::uint64_t bit = std::uint64_t(1) << position;
        for (; changed != 0; changed &= changed - 1) {
            const auto i = std::size_t(std::countr_zero(changed));
            if (!((canEmpty >> i) & 1))
                board.CanEmpty[crossing + i] &= ~bit;
            if (!((canInk >> i) & 1))
                board.CanInk[crossing + i] &= ~bit;
        }
        return true;
    }

    // The same line with the same known cells comes up again and again in probing and search, so line
    // results are kept in a table indexed by a hash of both, an entry overwriting whatever was there.
    struct TCachedLine {
        std::uint64_t CanEmpty = 0;
        std::uint64_t CanInk = 0;
        std::uint64_t SolvedEmpty = 0;
        std::uint64_t SolvedInk = 0;
        std::uint32_t Line = 0; // the line's index + 1; 0 marks a free entry
        std::uint32_t Fits = 0;
    };
    static constexpr std::size_t FirstCacheBits = 12;
    static constexpr std::size_t LastCacheBits = 16;

    bool SolveCached(std::size_t line, const TLineClue& clue, std::size_t length, std::uint64_t& canEmpty,
                     std::uint64_t& canInk) {
        if (Cache_.empty())
            Cache_.resize(std::size_t(1) << CacheBits_);
        const std::uint64_t hash =
            (canEmpty * 0x9E3779B97F4A7C15ull) ^ (canInk * 0xC2B2AE3D27D4EB4Full) ^ (std::uint64_t(line + 1) * 0x165667B19E3779F9ull);
        TCachedLine& entry = Cache_[std::size_t((hash ^ (hash >> 29)) & (Cache_.size() - 1))];
        if (entry.Line == line + 1 && entry.CanEmpty == canEmpty && entry.CanInk == canInk) {
            canEmpty = entry.SolvedEmpty;
            canInk = entry.SolvedInk;
            return entry.Fits != 0;
        }
        // A table that fills up is worth a larger one for the rest of a long search.
        if (++CacheStores_ > 2 * Cache_.size() && CacheBits_ < LastCacheBits) {
            ++CacheBits_;
            CacheStores_ = 0;
            Cache_.assign(std::size_t(1) << CacheBits_, TCachedLine{});
            return SolveCached(line, clue, length, canEmpty, canInk);
        }
        entry.Line = std::uint32_t(line + 1);
        entry.CanEmpty = canEmpty;
        entry.CanInk = canInk;
        const bool fits = TLineSolver::SolveMasks(clue, length, canEmpty, canInk);
        entry.Fits = fits ? 1 : 0;
        entry.SolvedEmpty = canEmpty;
        entry.SolvedInk = canInk;
        return fits;
    }

    // Copies only the lines this puzzle has.
    void Copy(TBoard& to, const TBoard& from) const {
        const std::size_t lines = Width_ + Height_;
        std::copy_n(from.CanEmpty.begin(), lines, to.CanEmpty.begin());
        std::copy_n(from.CanInk.begin(), lines, to.CanInk.begin());
        to.DirtyColumns = from.DirtyColumns;
        to.DirtyRows = from.DirtyRows;
        to.Open = from.Open;
    }

    // Takes a value from cell (x, y), which must still have both.
    void Remove(TBoard& board, std::size_t x, std::size_t y, bool ink) const {
        auto& values = ink ? board.CanInk : board.CanEmpty;
        values[x] &= ~(std::uint64_t(1) << y);
        values[Width_ + y] &= ~(std::uint64_t(1) << x);
        board.DirtyColumns |= std::uint64_t(1) << x;
        board.DirtyRows |= std::uint64_t(1) << y;
        --board.Open;
    }

    void Record(const TBoard& board) {
        TMainBoard picture{std::int32_t(Width_), std::int32_t(Height_)};
        for (std::size_t y = 0; y < Height_; ++y)
            for (std::size_t x = 0; x < Width_; ++x)
                picture.SetCell(std::int32_t(x), std::int32_t(y), (board.CanInk[Width_ + y] >> x) & 1 ? Code_ : 0);
        if (std::find(Solutions_.begin(), Solutions_.end(), picture) == Solutions_.end())
            Solutions_.push_back(std::move(picture));
    }
    bool Enough() const { return Solutions_.size() >= 2; }

    // Probing: both values of every open cell are tried on a copy. A value that fails leaves the other's
    // board; what both boards agree on is kept. A cell is tried again only when a line through it has
    // changed since, and probing ends when nothing is left to try. Every search node probes this way
    // before it branches: a cell deep inside an unknown area seldom teaches anything, but its scores
    // pick far better branch cells than those of the known area's rim alone. Then the cell whose
    // trials decided the most is the branch cell: true with its two boards in level; false when the
    // node is finished (solved, dead, or two solutions are known).
    bool Probe(TBoard& board, TLevel& level) {
        ++Epoch_;
        std::fill(LineChanged_.begin(), LineChanged_.end(), Epoch_);
        const std::uint64_t start = Epoch_;
        for (;;) {
            bool learned = false;
            for (std::size_t y = 0; y < Height_; ++y) {
                const std::size_t row = Width_ + y;
                for (std::size_t x = 0; x < Width_; ++x) {
                    const std::size_t cell = y * Width_ + x;
                    if (!((board.CanEmpty[row] & board.CanInk[row]) >> x & 1) ||
                        CellProbed_[cell] >= std::max(LineChanged_[x], LineChanged_[row]))
                        continue;
                    CellProbed_[cell] = Epoch_;
                    const TTrialOutcome outcome = Try(board, x, y);
                    if (outcome == TTrialOutcome::Finished)
                        return false;
                    if (outcome == TTrialOutcome::Learned) {
                        learned = true;
                        if (board.Open == 0) {
                            Record(board);
                            return false;
                        }
                    } else {
                        Score_[cell] = ScoreOf(board.Open - Trial_[0].Open, board.Open - Trial_[1].Open);
                    }
                }
            }
            if (learned)
                continue;
            // The best cell's trials may predate later changes elsewhere: try it again on this board.
            double bestScore = -1;
            std::size_t best = 0;
            for (std::size_t cell = 0; cell < Width_ * Height_; ++cell) {
                const std::size_t x = cell % Width_;
                const std::size_t row = Width_ + cell / Width_;
                if ((board.CanEmpty[row] & board.CanInk[row]) >> x & 1 && CellProbed_[cell] >= start &&
                    Score_[cell] > bestScore) {
                    bestScore = Score_[cell];
                    best = cell;
                }
            }
            if (bestScore < 0)
                return false;
            CellProbed_[best] = Epoch_;
            const TTrialOutcome outcome = Try(board, best % Width_, best / Width_);
            if (outcome == TTrialOutcome::Finished)
                return false;
            if (outcome == TTrialOutcome::Learned) {
                if (board.Open == 0) {
                    Record(board);
                    return false;
                }
                continue;
            }
            Copy(level.Ink, Trial_[0]);
            Copy(level.Empty, Trial_[1]);
            return true;
        }
    }

    // A branch cell is worth as much as the weaker of its two trials decides; the stronger one
    // breaks ties.
    static double ScoreOf(std::size_t withInk, std::size_t withEmpty) {
        return double(std::min(withInk, withEmpty)) * 4096 + double(std::max(withInk, withEmpty));
    }

    enum class TTrialOutcome {
        Nothing,  // both values fit and agree on no other cell; the boards are in Trial_
        Learned,  // board was narrowed and propagated
        Finished, // the node is dead, or the second solution was found
    };

    // Both values of the open cell (x, y), each on a copy of board.
    TTrialOutcome Try(TBoard& board, std::size_t x, std::size_t y) {
        Probes_ += 2;
        TBoard& withInk = Trial_[0];
        TBoard& withEmpty = Trial_[1];
        Copy(withInk, board);
        Remove(withInk, x, y, false);
        const bool inkFits = Propagate(withInk);
        Copy(withEmpty, board);
        Remove(withEmpty, x, y, true);
        const bool emptyFits = Propagate(withEmpty);
        for (const auto& [fits, trial] : {std::pair{inkFits, &withInk}, std::pair{emptyFits, &withEmpty}})
            if (fits && trial->Open == 0) {
                Record(*trial);
                if (Enough())
                    return TTrialOutcome::Finished;
            }
        if (!inkFits && !emptyFits)
            return TTrialOutcome::Finished;
        if (!inkFits || !emptyFits) {
            const TBoard& kept = inkFits ? withInk : withEmpty;
            NoteChanges(board, kept);
            Copy(board, kept);
            return TTrialOutcome::Learned;
        }
        Copy(Before_, board);
        if (!Agree(board, withInk, withEmpty))
            return TTrialOutcome::Nothing;
        if (!Propagate(board))
            return TTrialOutcome::Finished;
        NoteChanges(Before_, board);
        return TTrialOutcome::Learned;
    }

    // Lines that differ between the two boards get a new change mark.
    void NoteChanges(const TBoard& before, const TBoard& after) {
        ++Epoch_;
        for (std::size_t line = 0; line < Width_ + Height_; ++line)
            if (before.CanEmpty[line] != after.CanEmpty[line] || before.CanInk[line] != after.CanInk[line])
                LineChanged_[line] = Epoch_;
    }

    // Narrows board to the values one of the two trials keeps. True when that changed a cell.
    bool Agree(TBoard& board, const TBoard& first, const TBoard& second) const {
        bool changed = false;
        for (std::size_t line = 0; line < Width_ + Height_; ++line) {
            const std::uint64_t canEmpty = first.CanEmpty[line] | second.CanEmpty[line];
            const std::uint64_t canInk = first.CanInk[line] | second.CanInk[line];
            if (canEmpty == board.CanEmpty[line] && canInk == board.CanInk[line])
                continue;
            changed = true;
            const std::uint64_t lost = (canEmpty ^ board.CanEmpty[line]) | (canInk ^ board.CanInk[line]);
            if (line < Width_) {
                board.DirtyColumns |= std::uint64_t(1) << line;
                board.DirtyRows |= lost;
                board.Open -= std::size_t(std::popcount(board.CanEmpty[line] & board.CanInk[line]) -
                                          std::popcount(canEmpty & canInk));
            } else {
                board.DirtyRows |= std::uint64_t(1) << (line - Width_);
                board.DirtyColumns |= lost;
            }
            board.CanEmpty[line] = canEmpty;
            board.CanInk[line] = canInk;
        }
        return changed;
    }

    // board is line-consistent. Finds its solutions, stopping at two in all.
    void Node(TBoard& board, std::size_t depth) {
        if (Levels_.size() <= depth)
            Levels_.push_back(std::make_unique<TLevel>());
        TLevel& level = *Levels_[depth];
        if (!Probe(board, level) || Enough())
            return;
        // Only the first solution's search is long: the value whose trial decided more cells goes
        // first, as it is the likelier to lead to one.
        TBoard* first = &level.Ink;
        TBoard* second = &level.Empty;
        if (second->Open < first->Open)
            std::swap(first, second);
        for (TBoard* child : {first, second}) {
            CountBranch();
            if (child->Open == 0)
                Record(*child);
            else
                Node(*child, depth + 1);
            if (Enough())
                return;
        }
    }

    const TPuzzleClues& Clues_;
    std::size_t Width_;
    std::size_t Height_;
    std::uint8_t Code_ = CellFilled;
    std::array<TBoard, 2> Trial_;
    TBoard Before_;
    // Probing marks: a counter that grows with every change, the mark of each line's last change and of
    // each cell's last trial, and what that trial scored.
    std::uint64_t Epoch_ = 0;
    std::vector<std::uint64_t> LineChanged_;
    std::vector<std::uint64_t> CellProbed_;
    std::vector<double> Score_;
    std::vector<std::unique_ptr<TLevel>> Levels_;
    std::vector<TCachedLine> Cache_;
    std::size_t CacheBits_ = FirstCacheBits;
    std::size_t CacheStores_ = 0;
};

} // namespace

TPuzzleClues CluesOfState(const TPuzzleState& state) {
    TPuzzleClues clues;
    clues.Width = state.BoardWidth();
    clues.Height = state.BoardHeight();
    auto runOf = [&](const TInfoCell& item) {
        const std::uint8_t code = state.Coloured && item.Colour != 0 ? item.Colour : CellFilled;
        return TClueRun{item.Number, code};
    };
    const std::int32_t depth = state.ClueDepth;
    clues.Columns.resize(std::size_t(std::max(clues.Width, 0)));
    for (std::int32_t x = 0; x < clues.Width; ++x)
        for (std::int32_t k = 0; k < depth && state.ColumnClues.GetNumber(x, k) > 0; ++k)
            clues.Columns[std::size_t(x)].push_back(runOf(state.ColumnClues.GetItem(x, k)));
    clues.Rows.resize(std::size_t(std::max(clues.Height, 0)));
    for (std::int32_t y = 0; y < clues.Height; ++y)
        for (std::int32_t k = 0; k < depth && state.RowClues.GetNumber(k, y) > 0; ++k)
            clues.Rows[std::size_t(y)].push_back(runOf(state.RowClues.GetItem(k, y)));
    return clues;
}

std::vector<TCellSet> CellCodesOf(const TPuzzleClues& clues) {
    const auto width = std::size_t(std::max(clues.Width, 0));
    const auto height = std::size_t(std::max(clues.Height, 0));
    std::vector<TCellSet> columnCodes(width, EmptyCellBit), rowCodes(height, EmptyCellBit);
    for (std::size_t x = 0; x < width; ++x)
        for (const TClueRun& run : clues.Columns[x])
            columnCodes[x] |= CodeBit(run.Code);
    for (std::size_t y = 0; y < height; ++y)
        for (const TClueRun& run : clues.Rows[y])
            rowCodes[y] |= CodeBit(run.Code);
    std::vector<TCellSet> cells(width * height);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            cells[y * width + x] = TCellSet(columnCodes[x] & rowCodes[y]);
    return cells;
}

TPuzzleClues CluesOfPicture(const TMainBoard& picture) {
    TPuzzleClues clues;
    clues.Width = picture.Width();
    clues.Height = picture.Height();
    std::vector<std::uint8_t> line;
    for (std::int32_t x = 0; x < clues.Width; ++x) {
        line.clear();
        for (std::int32_t y = 0; y < clues.Height; ++y)
            line.push_back(picture.GetCell(x, y));
        clues.Columns.push_back(RunsOf(line));
    }
    for (std::int32_t y = 0; y < clues.Height; ++y) {
        line.clear();
        for (std::int32_t x = 0; x < clues.Width; ++x)
            line.push_back(picture.GetCell(x, y));
        clues.Rows.push_back(RunsOf(line));
    }
    return clues;
}

TSolveResult SolvePuzzle(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget) {
    if (TMaskSearch::Fits(clues))
        return TMaskSearch(clues, limits, branchBudget).Run();
    return TSearch(clues, limits, branchBudget).Run();
}

TSolveResult SolvePuzzle(const TPuzzleClues& clues, std::stop_token stop, std::int64_t branchBudget) {
    TSolveLimits limits;
    limits.Stop = std::move(stop);
    return SolvePuzzle(clues, limits, branchBudget);
}

} // namespace cross
