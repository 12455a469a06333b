#include "SatSearch.h"

#include "PuzzleClues.h"
#include "SharedSolutions.h"
#include "SolveBounds.h"
#include "SwappedSolution.h"

#include <cadical.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>

namespace cross {

namespace {

// Cells that must stay empty after run j of clue: one before a run of the same code, else none.
std::int64_t GapAfter(const TLineClue& clue, std::size_t j) {
    return j + 1 < clue.size() && clue[j + 1].Code == clue[j].Code ? 1 : 0;
}

// The SAT solver asks this between its steps; an exception must not pass through it, so the watch
// only notes why the check ends, and the caller throws once the solver has returned. It also ends
// the solver once the check's workers know two different solutions between them.
class TWatchTerminator : public CaDiCaL::Terminator {
public:
    TWatchTerminator(TSolveWatch& watch, const solver::TSharedSolutions* shared) : Watch_(watch), Shared_(shared) {}
    bool terminate() override { return Watch_.MustEnd() || (Shared_ && Shared_->Enough()); }

private:
    TSolveWatch& Watch_;
    const solver::TSharedSolutions* Shared_;
};

// The clauses of a puzzle. Each cell has a variable per code it may hold, exactly one of them true;
// a puzzle of one ink code has one variable per cell instead, true for ink. Each run of a line has an
// order variable per start it may take ("the run starts at or before p") and a variable per cell it
// may cover, so a line costs O(runs x free cells) variables and clauses. A stronger encoding (a
// layered automaton per line) made the solver slower (docs/solver.md).
class TEncoder {
public:
    TEncoder(CaDiCaL::Solver& solver, const TPuzzleClues& clues, TSolveWatch& watch)
        : Solver_(solver), Clues_(clues), Watch_(watch), Width_(std::size_t(clues.Width)),
          Height_(std::size_t(clues.Height)) {}

    // False when some line cannot hold its clue at all.
    bool Encode(const std::vector<TCellSet>& known) {
        True_ = NewVar();
        Add({True_});
        const std::vector<TCellSet> cellCodes = CellCodesOf(Clues_);
        TCellSet codes = 0;
        for (const TCellSet set : cellCodes)
            codes |= set;
        codes &= TCellSet(~EmptyCellBit);
        Binary_ = std::popcount(unsigned(codes)) <= 1;
        Ink_ = codes != 0 ? std::uint8_t(std::countr_zero(unsigned(codes))) : std::uint8_t(1);
        Cells_.resize(Width_ * Height_);
        for (std::size_t cell = 0; cell < cellCodes.size(); ++cell) {
            TCellSet allowed = cellCodes[cell];
            if (!known.empty())
                allowed &= known[cell];
            if (allowed == 0)
                return false;
            auto& vars = Cells_[cell];
            vars.fill(0);
            if (Binary_) {
                vars[0] = NewVar();
                if (!(allowed & EmptyCellBit))
                    Add({vars[0]});
                if (!(allowed & CodeBit(Ink_)))
                    Add({-vars[0]});
                continue;
            }
            std::vector<int> any;
            for (unsigned code = 0; code < 16; ++code)
                if (allowed & CodeBit(std::uint8_t(code)))
                    any.push_back(vars[code] = NewVar());
            Add(any);
            for (std::size_t a = 0; a < any.size(); ++a)
                for (std::size_t b = a + 1; b < any.size(); ++b)
                    Add({-any[a], -any[b]});
        }
        for (std::size_t x = 0; x < Width_; ++x)
            if (!EncodeLine(Clues_.Columns[x], Height_, x, Width_))
                return false;
        for (std::size_t y = 0; y < Height_; ++y)
            if (!EncodeLine(Clues_.Rows[y], Width_, y * Width_, 1))
                return false;
        return true;
    }

    // The literal "cell holds code".
    int Lit(std::size_t cell, std::uint8_t code) const {
        const auto& vars = Cells_[cell];
        if (Binary_) {
            if (code == 0)
                return -vars[0];
            return code == Ink_ ? vars[0] : -True_;
        }
        return vars[code & 15] != 0 ? vars[code & 15] : -True_;
    }

    void Block(const TMainBoard& solution) {
        std::vector<int> clause;
        clause.reserve(Cells_.size());
        for (std::size_t cell = 0; cell < Cells_.size(); ++cell)
            clause.push_back(-Lit(cell, solution.GetCell(std::int32_t(cell % Width_), std::int32_t(cell / Width_))));
        Add(clause);
    }

    TMainBoard Model() {
        TMainBoard board{std::int32_t(Width_), std::int32_t(Height_)};
        for (std::size_t cell = 0; cell < Cells_.size(); ++cell) {
            std::uint8_t value = 0;
            if (Binary_) {
                value = Solver_.val(Cells_[cell][0]) > 0 ? Ink_ : 0;
            } else {
                for (unsigned code = 0; code < 16; ++code)
                    if (Cells_[cell][code] != 0 && Solver_.val(Cells_[cell][code]) > 0)
                        value = std::uint8_t(code);
            }
            board.SetCell(std::int32_t(cell % Width_), std::int32_t(cell / Width_), value);
        }
        return board;
    }

private:
    int NewVar() { return ++Vars_; }
    void Add(std::initializer_list<int> lits) {
        for (const int lit : lits)
            Solver_.add(lit);
        Solver_.add(0);
    }
    void Add(const std::vector<int>& lits) {
        for (const int lit : lits)
            Solver_.add(lit);
        Solver_.add(0);
    }

    // One line: cells first, first + step, ... Runs of one code need a gap between them.
    bool EncodeLine(const TLineClue& clue, std::size_t length, std::size_t first, std::size_t step) {
        Watch_.Look();
        const std::size_t runs = clue.size();
        // Earliest and latest start of every run.
        std::vector<std::int64_t> lo(runs), hi(runs);
        std::int64_t at = 0;
        for (std::size_t j = 0; j < runs; ++j) {
            lo[j] = at;
            at += clue[j].Length + GapAfter(clue, j);
        }
        at = std::int64_t(length);
        for (std::size_t j = runs; j-- > 0;) {
            at -= clue[j].Length;
            hi[j] = at;
            if (j > 0)
                at -= GapAfter(clue, j - 1);
        }
        for (std::size_t j = 0; j < runs; ++j)
            if (lo[j] > hi[j])
                return false;
        // Order[j][p - lo[j]]: run j starts at or before p, for lo[j] <= p < hi[j].
        std::vector<std::vector<int>> order(runs);
        for (std::size_t j = 0; j < runs; ++j) {
            order[j].resize(std::size_t(hi[j] - lo[j]));
            for (int& var : order[j])
                var = NewVar();
        }
        auto startsBy = [&](std::size_t j, std::int64_t p) {
            if (p < lo[j])
                return -True_;
            if (p >= hi[j])
                return True_;
            return order[j][std::size_t(p - lo[j])];
        };
        for (std::size_t j = 0; j < runs; ++j) {
            for (std::int64_t p = lo[j]; p + 1 < hi[j]; ++p)
                Add({-startsBy(j, p), startsBy(j, p + 1)});
            if (j + 1 < runs)
                for (std::int64_t p = lo[j + 1]; p < hi[j + 1]; ++p)
                    Add({-startsBy(j + 1, p), startsBy(j, p - clue[j].Length - GapAfter(clue, j))});
        }
        // Covers: run j covers cell i when it starts at or before i and after i - length.
        std::vector<std::array<std::vector<int>, 16>> covers(length);
        for (std::size_t j = 0; j < runs; ++j) {
            const std::int64_t runLength = clue[j].Length;
            for (std::int64_t i = lo[j]; i < hi[j] + runLength; ++i) {
                const int cover = NewVar();
                const int startedBy = startsBy(j, i);
                const int startedBefore = startsBy(j, i - runLength);
                Add({-cover, startedBy});
                Add({-cover, -startedBefore});
                Add({cover, -startedBy, startedBefore});
                Add({-cover, Lit(first + std::size_t(i) * step, clue[j].Code)});
                covers[std::size_t(i)][clue[j].Code & 15].push_back(cover);
            }
        }
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t cell = first + i * step;
            for (unsigned code = 1; code < 16; ++code) {
                const int holds = Lit(cell, std::uint8_t(code));
                if (holds == -True_)
                    continue;
                std::vector<int> clause{-holds};
                clause.insert(clause.end(), covers[i][code].begin(), covers[i][code].end());
                Add(clause);
            }
        }
        return true;
    }

    CaDiCaL::Solver& Solver_;
    const TPuzzleClues& Clues_;
    TSolveWatch& Watch_;
    std::size_t Width_;
    std::size_t Height_;
    int Vars_ = 0;
    int True_ = 0;
    bool Binary_ = true;
    std::uint8_t Ink_ = 1;
    std::vector<std::array<int, 16>> Cells_;
};

// A line's runs each take one of (free cells + 1) starts.
std::int64_t LineCost(const TLineClue& clue, std::int64_t length) {
    std::int64_t used = 0;
    for (std::size_t j = 0; j < clue.size(); ++j)
        used += clue[j].Length + GapAfter(clue, j);
    return std::int64_t(clue.size()) * (std::max<std::int64_t>(length - used, 0) + 1);
}

} // namespace

namespace {

// Whether every cell of solution holds a value known allows (an empty known allows all).
bool Within(const TMainBoard& solution, const std::vector<TCellSet>& known) {
    if (known.empty())
        return true;
    const auto width = std::size_t(solution.Width());
    for (std::size_t cell = 0; cell < known.size(); ++cell)
        if (!(known[cell] & CodeBit(solution.GetCell(std::int32_t(cell % width), std::int32_t(cell / width)))))
            return false;
    return true;
}

std::int64_t StartsOf(const TPuzzleClues& clues) {
    std::int64_t starts = 0;
    for (const TLineClue& line : clues.Columns)
        starts += LineCost(line, clues.Height);
    for (const TLineClue& line : clues.Rows)
        starts += LineCost(line, clues.Width);
    return starts;
}

} // namespace

bool SatSearchSuits(const TPuzzleClues& clues) {
    // About 2 variables and 6 clauses per start; a few million starts are a few hundred megabytes.
    constexpr std::int64_t mostStarts = 2'000'000;
    return StartsOf(clues) <= mostStarts;
}

std::size_t SatClauseBytes(const TPuzzleClues& clues) {
    // Measured: the solver's resident size right after the first propagation, per start, with room
    // for what its preprocessing copies.
    constexpr std::size_t bytesPerStart = 400;
    return std::size_t(StartsOf(clues)) * bytesPerStart;
}

TSatOutcome FindSolutionsBySat(const TPuzzleClues& clues, const std::vector<TCellSet>& known,
                               std::vector<TMainBoard>& found, std::size_t wanted, TSolveWatch& watch,
                               TSatLean lean, solver::TSharedSolutions* shared) {
    if (found.size() >= wanted)
        return TSatOutcome::Enough;
    TWatchTerminator terminator(watch, shared);
    CaDiCaL::Solver solver;
    // Tuned for finding models rather than for proving that there are none: no other setting
    // measured was faster on all the slowest puzzles (docs/solver.md).
    solver.configure("sat");
    solver.set("quiet", 1);
    // A cell's variable is true for ink (in a puzzle of one ink code), or for the code it stands for.
    solver.set("phase", lean == TSatLean::Ink ? 1 : 0);
    solver.connect_terminator(&terminator);
    TEncoder encoder(solver, clues, watch);
    TSatOutcome outcome = TSatOutcome::Enough;
    if (!encoder.Encode(known)) {
        outcome = TSatOutcome::Exhausted;
    } else {
        for (const TMainBoard& solution : found)
            encoder.Block(solution);
        // True when the check's workers know two different solutions between them.
        auto share = [&](const TMainBoard& solution) {
            if (!shared || !shared->Add(solution))
                return false;
            found = shared->Solutions();
            return true;
        };
        while (found.size() < wanted) {
            const int status = solver.solve();
            if (status != 10) {
                outcome = status == 20 ? TSatOutcome::Exhausted : TSatOutcome::Cancelled;
                if (outcome == TSatOutcome::Cancelled && !watch.MustEnd() && shared && shared->Enough()) {
                    found = shared->Solutions();
                    outcome = TSatOutcome::Enough;
                }
                break;
            }
            found.push_back(encoder.Model());
            encoder.Block(found.back());
            if (share(found.back()))
                break;
            // The second solution of most puzzles with several lies next to the first.
            if (found.size() == 1 && wanted > 1)
                if (std::optional<TMainBoard> other = SwappedSolution(clues, found[0]); other && Within(*other, known)) {
                    found.push_back(std::move(*other));
                    encoder.Block(found.back());
                    if (share(found.back()))
                        break;
                }
        }
    }
    solver.disconnect_terminator();
    if (outcome == TSatOutcome::Cancelled)
        watch.ThrowIfEnded();
    return outcome;
}

TSatOutcome FindSolutionsBySat(const TPuzzleClues& clues, const std::vector<TCellSet>& known,
                               std::vector<TMainBoard>& found, std::size_t wanted, std::stop_token stop) {
    TSolveLimits limits;
    limits.Stop = std::move(stop);
    limits.MemoryBound = std::numeric_limits<std::size_t>::max();
    TSolveWatch watch(limits, std::int64_t(clues.Width) * clues.Height);
    try {
        return FindSolutionsBySat(clues, known, found, wanted, watch);
    } catch (const TSolveCancelled&) {
        return TSatOutcome::Cancelled;
    }
}

TSatBeside::TSatBeside(const TPuzzleClues& clues, std::vector<TCellSet> known, std::vector<TMainBoard> found,
                       const TSolveLimits& limits, TSatLean lean, solver::TSharedSolutions* shared) {
    const std::stop_token checkStop = limits.Stop;
    const auto deadline = limits.Deadline;
    const std::size_t memoryBound = limits.MemoryBound;
    const std::size_t startBytes = StartBytesOf(limits);
    Thread_ = std::jthread([this, &clues, known = std::move(known), found = std::move(found), checkStop, deadline,
                            memoryBound, startBytes, lean, shared](std::stop_token ownStop) mutable {
        // Stops when the check is stopped or when the search beside it no longer needs it.
        std::stop_source stop;
        std::stop_callback onOwnStop(ownStop, [&] { stop.request_stop(); });
        std::stop_callback onCheckStop(checkStop, [&] { stop.request_stop(); });
        TSolveLimits own;
        own.Stop = stop.get_token();
        own.Deadline = deadline;
        own.MemoryBound = memoryBound;
        own.StartBytes = startBytes;
        try {
            TSolveWatch watch(own, std::int64_t(clues.Width) * clues.Height);
            if (FindSolutionsBySat(clues, known, found, 2, watch, lean, shared) != TSatOutcome::Cancelled) {
                Solutions_ = std::move(found);
                Decided_.store(true, std::memory_order_release);
            }
        } catch (const TSolveUndecided& undecided) {
            EndedBy_.store(undecided.Reason, std::memory_order_release);
        } catch (const std::bad_alloc&) {
            EndedBy_.store(TUndecidedReason::Memory, std::memory_order_release);
        } catch (...) {
            // Stopped: the search beside it stops through its own watch.
        }
    });
}

TSatBeside::~TSatBeside() {
    Thread_.request_stop();
}

} // namespace cross
