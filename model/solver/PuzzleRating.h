#pragma once
// How a puzzle is solved, for the difficulty the player reads: by line logic alone, with cell probing
// (how many probes taught something), or only with search (how many branches). The measure is made
// by one thread in one fixed order, so the same clues always get the same rating.

#include "MainBoard.h"
#include "PuzzleSolver.h"
#include "SolveBounds.h"

#include <cstdint>
#include <optional>

namespace cross {

enum class TRatingMethod {
    Lines,   // line logic to a fixed point decides every cell
    Probing, // and trying each value of each open cell finishes it
    Search,  // some cells are left to guessing
};

// The thresholds behind the four words (the README names them too): line logic alone is "Легко";
// probing up to RatingMediumMostProbes(cells) probes that taught something is "Средне", more is
// "Сложно"; anything that needs search is "Невыполнимо". The probes are counted against the area, as
// a large board has more places to need one: one per 45 cells, at least 3 (20 on a 30 x 30 board).
constexpr std::int64_t RatingMediumMostProbes(std::int64_t cells) { return cells / 45 > 3 ? cells / 45 : 3; }
// Branches are counted up to this many: past them the SAT solver joins the search, whose count then
// depends on thread timing, so every longer search scores the same.
inline constexpr std::int64_t RatingMostBranches = 100000;
// The score a search starts from: every puzzle that needs search scores above every one that does not.
inline constexpr std::int64_t RatingSearchBase = 1000;

struct TPuzzleRating {
    TRatingMethod Method = TRatingMethod::Lines;
    std::int64_t Probes = 0;   // probes whose trial failed, so the cell lost that value
    std::int64_t Branches = 0; // search nodes beyond the root of one plain search that knows the
                               // solution, at most RatingMostBranches
    int Difficulty = 0;        // 0..DifficultyCount-1
    // A number to compare puzzles by: 0 for line logic alone, the probes for probing,
    // RatingSearchBase + branches for search.
    std::int64_t Score = 0;
};

// What line logic and probing alone make of the clues: the verdict (NoSolution, UniqueByLines,
// UniqueBySearch when probing finished it, or Undecided when cells are left open), and for a
// finished puzzle its solution and rating. Throws TSolveCancelled / TSolveUndecided as limits say.
struct TLogicOutcome {
    TSolveVerdict Verdict = TSolveVerdict::Undecided;
    std::int64_t Probes = 0;
    std::int64_t OpenCells = 0;       // cells with more than one value left
    std::vector<TCellSet> Cells;      // row by row, what is known of each cell at the end
};
// withProbing false: line logic alone.
TLogicOutcome SolveByLogic(const TPuzzleClues& clues, bool withProbing, const TSolveLimits& limits = {});

// The rating of clues whose only solution is known (the solver's verdict was unique). Search, when
// needed, is one single-threaded plain search that the SAT solver joins only past
// RatingMostBranches, so its count of branches does not depend on thread timing. None when limits
// end it first.
std::optional<TPuzzleRating> RateUniquePuzzle(const TPuzzleClues& clues, const TMainBoard& solution,
                                              const TSolveLimits& limits = {});

// The solver's check of the clues, then, when it found exactly one solution, its rating (none
// otherwise, or when limits end the rating first).
struct TCheckedRating {
    TSolveResult Check;
    std::optional<TPuzzleRating> Rating;
};
TCheckedRating CheckAndRate(const TPuzzleClues& clues, const TSolveLimits& limits = {});

// The rating for the method and counts found on a board of cells cells.
TPuzzleRating RatingOf(TRatingMethod method, std::int64_t probes, std::int64_t branches, std::int64_t cells);

} // namespace cross
