// The grid showing a game session by itself, with no window around it: each paint reads the
// session's puzzle and the marks it shows over it (the cursor, the hint, the check's cells).

#include "DrawGrid.h"
#include "GameSession.h"
#include "GridCellPainter.h"

#include "BoardText.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cross;
using cross::test::BoardFromText;

QRgb At(const QImage& image, QPoint p) { return image.pixel(p) & 0xFFFFFF; }

struct TSessionGrid {
    TGameSession Session;
    TAppSwitches Switches;
    TDrawGrid Grid;

    explicit TSessionGrid(const std::vector<std::string>& picture) {
        Session.Start();
        TPuzzleState& state = Session.State();
        state.ResizeBoard(std::int32_t(picture[0].size()), std::int32_t(picture.size()));
        state.PictureBoard.Assign(BoardFromText(picture));
        Session.DeriveClues();
        Grid.ShowSession(Session, Switches);
    }
    QImage Grab() {
        const TPuzzleState& state = Session.State();
        Grid.SetColCount(state.GridColCount);
        Grid.SetRowCount(state.GridRowCount);
        Grid.SetDefaultSize(state.CellSize);
        Grid.resize((state.GridColCount + 1) * Grid.Pitch(), (state.GridRowCount + 1) * Grid.Pitch());
        return Grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect Cell(int x, int y) const {
        const int d = Session.State().ClueDepth;
        return Grid.CellRect(x + d, y + d);
    }
};

TEST(SessionCellPainter, TheGridShowsWhatTheSessionHoldsAtEachPaint) {
    TSessionGrid g({"#..", "..#"});
    const QRgb white = ToQColor(g.Session.State().CellColours[0]).rgb() & 0xFFFFFF;
    const QRgb filled = ToQColor(g.Session.State().CellColours[1]).rgb() & 0xFFFFFF;
    const auto edge = [&](int x, int y) { return g.Cell(x, y).topLeft() + QPoint(0, g.Cell(x, y).height() / 2); };
    const auto middle = [&](int x, int y) { return g.Cell(x, y).center(); };

    TBoardPoint hinted;
    const struct {
        const char* What;
        std::function<void()> Act;
        std::function<QPoint()> At;
        std::function<bool(QRgb)> Shows;
    } steps[] = {
        {"a board cell as the puzzle has it", [] {}, [&] { return middle(1, 0); }, [&](QRgb c) { return c == white; }},
        {"a press fills the cell",
         [&] {
             const int d = g.Session.State().ClueDepth;
             g.Session.Press(TPressButton::Left, d, d, false);
             g.Session.StrokeEnd();
         },
         [&] { return middle(0, 0); }, [&](QRgb c) { return c == filled; }},
        {"the hint frames its cell in orange", [&] { g.Session.Hint(); hinted = g.Session.HintCell(); },
         [&] { return edge(hinted.X, hinted.Y); }, [](QRgb c) { return qRed(c) >= 200 && qBlue(c) < 60; }},
        {"the hint hidden, its cell is plain again", [&] { g.Session.HideHint(); },
         [&] { return edge(hinted.X, hinted.Y); }, [&](QRgb c) {
             const TPuzzleState& state = g.Session.State();
             return c == (ToQColor(CellColourOf(state, state.WorkBoard.GetCell(hinted.X, hinted.Y))).rgb() & 0xFFFFFF);
         }},
        {"the keyboard's cursor frames its cell in black",
         [&] { g.Session.CursorKey(TCursorKey::Right, false); }, [&] { return edge(0, 0); },
         [](QRgb c) { return c == 0x000000; }},
        {"the cursor moved on: the cell before is plain again",
         [&] { g.Session.CursorKey(TCursorKey::Right, false); }, [&] { return edge(0, 0); },
         [&](QRgb c) { return c == filled; }},
    };
    for (const auto& step : steps) {
        step.Act();
        const QImage image = g.Grab();
        const QPoint at = step.At();
        EXPECT_TRUE(step.Shows(At(image, at))) << step.What << ": " << std::hex << At(image, at);
    }
}

TEST(SessionCellPainter, TheChecksDifferenceCellsShowRedInTheEditorOnly) {
    TSessionGrid g({"#..", "..#"});
    g.Session.SwitchEditor();
    TMainBoard other = g.Session.State().WorkBoard;
    other.SetCell(1, 1, 1);
    g.Session.SetCheckDifferences(g.Session.State().WorkBoard, other);
    QImage image = g.Grab();
    const QRgb differs = At(image, g.Cell(1, 1).center());
    EXPECT_GT(qRed(differs), 200);
    EXPECT_LT(qGreen(differs), 200) << std::hex << differs;
    EXPECT_EQ(At(image, g.Cell(2, 0).center()), At(image, g.Cell(1, 0).center())) << "an agreed cell stays plain";

    g.Session.ForgetCheck();
    image = g.Grab();
    EXPECT_EQ(At(image, g.Cell(1, 1).center()), At(image, g.Cell(1, 0).center()));
}

} // namespace
