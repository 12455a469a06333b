// The difficulty rating: how a puzzle of known kind is solved, the words its counts map to, and the
// logic that leaves a puzzle of several solutions open.

#include "BoardText.h"
#include "Difficulty.h"
#include "PuzzleRating.h"
#include "PuzzleSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;

struct TRatingCase {
    const char* Name;
    std::vector<std::string> Picture;
    TRatingMethod Method;
    int Difficulty;
};

TEST(PuzzleRating, PuzzlesOfKnownKindGetTheirMethodAndWord) {
    const std::vector<TRatingCase> cases = {
        {"line logic alone", {"#.##.", "##.##", "...#.", "#.###", "....#"}, TRatingMethod::Lines, 0},
        {"coloured, line logic alone", {"11.2", ".122", "2..1", "2211"}, TRatingMethod::Lines, 0},
        {"one probe", {"#.#..", ".#.##", "#.##.", "#..##", "...##"}, TRatingMethod::Probing, 1},
        // More probes than a board of 36 cells allows for "Средне".
        {"six probes", {"..#..#", ".#.#..", "##..#.", "#..#.#", ".#.#..", ".....#"}, TRatingMethod::Probing, 2},
        {"search",
         {"#.#.#.....", ".#..##.###", "......##.#", ".##.......", "....#.##..", "...##.....", "##.###....",
          ".#....#.##", "#...##....", ".###.#.#.."},
         TRatingMethod::Search, 3},
    };
    for (const TRatingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMainBoard picture = BoardFromText(c.Picture);
        const TPuzzleClues clues = CluesOfPicture(picture);
        const TSolveResult check = SolvePuzzle(clues);
        ASSERT_TRUE(check.Verdict == TSolveVerdict::UniqueByLines || check.Verdict == TSolveVerdict::UniqueBySearch);
        const std::optional<TPuzzleRating> rating = RateUniquePuzzle(clues, check.Solutions[0]);
        ASSERT_TRUE(rating);
        EXPECT_EQ(rating->Method, c.Method);
        EXPECT_EQ(rating->Difficulty, c.Difficulty);
        switch (c.Method) {
        case TRatingMethod::Lines:
            EXPECT_EQ(rating->Score, 0);
            break;
        case TRatingMethod::Probing:
            EXPECT_GT(rating->Probes, 0);
            EXPECT_EQ(rating->Score, rating->Probes);
            break;
        case TRatingMethod::Search:
            EXPECT_GT(rating->Branches, 0);
            EXPECT_EQ(rating->Score, RatingSearchBase + rating->Branches);
            break;
        }
        // One thread, one order: the same clues always rate the same.
        for (int again = 0; again < 3; ++again) {
            const std::optional<TPuzzleRating> repeat = RateUniquePuzzle(clues, check.Solutions[0]);
            ASSERT_TRUE(repeat);
            EXPECT_EQ(repeat->Score, rating->Score);
        }
    }
}

TEST(PuzzleRating, ProbeCountsMapToWordsAtTheDocumentedThresholds) {
    struct TCase {
        TRatingMethod Method;
        std::int64_t Probes, Branches, Cells;
        const char* Word;
    };
    for (const TCase& c : std::vector<TCase>{{TRatingMethod::Lines, 0, 0, 900, "Легко"},
                                             {TRatingMethod::Probing, 1, 0, 900, "Средне"},
                                             {TRatingMethod::Probing, 20, 0, 900, "Средне"},
                                             {TRatingMethod::Probing, 21, 0, 900, "Сложно"},
                                             // Small boards: at least three probes stay "Средне".
                                             {TRatingMethod::Probing, 3, 0, 25, "Средне"},
                                             {TRatingMethod::Probing, 4, 0, 25, "Сложно"},
                                             {TRatingMethod::Probing, 222, 0, 10000, "Средне"},
                                             {TRatingMethod::Probing, 223, 0, 10000, "Сложно"},
                                             {TRatingMethod::Search, 0, 1, 900, "Невыполнимо"}}) {
        const TPuzzleRating rating = RatingOf(c.Method, c.Probes, c.Branches, c.Cells);
        EXPECT_STREQ(DifficultyWord(rating.Difficulty), c.Word) << c.Probes << " probes on " << c.Cells << " cells";
    }
    // Every search outscores every probing.
    EXPECT_GT(RatingOf(TRatingMethod::Search, 0, 1, 900).Score,
              RatingOf(TRatingMethod::Probing, RatingSearchBase - 1, 0, 900).Score);
}

TEST(PuzzleRating, LogicLeavesSeveralSolutionsOpenAndFindsContradictions) {
    // The two diagonals of a 2 x 2 square have the same clues.
    const TLogicOutcome several = SolveByLogic(CluesOfPicture(BoardFromText({"#.", ".#"})), true);
    EXPECT_EQ(several.Verdict, TSolveVerdict::Undecided);
    EXPECT_EQ(several.OpenCells, 4);

    TPuzzleClues impossible = CluesOfPicture(BoardFromText({"##", ".."}));
    impossible.Columns[0] = {}; // row 0 wants two cells, column 0 none
    impossible.Picture.reset();
    EXPECT_EQ(SolveByLogic(impossible, true).Verdict, TSolveVerdict::NoSolution);

    // Probing finds what line logic alone cannot.
    const TPuzzleClues probed = CluesOfPicture(BoardFromText({"#.#..", ".#.##", "#.##.", "#..##", "...##"}));
    EXPECT_EQ(SolveByLogic(probed, false).Verdict, TSolveVerdict::Undecided);
    EXPECT_EQ(SolveByLogic(probed, true).Verdict, TSolveVerdict::UniqueBySearch);
}

} // namespace
