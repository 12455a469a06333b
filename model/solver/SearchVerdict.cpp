/*
 * A cheap test on the clues alone: false rules out a solution, true does not promise one.
 */
#include "SearchVerdict.h"

#include <algorithm>
#include <array>

namespace cross::solver {

bool InkTotalsAgree(const TPuzzleClues& clues) {
    std::array<std::int64_t, 16> totals{};
    // Columns add and rows subtract: 5 cells against 4 leave 1.
    for (const TLineClue& line : clues.Columns)
        for (const TClueRun& run : line)
            totals[run.Code & 15] += run.Length;
    for (const TLineClue& line : clues.Rows)
        for (const TClueRun& run : line)
            totals[run.Code & 15] -= run.Length;
    return std::all_of(totals.begin(), totals.end(), [](std::int64_t t) { return t == 0; });
}

} // namespace cross::solver
