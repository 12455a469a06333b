#pragma once
// Random puzzles with exactly one solution, of a size, a kind and a difficulty asked for. The
// pictures are smoothed noise, so that they have shapes and runs, and the cells that leave the
// puzzle open are changed until the solver decides it. The result depends on the request alone: the
// same seed gives the same picture on every machine and at any thread timing.

#include "MainBoard.h"
#include "PuzzleRating.h"
#include "PuzzleState.h"
#include "SolveBounds.h"

#include <cstdint>
#include <random>
#include <string>

namespace cross {

inline constexpr std::int32_t GeneratedMinSide = 5;
inline constexpr std::int32_t GeneratedMaxSide = 100;
inline constexpr int GeneratedMostColours = 8;

struct TGenerateRequest {
    std::int32_t Width = 15;  // GeneratedMinSide..GeneratedMaxSide
    std::int32_t Height = 15;
    int Colours = 1;          // 1: black-and-white; 2..GeneratedMostColours: the first that many palette colours
    int Difficulty = 1;       // 0..DifficultyCount-1
    std::uint64_t Seed = 0;
};

struct TGeneratedPuzzle {
    TMainBoard Picture{1, 1}; // 0 empty, CellFilled or the colour codes
    TPuzzleRating Rating;  // its Difficulty is the one asked for
};

// The reason a request cannot be met (a side, a count of colours or a difficulty out of range), or
// empty.
std::string GenerateRequestProblem(const TGenerateRequest& request);

// Throws CrossError for a request with a problem, or when no picture met it within the attempts
// the generator allows itself; TSolveCancelled when limits.Stop asks, TSolveUndecided past the
// deadline.
TGeneratedPuzzle GeneratePuzzle(const TGenerateRequest& request, const TSolveLimits& limits = {});

// "Случайный кроссворд 30 x 30, чёрно-белый, Средне, зерно 7": the puzzle's description, which keeps
// what makes it again.
std::string GeneratedDescription(const TGenerateRequest& request);

// The editor's start-up state holding the puzzle: its picture and clues, kind, difficulty, the title
// "Случайный кроссворд" and the description above; unmodified.
TPuzzleState GeneratedPuzzleState(const TGenerateRequest& request, const TGeneratedPuzzle& puzzle);

// A well-specified random stream: std::mt19937_64 with distributions of our own, as the standard
// ones may differ between library versions.
class TSeededRandom {
public:
    explicit TSeededRandom(std::uint64_t seed) : Engine_(seed) {}
    std::uint64_t Next() { return Engine_(); }
    // Uniform in 0..bound-1; bound >= 1.
    std::uint64_t Below(std::uint64_t bound);
    // Uniform in [0, 1).
    double Unit() { return double(Engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 Engine_;
};

} // namespace cross
