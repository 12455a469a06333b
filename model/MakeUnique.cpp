#include "MakeUnique.h"

#include "CellCodes.h"
#include "PuzzleRating.h"
#include "PuzzleSolver.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace cross {

namespace {

// The picture as the solver sees it: ink codes, and 0 for every blank code.
TMainBoard InkOnly(const TMainBoard& picture) {
    TMainBoard ink(picture.Width(), picture.Height());
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        for (std::int32_t x = 0; x < picture.Width(); ++x)
            if (IsInkCode(picture.GetCell(x, y)))
                ink.SetCell(x, y, picture.GetCell(x, y));
    return ink;
}

// The ink a cleared cell takes when it is filled: the code the other solution has there, else the
// one most of its neighbours have, else the drawing's first.
std::uint8_t FillCode(const TMainBoard& picture, const TMainBoard& other, std::int32_t x, std::int32_t y,
                      std::uint8_t fallback) {
    if (IsInkCode(other.GetCell(x, y)))
        return other.GetCell(x, y);
    std::array<int, CellCodeCount> count{};
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const std::int32_t nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < picture.Width() && ny < picture.Height())
            ++count[picture.GetCell(nx, ny)];
    }
    std::uint8_t best = fallback;
    for (std::uint8_t code = 0; code < CellCodeCount; ++code)
        if (IsInkCode(code) && count[code] > 0 && count[code] > (best == fallback ? 0 : count[best]))
            best = code;
    return best;
}

} // namespace

TMainBoard ApplyCellChanges(const TMainBoard& picture, const std::vector<TCellChange>& changes) {
    TMainBoard changed = picture;
    for (const TCellChange& change : changes)
        changed.SetCell(change.X, change.Y, change.Code);
    return changed;
}

TUniqueProposal ProposeUniqueChanges(const TMainBoard& drawing, const TSolveLimits& limits) {
    const TMainBoard original = InkOnly(drawing);
    TMainBoard picture = original;
    const std::int32_t width = picture.Width();
    const std::int32_t height = picture.Height();
    std::uint8_t firstInk = CellFilled;
    for (const std::uint8_t code : original.Cells())
        if (IsInkCode(code)) {
            firstInk = code;
            break;
        }
    TUniqueProposal proposal;
    auto changedCells = [&] {
        std::int32_t count = 0;
        for (std::size_t i = 0; i < picture.Cells().size(); ++i)
            count += picture.Cells()[i] != original.Cells()[i] ? 1 : 0;
        return count;
    };
    for (;;) {
        // A small board may be decided before the solver ever looks at the request.
        if (limits.Stop.stop_requested())
            throw TSolveCancelled{};
        const TSolveResult check = SolvePuzzle(CluesOfPicture(picture), limits);
        if (check.Verdict == TSolveVerdict::Cancelled)
            throw TSolveCancelled{};
        if (check.Verdict == TSolveVerdict::Undecided)
            throw TSolveUndecided{check.Why};
        if (check.Verdict == TSolveVerdict::UniqueByLines || check.Verdict == TSolveVerdict::UniqueBySearch) {
            proposal.Unique = true;
            break;
        }
        if (check.Verdict != TSolveVerdict::Several || check.Solutions.size() != 2 ||
            changedCells() >= MakeUniqueMostChanges)
            break;
        // The cells where two solutions differ, and the cells beside them, are the candidates; each
        // is tried by how much of the board line logic then leaves open, and the nearest of the best
        // is taken. The other solution is the one that is not the picture.
        const TMainBoard& other = check.Solutions[0] == picture ? check.Solutions[1] : check.Solutions[0];
        std::vector<std::uint8_t> distance(picture.Cells().size(), std::numeric_limits<std::uint8_t>::max());
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) {
                if (check.Solutions[0].GetCell(x, y) == check.Solutions[1].GetCell(x, y))
                    continue;
                for (std::int32_t ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                    for (std::int32_t nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        auto& d = distance[std::size_t(ny) * std::size_t(width) + std::size_t(nx)];
                        d = std::min<std::uint8_t>(d, nx == x && ny == y ? 0 : 1);
                    }
            }
        std::tuple<std::int64_t, std::uint8_t, std::size_t> best{std::numeric_limits<std::int64_t>::max(), 0, 0};
        std::uint8_t bestCode = 0;
        for (std::size_t cell = 0; cell < distance.size(); ++cell) {
            if (distance[cell] == std::numeric_limits<std::uint8_t>::max())
                continue;
            const auto x = std::int32_t(cell % std::size_t(width));
            const auto y = std::int32_t(cell / std::size_t(width));
            const std::uint8_t was = picture.GetCell(x, y);
            // A cell is changed once: taking a change back could only walk in a circle.
            if (was != original.GetCell(x, y))
                continue;
            const std::uint8_t code = IsInkCode(was) ? std::uint8_t(0) : FillCode(picture, other, x, y, firstInk);
            picture.SetCell(x, y, code);
            const std::int64_t open = SolveByLogic(CluesOfPicture(picture), false, limits).OpenCells;
            picture.SetCell(x, y, was);
            const auto key = std::tuple{open, distance[cell], cell};
            if (key < best) {
                best = key;
                bestCode = code;
            }
        }
        if (std::get<0>(best) == std::numeric_limits<std::int64_t>::max())
            break; // every candidate has been changed already
        const std::size_t cell = std::get<2>(best);
        picture.SetCell(std::int32_t(cell % std::size_t(width)), std::int32_t(cell / std::size_t(width)), bestCode);
    }
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (picture.GetCell(x, y) != original.GetCell(x, y))
                proposal.Changes.push_back({x, y, picture.GetCell(x, y)});
    proposal.Picture = std::move(picture);
    return proposal;
}

} // namespace cross
