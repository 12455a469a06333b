#pragma once
// The search for puzzles of one ink code up to 127 x 127, on boards of bit masks. Line propagation
// (through the line cache), probing and depth-first search each have their own file.

#include "LineCache.h"
#include "LineSolver.h"
#include "SearchVerdict.h"

#include "CellCodes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace cross::solver {

// The words a mask search of the puzzle needs per line (its longer side decides), or 0 when it is no
// puzzle of one ink code with both sides from 1 to 127 cells.
std::size_t MaskSearchWords(const TPuzzleClues& clues);

// How a search goes before it knows a first solution. Depth-first search from the clues alone is
// heavy-tailed: the same puzzle may take a hundred branches in one order and a hundred thousand in a
// slightly different one, and which order is the lucky one differs from puzzle to puzzle.
enum class TSearchStyle {
    // One run; at each branch the value whose trial decided fewer cells first, as the more open
    // board is the likelier to hold a solution.
    Plain,
    // Runs of growing length (see SearchInRuns), each with random weights of its own on the branch
    // scores and a random share of the value orders turned round; its SAT solver leans to empty
    // cells. Beside a plain search it meets most puzzles on which the plain one is unlucky.
    Restarting,
};

// The shortest run of a restarting search.
inline constexpr std::int64_t DefaultRunBranchUnit = 300;

// Puzzles of one ink code: each line is two bit sets of Words words (which cells may be empty, which
// may hold the ink), kept by rows and by columns, so a line is read and written at once and a whole
// board is copied to try a value or to branch. Sets of lines (the dirty ones, those a trial solved)
// are bit sets of the same size.
template <std::size_t Words>
class TMaskSearch : TSearchTally {
public:
    using TBits = TLineBits<Words>;
    static constexpr std::size_t MostLines = TBits::Bits - 1;

    static bool Fits(const TPuzzleClues& clues) {
        if (clues.Width < 1 || clues.Height < 1 || std::size_t(clues.Width) > MostLines ||
            std::size_t(clues.Height) > MostLines)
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

    // runBranchUnit: with TSearchStyle::Restarting, the branches of the shortest run.
    TMaskSearch(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget,
                TSearchStyle style = TSearchStyle::Plain, std::int64_t runBranchUnit = DefaultRunBranchUnit)
        : TSearchTally(clues, limits, branchBudget), Clues_(clues), Width_(std::size_t(clues.Width)),
          Height_(std::size_t(clues.Height)), Style_(style), RunBranchUnit_(runBranchUnit), Cache_(Width_ + Height_) {
        if (style == TSearchStyle::Restarting) {
            SatLean_ = TSatLean::Empty;
            SatCopies_ = 2;
        }
        Marks_.LineChanged.assign(Width_ + Height_, 1);
        Marks_.CellProbed.assign(Width_ * Height_, 0);
        Marks_.Score.assign(Width_ * Height_, 0);
        Marks_.Footprint.resize(Width_ * Height_);
        for (std::size_t cell = 0; cell < Width_ * Height_; ++cell)
            Marks_.Footprint[cell] = {TBits::Bit(cell % Width_), TBits::Bit(cell / Width_)};
        Epoch_ = 1;
        for (const auto* lines : {&clues.Columns, &clues.Rows})
            for (const TLineClue& line : *lines)
                if (!line.empty())
                    Code_ = line[0].Code;
    }

    // Makes this search one worker of a check with others: it hands them its solutions and ends
    // once two different ones are known between them.
    void ShareSolutions(TSharedSolutions& shared) { Shared_ = &shared; }
    // For a further restarting search of a check: its runs weigh the branch scores by factors of their
    // own, and it leaves the SAT solvers to the check's first two searches.
    void SeedRuns(std::uint64_t seed) { RunSeed_ = seed; }
    void LeaveSatToOthers() { WithSat_ = false; }
    // Calls call once, when this search makes its branches-th branch.
    void OnLongSearch(std::int64_t branches, std::function<void()> call) {
        LongSearchBranches_ = branches;
        OnLongSearch_ = std::move(call);
    }

    TSolveResult Run() {
        return Tally([this] { return Decide(); });
    }

private:
    // Lines 0..Width-1 are the columns (bit y = row y), Width.. the rows (bit x = column x).
    struct TBoard {
        std::array<TBits, 2 * MostLines> CanEmpty;
        std::array<TBits, 2 * MostLines> CanInk;
        TBits DirtyColumns;
        TBits DirtyRows;
        std::size_t Open = 0; // cells that may still be either
    };
    // Lines a trial solved: bit x of the columns, bit y of the rows.
    struct TFootprint {
        TBits Columns;
        TBits Rows;
    };
    // What probing knows of every cell: when its lines last changed, when each cell was last tried,
    // the lines its trials solved then, and what they scored.
    struct TProbeMarks {
        std::vector<std::uint64_t> LineChanged;
        std::vector<std::uint64_t> CellProbed;
        std::vector<TFootprint> Footprint;
        std::vector<double> Score;
    };
    // A search level: the two boards that its branch cell's values lead to, and the probe marks of
    // its board, for the second branch to start from.
    struct TLevel {
        TBoard Ink;
        TBoard Empty;
        TProbeMarks Marks;
        std::size_t Cell = 0; // the branch cell, row by row
    };

    TSolveVerdict Decide();

    // What board allows in each cell, row by row.
    std::vector<TCellSet> Known(const TBoard& board) const {
        std::vector<TCellSet> known(Width_ * Height_);
        for (std::size_t y = 0; y < Height_; ++y)
            for (std::size_t x = 0; x < Width_; ++x)
                known[y * Width_ + x] = TCellSet((board.CanEmpty[Width_ + y].Test(x) ? EmptyCellBit : 0) |
                                                 (board.CanInk[Width_ + y].Test(x) ? CodeBit(Code_) : 0));
        return known;
    }

    // Line solving until no line with a changed cell is left. False on a contradiction.
    bool Propagate(TBoard& board);

    // Solves one line and copies what changed into the crossing lines, which become dirty. crossing:
    // the index of the first crossing line.
    bool SolveLine(TBoard& board, std::size_t line, const TLineClue& clue, std::size_t length, std::size_t crossing,
                   TBits& dirtyCrossing);

    // Copies only the lines this puzzle has.
    void Copy(TBoard& to, const TBoard& from) const {
        const std::size_t lines = Width_ + Height_;
        std::copy_n(from.CanEmpty.begin(), lines, to.CanEmpty.begin());
        std::copy_n(from.CanInk.begin(), lines, to.CanInk.begin());
        to.DirtyColumns = from.DirtyColumns;
        to.DirtyRows = from.DirtyRows;
        to.Open = from.Open;
    }

    // Copies the given lines, which are all that differ between the boards.
    void CopyLines(TBoard& to, const TBoard& from, const TFootprint& lines) const {
        lines.Columns.ForEach([&](std::size_t x) {
            to.CanEmpty[x] = from.CanEmpty[x];
            to.CanInk[x] = from.CanInk[x];
        });
        lines.Rows.ForEach([&](std::size_t y) {
            to.CanEmpty[Width_ + y] = from.CanEmpty[Width_ + y];
            to.CanInk[Width_ + y] = from.CanInk[Width_ + y];
        });
        to.DirtyColumns = from.DirtyColumns;
        to.DirtyRows = from.DirtyRows;
        to.Open = from.Open;
    }

    // Takes a value from cell (x, y), which must still have both.
    void Remove(TBoard& board, std::size_t x, std::size_t y, bool ink) const {
        auto& values = ink ? board.CanInk : board.CanEmpty;
        values[x].Reset(y);
        values[Width_ + y].Reset(x);
        board.DirtyColumns.Set(x);
        board.DirtyRows.Set(y);
        --board.Open;
    }

    void Record(const TBoard& board) {
        TMainBoard picture{std::int32_t(Width_), std::int32_t(Height_)};
        for (std::size_t y = 0; y < Height_; ++y)
            for (std::size_t x = 0; x < Width_; ++x)
                picture.SetCell(std::int32_t(x), std::int32_t(y), board.CanInk[Width_ + y].Test(x) ? Code_ : 0);
        AddSolution(std::move(picture));
        RunLimit_ = std::numeric_limits<std::int64_t>::max(); // this run goes on to the end
    }
    bool Enough() const { return Solutions_.size() >= 2; }

    // Probing: both values of every open cell are tried on a copy. A value that fails leaves the other's
    // board; what both boards agree on is kept. A cell is tried again only when a line its trials
    // solved has changed since (else they would go exactly as before, in this node or an ancestor),
    // and probing ends when nothing is left to try. Every search node probes this way
    // before it branches: a cell deep inside an unknown area seldom teaches anything, but its scores
    // pick far better branch cells than those of the known area's rim alone. Then the cell whose
    // trials decided the most is the branch cell: true with its two boards in level; false when the
    // node is finished (solved, dead, or two solutions are known). Probing one level deeper saved
    // branches but cost far more line solving (docs/solver.md).
    bool Probe(TBoard& board, TLevel& level);

    // A branch cell is worth the product of what its two trials decide: a cell that settles much
    // either way splits the search best. Weights from where line solving failed only moved which
    // puzzles are slow (docs/solver.md).
    static double ScoreOf(std::size_t withInk, std::size_t withEmpty) {
        return double(withInk + 1) * double(withEmpty + 1);
    }

    enum class TTrialOutcome {
        Nothing,  // both values fit and agree on no other cell; the boards are in Trial_
        Learned,  // board was narrowed and propagated
        Finished, // the node is dead, or the second solution was found
    };

    // Both values of the open cell (x, y), each on a copy of board.
    TTrialOutcome Try(TBoard& board, std::size_t x, std::size_t y);

    // The bytes of one copy of the probe marks: a deep search of a large board would otherwise
    // spend the check's memory on them.
    std::size_t MarksBytes() const {
        return Width_ * Height_ * (2 * sizeof(std::uint64_t) + sizeof(TFootprint)) + (Width_ + Height_) * sizeof(std::uint64_t);
    }
    // Every line counts as changed: every open cell is tried again.
    void ForgetProbes() {
        ++Epoch_;
        std::fill(Marks_.LineChanged.begin(), Marks_.LineChanged.end(), Epoch_);
    }

    // Lines that differ between the two boards get a new change mark.
    void NoteChanges(const TBoard& before, const TBoard& after);

    // Lines that changed get a new change mark.
    void NoteChanges(const TFootprint& lines);

    // Narrows board to the values one of the two trials keeps, looking at the given lines only (those
    // both changed), and adds the lines it changes to Changed_. True when that changed a cell.
    bool Agree(TBoard& board, const TBoard& first, const TBoard& second, const TFootprint& lines);

    // board is line-consistent. Finds its solutions, stopping at two in all.
    void Node(TBoard& board, std::size_t depth);

    // A restarting search ends a run with TRestart once it has made RunLimit_ branches. Once a
    // solution is known the run goes on to its end, which makes it a complete search: everything
    // left of its path is searched already.
    struct TRestart {};
    // A run's branch scores are each weighed by a factor from 1 up to this; so much changes which
    // cell comes first where several score about alike, and keeps the ones that stand out first.
    static constexpr double RunScoreSpread = 2.0;
    // The share of a run's value orders that are turned round.
    static constexpr double RunTurnShare = 0.2;
    void StartRun(std::size_t run);
    // A restarting search that has found nothing yet also ends its run once another worker of the
    // check has found a solution: the next run starts from it as from a picture given with the clues.
    void CountRunBranch() {
        if (++RunBranches_ > RunLimit_)
            throw TRestart{};
        if (Style_ == TSearchStyle::Restarting && OtherFoundFirst())
            throw TRestart{};
    }
    // Whether another worker of the check has found a solution while this search has none.
    bool OtherFoundFirst() const { return Solutions_.empty() && Shared_ && Shared_->Any(); }
    // Whether this branch's values go in the other order than the plain search's.
    bool TurnValues() { return Style_ == TSearchStyle::Restarting && std::bernoulli_distribution(RunTurnShare)(Random_); }
    // The search from the root: at once for a plain search or when a solution is known already,
    // else in runs until one finds a solution or ends without being cut short.
    void SearchInRuns(TBoard& root);

    const TPuzzleClues& Clues_;
    std::size_t Width_;
    std::size_t Height_;
    TSearchStyle Style_;
    std::int64_t RunBranchUnit_;
    std::uint8_t Code_ = CellFilled;
    std::array<TBoard, 2> Trial_;
    // Probing marks: a counter that grows with every change, and the marks of the board being probed.
    std::uint64_t Epoch_ = 0;
    TProbeMarks Marks_;
    TFootprint Solved_; // the lines Propagate solved since this was last cleared
    TFootprint Changed_; // the lines it changed (and the crossing ones) since then
    std::vector<std::unique_ptr<TLevel>> Levels_;
    const TBoard* Root_ = nullptr; // what the search knows for all its branches
    std::int64_t RunBranches_ = 0;
    std::int64_t RunLimit_ = std::numeric_limits<std::int64_t>::max();
    std::vector<double> Weight_; // per cell: this run's factor on its branch score; empty: all 1
    std::mt19937_64 Random_;     // seeded by the run: a check gives the same answer every time
    std::uint64_t RunSeed_ = 0;
    bool WithSat_ = true;
    TLineCache<Words> Cache_;
};

} // namespace cross::solver
