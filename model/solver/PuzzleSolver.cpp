#include "PuzzleSolver.h"

#include "CellCodes.h"
#include "GridSearch.h"
#include "MaskSearch.h"
#include "SharedSolutions.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

namespace cross {

namespace {

// The plain search's branch at which the further searches start.
constexpr std::int64_t ExtraSearchBranches = 20;

std::size_t ExtraSearchesOf(const TSolveLimits& limits) {
    if (limits.ExtraSearches >= 0)
        return std::size_t(limits.ExtraSearches);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 4 ? std::min<std::size_t>(cores - 4, std::size_t(MostExtraSearches)) : 0;
}

// Depth-first search from the clues alone is heavy-tailed, and a check is slow only until a first
// solution is known: a search that starts from one finds a second beside it in milliseconds. So a
// check without a picture runs a plain search and restarting ones with weights of their own on
// threads of their own, the first two with a SAT solver beside them, all sharing their solutions.
// The check ends when one worker decides, when two different solutions are known between them, or
// when one of them passes the memory bound. docs/solver.md has the design and what was measured.
template <std::size_t Words>
TSolveResult SearchTogether(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget) {
    std::stop_source mainStop;
    std::stop_source othersStop;
    const std::stop_callback onCheckStop(limits.Stop, [&] {
        mainStop.request_stop();
        othersStop.request_stop();
    });
    TSolveLimits mainLimits = limits;
    mainLimits.Stop = mainStop.get_token();
    TSolveLimits othersLimits = limits;
    othersLimits.Stop = othersStop.get_token();
    othersLimits.Progress = nullptr; // reported from the checking thread only
    solver::TSharedSolutions shared;
    std::mutex decidedMutex;
    std::optional<TSolveResult> decided; // the first verdict of a search on another thread
    auto search = [&](std::size_t index) {
        solver::TMaskSearch<Words> restarting(clues, othersLimits, branchBudget, solver::TSearchStyle::Restarting);
        restarting.ShareSolutions(shared);
        if (index > 0) {
            restarting.SeedRuns(0xD1B54A32D192ED03ull * index);
            restarting.LeaveSatToOthers();
        }
        TSolveResult result = restarting.Run();
        // The deadline ends the plain search too; the memory bound may not, as what was over it may
        // be given back before the plain search looks.
        if (result.Verdict == TSolveVerdict::Cancelled ||
            (result.Verdict == TSolveVerdict::Undecided && result.Why != TUndecidedReason::Memory))
            return;
        const std::lock_guard lock(decidedMutex);
        if (!decided)
            decided = std::move(result);
        mainStop.request_stop();
    };
    std::vector<std::jthread> others;
    auto start = [&](std::size_t count) {
        try {
            while (others.size() < count)
                others.emplace_back(search, others.size());
        } catch (const std::system_error&) {
            // No more threads to be had: the searches started so far go on.
        }
    };
    start(1);
    solver::TMaskSearch<Words> plain(clues, mainLimits, branchBudget);
    plain.ShareSolutions(shared);
    // Most checks are over within a few branches, before further searches could pay for their start.
    const std::size_t extra = ExtraSearchesOf(limits);
    if (extra > 0)
        plain.OnLongSearch(ExtraSearchBranches, [&] { start(1 + extra); });
    TSolveResult result = plain.Run();
    othersStop.request_stop();
    others.clear();
    if (result.Verdict == TSolveVerdict::Cancelled && decided)
        return std::move(*decided);
    return result;
}

template <std::size_t Words>
TSolveResult MaskSearch(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget) {
    if (clues.Picture)
        return solver::TMaskSearch<Words>(clues, limits, branchBudget).Run();
    return SearchTogether<Words>(clues, limits, branchBudget);
}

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
    const TMainBoard& source = state.Editor ? state.WorkBoard : state.PictureBoard;
    if (clues.Width > 0 && clues.Height > 0 && source.Width() >= clues.Width && source.Height() >= clues.Height) {
        TMainBoard picture(clues.Width, clues.Height);
        for (std::int32_t y = 0; y < clues.Height; ++y)
            for (std::int32_t x = 0; x < clues.Width; ++x) {
                const std::uint8_t code = source.GetCell(x, y);
                if (IsInkCode(code))
                    picture.SetCell(x, y, state.Coloured ? code : CellFilled);
            }
        clues.Picture = std::move(picture);
    }
    return clues;
}

TSolveResult SolvePuzzle(const TPuzzleClues& clues, const TSolveLimits& limits, std::int64_t branchBudget) {
    // Taken here, before any thread of the check starts: a search started later must not count the
    // memory the others took before it as free.
    TSolveLimits measured = limits;
    measured.StartBytes = StartBytesOf(limits);
    switch (solver::MaskSearchWords(clues)) {
    case 1:
        return MaskSearch<1>(clues, measured, branchBudget);
    case 2:
        return MaskSearch<2>(clues, measured, branchBudget);
    default:
        return solver::TGridSearch(clues, measured, branchBudget).Run();
    }
}

TSolveResult SolvePuzzle(const TPuzzleClues& clues, std::stop_token stop, std::int64_t branchBudget) {
    TSolveLimits limits;
    limits.Stop = std::move(stop);
    return SolvePuzzle(clues, limits, branchBudget);
}

} // namespace cross
