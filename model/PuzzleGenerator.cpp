#include "PuzzleGenerator.h"

#include "CellCodes.h"
#include "ClueDerivation.h"
#include "CrossError.h"
#include "Difficulty.h"
#include "GameStart.h"
#include "PuzzleSolver.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace cross {

namespace {

// Attempts, each a fresh picture, before the generator gives up on a request.
constexpr int MostAttempts = 400;

// A picture and the colour each cell takes when it holds ink.
struct TDraft {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint8_t> Ink;    // row by row: 0 empty, else the cell's code
    std::vector<std::uint8_t> Colour; // row by row: the code ink takes there

    std::size_t Size() const { return Ink.size(); }
    void Toggle(std::size_t cell) { Ink[cell] = Ink[cell] != 0 ? std::uint8_t(0) : Colour[cell]; }
    TMainBoard Board() const {
        TMainBoard board(Width, Height);
        for (std::size_t cell = 0; cell < Size(); ++cell)
            if (Ink[cell] != 0)
                board.SetCell(std::int32_t(cell % std::size_t(Width)), std::int32_t(cell / std::size_t(Width)), Ink[cell]);
        return board;
    }
};

// Whether the puzzle walks along the edge of what can be decided: every difficulty above "Легко", as
// a fresh picture settled by bulk changes nearly always comes out solved by line logic alone.
bool WalksTheEdge(const TGenerateRequest& request) { return request.Difficulty >= 1; }

// Pictures of the finest grain: the hard difficulties and small boards.
bool FineGrain(const TGenerateRequest& request) {
    return request.Difficulty >= 2 || std::int64_t(request.Width) * request.Height <= 400;
}

// Smoothed noise: a random value per cell, blurred twice over a square of a random radius, and
// the cells of the highest values, 45 % to 60 % of them, inked. That gives blobs and runs rather than
// salt and pepper. Large blobs are solved by line logic at a glance, so the hard difficulties and
// small boards take the finest grain, blurred once. Colours go by regions around a few random
// centres, each colour at least one.
TDraft RandomDraft(const TGenerateRequest& request, TSeededRandom& random) {
    TDraft draft;
    draft.Width = request.Width;
    draft.Height = request.Height;
    const auto width = std::size_t(request.Width);
    const auto height = std::size_t(request.Height);
    const double density = (request.Difficulty == DifficultyCount - 1 ? 0.35 : 0.45) + 0.15 * random.Unit();
    const bool fine = FineGrain(request);
    const std::size_t radius =
        fine ? 1 : 1 + std::size_t(random.Below(std::max<std::size_t>(1, std::min(width, height) / 12)));
    std::vector<double> field(width * height);
    for (double& value : field)
        value = random.Unit();
    for (int pass = 0; pass < (fine ? 1 : 2); ++pass) {
        std::vector<double> blurred(field.size());
        for (std::size_t y = 0; y < height; ++y)
            for (std::size_t x = 0; x < width; ++x) {
                double sum = 0;
                int count = 0;
                for (std::size_t ny = y < radius ? 0 : y - radius; ny <= std::min(y + radius, height - 1); ++ny)
                    for (std::size_t nx = x < radius ? 0 : x - radius; nx <= std::min(x + radius, width - 1); ++nx) {
                        sum += field[ny * width + nx];
                        ++count;
                    }
                blurred[y * width + x] = sum / count;
            }
        field = std::move(blurred);
    }
    std::vector<double> sorted = field;
    const std::size_t inked = std::max<std::size_t>(1, std::size_t(density * double(field.size())));
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(field.size() - inked), sorted.end());
    const double threshold = sorted[field.size() - inked];
    std::vector<std::uint8_t> ink(field.size());
    for (std::size_t cell = 0; cell < field.size(); ++cell)
        ink[cell] = field[cell] >= threshold ? 1 : 0;
    draft.Colour.assign(ink.size(), CellFilled);
    if (request.Colours > 1) {
        const auto colours = std::uint64_t(request.Colours);
        struct TCentre {
            std::size_t X, Y;
            std::uint8_t Code;
        };
        std::vector<TCentre> centres;
        const std::uint64_t count = 2 * colours + random.Below(2 * colours);
        for (std::uint64_t i = 0; i < count; ++i)
            centres.push_back({std::size_t(random.Below(width)), std::size_t(random.Below(height)),
                               std::uint8_t(CellColour1 + i % colours)});
        for (std::size_t y = 0; y < height; ++y)
            for (std::size_t x = 0; x < width; ++x) {
                std::size_t best = std::numeric_limits<std::size_t>::max();
                for (const TCentre& centre : centres) {
                    const std::size_t dx = x > centre.X ? x - centre.X : centre.X - x;
                    const std::size_t dy = y > centre.Y ? y - centre.Y : centre.Y - y;
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        draft.Colour[y * width + x] = centre.Code;
                    }
                }
            }
    }
    draft.Ink.resize(ink.size());
    for (std::size_t cell = 0; cell < ink.size(); ++cell)
        draft.Ink[cell] = ink[cell] != 0 ? draft.Colour[cell] : std::uint8_t(0);
    return draft;
}

std::vector<std::size_t> OpenCellsOf(const std::vector<TCellSet>& cells) {
    std::vector<std::size_t> open;
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        if (!IsDecided(cells[cell]))
            open.push_back(cell);
    return open;
}

// Changes count cells picked at random among candidates (each at most once); returns them.
std::vector<std::size_t> ToggleSome(TDraft& draft, std::vector<std::size_t> candidates, std::size_t count,
                                    TSeededRandom& random) {
    count = std::min(count, candidates.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t pick = i + std::size_t(random.Below(candidates.size() - i));
        std::swap(candidates[i], candidates[pick]);
        draft.Toggle(candidates[i]);
    }
    candidates.resize(count);
    return candidates;
}

// A random cell with ink on one side and none on another; after a few misses any cell.
std::size_t EdgeCell(const TDraft& draft, TSeededRandom& random) {
    const auto width = std::size_t(draft.Width);
    const auto height = std::size_t(draft.Height);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::size_t cell = std::size_t(random.Below(draft.Size()));
        const std::size_t x = cell % width, y = cell / width;
        bool ink = false, empty = false;
        auto look = [&](std::size_t nx, std::size_t ny) { (draft.Ink[ny * width + nx] != 0 ? ink : empty) = true; };
        if (x > 0)
            look(x - 1, y);
        if (x + 1 < width)
            look(x + 1, y);
        if (y > 0)
            look(x, y - 1);
        if (y + 1 < height)
            look(x, y + 1);
        if (ink && empty)
            return cell;
    }
    return std::size_t(random.Below(draft.Size()));
}

bool UsesEveryColour(const TDraft& draft, int colours) {
    std::vector<bool> used(CellCodeCount, false);
    for (const std::uint8_t code : draft.Ink)
        used[code] = true;
    if (colours == 1)
        return used[CellFilled];
    for (int i = 0; i < colours; ++i)
        if (!used[std::size_t(CellColour1 + i)])
            return false;
    return true;
}

// Where a draft stands: decided with a rating, or open with the cells worth changing next.
struct TStanding {
    std::optional<TPuzzleRating> Rating;
    std::vector<std::size_t> Candidates;
    std::size_t Count = 0; // how many of them to change at once
};

TStanding StandingOf(const TDraft& draft, int target, bool hard, const TSolveLimits& limits) {
    const std::size_t cells = draft.Size();
    // A puzzle that must be hard is changed under probing from the start, one cell at a time once few
    // are open, so that it stops as soon as it can be decided, with as much left to probing as it takes.
    const std::size_t probeFrom = hard ? cells : std::max<std::size_t>(12, cells / 40);
    TStanding standing;
    const TPuzzleClues clues = CluesOfPicture(draft.Board());
    const TLogicOutcome lines = SolveByLogic(clues, false, limits);
    if (lines.OpenCells == 0) {
        standing.Rating = RatingOf(TRatingMethod::Lines, 0, 0, std::int64_t(cells));
        return standing;
    }
    standing.Candidates = OpenCellsOf(lines.Cells);
    if (target == 0 || standing.Candidates.size() > probeFrom) {
        standing.Count = 1 + standing.Candidates.size() / 20;
        return standing;
    }
    const TLogicOutcome probed = SolveByLogic(clues, true, limits);
    if (probed.OpenCells == 0) {
        standing.Rating = RatingOf(TRatingMethod::Probing, probed.Probes, 0, std::int64_t(cells));
        return standing;
    }
    standing.Candidates = OpenCellsOf(probed.Cells);
    standing.Count = hard && standing.Candidates.size() <= 24 ? 1 : 1 + standing.Candidates.size() / 10;
    if (target != DifficultyCount - 1)
        return standing;
    // One search on this thread, which the SAT solver joins only past the branches a rating counts:
    // short of them its second solution, and so the cell changed next, cannot depend on which
    // thread got there first. A longer search is no puzzle for a player: another cell is changed.
    const TSolveResult check = SolvePuzzle(clues, limits, RatingMostBranches);
    if (check.Verdict == TSolveVerdict::Cancelled)
        throw TSolveCancelled{};
    if (check.Verdict == TSolveVerdict::Undecided)
        throw TSolveUndecided{check.Why};
    if (check.Branches >= RatingMostBranches)
        return standing;
    if (check.Verdict == TSolveVerdict::UniqueBySearch || check.Verdict == TSolveVerdict::UniqueByLines) {
        standing.Rating = RatingOf(TRatingMethod::Search, 0, check.Branches, std::int64_t(cells));
        return standing;
    }
    if (check.Verdict == TSolveVerdict::Several && check.Solutions.size() == 2) {
        const std::vector<std::uint8_t>& first = check.Solutions[0].Cells();
        const std::vector<std::uint8_t>& second = check.Solutions[1].Cells();
        standing.Candidates.clear();
        for (std::size_t cell = 0; cell < cells; ++cell)
            if (first[cell] != second[cell])
                standing.Candidates.push_back(cell);
        standing.Count = 1;
    }
    return standing;
}

// Changes the cells that leave the draft's puzzle open until the solver decides it: by line logic
// alone first, as that is cheap, then with probing once few cells are left, and for a puzzle that
// must need search with the solver itself. A change that decides the puzzle at another difficulty
// than the one asked for is taken back and others are tried in its place. None when the steps run
// out.
std::optional<TGeneratedPuzzle> Settle(TDraft& draft, const TGenerateRequest& request, TSeededRandom& random,
                                       const TSolveLimits& limits) {
    const bool walk = WalksTheEdge(request);
    const std::size_t mostSteps = 60 + draft.Size() / (walk ? 2 : 20);
    const int target = request.Difficulty;
    std::vector<std::size_t> changed;
    TStanding before;
    for (std::size_t step = 0; step < mostSteps; ++step) {
        TStanding standing = StandingOf(draft, target, walk, limits);
        if (standing.Rating) {
            if (standing.Rating->Difficulty == target && UsesEveryColour(draft, request.Colours))
                return TGeneratedPuzzle{draft.Board(), *standing.Rating};
            // Easier puzzles are common enough that a fresh picture is quicker than a walk back.
            if (changed.empty() || !walk)
                return std::nullopt;
            // Taken back, and some other cell changed besides, which most often opens the puzzle
            // again elsewhere: from the same board every change might decide it as easily. On a
            // picture of coarse grain it is a cell on the edge of a shape, so that an outline moves
            // rather than a dot appears; a fine one takes any cell, as a tiny board has few edges.
            for (const std::size_t cell : changed)
                draft.Toggle(cell);
            standing = before;
            draft.Toggle(FineGrain(request) ? std::size_t(random.Below(draft.Size())) : EdgeCell(draft, random));
        }
        changed = ToggleSome(draft, standing.Candidates, standing.Count, random);
        before = std::move(standing);
    }
    return std::nullopt;
}

} // namespace

std::uint64_t TSeededRandom::Below(std::uint64_t bound) {
    // Rejection of the values past the last whole multiple of bound keeps every result equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t value = Engine_();
        if (value >= threshold)
            return value % bound;
    }
}

std::string GenerateRequestProblem(const TGenerateRequest& request) {
    auto sideOk = [](std::int32_t side) { return side >= GeneratedMinSide && side <= GeneratedMaxSide; };
    if (!sideOk(request.Width) || !sideOk(request.Height))
        return "Размер случайного кроссворда — от " + std::to_string(GeneratedMinSide) + " до " +
               std::to_string(GeneratedMaxSide) + " клеток по каждой стороне, а не " + std::to_string(request.Width) +
               " x " + std::to_string(request.Height);
    if (request.Colours < 1 || request.Colours > GeneratedMostColours)
        return "Цветов в случайном кроссворде бывает от 2 до " + std::to_string(GeneratedMostColours) +
               " (1 — чёрно-белый), а не " + std::to_string(request.Colours);
    if (!DifficultyWord(request.Difficulty))
        return "Нет такой трудности: " + std::to_string(request.Difficulty);
    return {};
}

TGeneratedPuzzle GeneratePuzzle(const TGenerateRequest& request, const TSolveLimits& limits) {
    if (const std::string problem = GenerateRequestProblem(request); !problem.empty())
        throw CrossError(problem);
    TSeededRandom random(request.Seed);
    for (int attempt = 0; attempt < MostAttempts; ++attempt) {
        TDraft draft = RandomDraft(request, random);
        if (std::optional<TGeneratedPuzzle> puzzle = Settle(draft, request, random, limits))
            return std::move(*puzzle);
    }
    throw CrossError("Не удалось составить случайный кроссворд: " + GeneratedDescription(request) + ", за " +
                     std::to_string(MostAttempts) + " попыток");
}

std::string GeneratedDescription(const TGenerateRequest& request) {
    const std::string kind = request.Colours == 1 ? "чёрно-белый" : "цветов " + std::to_string(request.Colours);
    const char* word = DifficultyWord(request.Difficulty);
    return "Случайный кроссворд " + std::to_string(request.Width) + " x " + std::to_string(request.Height) + ", " + kind +
           ", " + (word ? word : "?") + ", зерно " + std::to_string(request.Seed);
}

TPuzzleState GeneratedPuzzleState(const TGenerateRequest& request, const TGeneratedPuzzle& puzzle) {
    TPuzzleState state = EditorStartupState();
    state.Coloured = request.Colours > 1;
    state.ResizeBoard(puzzle.Picture.Width(), puzzle.Picture.Height());
    state.WorkBoard.Assign(puzzle.Picture);
    DeriveClues(state);
    state.Difficulty = puzzle.Rating.Difficulty;
    state.GameName = "Случайный кроссворд";
    state.GameDescription = GeneratedDescription(request);
    state.SetModified(false);
    return state;
}

} // namespace cross
