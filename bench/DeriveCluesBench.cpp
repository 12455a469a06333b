// Clue derivation on a large picture, against a floor loop that only reads every cell once by
// columns and once by rows.

#include "ClueDerivation.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kSide = 500;

cross::TPuzzleState RandomPicture(bool coloured) {
    cross::TPuzzleState state;
    state.ClueDepth = 1;
    state.ResizeBoard(kSide, kSide);
    state.Coloured = coloured;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> ink(0, 1);
    std::uniform_int_distribution<int> colour(4, 11);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (ink(random))
                state.PictureBoard.SetCell(x, y, std::uint8_t(coloured ? colour(random) : 1));
    return state;
}

void BM_DeriveCluesOrdinary500(benchmark::State& bench) {
    cross::TPuzzleState state = RandomPicture(false);
    for (auto _ : bench) {
        cross::DeriveClues(state);
        benchmark::DoNotOptimize(state.ClueDepth);
    }
}
BENCHMARK(BM_DeriveCluesOrdinary500)->Unit(benchmark::kMicrosecond);

void BM_DeriveCluesColoured500(benchmark::State& bench) {
    cross::TPuzzleState state = RandomPicture(true);
    for (auto _ : bench) {
        cross::DeriveClues(state);
        benchmark::DoNotOptimize(state.ClueDepth);
    }
}
BENCHMARK(BM_DeriveCluesColoured500)->Unit(benchmark::kMicrosecond);

// The least any derivation must do: read each cell by columns, then by rows.
void BM_DeriveCluesFloor500(benchmark::State& bench) {
    const cross::TPuzzleState state = RandomPicture(false);
    const std::uint8_t* cells = state.PictureBoard.Cells().data();
    for (auto _ : bench) {
        unsigned sum = 0;
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y)
                sum += cells[x + y * kSide];
            // Column by column, as derivation must: an optimiser may not turn this into row reads.
            benchmark::DoNotOptimize(sum);
        }
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                sum += cells[x + y * kSide];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DeriveCluesFloor500)->Unit(benchmark::kMicrosecond);

} // namespace
