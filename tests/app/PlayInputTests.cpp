// Play beyond single clicks, through the real window: strokes of the mouse, the hint, the keyboard's
// cell cursor and the standard keys of the menu items.

#include "BoardText.h"
#include "CrossSettingsFile.h"
#include "DrawGrid.h"
#include "GridCellPainter.h"
#include "KeyboardLayouts.h"
#include "LatinKeys.h"
#include "MainFormFixture.h"
#include "RealMouse.h"
#include "X11KeyEvents.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <string>
#include <vector>

using cross::test::BoardFromText;
using cross::test::BoardToText;
using cross::test::MainFormFixture;
using cross::test::RealMove;
using cross::test::RealPress;
using cross::test::RealRelease;
using cross::test::ViewOf;

namespace {

using Rows = std::vector<std::string>;

class PlayInput : public MainFormFixture {
protected:
    // A shown window in play with the picture of rows and an empty board, or in the editor.
    cross::TCrossMainForm& Board(const Rows& picture, bool editor = false) {
        auto& form = Window();
        form.ResizeBoard(int(picture[0].size()), int(picture.size()));
        form.State().PictureBoard.Assign(BoardFromText(picture));
        form.DeriveClues();
        if (editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.show();
        form.RepaintGrid();
        Prompts.Asked.clear();
        Sound.Played.clear();
        return form;
    }

    // The centre of board cell (x, y) on the grid's viewport, plus an offset in pixels.
    QPoint At(cross::TCrossMainForm& form, int x, int y, QPoint offset = {}) {
        const int d = form.State().ClueDepth;
        return ViewOf(form).BoardCellRect(x, y, d).center() + offset;
    }

    QWidget* View(cross::TCrossMainForm& form) { return ViewOf(form).GridView(); }

    // The colour at pixel (dx, dy) of board cell (x, y)'s interior, as the screen shows it.
    QColor Pixel(cross::TCrossMainForm& form, int x, int y, int dx, int dy) {
        const int d = form.State().ClueDepth;
        const QRect rect = ViewOf(form).BoardCellRect(x, y, d);
        return View(form)->grab().toImage().pixelColor(rect.left() + dx, rect.top() + dy);
    }

    int Congratulations() const {
        int n = 0;
        for (const auto& box : Prompts.Asked)
            n += box.Caption == QStringLiteral("Поздравляем");
        return n;
    }

    // A key as the display server sends it, to the window that has the grid focused.
    void Key(cross::TCrossMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form.windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
    }

    void Activate(cross::TCrossMainForm& form) {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ViewOf(form).Grid().setFocus();
    }
};

// A stroke as X11 delivers it (see RealMouse.h): press, moves with the button held, the first inside
// the pressed cell, the pointer wandering up and down within the row, release.
TEST_F(PlayInput, AStrokePaintsItsRowAndUndoTakesItBackInOneStep) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "play");
        Form.reset();
        // The editor draws on the picture itself.
        auto& form = Board({"#....", "....."}, editor);
        const std::string first = editor ? "#...." : ".....";
        QWidget* view = View(form);
        RealPress(view, At(form, 1, 1));
        RealMove(view, At(form, 1, 1, {3, 2}));
        RealMove(view, At(form, 2, 1, {-4, 0}));
        RealMove(view, At(form, 3, 1, {0, -8})); // near the top of the row: the row still
        RealMove(view, At(form, 4, 1));
        RealRelease(view, At(form, 4, 1));
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{first, ".####"}));
        if (editor) {
            EXPECT_EQ(form.State().RowClues.GetItem(form.State().ClueDepth - 1, 1).Number, 4) << "clues follow";
        }

        EXPECT_TRUE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled());
        ViewOf(form).MenuItem("Игра", "Отменить")->trigger();
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{first, "....."}));
        EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled()) << "the whole stroke was one step";
        ViewOf(form).MenuItem("Игра", "Востановить")->trigger();
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{first, ".####"}));
    }
}

// The pointer dragged diagonally, then out of the row and back: the stroke marks only the cells of
// its line that the pointer passed while in that line. A fast straight drag, whose motion events
// skip cells, still fills the cells between.
TEST_F(PlayInput, AStrokeMarksItsLineOnlyWhereThePointerPassedInIt) {
    using Cells = std::vector<std::pair<int, int>>;
    const struct {
        const char* What;
        int X, Y;    // the press
        Cells Moves; // the cells the pointer is reported over, at their centres
        Cells Marked; // besides the pressed cell
    } cases[] = {
        {"diagonal from (8, 8) through (12, 12)", 8, 8, {{9, 9}, {10, 10}, {11, 11}, {12, 12}}, {}},
        {"diagonal up and left", 8, 8, {{7, 7}, {6, 6}, {5, 5}}, {}},
        {"along the row, down out of it, on, and back up into it at cell 8", 2, 3,
         {{3, 3}, {4, 3}, {5, 4}, {7, 4}, {9, 3}, {10, 3}}, {{3, 3}, {4, 3}, {8, 3}, {9, 3}, {10, 3}}},
        {"a fast drag down the column, two reports", 5, 1, {{5, 7}, {5, 13}},
         {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}, {5, 11}, {5, 12}, {5, 13}}},
    };
    const Rows empty(14, std::string(14, '.'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Form.reset();
        auto& form = Board(empty);
        Rows expected = empty;
        expected[std::size_t(c.Y)][std::size_t(c.X)] = '#';
        for (const auto& [x, y] : c.Marked)
            expected[std::size_t(y)][std::size_t(x)] = '#';
        QWidget* view = View(form);
        RealPress(view, At(form, c.X, c.Y));
        RealMove(view, At(form, c.X, c.Y, {2, 2})); // the first report, still in the pressed cell
        for (const auto& [x, y] : c.Moves)
            RealMove(view, At(form, x, y));
        RealRelease(view, At(form, c.Moves.back().first, c.Moves.back().second));
        EXPECT_EQ(BoardToText(form.State().WorkBoard), expected);
        ViewOf(form).MenuItem("Игра", "Отменить")->trigger();
        EXPECT_EQ(BoardToText(form.State().WorkBoard), empty);
        EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled()) << "one step";
    }
}

TEST_F(PlayInput, AStrokeThatSolvesCongratulatesOnceAtTheRelease) {
    auto& form = Board({".###", "...."});
    QWidget* view = View(form);
    RealPress(view, At(form, 1, 0));
    RealMove(view, At(form, 2, 0));
    RealMove(view, At(form, 3, 0));
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{".###", "...."}));
    EXPECT_EQ(Congratulations(), 0) << "not while the button is held";
    RealRelease(view, At(form, 3, 0));
    EXPECT_EQ(Congratulations(), 1);
    EXPECT_EQ(Sound.Played, (std::vector<std::string>{"APPLAUSE"}));
}

TEST_F(PlayInput, DragPaintingOffLeavesThePressAloneAndStaysOffAfterARestart) {
    auto& form = Board({"....."});
    ASSERT_TRUE(ViewOf(form).MenuItem("Вид", "Рисовать протягиванием")->isChecked());
    ViewOf(form).MenuItem("Вид", "Рисовать протягиванием")->trigger();
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Рисовать протягиванием")->isChecked());
    QWidget* view = View(form);
    RealPress(view, At(form, 0, 0));
    RealMove(view, At(form, 2, 0));
    RealMove(view, At(form, 4, 0));
    RealRelease(view, At(form, 4, 0));
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#...."}));

    QFile ini(cross::SettingsFilePath(cross::TProgramHome{HomeDir.path()}));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("[SYSTEM]\nDragPaint=0\n"));
    ini.close();

    Form.reset();
    Switches = cross::TAppSwitches{};
    cross::LoadSettings(Switches, cross::TProgramHome{HomeDir.path()});
    EXPECT_FALSE(ViewOf(Window()).MenuItem("Вид", "Рисовать протягиванием")->isChecked());
    EXPECT_FALSE(Switches.DragPaint);
}

// In the editor the press itself may deepen the clues, and so may each cell the stroke paints. The
// board stays where it was on screen until the release: at every step the pointer is over the cell
// it was over, and that cell shows the stroke's colour. The release gives the clues their room, with
// room ahead, so that the next stroke that deepens them moves nothing, not even at its release.
TEST_F(PlayInput, AStrokeThatDeepensTheCluesLeavesTheBoardUnderThePointer) {
    auto& form = Board({"#.......", "........"}, true);
    ASSERT_EQ(form.State().ClueDepth, 1);
    QWidget* view = View(form);
    cross::TDrawGrid& grid = ViewOf(form).Grid();
    const int pitch = grid.Pitch();
    const QPoint pressed = At(form, 2, 0);
    const QColor filled = Pixel(form, 0, 0, 3, 3);
    // The board cell under the pointer as the screen now shows it, and the colour there.
    const auto expectUnder = [&](QPoint pointer, int x, const char* when) {
        const int d = form.State().ClueDepth;
        EXPECT_EQ(grid.CellAt(pointer.x(), pointer.y()) - QPoint(d, d), QPoint(x, 0)) << when;
        EXPECT_EQ(View(form)->grab().toImage().pixelColor(pointer), filled) << when;
    };

    RealPress(view, pressed);
    ASSERT_EQ(form.State().ClueDepth, 2) << "row 0 has two runs now";
    expectUnder(pressed, 2, "after the press");
    RealMove(view, pressed + QPoint(3, 2));
    RealMove(view, pressed + QPoint(pitch, 0));
    RealMove(view, pressed + QPoint(3 * pitch, 0)); // over cell 5, past cell 4
    expectUnder(pressed + QPoint(3 * pitch, 0), 5, "along the row");
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.####..", "........"}));
    RealRelease(view, pressed + QPoint(3 * pitch, 0));
    EXPECT_EQ(form.ShownClueDepth(), 2 + 2) << "room ahead after the release";
    EXPECT_EQ(ViewOf(form).BoardCellRect(0, 0, 2).topLeft(), QPoint(4 * pitch, 4 * pitch));
    // The room ahead: blank slots of the clue area before the numbers, the corner before them both.
    form.State().NumberColour = cross::MakeColor(0xFF, 0xFF, 0x80);
    form.RepaintGrid();
    const QImage shown = View(form)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(grid.CellRect(-1, 2).center()), cross::ToQColor(form.State().NumberColour));
    EXPECT_EQ(shown.pixelColor(grid.CellRect(3, -2).center()), cross::ToQColor(form.State().NumberColour));
    EXPECT_EQ(shown.pixelColor(grid.CellRect(-2, 0).center()), cross::ToQColor(form.State().GridColour));

    // A second stroke adds a run: the clues are one deeper, inside the room kept for them.
    const QPoint second = At(form, 0, 1);
    RealPress(view, second);
    RealMove(view, second + QPoint(2, 3));
    RealMove(view, second + QPoint(0, -pitch)); // up the column, over the filled cell
    RealRelease(view, second + QPoint(0, -pitch));
    RealPress(view, At(form, 7, 0));
    ASSERT_EQ(form.State().ClueDepth, 3);
    RealRelease(view, At(form, 7, 0));
    EXPECT_EQ(form.ShownClueDepth(), 4);
    EXPECT_EQ(ViewOf(form).BoardCellRect(0, 0, 3).topLeft(), QPoint(4 * pitch, 4 * pitch)) << "nothing moved";
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.####.#", "#......."}));

    // Out of the editor the clue area is what the clues need, as before.
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_EQ(form.ShownClueDepth(), form.State().ClueDepth);
    EXPECT_EQ(ViewOf(form).Grid().ShownColCount(), form.State().GridColCount);
}

// Further on, a cell that the stroke paints may deepen the clues too; the board stays, and a
// straight drag stays in the row it began in.
TEST_F(PlayInput, AStrokeStaysInItsLineWhenAPaintedCellDeepensTheClues) {
    auto& form = Board({"...#.", ".....", "....."}, true);
    ASSERT_EQ(form.State().ClueDepth, 1);
    QWidget* view = View(form);
    const QPoint pressed = At(form, 0, 2);
    const int pitch = ViewOf(form).Grid().Pitch();
    RealPress(view, pressed);
    RealMove(view, pressed + QPoint(2, 3));
    for (int cells = 1; cells <= 3; ++cells)
        RealMove(view, pressed + QPoint(cells * pitch, 0));
    ASSERT_EQ(form.State().ClueDepth, 2) << "column 3 has two runs now";
    for (int cells = 4; cells <= 5; ++cells)
        RealMove(view, pressed + QPoint(cells * pitch, 0));
    RealRelease(view, pressed + QPoint(5 * pitch, 0));
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"...#.", ".....", "#####"}));
}

// While a stroke's press has made row 0's clue longer than the area shown, every other line still
// shows all its numbers where they stood, and row 0 its inner ones: the clue areas look as before
// the press, the column that got a run aside.
TEST_F(PlayInput, DuringAStrokeThatDeepensTheCluesTheOtherLinesKeepTheirNumbersInView) {
    auto& form = Board({"#.#....", "###...."}, true); // rows "1 1" and "3"; columns "2", "1", "2"
    ASSERT_EQ(form.State().ClueDepth, 2);
    QWidget* view = View(form);
    const int pitch = ViewOf(form).Grid().Pitch();
    const QRect corner = ViewOf(form).BoardCellRect(0, 0, 2);
    const QRect rowClues(corner.left() - 2 * pitch, corner.top(), 2 * pitch - 1, 2 * pitch - 1);
    const QRect columnClues(corner.left(), corner.top() - 2 * pitch, 3 * pitch - 1, 2 * pitch - 1);
    const QImage before = view->grab().toImage();

    const QPoint pressed = At(form, 4, 0);
    RealPress(view, pressed);
    RealMove(view, pressed + QPoint(2, 3));
    ASSERT_EQ(form.State().ClueDepth, 3) << "row 0 is \"1 1 1\" now";
    ASSERT_EQ(ViewOf(form).BoardCellRect(0, 0, 3), corner) << "the board stays";
    const QImage during = view->grab().toImage();
    EXPECT_TRUE(during.copy(rowClues) == before.copy(rowClues)) << "row 1's \"3\" and row 0's inner \"1 1\"";
    EXPECT_TRUE(during.copy(columnClues) == before.copy(columnClues)) << "columns 0 to 2";
    RealRelease(view, pressed + QPoint(2, 3));
    EXPECT_EQ(form.ShownClueDepth(), 3 + 2);
}

// On a board larger than the view, a stroke paints only cells on screen: with the pointer beyond the
// edge of the view along the stroke's line, the grid scrolls that way a cell at a time, also while
// the pointer rests there, and the stroke follows up to the cell at the edge; the release stops it.
TEST_F(PlayInput, AStrokeBeyondTheEdgeOfTheViewScrollsTheGridAndPaintsOnlyWhatIsShown) {
    const struct {
        const char* Name;
        bool Row;
        bool Forward; // right or down; else left or up, from a grid scrolled to its end
    } cases[] = {{"right", true, true}, {"down", false, true}, {"left", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset();
        const int length = 60;
        auto& form = Board(c.Row ? Rows{std::string(length, '.')} : Rows(length, "."));
        form.resize(400, 330);
        QCoreApplication::processEvents();
        cross::TDrawGrid& grid = ViewOf(form).Grid();
        QScrollBar& bar = c.Row ? *grid.horizontalScrollBar() : *grid.verticalScrollBar();
        ASSERT_GT(bar.maximum(), 10) << "the board is larger than the view";
        if (!c.Forward)
            bar.setValue(bar.maximum());
        const int d = form.State().ClueDepth;
        const QSize size = View(form)->size();
        // Board cells from the first one filled to the last, and the board cell at the view's edge.
        const auto filled = [&] {
            std::string cells;
            for (int i = 0; i < length; ++i)
                cells += form.State().WorkBoard.GetCell(c.Row ? i : 0, c.Row ? 0 : i) ? '#' : '.';
            const auto first = int(cells.find('#')), last = int(cells.rfind('#'));
            EXPECT_EQ(cells.substr(std::size_t(first), std::size_t(last - first + 1)),
                      std::string(std::size_t(last - first + 1), '#'));
            return std::pair{first, last};
        };
        const auto edge = [&] {
            const QPoint cell = grid.CellAt(c.Forward ? size.width() - 1 : 0, c.Forward ? size.height() - 1 : 0);
            return (c.Row ? cell.x() : cell.y()) - d;
        };
        const int start = c.Forward ? grid.LeftCol() + grid.TopRow() + 2 : length - 3;
        const QPoint press = c.Row ? At(form, start, 0) : At(form, 0, start);
        const QPoint beyond = c.Row ? QPoint(c.Forward ? size.width() + 30 : -30, press.y())
                                    : QPoint(press.x(), c.Forward ? size.height() + 30 : -30);
        QWidget* view = View(form);
        RealPress(view, press);
        const int before = bar.value();
        RealMove(view, beyond);
        EXPECT_EQ(bar.value(), before + (c.Forward ? 1 : -1)) << "one cell at once";
        EXPECT_EQ(c.Forward ? filled().second : filled().first, edge());
        EXPECT_EQ(c.Forward ? filled().first : filled().second, start);

        // Resting beyond the edge scrolls on.
        QTest::qWait(400);
        const int rested = bar.value();
        EXPECT_GE(std::abs(rested - before), 3);
        EXPECT_EQ(c.Forward ? filled().second : filled().first, edge());

        RealRelease(view, beyond);
        QTest::qWait(200);
        EXPECT_EQ(bar.value(), rested) << "the release ends the scrolling";
        ViewOf(form).MenuItem("Игра", "Отменить")->trigger();
        EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled()) << "still one step";
    }
}

// Beyond the edge of the view but out of the stroke's line, the pointer no longer leads the stroke:
// the grid stays where it is and nothing more is marked.
TEST_F(PlayInput, AStrokeOutOfItsLineDoesNotScrollTheGrid) {
    const int length = 60;
    auto& form = Board({std::string(length, '.'), std::string(length, '.')});
    form.resize(400, 330);
    QCoreApplication::processEvents();
    QScrollBar& bar = *ViewOf(form).Grid().horizontalScrollBar();
    ASSERT_GT(bar.maximum(), 10);
    QWidget* view = View(form);
    RealPress(view, At(form, 2, 0));
    RealMove(view, At(form, 3, 0));
    RealMove(view, At(form, 3, 1));
    RealMove(view, QPoint(View(form)->width() + 30, At(form, 3, 1).y()));
    QTest::qWait(300);
    EXPECT_EQ(bar.value(), 0);
    RealRelease(view, QPoint(View(form)->width() + 30, At(form, 3, 1).y()));
    EXPECT_EQ(BoardToText(form.State().WorkBoard),
              (Rows{"..##" + std::string(length - 4, '.'), std::string(length, '.')}));
}

TEST_F(PlayInput, AHintSetsACellShowsItForASecondAndSaysSo) {
    auto& form = Board({"###", "..."});
    EXPECT_EQ(Pixel(form, -1, -1, 0, 0), QColor(0, 128, 128)) << "no hint yet: the corner is plain";
    ViewOf(form).MenuItem("Игра", "Подсказка")->trigger();
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#..", "..."}));
    EXPECT_EQ(form.Session().HintCell(), (cross::TBoardPoint{0, 0}));
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("Подсказка: клетка X - 0, Y - 0 закрашена."));
    EXPECT_EQ(Pixel(form, 0, 0, 0, 0), QColor(255, 130, 0)) << "the hint's frame";
    EXPECT_EQ(Pixel(form, 0, 0, 9, 9), QColor(0, 0, 255)) << "inside it the cell as it is";
    ViewOf(form).MenuItem("Игра", "Подсказка")->trigger();
    EXPECT_EQ(form.Session().HintCell(), (cross::TBoardPoint{0, 1})) << "the empty row forces most";
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("Подсказка: клетка X - 0, Y - 1 пустая."));
    EXPECT_EQ(Pixel(form, 0, 0, 0, 0), QColor(0, 0, 255)) << "the hint before is no longer shown";
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Session().HintCell() == (cross::TBoardPoint{-1, -1}); }, 2000));
    EXPECT_EQ(Pixel(form, 0, 1, 0, 0), QColor(0, 255, 0)) << "a plain marked-empty cell again";

    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#..", "x.."}));
    ViewOf(form).MenuItem("Игра", "Отменить")->trigger();
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#..", "..."}));
    ViewOf(form).MenuItem("Игра", "Отменить")->trigger();
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"...", "..."}));
    EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled()) << "one hint, one step";

    // A wrong mark: the hint shows it in red and changes nothing.
    form.State().WorkBoard.SetCell(1, 1, cross::CellFilled);
    ViewOf(form).MenuItem("Игра", "Подсказка")->trigger();
    EXPECT_EQ(form.Session().HintCell(), (cross::TBoardPoint{1, 1}));
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("Ошибка: клетка X - 1, Y - 1 отмечена неверно."));
    EXPECT_EQ(Pixel(form, 1, 1, 0, 0), QColor(200, 0, 0));
    EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled());

    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Подсказка")->isEnabled()) << "no hints in the editor";
}

TEST_F(PlayInput, TheLastHintSolvesThePuzzle) {
    auto& form = Board({"#."});
    ViewOf(form).MenuItem("Игра", "Подсказка")->trigger();
    EXPECT_EQ(Congratulations(), 1);
}

TEST_F(PlayInput, ArrowsMoveAVisibleCursorAndSpaceAndXPressAsTheButtonsWould) {
    auto& form = Board({"...", "..."});
    Activate(form);
    EXPECT_FALSE(form.Session().CursorShown());
    Key(form, Qt::Key_Right);
    EXPECT_TRUE(form.Session().CursorShown()) << "the first key shows the cursor where it is";
    EXPECT_EQ(form.Session().CursorCell(), (cross::TBoardPoint{0, 0}));
    Key(form, Qt::Key_Right);
    Key(form, Qt::Key_Down);
    Key(form, Qt::Key_Down); // the board ends: it stays
    EXPECT_EQ(form.Session().CursorCell(), (cross::TBoardPoint{1, 1}));
    EXPECT_EQ(Pixel(form, 1, 1, 0, 0), QColor(Qt::black)) << "the cursor's frame";
    EXPECT_EQ(Pixel(form, 0, 1, 0, 0), QColor(Qt::white));

    const struct {
        Qt::Key Key;
        const char* After;
    } presses[] = {
        {Qt::Key_Space, "#."}, // left: fills
        {Qt::Key_X, "x."},     // right on a filled cell: marked empty
        {Qt::Key_X, "?."},     // then undecided
        {Qt::Key_Space, ".."}, // left clears
    };
    for (const auto& p : presses) {
        Key(form, p.Key);
        EXPECT_EQ(BoardToText(form.State().WorkBoard)[1].substr(1), p.After);
    }
    EXPECT_EQ(form.State().UndoHistory.Current(), 3) << "one step a key";
    // With the Russian layout the X key gives "ч": it is the right button all the same.
    QTest::sendKeyEvent(QTest::Click, form.windowHandle(), Qt::Key(0x0427), QStringLiteral("ч"), Qt::NoModifier);
    EXPECT_EQ(BoardToText(form.State().WorkBoard)[1].substr(1), "x.");

    // The mouse takes over: the cursor goes, and comes back where the mouse pressed.
    cross::test::RealClick(View(form), At(form, 2, 0));
    EXPECT_FALSE(form.Session().CursorShown());
    EXPECT_EQ(Pixel(form, 1, 1, 0, 0), QColor(0, 255, 0)) << "the marked-empty cell, without the frame";
    Key(form, Qt::Key_Left);
    EXPECT_EQ(form.Session().CursorCell(), (cross::TBoardPoint{2, 0}));
    Key(form, Qt::Key_Left);
    EXPECT_EQ(form.Session().CursorCell(), (cross::TBoardPoint{1, 0}));
}

TEST_F(PlayInput, StandardKeysReachTheirMenuItems) {
    auto& form = Board({"##."});
    Activate(form);
    cross::test::RealClick(View(form), At(form, 0, 0));
    ASSERT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."}));
    ViewOf(form).MenuItem("Игра", "Подсказка")->setEnabled(false); // H must not reach the grid either
    Key(form, Qt::Key_H);
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."}));
    ViewOf(form).MenuItem("Игра", "Подсказка")->setEnabled(true);
    Key(form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"..."})) << "Ctrl+Z undoes";
    Key(form, Qt::Key_H);
    EXPECT_EQ(form.Session().HintCell(), (cross::TBoardPoint{0, 0})) << "H asks for a hint";
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."}));

    const QList<QKeySequence> quit = ViewOf(form).MenuItem("Система", "Выход")->shortcuts();
    EXPECT_TRUE(quit.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    EXPECT_TRUE(quit.contains(QKeySequence(Qt::ALT | Qt::Key_X))) << "the game's own key stays";

    // Ctrl+S saves what the mode saves, and only one item has it at a time.
    const QKeySequence save(QKeySequence::Save);
    EXPECT_EQ(ViewOf(form).MenuItem("Игра", "Сохранить текущую")->shortcut(), save);
    EXPECT_TRUE(ViewOf(form).MenuItem("Редактор", "Сохранить")->shortcut().isEmpty());
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_EQ(ViewOf(form).MenuItem("Редактор", "Сохранить")->shortcut(), save);
    EXPECT_TRUE(ViewOf(form).MenuItem("Игра", "Сохранить текущую")->shortcut().isEmpty());
}

// A layout of Cyrillic or Greek letters alone: the keys of the menus and of play work by their
// place, sent as the X11 platform sends them.
TEST_F(PlayInput, WithALayoutWithoutLatinLettersTheKeysWorkByTheirPlace) {
    for (const char* layout : {"ru", "bg", "gr"}) {
        SCOPED_TRACE(layout);
        Form.reset();
        const auto keymap = cross::TKeyboardLayouts::FromNames(QString::fromLatin1(layout));
        const cross::TLatinKeyFilter filter([keymap] { return keymap; });
        auto& form = Board({"##."});
        Activate(form);
        auto key = [&](quint32 keycode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            cross::test::SendX11Key(form.windowHandle(), *keymap, keycode, 0, modifiers);
        };
        cross::test::RealClick(View(form), At(form, 0, 0));
        ASSERT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."}));

        key(52, Qt::ControlModifier); // Ctrl+Z: "я", "ю", "ζ"
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"..."})) << "undo";
        key(52, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."})) << "redo";
        key(52, Qt::ControlModifier);
        key(43); // H: "р", "г", "η"
        EXPECT_EQ(form.Session().HintCell(), (cross::TBoardPoint{0, 0})) << "a hint";
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."}));

        key(53); // X: "ч", "й", "χ"; the first key shows the cursor
        EXPECT_TRUE(form.Session().CursorShown());
        key(53);
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"x.."})) << "X is the right button";

        Prompts.Asked.clear();
        key(39, Qt::ControlModifier); // Ctrl+S
        ASSERT_EQ(Prompts.Asked.size(), 1u);
        EXPECT_EQ(Prompts.Asked.front().Kind, QStringLiteral("save"));

        QSignalSpy quits(ViewOf(form).MenuItem("Система", "Выход"), &QAction::triggered);
        key(24, Qt::ControlModifier); // Ctrl+Q: "й", ",", ";"
        EXPECT_EQ(quits.count(), 1);
        EXPECT_FALSE(form.isVisible()) << "the game has ended";
        form.show();
        Activate(form);
        key(53, Qt::AltModifier); // the game's own Alt+X
        EXPECT_EQ(quits.count(), 2);
    }
}

// A Latin layout keeps its keys where it puts them: on AZERTY, Ctrl+A (where Q is) and Ctrl+W (where
// Z is) do nothing, and Ctrl+Q quits where AZERTY has Q.
TEST_F(PlayInput, ALatinLayoutKeepsItsKeysWhereTheLayoutPutsThem) {
    const auto keymap = cross::TKeyboardLayouts::FromNames("fr");
    const cross::TLatinKeyFilter filter([keymap] { return keymap; });
    auto& form = Board({"##."});
    Activate(form);
    cross::test::RealClick(View(form), At(form, 0, 0));
    QSignalSpy quits(ViewOf(form).MenuItem("Система", "Выход"), &QAction::triggered);
    for (const quint32 keycode : {24u, 52u})
        cross::test::SendX11Key(form.windowHandle(), *keymap, keycode, 0, Qt::ControlModifier);
    EXPECT_EQ(quits.count(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."})) << "nothing undone";
    cross::test::SendX11Key(form.windowHandle(), *keymap, 38, 0, Qt::ControlModifier);
    EXPECT_EQ(quits.count(), 1);
}

} // namespace
