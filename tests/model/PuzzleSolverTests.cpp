// The whole-puzzle solver: solution counts against brute force on small pictures, contradictions,
// cancelling from another thread, the clues it reads from the window's state, and the competition sets.

#include "BoardText.h"
#include "CellCodes.h"
#include "ClueDerivation.h"
#include "CompetitionSets.h"
#include "MaskSearch.h"
#include "ModelTestHelpers.h"
#include "PuzzleSolver.h"
#include "SatSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <latch>
#include <limits>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace cross;
using namespace crosstest;
using cross::test::BoardFromText;
using cross::test::BoardToText;

using TClueKey = std::vector<std::vector<std::pair<int, int>>>;

TClueKey KeyOf(const TPuzzleClues& clues) {
    TClueKey key;
    for (const auto* lines : {&clues.Columns, &clues.Rows})
        for (const TLineClue& line : *lines) {
            key.emplace_back();
            for (const TClueRun& run : line)
                key.back().emplace_back(run.Length, run.Code);
        }
    return key;
}

bool Satisfies(const TMainBoard& board, const TPuzzleClues& clues) { return KeyOf(CluesOfPicture(board)) == KeyOf(clues); }

// Brute force: every combination of rows that fit their own clues, kept when the columns fit too.
std::vector<TMainBoard> AllSolutions(const TPuzzleClues& clues, const std::vector<std::uint8_t>& alphabet) {
    const std::int32_t w = clues.Width;
    const std::int32_t h = clues.Height;
    std::vector<std::vector<TMainBoard>> rowOptions(static_cast<std::size_t>(h));
    std::vector<std::size_t> digits(std::size_t(w), 0);
    for (;;) {
        TMainBoard row(w, 1);
        for (std::int32_t x = 0; x < w; ++x)
            row.SetCell(x, 0, alphabet[digits[std::size_t(x)]]);
        const TLineClue runs = CluesOfPicture(row).Rows[0];
        for (std::int32_t y = 0; y < h; ++y)
            if (runs == clues.Rows[std::size_t(y)])
                rowOptions[std::size_t(y)].push_back(row);
        std::size_t i = 0;
        while (i < digits.size() && ++digits[i] == alphabet.size())
            digits[i++] = 0;
        if (i == digits.size())
            break;
    }
    std::vector<TMainBoard> found;
    std::vector<std::size_t> pick(std::size_t(h), 0);
    if (std::any_of(rowOptions.begin(), rowOptions.end(), [](const auto& o) { return o.empty(); }))
        return found;
    for (;;) {
        TMainBoard board(w, h);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                board.SetCell(x, y, rowOptions[std::size_t(y)][pick[std::size_t(y)]].GetCell(x, 0));
        if (CluesOfPicture(board).Columns == clues.Columns)
            found.push_back(board);
        std::size_t i = 0;
        while (i < pick.size() && ++pick[i] == rowOptions[i].size())
            pick[i++] = 0;
        if (i == pick.size())
            break;
    }
    return found;
}

void ExpectDistinctSolutions(const std::vector<TMainBoard>& found, std::size_t count, const TPuzzleClues& clues,
                             const std::string& what) {
    ASSERT_EQ(found.size(), count) << what;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(Satisfies(found[i], clues)) << what;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(found[i], found[j]) << what;
    }
}

// What the solver says must match the number of solutions, and what it returns must be solutions.
void ExpectResultAgreesWithCount(const TSolveResult& result, const TPuzzleClues& clues,
                                 const std::vector<TMainBoard>& solutions, const std::string& what) {
    if (solutions.empty()) {
        EXPECT_EQ(result.Verdict, TSolveVerdict::NoSolution) << what;
        EXPECT_TRUE(result.Solutions.empty()) << what;
        return;
    }
    if (solutions.size() == 1) {
        EXPECT_TRUE(result.Verdict == TSolveVerdict::UniqueByLines || result.Verdict == TSolveVerdict::UniqueBySearch)
            << what << ": verdict " << int(result.Verdict);
        ASSERT_EQ(result.Solutions.size(), 1u) << what;
        EXPECT_EQ(result.Solutions[0], solutions[0]) << what;
        if (result.Verdict == TSolveVerdict::UniqueByLines) {
            EXPECT_EQ(result.Branches + result.Probes, 0) << what;
        }
        return;
    }
    EXPECT_EQ(result.Verdict, TSolveVerdict::Several) << what;
    ExpectDistinctSolutions(result.Solutions, 2, clues, what);
}

void ExpectVerdictAgreesWithCount(const TPuzzleClues& clues, const std::vector<TMainBoard>& solutions,
                                  const std::string& what, std::int64_t branchBudget,
                                  const TSolveLimits& limits = {}) {
    ExpectResultAgreesWithCount(SolvePuzzle(clues, limits, branchBudget), clues, solutions, what);
}

// The same with the picture the clues came from and, where there is one, without it.
void ExpectAgreesWithCount(const TPuzzleClues& clues, const std::vector<TMainBoard>& solutions,
                           const std::string& what, std::int64_t branchBudget = SearchBranchBudget) {
    ExpectVerdictAgreesWithCount(clues, solutions, what, branchBudget);
    if (clues.Picture) {
        TPuzzleClues bare = clues;
        bare.Picture.reset();
        ExpectVerdictAgreesWithCount(bare, solutions, what + " without its picture", branchBudget);
    }
}

TEST(PuzzleSolver, CountsOfEveryFourByFourPictureAgreeWithBruteForce) {
    // Each picture is a solution of its own clues, so grouping all pictures by clues counts them.
    std::map<TClueKey, std::vector<TMainBoard>> byClues;
    for (unsigned bits = 0; bits < (1u << 16); ++bits) {
        TMainBoard picture(4, 4);
        for (int i = 0; i < 16; ++i)
            picture.SetCell(i % 4, i / 4, (bits >> i) & 1);
        byClues[KeyOf(CluesOfPicture(picture))].push_back(picture);
    }
    std::map<TSolveVerdict, int> verdicts;
    for (const auto& [key, pictures] : byClues) {
        const TPuzzleClues clues = CluesOfPicture(pictures[0]);
        ExpectAgreesWithCount(clues, pictures, ::testing::PrintToString(BoardToText(pictures[0])));
        ++verdicts[SolvePuzzle(clues).Verdict];
        if (::testing::Test::HasFailure())
            return;
    }
    // All three kinds of answer occur among them.
    EXPECT_GT(verdicts[TSolveVerdict::UniqueByLines], 0);
    EXPECT_GT(verdicts[TSolveVerdict::UniqueBySearch], 0);
    EXPECT_GT(verdicts[TSolveVerdict::Several], 0);
}

struct TSampleCase {
    const char* Name;
    int Width;
    int Height;
    std::vector<std::uint8_t> Alphabet; // 0 first
    int Samples;
};

class PuzzleSolverSample : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(PuzzleSolverSample, CountsOfRandomPicturesAgreeWithBruteForce) {
    const TSampleCase& param = GetParam();
    std::mt19937 random(77);
    int restartedMore = 0;
    for (int sample = 0; sample < param.Samples; ++sample) {
        // Densities from sparse to full, so that unique and ambiguous pictures both come up.
        const unsigned inkPercent = 20 + unsigned(sample % 7) * 10;
        TMainBoard picture(param.Width, param.Height);
        for (int y = 0; y < param.Height; ++y)
            for (int x = 0; x < param.Width; ++x)
                if (random() % 100 < inkPercent)
                    picture.SetCell(x, y, param.Alphabet[1 + random() % (param.Alphabet.size() - 1)]);
        const TPuzzleClues clues = CluesOfPicture(picture);
        const std::vector<TMainBoard> solutions = AllSolutions(clues, param.Alphabet);
        const std::string what = ::testing::PrintToString(BoardToText(picture));
        ExpectAgreesWithCount(clues, solutions, what);
        // With no branch to spare, every search goes to the SAT solver at once.
        ExpectAgreesWithCount(clues, solutions, what + " handed over", 0);
        // From the clues alone a plain and a restarting search run at once: each alone must be exact,
        // the restarting one also when its runs are a single branch long (so that nearly every search
        // is cut short and started again), and with its SAT solver, which leans to empty cells.
        if (param.Alphabet.size() == 2) {
            TPuzzleClues bare = clues;
            bare.Picture.reset();
            const TSolveLimits limits;
            constexpr std::int64_t noSat = std::numeric_limits<std::int64_t>::max();
            using solver::TSearchStyle;
            const TSolveResult plain = solver::TMaskSearch<1>(bare, limits, noSat).Run();
            const TSolveResult restarting = solver::TMaskSearch<1>(bare, limits, noSat, TSearchStyle::Restarting, 1).Run();
            ExpectResultAgreesWithCount(plain, bare, solutions, what + " plain");
            ExpectResultAgreesWithCount(restarting, bare, solutions, what + " restarting");
            // Runs cut short make branches again: the sample must have puzzles where that happened.
            restartedMore += restarting.Branches > plain.Branches ? 1 : 0;
            ExpectResultAgreesWithCount(solver::TMaskSearch<1>(bare, limits, noSat, TSearchStyle::Restarting).Run(), bare,
                                        solutions, what + " restarting, long runs");
            ExpectResultAgreesWithCount(solver::TMaskSearch<1>(bare, limits, 0, TSearchStyle::Restarting, 1).Run(), bare,
                                        solutions, what + " restarting, SAT leaning to empty");
            // Several further searches beside the first two, sharing their solutions, whatever the
            // machine's cores; with no branch to spare, their SAT solvers join at once.
            TSolveLimits together;
            together.ExtraSearches = 3;
            ExpectVerdictAgreesWithCount(bare, solutions, what + " with further searches", SearchBranchBudget, together);
            ExpectVerdictAgreesWithCount(bare, solutions, what + " with further searches, handed over", 0, together);
            // A restarting search that another worker has given a solution before its first run starts
            // from it, and must still search to the end: it finds the others or proves there are none.
            if (!solutions.empty()) {
                solver::TSharedSolutions shared;
                shared.Add(solutions.back());
                solver::TMaskSearch<1> guided(bare, limits, noSat, TSearchStyle::Restarting, 1);
                guided.ShareSolutions(shared);
                guided.SeedRuns(sample);
                ExpectResultAgreesWithCount(guided.Run(), bare, solutions, what + " restarting from a shared solution");
            }
        }
        // The SAT solver alone finds as many solutions as there are, up to those asked for.
        std::vector<TMainBoard> found;
        const TSatOutcome expected = solutions.size() >= 3 ? TSatOutcome::Enough : TSatOutcome::Exhausted;
        EXPECT_EQ(FindSolutionsBySat(clues, {}, found, 3), expected) << what;
        ExpectDistinctSolutions(found, std::min<std::size_t>(solutions.size(), 3), clues, what + " by SAT");
        if (::testing::Test::HasFailure())
            return;
    }
    if (param.Alphabet.size() == 2) {
        EXPECT_GT(restartedMore, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PuzzleSolverSample,
                         ::testing::Values(TSampleCase{"Ordinary5x5", 5, 5, {0, 1}, 300},
                                           TSampleCase{"TwoColours4x4", 4, 4, {0, 4, 5}, 300},
                                           TSampleCase{"ThreeColours5x4", 5, 4, {0, 4, 5, 6}, 150}),
                         [](const auto& info) { return std::string(info.param.Name); });

// small inside a board of (left + small's width) x (top + small's height) cells whose other cells line
// logic forces: full rows above, an empty row under them, empty cells left of small. Every solution
// of the whole is a solution of small in its place, so the counts are the same.
TMainBoard InsideLargeBoard(const TMainBoard& small, std::int32_t left, std::int32_t top) {
    TMainBoard board(left + small.Width(), top + small.Height());
    for (std::int32_t y = 0; y + 1 < top; ++y)
        for (std::int32_t x = 0; x < board.Width(); ++x)
            board.SetCell(x, y, CellFilled);
    for (std::int32_t y = 0; y < small.Height(); ++y)
        for (std::int32_t x = 0; x < small.Width(); ++x)
            board.SetCell(left + x, top + y, small.GetCell(x, y));
    return board;
}

// Boards of 64 to 127 cells a side take lines of two words: the same small pictures as above, placed
// across the edge between the words and beyond it.
TEST(PuzzleSolver, CountsOfSmallPicturesInsideBoardsOfTwoWordLinesAgreeWithBruteForce) {
    std::mt19937 random(91);
    const struct {
        std::int32_t Left;
        std::int32_t Top;
    } places[] = {{61, 62}, {66, 64}, {120, 3}};
    // Random 5 x 5 pictures seldom need a search and have one solution; this one does.
    std::vector<TMainBoard> pictures = {BoardFromText({"#..#", ".##.", "....", "...."})};
    for (int sample = 0; sample < 90; ++sample) {
        const unsigned inkPercent = 20 + unsigned(sample % 7) * 10;
        TMainBoard small(5, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                small.SetCell(x, y, random() % 100 < inkPercent ? CellFilled : CellUnmarked);
        pictures.push_back(small);
    }
    std::map<TSolveVerdict, int> verdicts;
    for (std::size_t sample = 0; sample < pictures.size(); ++sample) {
        const TMainBoard& small = pictures[sample];
        std::vector<TMainBoard> smallSolutions = AllSolutions(CluesOfPicture(small), {0, 1});
        const auto place = places[sample % 3];
        std::vector<TMainBoard> solutions;
        for (const TMainBoard& solution : smallSolutions)
            solutions.push_back(InsideLargeBoard(solution, place.Left, place.Top));
        const TPuzzleClues clues = CluesOfPicture(InsideLargeBoard(small, place.Left, place.Top));
        const std::string what = ::testing::PrintToString(BoardToText(small)) + " at " +
                                 std::to_string(place.Left) + ", " + std::to_string(place.Top);
        ExpectAgreesWithCount(clues, solutions, what);
        ExpectAgreesWithCount(clues, solutions, what + " handed over", 0);
        // With no room for probe marks, every second branch tries all its cells again.
        TSolveLimits noMarks;
        noMarks.ProbeMarkBytes = 0;
        TPuzzleClues bare = clues;
        bare.Picture.reset();
        ExpectVerdictAgreesWithCount(bare, solutions, what + " without probe marks", SearchBranchBudget, noMarks);
        ExpectResultAgreesWithCount(solver::TMaskSearch<2>(bare, noMarks, std::numeric_limits<std::int64_t>::max(),
                                                           solver::TSearchStyle::Restarting, 1)
                                        .Run(),
                                    bare, solutions, what + " restarting without probe marks");
        ++verdicts[SolvePuzzle(clues).Verdict];
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(verdicts[TSolveVerdict::UniqueByLines], 0);
    EXPECT_GT(verdicts[TSolveVerdict::UniqueBySearch], 0);
    EXPECT_GT(verdicts[TSolveVerdict::Several], 0);
}

TPuzzleClues CluesOf(std::vector<TLineClue> columns, std::vector<TLineClue> rows) {
    TPuzzleClues clues;
    clues.Width = std::int32_t(columns.size());
    clues.Height = std::int32_t(rows.size());
    clues.Columns = std::move(columns);
    clues.Rows = std::move(rows);
    return clues;
}

TEST(PuzzleSolver, ContradictoryCluesHaveNoSolutionWithoutAGuess) {
    // A large line-consistent start that the clues break at once: every row full, one column short.
    std::vector<TLineClue> fullColumns(60, TLineClue{{60, 1}});
    fullColumns[30] = {{29, 1}};
    std::vector<TLineClue> fullRows(60, TLineClue{{60, 1}});
    // Equal ink on both sides, yet no picture: the only row run needs a cell the empty column refuses.
    std::vector<TLineClue> twoColumns = {{{1, 1}}, {{1, 1}}, {}};
    std::vector<TLineClue> twoRows = {{{2, 1}}, {}, {}};
    twoRows[0] = {{1, 1}, {1, 1}};
    const struct {
        const char* Name;
        TPuzzleClues Clues;
    } cases[] = {
        {"ink totals differ", CluesOf(fullColumns, fullRows)},
        {"a row run cannot fit", CluesOf({{{2, 1}}, {}}, {{{2, 1}}, {}})},
        {"a row's runs need the empty column", CluesOf(twoColumns, twoRows)},
        {"colours disagree although the counts match", CluesOf({{{1, 4}}, {{1, 5}}}, {{{1, 5}, {1, 4}}, {}})},
        {"equal colours cannot touch", CluesOf({{{1, 4}}, {{1, 4}}}, {{{1, 4}, {1, 4}}, {}})},
    };
    for (const auto& c : cases) {
        const TSolveResult result = SolvePuzzle(c.Clues);
        EXPECT_EQ(result.Verdict, TSolveVerdict::NoSolution) << c.Name;
        EXPECT_EQ(result.Branches, 0) << c.Name;
        EXPECT_TRUE(result.Solutions.empty()) << c.Name;
    }
}

TEST(PuzzleSolver, ColouredRunsTouchingInOneLineAreSolved) {
    // Row "1122" has two touching runs; only colours tell them apart.
    const TMainBoard picture = BoardFromText({"1122", "1..2"});
    const TSolveResult result = SolvePuzzle(CluesOfPicture(picture));
    ASSERT_EQ(result.Verdict, TSolveVerdict::UniqueByLines);
    EXPECT_EQ(result.Solutions[0], picture);
}

TEST(PuzzleSolver, StopsWhenAnotherThreadAsks) {
    // A large random picture: far more work than the moment it takes to ask.
    std::mt19937 random(5);
    TMainBoard picture(400, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            picture.SetCell(x, y, random() % 2);
    TPuzzleClues clues = CluesOfPicture(picture);
    clues.Picture.reset(); // with it, a second solution is found next to it in no time
    std::stop_source stop;
    TSolveResult result;
    std::jthread worker([&] { result = SolvePuzzle(clues, stop.get_token()); });
    stop.request_stop();
    worker.join();
    EXPECT_EQ(result.Verdict, TSolveVerdict::Cancelled);
    EXPECT_TRUE(result.Solutions.empty());
}

// The clues of a random picture, without the picture: given it, the check finds a second solution
// next to it at once; from the clues alone it is long.
TPuzzleClues RandomClues(int side, unsigned seed) {
    std::mt19937 random(seed);
    TMainBoard picture(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.SetCell(x, y, random() % 2);
    TPuzzleClues clues = CluesOfPicture(picture);
    clues.Picture.reset();
    return clues;
}

// The peak resident size of this process since the last reset, in bytes.
std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::size_t(std::stoull(line.substr(6))) * 1024;
    return 0;
}

TEST(PuzzleSolver, ADeadlineEndsTheCheckUndecidedAndReportsProgressOnTheWay) {
    // Line logic decides almost nothing of a random 100 x 100 picture: the check is long.
    const TPuzzleClues clues = RandomClues(100, 21);
    std::vector<TSolveProgress> reports;
    TSolveLimits limits;
    limits.Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    limits.Progress = [&](const TSolveProgress& report) { reports.push_back(report); };
    const TSolveResult result = SolvePuzzle(clues, limits);
    EXPECT_EQ(result.Verdict, TSolveVerdict::Undecided);
    EXPECT_EQ(result.Why, TUndecidedReason::Timeout);
    EXPECT_TRUE(result.Solutions.empty());
    ASSERT_FALSE(reports.empty());
    for (const TSolveProgress& report : reports) {
        EXPECT_EQ(report.Cells, 100 * 100);
        EXPECT_GE(report.Decided, 0);
        EXPECT_LE(report.Decided, report.Cells);
    }
    // A deadline that has passed already ends a check that would otherwise need a search.
    limits.Deadline = std::chrono::steady_clock::now();
    limits.Progress = nullptr;
    EXPECT_EQ(SolvePuzzle(clues, limits).Verdict, TSolveVerdict::Undecided);
    // A deadline far off changes no verdict.
    limits.Deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
    const TMainBoard picture = BoardFromText({"#..#", ".##.", "....", "...."});
    const TSolveResult small = SolvePuzzle(CluesOfPicture(picture), limits);
    EXPECT_EQ(small.Verdict, TSolveVerdict::UniqueBySearch);
    ASSERT_EQ(small.Solutions.size(), 1u);
    EXPECT_EQ(small.Solutions[0], picture);
}

TEST(PuzzleSolver, StopAndDeadlineAlsoEndTheSatSolverBesideTheSearch) {
    // A random 60 x 60 picture: the bit-mask searches, with further ones whatever the machine's
    // cores, and the SAT solvers on their own threads beside them from the first branch; none decides
    // it within minutes. All must end when the check ends.
    const TPuzzleClues clues = RandomClues(60, 23);
    TSolveLimits limits;
    limits.ExtraSearches = 3;
    auto start = std::chrono::steady_clock::now();
    limits.Deadline = start + std::chrono::milliseconds(400);
    TSolveResult result = SolvePuzzle(clues, limits, 0);
    EXPECT_EQ(result.Verdict, TSolveVerdict::Undecided);
    EXPECT_EQ(result.Why, TUndecidedReason::Timeout);
    EXPECT_TRUE(result.Solutions.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400 + 1000));

    std::stop_source stop;
    start = std::chrono::steady_clock::now();
    limits.Deadline = std::chrono::steady_clock::time_point::max();
    limits.Stop = stop.get_token();
    std::jthread worker([&] { result = SolvePuzzle(clues, limits, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.request_stop();
    worker.join();
    EXPECT_EQ(result.Verdict, TSolveVerdict::Cancelled);
    EXPECT_TRUE(result.Solutions.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300 + 1000));
}

TEST(PuzzleSolver, TheMemoryBoundEndsTheCheckUndecidedBeforeItIsPassed) {
    // The SAT solver's clauses and what it learns grow past a small bound on a random 100 x 100
    // picture within seconds; the check must stop there rather than grow.
    const TPuzzleClues clues = RandomClues(100, 22);
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak below
    const std::size_t before = ResidentBytes();
    ASSERT_GT(before, 0u);
    TSolveLimits limits;
    limits.MemoryBound = std::size_t(96) << 20;
    limits.Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5); // a safety net only
    const TSolveResult result = SolvePuzzle(clues, limits);
    EXPECT_EQ(result.Verdict, TSolveVerdict::Undecided);
    EXPECT_EQ(result.Why, TUndecidedReason::Memory);
    const std::size_t peak = PeakResidentBytes();
    ASSERT_GT(peak, 0u);
    // The bound is looked at every few milliseconds, and one step may allocate much at once: half as
    // much again may be in use in between, and no more (unbounded, the check grows for minutes).
    EXPECT_LE(peak - std::min(peak, before), limits.MemoryBound + limits.MemoryBound / 2);

    // A bound too small for the clauses at all: the search goes on without them, within the bound,
    // until the deadline.
    limits.MemoryBound = std::size_t(4) << 20;
    limits.Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    const TSolveResult searched = SolvePuzzle(clues, limits);
    EXPECT_EQ(searched.Verdict, TSolveVerdict::Undecided);
    EXPECT_TRUE(searched.Why == TUndecidedReason::Timeout || searched.Why == TUndecidedReason::Memory);

    // Every thread counts from the size the check began at, however late it starts: a check said to
    // have begun with nothing held is over the bound from its first look.
    limits.MemoryBound = std::size_t(1) << 20;
    limits.StartBytes = 1;
    limits.Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    const TSolveResult over = SolvePuzzle(clues, limits);
    EXPECT_EQ(over.Verdict, TSolveVerdict::Undecided);
    EXPECT_EQ(over.Why, TUndecidedReason::Memory);
}

TEST(PuzzleSolver, ManyThreadsMayMeasureTheTrimmedSizeAtOnce) {
    // The first trim of a process sets up the C library's heap where a sanitizer's allocator stands in
    // for it; threads that did so at once read half-made lists and crashed.
    constexpr int Threads = 12;
    std::latch go(Threads);
    std::array<std::size_t, Threads> sizes{};
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&, i] {
                go.arrive_and_wait();
                sizes[std::size_t(i)] = ResidentBytesAfterTrim();
            });
    }
    for (const std::size_t size : sizes)
        EXPECT_GT(size, 0u);
}

TEST(PuzzleSolver, ReadsTheCluesTheWindowDerived) {
    for (const bool coloured : {false, true}) {
        TPuzzleState state;
        state.Editor = true;
        state.Coloured = coloured;
        state.SetClueDepth(1);
        state.ResizeBoard(5, 3);
        // Marks of empty cells are no ink.
        const TMainBoard picture = coloured ? BoardFromText({"11.22", ".2x2.", "1111?"}) : BoardFromText({"##.##", ".#x#.", "####?"});
        const TMainBoard solution = coloured ? BoardFromText({"11.22", ".2.2.", "1111."}) : BoardFromText({"##.##", ".#.#.", "####."});
        state.WorkBoard.Assign(picture);
        DeriveClues(state);
        const TPuzzleClues clues = CluesOfState(state);
        EXPECT_EQ(KeyOf(clues), KeyOf(CluesOfPicture(picture))) << "coloured " << coloured;
        ASSERT_TRUE(clues.Picture.has_value());
        EXPECT_EQ(BoardToText(*clues.Picture), BoardToText(solution)) << "coloured " << coloured;
        const TSolveResult result = SolvePuzzle(clues);
        ASSERT_FALSE(result.Solutions.empty());
        EXPECT_TRUE(Satisfies(result.Solutions[0], CluesOfPicture(picture)));

        // In play the clues and the picture are the puzzle's, whatever the player marked.
        TPuzzleState play;
        play.Coloured = coloured;
        play.SetClueDepth(1);
        play.ResizeBoard(5, 3);
        play.PictureBoard.Assign(picture);
        play.WorkBoard.Assign(BoardFromText({"#####", "#####", "#####"}));
        DeriveClues(play);
        const TPuzzleClues played = CluesOfState(play);
        EXPECT_EQ(KeyOf(played), KeyOf(clues)) << "coloured " << coloured;
        ASSERT_TRUE(played.Picture.has_value());
        EXPECT_EQ(BoardToText(*played.Picture), BoardToText(solution)) << "coloured " << coloured;
    }
}

TEST(PuzzleSolver, APictureThatDoesNotSolveTheCluesIsNotUsed) {
    const TMainBoard unique = BoardFromText({"#..#", ".##.", "....", "...."});
    const TMainBoard falling = BoardFromText({"#.", ".#"});
    const struct {
        const char* Name;
        TMainBoard Clues;
        TMainBoard Picture;
        TSolveVerdict Verdict;
    } cases[] = {
        {"another picture of the same size", unique, BoardFromText({"....", "....", "....", "...."}),
         TSolveVerdict::UniqueBySearch},
        {"a picture of another size", unique, falling, TSolveVerdict::UniqueBySearch},
        {"a picture with other clues beside two solutions", falling, BoardFromText({"##", ".."}), TSolveVerdict::Several},
    };
    for (const auto& c : cases) {
        TPuzzleClues clues = CluesOfPicture(c.Clues);
        clues.Picture = c.Picture;
        const TSolveResult result = SolvePuzzle(clues);
        EXPECT_EQ(result.Verdict, c.Verdict) << c.Name;
        ExpectDistinctSolutions(result.Solutions, c.Verdict == TSolveVerdict::Several ? 2 : 1, CluesOfPicture(c.Clues), c.Name);
        EXPECT_TRUE(std::find(result.Solutions.begin(), result.Solutions.end(), c.Picture) == result.Solutions.end()) << c.Name;
    }
}

TEST(SatSearch, LooksOnlyBeyondTheSolutionsFoundAndWithinWhatIsKnown) {
    // Two diagonals share the clues; the SAT solver must skip what it is told was found and keep to
    // the values known of each cell.
    const TMainBoard falling = BoardFromText({"#.", ".#"});
    const TMainBoard rising = BoardFromText({".#", "#."});
    const TPuzzleClues clues = CluesOfPicture(falling);
    std::vector<TCellSet> inkFirst(4, TCellSet(EmptyCellBit | CodeBit(CellFilled)));
    inkFirst[0] = CodeBit(CellFilled);
    const struct {
        const char* Name;
        std::vector<TCellSet> Known;
        std::vector<TMainBoard> Found;
        std::size_t Wanted;
        TSatOutcome Outcome;
        std::vector<TMainBoard> After;
    } cases[] = {
        {"nothing found yet", {}, {}, 1, TSatOutcome::Enough, {}},
        {"nothing found yet, two asked for", {}, {}, 2, TSatOutcome::Enough, {}},
        {"one found, the other asked for", {}, {falling}, 2, TSatOutcome::Enough, {falling, rising}},
        {"both found", {}, {rising, falling}, 3, TSatOutcome::Exhausted, {rising, falling}},
        {"enough already", {}, {rising}, 1, TSatOutcome::Enough, {rising}},
        {"top left known to hold ink", inkFirst, {}, 2, TSatOutcome::Exhausted, {falling}},
        {"the only allowed solution found", inkFirst, {falling}, 2, TSatOutcome::Exhausted, {falling}},
    };
    for (const auto& c : cases) {
        std::vector<TMainBoard> found = c.Found;
        EXPECT_EQ(FindSolutionsBySat(clues, c.Known, found, c.Wanted), c.Outcome) << c.Name;
        if (c.After.empty()) {
            ExpectDistinctSolutions(found, c.Wanted, clues, c.Name);
        } else {
            EXPECT_EQ(found, c.After) << c.Name;
        }
    }
    // Clues no line can hold, and coloured clues, as the solver sees them.
    std::vector<TMainBoard> found;
    EXPECT_EQ(FindSolutionsBySat(CluesOf({{{2, 1}}, {}}, {{{3, 1}}, {}}), {}, found, 1), TSatOutcome::Exhausted);
    EXPECT_TRUE(found.empty());
    const TMainBoard coloured = BoardFromText({"1122", "1..2"});
    EXPECT_EQ(FindSolutionsBySat(CluesOfPicture(coloured), {}, found, 2), TSatOutcome::Exhausted);
    EXPECT_EQ(found, std::vector<TMainBoard>{coloured});
}

TEST(SatSearch, StopsWhenAsked) {
    std::mt19937 random(9);
    TMainBoard picture(60, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            picture.SetCell(x, y, random() % 2);
    std::stop_source stop;
    stop.request_stop();
    std::vector<TMainBoard> found;
    EXPECT_EQ(FindSolutionsBySat(CluesOfPicture(picture), {}, found, 2, stop.get_token()), TSatOutcome::Cancelled);
    EXPECT_TRUE(found.empty());
}

TEST(SatSearch, BesideASearchItTellsWhichBoundEndedIt) {
    // The solver gives its memory back as it ends, so the search beside it may never see the bound
    // passed: it learns it here, and a stop is no bound.
    const TPuzzleClues clues = RandomClues(60, 23);
    auto endOf = [&](const TSolveLimits& limits) {
        TSatBeside sat(clues, {}, {}, limits);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (sat.EndedBy() == TUndecidedReason::None && !sat.Decided() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(sat.Decided());
        return sat.EndedBy();
    };
    TSolveLimits over;
    over.MemoryBound = std::size_t(1) << 20;
    over.StartBytes = 1; // everything the process holds counts as the check's
    EXPECT_EQ(endOf(over), TUndecidedReason::Memory);

    TSolveLimits late;
    late.Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    EXPECT_EQ(endOf(late), TUndecidedReason::Timeout);

    std::stop_source stop;
    TSolveLimits stopped;
    stopped.Stop = stop.get_token();
    {
        TSatBeside sat(clues, {}, {}, stopped);
        stop.request_stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(sat.EndedBy(), TUndecidedReason::None);
        EXPECT_FALSE(sat.Decided());
    }
}

} // namespace
