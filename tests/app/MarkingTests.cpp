// Presses on the grid through the real window: new codes, crossing clues, the solved test.

#include "BoardText.h"
#include "DrawGrid.h"
#include "MainFormFixture.h"
#include "RealMouse.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using cross::TMainBoard;
using cross::test::BoardFromText;
using cross::test::BoardToText;
using cross::test::MainFormFixture;
using cross::test::ViewOf;
using cross::test::RealDoubleClick;

namespace {

class Marking : public MainFormFixture {
protected:
    // A window with a w x h board in play, the picture from board text rows.
    cross::TCrossMainForm& Board(const std::vector<std::string>& rows, bool coloured = false) {
        auto& form = Window();
        if (coloured)
            ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
        const int h = int(rows.size());
        const int w = int(rows[0].size());
        form.ResizeBoard(w, h);
        form.State().PictureBoard.Assign(BoardFromText(rows));
        form.DeriveClues();
        form.show();
        form.RepaintGrid();
        Prompts.Asked.clear();
        Sound.Played.clear();
        return form;
    }

    void PressGrid(cross::TCrossMainForm& form, int col, int row, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint at = ViewOf(form).Grid().CellRect(col, row).center();
        QTest::mousePress(ViewOf(form).GridView(), button, modifiers, at);
        QTest::mouseRelease(ViewOf(form).GridView(), button, modifiers, at);
    }

    void PressBoard(cross::TCrossMainForm& form, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const int d = form.State().ClueDepth;
        PressGrid(form, x + d, y + d, button, modifiers);
    }

    std::uint8_t Cell(cross::TCrossMainForm& form, int x, int y) { return form.State().WorkBoard.GetCell(x, y); }

    int Congratulations() const {
        int n = 0;
        for (const auto& box : Prompts.Asked)
            if (box.Caption == QStringLiteral("Поздравляем"))
                ++n;
        return n;
    }
};

struct PressCase {
    bool Editor;
    bool Coloured;
    Qt::MouseButton Button;
    std::uint8_t Old;
    std::uint8_t New;
};

TEST_F(Marking, PressGivesTheNewCodeByModeKindButtonAndOldCode) {
    using enum Qt::MouseButton;
    const PressCase cases[] = {
        // ordinary, play
        {false, false, LeftButton, 0, 1}, {false, false, LeftButton, 1, 0}, {false, false, LeftButton, 2, 0},
        {false, false, LeftButton, 3, 0}, {false, false, RightButton, 0, 2}, {false, false, RightButton, 1, 2},
        {false, false, RightButton, 2, 3}, {false, false, RightButton, 3, 0}, {false, false, RightButton, 4, 0},
        {false, false, RightButton, 11, 0}, {false, false, MiddleButton, 1, 1},
        // ordinary, editor
        {true, false, LeftButton, 0, 1}, {true, false, LeftButton, 1, 0}, {true, false, RightButton, 0, 1},
        {true, false, RightButton, 1, 0}, {true, false, RightButton, 2, 0}, {true, false, LeftButton, 3, 0},
        {true, false, MiddleButton, 0, 0},
        // coloured, no colour chosen: left cycles, right (and middle) cycles marks in play, erases in the editor
        {false, true, LeftButton, 0, 4}, {false, true, LeftButton, 1, 2}, {false, true, LeftButton, 3, 4},
        {false, true, LeftButton, 10, 11}, {false, true, LeftButton, 11, 0}, {false, true, RightButton, 0, 2},
        {false, true, RightButton, 7, 0}, {false, true, MiddleButton, 2, 3}, {true, true, LeftButton, 0, 4},
        {true, true, RightButton, 6, 0}, {true, true, MiddleButton, 6, 0}, {true, true, RightButton, 0, 0},
    };
    for (const auto& c : cases) {
        Form.reset();
        auto& form = Board({"....", "...."}, c.Coloured);
        if (c.Editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.State().WorkBoard.SetCell(1, 1, c.Old);
        PressBoard(form, 1, 1, c.Button);
        const std::string what = std::string(c.Editor ? "editor " : "play ") + (c.Coloured ? "coloured " : "ordinary ") +
                                 std::to_string(int(c.Button)) + " old " + std::to_string(c.Old);
        EXPECT_EQ(Cell(form, 1, 1), c.New) << what;
        const bool ignored = c.Button == Qt::MiddleButton && !c.Coloured;
        // One record per board press, also when the code stays.
        EXPECT_EQ(form.State().UndoHistory.CanUndo(), !ignored) << what;
        EXPECT_EQ(form.State().IsModified(), c.Editor && !ignored) << what;
    }
}

TEST_F(Marking, ModifiersAndDoubleClicksCountAsPlainPresses) {
    auto& form = Board({"...."});
    PressBoard(form, 0, 0, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Cell(form, 0, 0), 1);
    PressBoard(form, 0, 0, Qt::RightButton, Qt::AltModifier);
    EXPECT_EQ(Cell(form, 0, 0), 2);
}

// Each physical press of a double click acts once, on the cell under it, in play and in the editor,
// with either button. Qt delivers the second press only as a double-click event.
TEST_F(Marking, EveryPressOfADoubleClickMarksTheCellUnderIt) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "play");
        Form.reset();
        auto& form = Board({"....", "...."});
        if (editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        const int d = form.State().ClueDepth;
        QWidget* view = ViewOf(form).GridView();
        TMainBoard& board = form.State().WorkBoard;

        // Right button on one cell: unmarked, marked empty, undecided (editor: toggled twice).
        const QPoint corner = ViewOf(form).Grid().CellRect(d, d).center();
        RealDoubleClick(view, corner, corner, Qt::RightButton);
        EXPECT_EQ(board.GetCell(0, 0), editor ? 0 : 3);
        // Left button, two quick presses a few pixels apart across the border of (1, 1) and (2, 1).
        const QRect left = ViewOf(form).BoardCellRect(1, 1, d);
        RealDoubleClick(view, {left.right() - 1, left.center().y()}, {left.right() + 3, left.center().y()});
        EXPECT_EQ(BoardToText(board), (editor ? std::vector<std::string>{"....", ".##."}
                                              : std::vector<std::string>{"?...", ".##."}));
        EXPECT_EQ(form.State().UndoHistory.Current(), 3) << "one undo record per physical press";
    }
}

TEST_F(Marking, ColouredLeftPressesPaintThenStepThroughTheColours) {
    auto& form = Board({"....", "...."}, true);
    ViewOf(form).PaletteButton(3)->click(); // colour 3, code 6
    EXPECT_EQ(form.State().CurrentColour, 6);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        PressBoard(form, 0, 0);
        seen.push_back(Cell(form, 0, 0));
    }
    EXPECT_EQ(seen, (std::vector<int>{6, 7, 8, 9, 10, 11, 0, 4}));

    // Another cell already in the chosen colour steps on.
    form.State().WorkBoard.SetCell(2, 1, 6);
    PressBoard(form, 2, 1);
    EXPECT_EQ(Cell(form, 2, 1), 7);
    // A fresh cell takes the colour.
    PressBoard(form, 3, 0);
    EXPECT_EQ(Cell(form, 3, 0), 6);

    ViewOf(form).PaletteButton(0)->click();
    EXPECT_EQ(form.State().CurrentColour, 0);
    PressBoard(form, 1, 1);
    PressBoard(form, 3, 1);
    EXPECT_EQ(Cell(form, 1, 1), 4);
    EXPECT_EQ(Cell(form, 3, 1), 4);
}

TEST_F(Marking, ClueCrossingInPlayOnlyAndOnlyOnANumber) {
    auto& form = Board({"#.", "##"});
    auto& state = form.State();
    ASSERT_EQ(state.ClueDepth, 1);
    // Column clue of board column 0 (number 2) at grid (1, 0); row clue of row 1 at grid (0, 2).
    PressGrid(form, 1, 0, Qt::RightButton);
    PressGrid(form, 0, 2);
    EXPECT_EQ(state.ColumnClues.GetCrossed(0, 0), 1);
    EXPECT_EQ(state.RowClues.GetCrossed(0, 1), 1);
    PressGrid(form, 1, 0);
    EXPECT_EQ(state.ColumnClues.GetCrossed(0, 0), 0);
    EXPECT_FALSE(state.UndoHistory.CanUndo());
    EXPECT_EQ(Congratulations(), 0);

    // The corner and a clue without a number do nothing.
    state.ColumnClues.SetNumber(1, 0, 0);
    PressGrid(form, 2, 0);
    PressGrid(form, 0, 0);
    EXPECT_EQ(state.ColumnClues.GetCrossed(1, 0), 0);

    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    PressGrid(form, 0, 1);
    EXPECT_EQ(state.RowClues.GetCrossed(0, 0), 0) << "clues are not crossed in the editor";
    EXPECT_FALSE(state.UndoHistory.CanUndo());
}

TEST_F(Marking, SolvingStopsTheClockAndAsksToGoOn) {
    auto& form = Board({"#.", ".#"});
    form.SetPlayTime(10);
    ViewOf(form).Clock()->start();
    PressBoard(form, 0, 0);
    EXPECT_EQ(Congratulations(), 0);
    PressBoard(form, 1, 0, Qt::RightButton); // marked empty is fine
    PressBoard(form, 1, 1);
    ASSERT_EQ(Congratulations(), 1);
    const auto& box = Prompts.Asked.back();
    EXPECT_EQ(box.Kind, QStringLiteral("yesno"));
    EXPECT_EQ(box.Text, QStringLiteral("Вы сложили этот кроссворд. Продолжите?"));
    EXPECT_EQ(box.Icon, cross::PromptIcon::Exclamation);
    EXPECT_FALSE(ViewOf(form).Clock()->isActive());
    EXPECT_TRUE(ViewOf(form).StatusText(1).isEmpty());
    EXPECT_EQ(Sound.Played, std::vector<std::string>{"APPLAUSE"});

    // After No, spoiling and restoring the solution congratulates again.
    PressBoard(form, 0, 1);
    PressBoard(form, 0, 1);
    EXPECT_EQ(Congratulations(), 2);
}

TEST_F(Marking, YesAfterSolvingStartsANewGame) {
    auto& form = Board({"#"});
    Prompts.YesNoAnswers = {true};
    PressBoard(form, 0, 0);
    EXPECT_EQ(Sound.Played, (std::vector<std::string>{"APPLAUSE", "NEW"}));
}

TEST_F(Marking, OnAnEmptyPictureTheFirstBlankOnlyPressSolves) {
    auto& form = Board({"..", ".."});
    PressBoard(form, 0, 0, Qt::RightButton);
    EXPECT_EQ(Congratulations(), 1);
}

TEST_F(Marking, AQuestionMarkOnAnEmptyCellBlocksTheSolution) {
    auto& form = Board({"#."});
    PressBoard(form, 1, 0, Qt::RightButton);
    PressBoard(form, 1, 0, Qt::RightButton); // ?
    PressBoard(form, 0, 0);
    EXPECT_EQ(Congratulations(), 0);
}

TEST_F(Marking, EditorPressesAndTheirUndoAndRedoDeriveClues) {
    auto& form = Board({"...", "..."});
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    auto& state = form.State();
    PressBoard(form, 0, 0);
    PressBoard(form, 2, 0);
    EXPECT_EQ(state.RowClues.GetNumber(0, 0), 1);
    EXPECT_EQ(state.RowClues.GetNumber(1, 0), 1);
    EXPECT_EQ(state.ClueDepth, 2);
    EXPECT_EQ(ViewOf(form).StatusText(1), QStringLiteral("Изменён"));
    EXPECT_EQ(Congratulations(), 0);

    ViewOf(form).MenuItem("Игра", "Отменить")->trigger();
    EXPECT_EQ(Cell(form, 2, 0), 0);
    EXPECT_EQ(state.ClueDepth, 1) << "the picture has one run a line again";
    EXPECT_EQ(state.RowClues.GetNumber(0, 0), 1);
    EXPECT_EQ(ViewOf(form).Grid().ColCount(), 4);
    ViewOf(form).ToolButton("Востановить")->trigger();
    EXPECT_EQ(Cell(form, 2, 0), 1);
    EXPECT_EQ(state.ClueDepth, 2);
    EXPECT_EQ(state.RowClues.GetNumber(1, 0), 1);
    EXPECT_EQ(Congratulations(), 0);
}

TEST_F(Marking, PlayUndoAfterPressesRestoresTheCells) {
    auto& form = Board({"##"});
    PressBoard(form, 0, 0, Qt::RightButton);
    PressBoard(form, 0, 0, Qt::RightButton);
    EXPECT_EQ(Cell(form, 0, 0), 3);
    ViewOf(form).ToolButton("Отменить")->trigger();
    EXPECT_EQ(Cell(form, 0, 0), 2);
    ViewOf(form).ToolButton("Отменить")->trigger();
    EXPECT_EQ(Cell(form, 0, 0), 0);
    EXPECT_FALSE(ViewOf(form).ToolButton("Отменить")->isEnabled());
    EXPECT_EQ(Congratulations(), 0) << "undo never ends the game";
}

TEST_F(Marking, InversionFlipsTheLowBitWithoutAnUndoRecord) {
    auto& form = Board({"#..", "..."}, true);
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    auto& board = form.State().WorkBoard;
    const std::uint8_t codes[] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i)
        board.SetCell(i % 3, i / 3, codes[i]);
    ViewOf(form).MenuItem("Редактор", "Инверсия")->trigger();
    const std::uint8_t flipped[] = {1, 0, 3, 2, 5, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(board.GetCell(i % 3, i / 3), flipped[i]) << i;
    EXPECT_FALSE(form.State().UndoHistory.CanUndo());
    EXPECT_TRUE(form.State().IsModified());
    EXPECT_EQ(form.State().RowClues.GetNumber(0, 0), 1) << "clues derived from the inverted picture";
}

TEST_F(Marking, CursorPositionShowsBoardCoordinates) {
    auto& form = Board({"....", "....", "....", "....", "....", "....", "....", "...."});
    const int d = form.State().ClueDepth;
    struct Case {
        int Col;
        int Row;
        const char* Text;
    };
    const Case cases[] = {{3 + d, 7 + d, "X - 3  Y - 7"}, {3 + d, 0, "X - 3  Y - 0"}, {0, 0, "X - 0  Y - 0"}};
    for (const auto& c : cases) {
        QTest::mouseMove(ViewOf(form).GridView(), ViewOf(form).Grid().CellRect(c.Col, c.Row).center());
        EXPECT_EQ(ViewOf(form).StatusText(0), QString::fromUtf8(c.Text));
    }
}

} // namespace
