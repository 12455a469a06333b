// The solver: whole competition sets (total time, slowest puzzle), and the line solver's growth
// with line length and run count.

#include "../tests/model/CompetitionSets.h"

#include "LineSolver.h"
#include "PuzzleSolver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>

namespace {

using namespace cross;

std::filesystem::path BenchData() {
    if (const char* folder = std::getenv("JAPCROSS_BENCH_DATA"))
        return folder;
    return JAPCROSS_BENCH_DATA;
}

// Every puzzle of the set once per iteration; each must come out with a solution of its clues.
void BM_SolveCompetitionSet(benchmark::State& state, const char* name) {
    std::vector<crosstest::TCompetitionPuzzle> set;
    try {
        set = crosstest::ReadCompetitionSet(BenchData() / "competition-25x25", name);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    double slowest = 0;
    double slowestId = 0;
    for (auto _ : state) {
        for (const auto& puzzle : set) {
            const auto start = std::chrono::steady_clock::now();
            const TSolveResult result = SolvePuzzle(puzzle.Clues);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (result.Solutions.empty() || CluesOfPicture(result.Solutions[0]).Rows != puzzle.Clues.Rows ||
                CluesOfPicture(result.Solutions[0]).Columns != puzzle.Clues.Columns) {
                state.SkipWithError(("no valid solution for puzzle " + puzzle.Id).c_str());
                return;
            }
            if (seconds > slowest) {
                slowest = seconds;
                slowestId = std::stod(puzzle.Id);
            }
        }
    }
    state.counters["puzzles"] = double(set.size());
    state.counters["slowest_s"] = slowest;
    state.counters["slowest_id"] = slowestId;
}
BENCHMARK_CAPTURE(BM_SolveCompetitionSet, taai2011, "taai2011")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SolveCompetitionSet, tcga2015, "tcga2015")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SolveCompetitionSet, icga2023, "icga2023")->Unit(benchmark::kSecond)->Iterations(1);

// A line of length cells with about length / 4 runs of one to three cells, nothing known yet, so
// every run has room to move.
void BM_LineSolverOpenLine(benchmark::State& state) {
    const auto length = std::size_t(state.range(0));
    std::mt19937 random(3);
    TLineClue clue;
    std::size_t used = 0;
    while (used + 4 <= length * 9 / 10 && clue.size() < length / 4) {
        const int run = 1 + int(random() % 3);
        clue.push_back({run, 1});
        used += std::size_t(run) + 1;
    }
    std::vector<TCellSet> open(length, TCellSet(EmptyCellBit | CodeBit(1)));
    std::vector<TCellSet> cells;
    TLineSolver solver;
    for (auto _ : state) {
        cells = open;
        benchmark::DoNotOptimize(solver.Solve(clue, cells.data(), length));
        benchmark::ClobberMemory();
    }
    state.counters["runs"] = double(clue.size());
}
BENCHMARK(BM_LineSolverOpenLine)->Arg(50)->Arg(500);

} // namespace
