// "Make it unique" on the competition sets: the first 100 puzzles of each, with the set's solution
// as the drawing. Counters: how many came out unique, the changed cells (median and most), and the
// slowest proposal against its limit of 5 s.

#include "../tests/model/CompetitionSets.h"

#include "MakeUnique.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace cross;

constexpr std::size_t MakeUniquePuzzles = 100;
constexpr double MakeUniqueLimitSeconds = 5;

std::filesystem::path MakeUniqueBenchData() {
    if (const char* folder = std::getenv("JAPCROSS_BENCH_DATA"))
        return folder;
    return JAPCROSS_BENCH_DATA;
}

void BM_MakeUniqueCompetitionSet(benchmark::State& state, const char* name) {
    std::vector<crosstest::TCompetitionPuzzle> set;
    try {
        set = crosstest::ReadCompetitionSet(MakeUniqueBenchData() / "competition-25x25", name);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    set.resize(std::min(set.size(), MakeUniquePuzzles));
    std::vector<double> changes;
    double slowest = 0;
    int unique = 0;
    int checked = 0;
    for (auto _ : state) {
        changes.clear();
        unique = checked = 0;
        for (const auto& puzzle : set) {
            const auto start = std::chrono::steady_clock::now();
            TSolveLimits limits;
            limits.Deadline = start + std::chrono::seconds(60);
            const TUniqueProposal proposal = ProposeUniqueChanges(puzzle.Solution, limits);
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            changes.push_back(double(proposal.Changes.size()));
            // Checked again from the clues alone, as a player's check would see the result.
            const TSolveResult again = SolvePuzzle(CluesOfPicture(proposal.Picture));
            const bool isUnique =
                again.Verdict == TSolveVerdict::UniqueByLines || again.Verdict == TSolveVerdict::UniqueBySearch;
            unique += proposal.Unique && isUnique ? 1 : 0;
            checked += proposal.Unique == isUnique ? 1 : 0;
        }
    }
    std::sort(changes.begin(), changes.end());
    const std::size_t n = changes.size();
    state.counters["puzzles"] = double(n);
    state.counters["unique"] = unique;
    state.counters["verdict_agrees"] = checked;
    state.counters["median_changes"] = n % 2 == 1 ? changes[n / 2] : (changes[n / 2 - 1] + changes[n / 2]) / 2;
    state.counters["most_changes"] = changes.back();
    state.counters["slowest_s"] = slowest;
    state.counters["slowest_of_limit"] = slowest / MakeUniqueLimitSeconds;
}
BENCHMARK_CAPTURE(BM_MakeUniqueCompetitionSet, taai2011, "taai2011")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MakeUniqueCompetitionSet, tcga2015, "tcga2015")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MakeUniqueCompetitionSet, icga2023, "icga2023")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
