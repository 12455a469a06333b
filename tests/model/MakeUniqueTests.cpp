// "Make it unique": the proposal always leaves a puzzle of one solution (by brute force on small
// boards), changes exactly the cells it reports, keeps to the ambiguous part, and leaves a unique
// drawing alone.

#include "BoardText.h"
#include "BruteForceSolutions.h"
#include "CellCodes.h"
#include "MakeUnique.h"
#include "PuzzleGenerator.h"
#include "PuzzleSolver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stop_token>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;
using cross::test::CountSolutions;

// The changes are the cells where the result and the drawing differ, each once, and nothing else.
void ExpectChangesAreExactlyTheDifference(const TMainBoard& drawing, const TUniqueProposal& proposal) {
    EXPECT_EQ(ApplyCellChanges(drawing, proposal.Changes), proposal.Picture);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < drawing.Cells().size(); ++i)
        differing += drawing.Cells()[i] != proposal.Picture.Cells()[i] ? 1 : 0;
    EXPECT_EQ(differing, proposal.Changes.size());
}

TEST(MakeUnique, RandomDrawingsOfSeveralSolutionsBecomeUniqueByBruteForce) {
    TSeededRandom random(3);
    int ambiguous = 0;
    for (int round = 0; round < 60; ++round) {
        const std::int32_t width = 4 + std::int32_t(random.Below(4));
        const std::int32_t height = 4 + std::int32_t(random.Below(4));
        const int colours = round % 3 == 2 ? 2 : 1;
        TMainBoard drawing(width, height);
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                if (random.Below(2) == 0)
                    drawing.SetCell(x, y, colours == 1 ? CellFilled : std::uint8_t(CellColour1 + random.Below(2)));
        const std::vector<std::uint8_t> codes =
            colours == 1 ? std::vector<std::uint8_t>{CellFilled} : std::vector<std::uint8_t>{CellColour1, CellColour1 + 1};
        const int before = CountSolutions(CluesOfPicture(drawing), codes);
        ambiguous += before > 1 ? 1 : 0;
        SCOPED_TRACE(round);
        const TUniqueProposal proposal = ProposeUniqueChanges(drawing);
        ASSERT_TRUE(proposal.Unique);
        EXPECT_EQ(CountSolutions(CluesOfPicture(proposal.Picture), codes), 1);
        ExpectChangesAreExactlyTheDifference(drawing, proposal);
        if (before == 1) {
            EXPECT_TRUE(proposal.Changes.empty());
        }
        for (const TCellChange& change : proposal.Changes)
            EXPECT_TRUE(change.Code == 0 || std::find(codes.begin(), codes.end(), change.Code) != codes.end())
                << int(change.Code);
    }
    // The rounds are worth something only if many drawings had several solutions.
    EXPECT_GE(ambiguous, 15);
}

TEST(MakeUnique, ChangesStayBesideTheAmbiguousCellsAndTheRestAsDrawn) {
    // A diagonal pair inside an otherwise decided picture: only the 2 x 2 square at (6, 5) is open.
    const TMainBoard drawing = BoardFromText({"##########", "#........#", "#.######.#", "#........#", "##########",
                                              "..........", "......#...", ".......#..", "..........", ".........."});
    ASSERT_EQ(SolvePuzzle(CluesOfPicture(drawing)).Verdict, TSolveVerdict::Several);
    const TUniqueProposal proposal = ProposeUniqueChanges(drawing);
    ASSERT_TRUE(proposal.Unique);
    EXPECT_EQ(proposal.Changes.size(), 1u);
    for (const TCellChange& change : proposal.Changes) {
        EXPECT_GE(change.X, 5);
        EXPECT_LE(change.X, 8);
        EXPECT_GE(change.Y, 5);
        EXPECT_LE(change.Y, 8);
    }
    ExpectChangesAreExactlyTheDifference(drawing, proposal);
}

TEST(MakeUnique, AUniqueDrawingGetsNoChangeAndMarksReadAsEmpty) {
    // Crossed-out (x) and undecided (?) cells are blank in a drawing.
    const TMainBoard drawing = BoardFromText({"##x", "#?.", "..."});
    const TUniqueProposal proposal = ProposeUniqueChanges(drawing);
    EXPECT_TRUE(proposal.Unique);
    EXPECT_TRUE(proposal.Changes.empty());
    EXPECT_EQ(proposal.Picture, BoardFromText({"##.", "#..", "..."}));
}

TEST(MakeUnique, AStopRequestEndsTheSearch) {
    std::stop_source stop;
    stop.request_stop();
    TSolveLimits limits;
    limits.Stop = stop.get_token();
    EXPECT_THROW(ProposeUniqueChanges(BoardFromText({"#.", ".#"}), limits), TSolveCancelled);
}

} // namespace
