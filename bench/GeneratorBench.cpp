// Random puzzles and the difficulty rating: the seconds to make a unique puzzle of a size, kind and
// difficulty (median and slowest over a run of seeds, and the median as a share of its limit), and
// the rating of the competition sets' puzzles with their solutions.

#include "../tests/model/CompetitionSets.h"

#include "Difficulty.h"
#include "PuzzleGenerator.h"
#include "PuzzleRating.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace cross;

std::filesystem::path GeneratorBenchData() {
    if (const char* folder = std::getenv("JAPCROSS_BENCH_DATA"))
        return folder;
    return JAPCROSS_BENCH_DATA;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// args: side, colours (1 black-and-white), difficulty, seeds, the limit of the median in milliseconds.
// Counters: median_s and slowest_s over the seeds 1..seeds, limit_s, and median_of_limit (at most 1
// meets the limit); rated_as_asked is the share of puzzles whose rating from scratch is the one asked for.
void BM_GenerateUniquePuzzle(benchmark::State& state) {
    const auto side = std::int32_t(state.range(0));
    const int colours = int(state.range(1));
    const int difficulty = int(state.range(2));
    const auto seeds = std::uint64_t(state.range(3));
    const double limit = double(state.range(4)) / 1000;
    std::vector<double> seconds;
    double asAsked = 0;
    for (auto _ : state) {
        seconds.clear();
        asAsked = 0;
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            const TGenerateRequest request{side, side, colours, difficulty, seed};
            const auto start = std::chrono::steady_clock::now();
            const TGeneratedPuzzle puzzle = GeneratePuzzle(request);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            const std::optional<TPuzzleRating> rating = RateUniquePuzzle(CluesOfPicture(puzzle.Picture), puzzle.Picture);
            asAsked += rating && rating->Difficulty == difficulty ? 1 : 0;
        }
    }
    const double median = Median(seconds);
    state.counters["median_s"] = median;
    state.counters["slowest_s"] = *std::max_element(seconds.begin(), seconds.end());
    state.counters["limit_s"] = limit;
    state.counters["median_of_limit"] = median / limit;
    state.counters["rated_as_asked"] = asAsked / double(seeds);
}
// Black and white "Средне": 30 x 30 within 1 s, 50 x 50 within 3 s, 100 x 100 within 15 s; coloured
// 30 x 30 with 4 colours within 2 s.
BENCHMARK(BM_GenerateUniquePuzzle)
    ->ArgNames({"side", "colours", "difficulty", "seeds", "limit_ms"})
    ->Args({30, 1, 1, 11, 1000})
    ->Args({50, 1, 1, 7, 3000})
    ->Args({100, 1, 1, 5, 15000})
    ->Args({30, 4, 1, 11, 2000})
    ->Args({30, 1, 0, 11, 1000})
    ->Args({30, 1, 2, 11, 1000})
    ->Args({30, 1, 3, 5, 1000})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The rating of each unique puzzle of a competition set, given its solution. Counters: the puzzles
// rated, how many got each word, the total and the slowest seconds.
void BM_RateCompetitionSet(benchmark::State& state, const char* name) {
    std::vector<crosstest::TCompetitionPuzzle> set;
    try {
        set = crosstest::ReadCompetitionSet(GeneratorBenchData() / "competition-25x25", name);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    std::vector<int> words(DifficultyCount, 0);
    double slowest = 0;
    double total = 0;
    int unrated = 0;
    for (auto _ : state) {
        for (const auto& puzzle : set) {
            const auto start = std::chrono::steady_clock::now();
            TSolveLimits limits;
            limits.Deadline = start + std::chrono::seconds(20);
            const std::optional<TPuzzleRating> rating = RateUniquePuzzle(puzzle.Clues, puzzle.Solution, limits);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, seconds);
            total += seconds;
            if (rating)
                ++words[std::size_t(rating->Difficulty)];
            else
                ++unrated;
        }
    }
    state.counters["puzzles"] = double(set.size());
    state.counters["total_s"] = total;
    state.counters["slowest_s"] = slowest;
    state.counters["easy"] = words[0];
    state.counters["medium"] = words[1];
    state.counters["hard"] = words[2];
    state.counters["search"] = words[3];
    // Puzzles with several solutions, or past the 20 s deadline.
    state.counters["unrated"] = unrated;
}
BENCHMARK_CAPTURE(BM_RateCompetitionSet, taai2011, "taai2011")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
