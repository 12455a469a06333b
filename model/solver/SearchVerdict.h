#pragma once
// What every search of the solver shares: the solutions it has found, the effort it has spent, the
// budgets after which it hands over to the SAT solver, the watch on its bounds, and the verdict it
// gives, whether it ends with an answer, at a bound, or on a stop request.

#include "PuzzleClues.h"
#include "SatSearch.h"
#include "SharedSolutions.h"
#include "SolveBounds.h"
#include "SolveResult.h"
#include "SwappedSolution.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

namespace cross::solver {

struct TOutOfBudget {};
// Thrown through a search when the SAT solver beside it, or the check's workers together, have given
// the verdict.
struct TDecidedBeside {};

// What a search keeps besides its board: the solutions found and the effort spent.
class TSearchTally {
protected:
    TSearchTally(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget)
        : Watch_(limits, std::int64_t(clues.Width) * clues.Height), BranchBudget_(branchBudget), TallyClues_(clues),
          Limits_(limits) {}

    // Keeps a solution the search has reached, unless it is known already. The first one found is
    // looked at as a given picture is: nearly every puzzle with several solutions has a second one
    // next to the first, and the search would otherwise have to run on until it meets it.
    void AddSolution(TMainBoard solution) {
        if (std::find(Solutions_.begin(), Solutions_.end(), solution) != Solutions_.end())
            return;
        Solutions_.push_back(std::move(solution));
        if (Solutions_.size() == 1)
            if (std::optional<TMainBoard> other = SwappedSolution(TallyClues_, Solutions_[0]))
                Solutions_.push_back(std::move(*other));
        Share();
    }
    // Hands the solutions found to the check's other workers, and takes two of theirs once two
    // different ones are known between them all.
    void Share() {
        if (!Shared_)
            return;
        for (const TMainBoard& solution : Solutions_)
            Shared_->Add(solution);
        if (Shared_->Enough() && Solutions_.size() < 2)
            Solutions_ = Shared_->Solutions();
    }

    // A search that may hand over to the SAT solver starts with this. probeBudget: the trials it
    // may make before it hands over, whatever its branch count. A puzzle whose clauses would not fit
    // in the memory left searches on by itself.
    void LimitSearch(const TPuzzleClues& clues, std::int64_t probeBudget) {
        Watch_.SetPhase(TSolvePhase::Probing);
        const std::size_t bytes = SatClauseBytes(clues);
        // A second solver is kept to puzzles whose clauses are small beside the memory bound: two
        // large ones growing at once could pass it between two looks of the watch.
        const bool room = SatCopies_ == 1 ? Watch_.Affords(bytes)
                                          : bytes * SecondSatShare <= Limits_.MemoryBound && Watch_.Affords(SatCopies_ * bytes);
        if (SatSearchSuits(clues) && room) {
            BranchLimit_ = BranchBudget_;
            ProbeLimit_ = probeBudget;
        }
    }
    // After line logic at the root, before any search: a picture given with the clues that solves
    // them is the first solution found. True when a second one lies next to it; the verdict is then
    // known.
    bool SecondBesidePicture(const TPuzzleClues& clues) {
        if (!clues.Picture || clues.Picture->Width() != clues.Width || clues.Picture->Height() != clues.Height)
            return false;
        const TPuzzleClues own = CluesOfPicture(*clues.Picture);
        if (own.Rows != clues.Rows || own.Columns != clues.Columns)
            return false;
        Solutions_.push_back(*clues.Picture);
        if (std::optional<TMainBoard> other = SwappedSolution(clues, *clues.Picture)) {
            Solutions_.push_back(std::move(*other));
            return true;
        }
        return false;
    }
    // Counts a branch; throws TOutOfBudget past either limit.
    void CountBranch() {
        Watch_.SetPhase(TSolvePhase::Search);
        if (++Branches_ > BranchLimit_ || Probes_ > ProbeLimit_)
            throw TOutOfBudget{};
    }
    // Counts a branch of a search that, past its branch budget, has the SAT solver run beside it on
    // a thread of its own. known gives the values the root allows when the SAT solver starts. Throws
    // TDecidedBeside when the SAT solver has given the verdict, or when the check's workers have found
    // two different solutions between them; those solutions are then the search's.
    template <typename Known>
    void CountSharedBranch(const TPuzzleClues& clues, const Known& known) {
        Watch_.SetPhase(TSolvePhase::Search);
        ++Branches_;
        if (Branches_ == LongSearchBranches_ && OnLongSearch_)
            OnLongSearch_();
        if (Shared_ && Shared_->Enough()) {
            Solutions_ = Shared_->Solutions();
            throw TDecidedBeside{};
        }
        if (Sat_) {
            if (Sat_->Decided()) {
                Solutions_ = Sat_->Solutions();
                throw TDecidedBeside{};
            }
            if (const TUndecidedReason bound = Sat_->EndedBy(); bound != TUndecidedReason::None)
                throw TSolveUndecided{bound};
        } else if (Branches_ > BranchLimit_) {
            try {
                Sat_ = std::make_unique<TSatBeside>(clues, known(), Solutions_, Limits_, SatLean_, Shared_);
            } catch (const std::system_error&) {
                BranchLimit_ = std::numeric_limits<std::int64_t>::max(); // no thread to be had: search alone
            }
        }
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

    // What the copies of the probe marks along a search path may take.
    std::size_t ProbeMarkBytes() const { return Limits_.ProbeMarkBytes; }

    TSolveWatch Watch_;
    std::vector<TMainBoard> Solutions_;
    std::int64_t Branches_ = 0;
    std::int64_t Probes_ = 0;
    std::int64_t BranchBudget_;
    std::int64_t BranchLimit_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t ProbeLimit_ = std::numeric_limits<std::int64_t>::max();
    TSatLean SatLean_ = TSatLean::Ink;
    // The SAT solvers this search counts on running at once in its check; with more than one, its
    // own starts only where all fit many times over.
    std::size_t SatCopies_ = 1;
    static constexpr std::size_t SecondSatShare = 64;
    // The solutions of the check's other workers, when it has any.
    TSharedSolutions* Shared_ = nullptr;
    // Called once, at this branch of a search that may hand over to the SAT solver.
    std::int64_t LongSearchBranches_ = 0;
    std::function<void()> OnLongSearch_;

private:
    const TPuzzleClues& TallyClues_;
    const TSolveLimits& Limits_;
    std::unique_ptr<TSatBeside> Sat_; // last: its thread stops before the rest goes
};

// Every code must fill as many cells by the columns as by the rows.
bool InkTotalsAgree(const TPuzzleClues& clues);

} // namespace cross::solver
