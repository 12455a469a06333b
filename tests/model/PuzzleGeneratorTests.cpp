// Random puzzles: exactly one solution by a brute force of its own, the rating asked for, the same
// seed giving the same file, and requests out of range refused.

#include "BoardText.h"
#include "BruteForceSolutions.h"
#include "CellCodes.h"
#include "CrossError.h"
#include "Difficulty.h"
#include "PuzzleFile.h"
#include "PuzzleGenerator.h"
#include "PuzzleRating.h"
#include "PuzzleSolver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace cross;

using cross::test::CountSolutions;

std::vector<std::uint8_t> CodesOf(const TGenerateRequest& request) {
    if (request.Colours == 1)
        return {CellFilled};
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < request.Colours; ++i)
        codes.push_back(std::uint8_t(CellColour1 + i));
    return codes;
}

TEST(PuzzleGenerator, SmallPuzzlesHaveExactlyOneSolutionByBruteForceAndTheRatingAskedFor) {
    struct TCase {
        std::int32_t Width, Height;
        int Colours, Difficulty;
    };
    // The brute force itself tells one solution from several.
    EXPECT_EQ(CountSolutions(CluesOfPicture(test::BoardFromText({"#..", ".#.", "..."})), {CellFilled}), 2);
    EXPECT_EQ(CountSolutions(CluesOfPicture(test::BoardFromText({"1..", "22.", "..."})), {CellColour1, CellColour1 + 1}), 1);
    const std::vector<TCase> cases = {{5, 5, 1, 0}, {6, 5, 1, 1}, {6, 6, 1, 2}, {7, 6, 1, 1},
                                      {5, 5, 2, 0}, {6, 5, 3, 0}, {6, 6, 2, 1}};
    for (const TCase& c : cases) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            const TGenerateRequest request{c.Width, c.Height, c.Colours, c.Difficulty, seed};
            SCOPED_TRACE(GeneratedDescription(request));
            TGeneratedPuzzle puzzle;
            try {
                puzzle = GeneratePuzzle(request);
            } catch (const CrossError& error) {
                ADD_FAILURE() << error.what();
                continue;
            }
            ASSERT_EQ(puzzle.Picture.Width(), c.Width);
            ASSERT_EQ(puzzle.Picture.Height(), c.Height);
            const TPuzzleClues clues = CluesOfPicture(puzzle.Picture);
            EXPECT_EQ(CountSolutions(clues, CodesOf(request)), 1);
            EXPECT_EQ(puzzle.Rating.Difficulty, c.Difficulty);
            // The rating the game gives the saved puzzle is the one the generator reports.
            const std::optional<TPuzzleRating> rating = RateUniquePuzzle(clues, puzzle.Picture);
            ASSERT_TRUE(rating);
            EXPECT_EQ(rating->Score, puzzle.Rating.Score);
            std::set<std::uint8_t> used(puzzle.Picture.Cells().begin(), puzzle.Picture.Cells().end());
            used.erase(0);
            const std::vector<std::uint8_t> codes = CodesOf(request);
            EXPECT_EQ(used, std::set<std::uint8_t>(codes.begin(), codes.end()));
        }
    }
}

TEST(PuzzleGenerator, LargerPuzzlesOfEveryDifficultyAreUniqueAndRatedAsAskedFor) {
    for (int difficulty = 0; difficulty < DifficultyCount; ++difficulty) {
        const TGenerateRequest request{25, 20, 1, difficulty, 11};
        SCOPED_TRACE(GeneratedDescription(request));
        const TGeneratedPuzzle puzzle = GeneratePuzzle(request);
        const TSolveResult check = SolvePuzzle(CluesOfPicture(puzzle.Picture));
        ASSERT_TRUE(check.Verdict == TSolveVerdict::UniqueByLines || check.Verdict == TSolveVerdict::UniqueBySearch);
        EXPECT_EQ(check.Solutions[0], puzzle.Picture);
        EXPECT_EQ(puzzle.Rating.Difficulty, difficulty);
    }
}

TEST(PuzzleGenerator, TheSameSeedGivesTheSameFileAndAnotherSeedAnotherPicture) {
    for (const TGenerateRequest& request : {TGenerateRequest{30, 30, 1, 1, 7}, TGenerateRequest{20, 15, 4, 1, 7},
                                            TGenerateRequest{20, 20, 1, 3, 5}}) {
        SCOPED_TRACE(GeneratedDescription(request));
        const TGeneratedPuzzle first = GeneratePuzzle(request);
        const std::string bytes = WritePuzzleImage(GeneratedPuzzleState(request, first), std::nullopt);
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(WritePuzzleImage(GeneratedPuzzleState(request, GeneratePuzzle(request)), std::nullopt), bytes);
        TGenerateRequest other = request;
        other.Seed += 1;
        EXPECT_NE(GeneratePuzzle(other).Picture, first.Picture);
    }
}

TEST(PuzzleGenerator, ThePuzzleKeepsWhatMakesItAgain) {
    const TGenerateRequest request{12, 10, 3, 1, 18446744073709551615ull};
    const TGeneratedPuzzle puzzle = GeneratePuzzle(request);
    const TPuzzleState state = GeneratedPuzzleState(request, puzzle);
    EXPECT_EQ(state.GameDescription, "Случайный кроссворд 12 x 10, цветов 3, Средне, зерно 18446744073709551615");
    EXPECT_EQ(state.GameName, "Случайный кроссворд");
    EXPECT_EQ(state.Difficulty, 1);
    EXPECT_TRUE(state.Coloured);
    EXPECT_FALSE(state.IsModified());
    EXPECT_EQ(state.WorkBoard, puzzle.Picture);
    EXPECT_EQ(GeneratedDescription({30, 20, 1, 0, 0}), "Случайный кроссворд 30 x 20, чёрно-белый, Легко, зерно 0");
}

TEST(PuzzleGenerator, RequestsOutOfRangeAreRefused) {
    for (const TGenerateRequest& request :
         {TGenerateRequest{4, 10, 1, 0, 0}, TGenerateRequest{10, 101, 1, 0, 0}, TGenerateRequest{10, 10, 0, 0, 0},
          TGenerateRequest{10, 10, 9, 0, 0}, TGenerateRequest{10, 10, 1, 4, 0}, TGenerateRequest{10, 10, 1, -1, 0}}) {
        EXPECT_FALSE(GenerateRequestProblem(request).empty()) << GeneratedDescription(request);
        EXPECT_THROW(GeneratePuzzle(request), CrossError);
    }
    EXPECT_EQ(GenerateRequestProblem({5, 100, 8, 3, 0}), "");
}

TEST(PuzzleGenerator, SeededRandomIsTheWellKnownStream) {
    // std::mt19937_64's 10000th number from the default seed is fixed by the C++ standard.
    TSeededRandom random(5489u);
    for (int i = 1; i < 10000; ++i)
        random.Next();
    EXPECT_EQ(random.Next(), 9981545732273789042ull);
    TSeededRandom draws(1);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(draws.Below(7), 7u);
        const double unit = draws.Unit();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
    }
}

} // namespace
