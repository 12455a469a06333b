// The zoom of the grid through the real window: the keys and items of "Вид", Ctrl with the wheel,
// and the grid fitted to the window. Only the cells on screen change size; the clue numbers grow and
// shrink with them, and the puzzle's own cell size is what a save writes.

#include "BoardText.h"
#include "CrossSettingsFile.h"
#include "DrawGrid.h"
#include "EditorPuzzle.h"
#include "GridZoom.h"
#include "MainFormFixture.h"
#include "PuzzleFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include <optional>
#include <string>
#include <vector>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

TEST(GridZoom, StepsSizesAndFitStayWithinTheirBounds) {
    const struct {
        int Own, Percent, Size;
    } sizes[] = {{20, 100, 20}, {20, 125, 25}, {20, 33, 7}, {20, 25, 5}, {6, 25, MinZoomedCellSize},
                 {60, 500, MaxZoomedCellSize}, {100, 100, 100}};
    for (const auto& c : sizes)
        EXPECT_EQ(ZoomedCellSize(c.Own, c.Percent), c.Size) << c.Own << " at " << c.Percent << "%";

    const struct {
        int Own, Shown, Steps;
        std::optional<int> Percent;
    } steps[] = {
        {20, 20, 1, 110},  {20, 20, -1, 90},  {20, 20, 3, 150}, {20, 20, -2, 75},
        {20, 23, 1, 125},  {20, 23, -1, 110}, // from a size fitted to the window: the next step beyond it
        {100, 100, 1, std::nullopt},          // no larger cell to go to
        {6, 5, -2, 67},                       // 4 is the least: the second step has nowhere to go
        {6, 4, -1, std::nullopt},
    };
    for (const auto& c : steps)
        EXPECT_EQ(NextZoomPercent(c.Own, c.Shown, c.Steps), c.Percent) << c.Own << " shown at " << c.Shown << ", " << c.Steps;

    const struct {
        int Width, Height, Cols, Rows, Size;
    } fits[] = {{210, 300, 10, 10, 20}, {209, 300, 10, 10, 19}, {300, 105, 10, 5, 20}, {100, 100, 500, 500, MinZoomedCellSize},
                {5000, 5000, 3, 3, MaxZoomedCellSize}, {100, 100, 0, 0, MaxZoomedCellSize}};
    for (const auto& c : fits)
        EXPECT_EQ(FittedCellSize(c.Width, c.Height, c.Cols, c.Rows), c.Size) << c.Width << " x " << c.Height;
}

class Zoom : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
        QDir(HomeDir.path()).mkpath("games");
    }

    // A puzzle file in games/ whose picture is the board text, with its own cell size.
    QString PuzzleFile(const QString& name, const std::vector<std::string>& rows, int cellSize = 20) {
        return WriteHomeFile("games/" + name, test::EditorPuzzleImage(rows, cellSize));
    }

    TCrossMainForm& Shown(const QString& puzzle) {
        auto& form = Window();
        form.StartGameFile(puzzle);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        ViewOf(form).Grid().setFocus();
        return form;
    }

    // As X11 sends a key with Ctrl: the modifier's press first.
    void Key(TCrossMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(form.windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
    }

    // The wheel turned by angle (120 a notch) with the modifiers held, the pointer at pos.
    void Wheel(TCrossMainForm& form, QPoint pos, int angle, Qt::KeyboardModifiers modifiers) {
        QWidget* view = ViewOf(form).GridView();
        QWheelEvent wheel(QPointF(pos), QPointF(view->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
        QCoreApplication::processEvents();
    }

    // The height of the digits' ink in grid cell (col, row) as the screen shows it.
    int InkHeight(TCrossMainForm& form, int col, int row) {
        const QImage image = ViewOf(form).GridView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect cell = ViewOf(form).GridCellRect(col, row);
        const QRgb fill = image.pixel(cell.topLeft()) & 0xFFFFFF;
        int top = -1, bottom = -1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != fill) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        return top < 0 ? 0 : bottom - top + 1;
    }
};

TEST_F(Zoom, KeysAndItemsChangeTheCellsOnScreenAndTheNumbersWithThem) {
    auto& form = Shown(PuzzleFile("one.cwg", {"#.##", "....", "#..."}));
    TDrawGrid& grid = ViewOf(form).Grid();
    ASSERT_EQ(form.State().ClueDepth, 2);
    ASSERT_EQ(grid.DefaultSize(), 20);
    const int inkAtOwnSize = InkHeight(form, 0, 2); // row 0's first number
    ASSERT_GT(inkAtOwnSize, 4);

    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Size;
    } keys[] = {
        // Ctrl++ typed with Shift goes through the X11 platform's own reading of Shift: x11_key_tests.
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 22},
        {"Ctrl+= (the same key without Shift)", Qt::Key_Equal, Qt::ControlModifier, 25},
        {"Ctrl++ of the keypad", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 30},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 25},
        {"Ctrl+- of the keypad", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 22},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 20},
        {"Ctrl+- below the own size", Qt::Key_Minus, Qt::ControlModifier, 18},
        {"a plain minus does nothing", Qt::Key_Minus, Qt::NoModifier, 18},
    };
    for (const auto& k : keys) {
        Key(form, k.Key, k.Modifiers);
        EXPECT_EQ(grid.DefaultSize(), k.Size) << k.Name;
    }
    for (const char* item : {"Обычный размер", "Крупнее", "Крупнее", "Крупнее", "Крупнее", "Крупнее"})
        ViewOf(form).MenuItem("Вид", QString::fromUtf8(item))->trigger();
    ASSERT_EQ(grid.DefaultSize(), 40) << "200 %";
    EXPECT_EQ(form.CellPitchX(), 41);
    const int inkAtDouble = InkHeight(form, 0, 2);
    EXPECT_GE(inkAtDouble, inkAtOwnSize * 17 / 10) << "the numbers grow with the cells";
    EXPECT_LE(inkAtDouble, inkAtOwnSize * 23 / 10);
    // Every step on the way to the largest cells, then no further.
    for (int i = 0; i < 10; ++i)
        ViewOf(form).MenuItem("Вид", "Крупнее")->trigger();
    EXPECT_EQ(grid.DefaultSize(), 100);
    for (int i = 0; i < 20; ++i)
        ViewOf(form).MenuItem("Вид", "Мельче")->trigger();
    EXPECT_EQ(grid.DefaultSize(), 5) << "25 %";
    EXPECT_EQ(form.State().CellSize, 20) << "the puzzle's own size stays";
    EXPECT_FALSE(form.State().IsModified());
}

TEST_F(Zoom, CtrlAndTheWheelZoomAroundThePointerAndTheWheelAloneScrolls) {
    auto& form = Shown(PuzzleFile("big.cwg", std::vector<std::string>(60, std::string(60, '.'))));
    form.resize(400, 330);
    QCoreApplication::processEvents();
    TDrawGrid& grid = ViewOf(form).Grid();
    grid.SetLeftCol(20);
    grid.SetTopRow(20);
    const QPoint pointer = grid.CellRect(25, 24).center();
    const QPoint cell = grid.CellAt(pointer.x(), pointer.y());
    ASSERT_EQ(cell, QPoint(25, 24));

    // Seen under X11: the press of Control, then one wheel event a notch with the modifier held.
    QTest::keyPress(form.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    Wheel(form, pointer, 120, Qt::ControlModifier);
    EXPECT_EQ(grid.DefaultSize(), 22);
    Wheel(form, pointer, 120, Qt::ControlModifier);
    EXPECT_EQ(grid.DefaultSize(), 25);
    EXPECT_EQ(grid.CellAt(pointer.x(), pointer.y()), cell) << "the cell under the pointer stays there";
    // A fine wheel's half notches add up to one.
    Wheel(form, pointer, -60, Qt::ControlModifier);
    EXPECT_EQ(grid.DefaultSize(), 25);
    Wheel(form, pointer, -60, Qt::ControlModifier);
    EXPECT_EQ(grid.DefaultSize(), 22);
    EXPECT_EQ(grid.CellAt(pointer.x(), pointer.y()), cell);
    QTest::keyRelease(form.windowHandle(), Qt::Key_Control, Qt::NoModifier);

    const int top = grid.TopRow();
    Wheel(form, pointer, -120, Qt::NoModifier);
    EXPECT_GT(grid.TopRow(), top) << "the wheel alone scrolls";
    EXPECT_EQ(grid.DefaultSize(), 22);
}

// A zoomed editor saves the puzzle's own cell size: the file is byte for byte the one saved before.
TEST_F(Zoom, ASaveWritesThePuzzlesOwnCellSizeWhateverTheZoom) {
    auto& form = Shown(PuzzleFile("own.cwg", {"#.#", "..#"}, 17));
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    const QString before = HomeDir.filePath("before.cwg");
    const QString after = HomeDir.filePath("after.cwg");
    Prompts.FileAnswers.push_back(before);
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    for (int i = 0; i < 3; ++i)
        ViewOf(form).MenuItem("Вид", "Крупнее")->trigger();
    ASSERT_EQ(ViewOf(form).Grid().DefaultSize(), 26);
    ViewOf(form).MenuItem("Вид", "Масштаб по окну")->trigger();
    Prompts.FileAnswers.push_back(after);
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();

    QFile file(after);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    TPuzzleState read;
    ReadPuzzleImage(read, std::string_view(bytes.constData(), std::size_t(bytes.size())), "after.cwg");
    EXPECT_EQ(read.CellSize, 17);
    QFile first(before);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, first.readAll());
}

// Ticked, the cells are as large as lets the whole grid, clues and board, fit the window, at every
// size the window takes; a zoom key unticks it. Kept in the settings file across a restart.
TEST_F(Zoom, FittedToTheWindowTheGridFillsItAtEachSize) {
    auto& form = Shown(PuzzleFile("fit.cwg", {"#.#.#.#.#.", "..........", "##........", "..........", "#........."}));
    TDrawGrid& grid = ViewOf(form).Grid();
    QAction* item = ViewOf(form).MenuItem("Вид", "Масштаб по окну");
    ASSERT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    const TProgramHome home{HomeDir.path()};
    EXPECT_EQ(QSettings(SettingsFilePath(home), QSettings::IniFormat).value("SYSTEM/ZoomToWindow").toString(), "1");

    int last = 0;
    int lastInk = 0;
    for (const QSize size : {QSize(420, 330), QSize(900, 640)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        form.resize(size);
        QCoreApplication::processEvents();
        const QSize view = ViewOf(form).GridView()->size();
        const int cols = grid.ShownColCount(), rows = grid.ShownRowCount();
        const int pitch = grid.Pitch();
        EXPECT_LE(cols * pitch, view.width());
        EXPECT_LE(rows * pitch, view.height());
        EXPECT_TRUE(cols * (pitch + 1) > view.width() || rows * (pitch + 1) > view.height()) << "as large as fits";
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(pitch - 1, last);
        const int ink = InkHeight(form, 0, 5); // row 0's first number
        EXPECT_GT(ink, lastInk) << "the numbers grow with the cells";
        last = pitch - 1;
        lastInk = ink;
    }
    EXPECT_EQ(form.State().CellSize, 20);

    // Fitting the window to the grid instead unticks it: the two would chase each other.
    ViewOf(form).MenuItem("Вид", "Подгонять окно под кроссворд")->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(grid.DefaultSize(), 20) << "back to the zoom chosen before";
    item->trigger();
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Подгонять окно под кроссворд")->isChecked());
    ViewOf(form).MenuItem("Вид", "Мельче")->trigger();
    EXPECT_FALSE(item->isChecked()) << "a zoom of its own";
    EXPECT_LT(grid.DefaultSize(), last);
    item->trigger();

    Form.reset();
    Switches = TAppSwitches{};
    LoadSettings(Switches, home);
    Switches.ShowStartupNew = false;
    auto& again = Shown(HomeDir.filePath("games/fit.cwg"));
    again.resize(900, 640);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ViewOf(again).MenuItem("Вид", "Масштаб по окну")->isChecked());
    EXPECT_EQ(ViewOf(again).Grid().DefaultSize(), last);
}

} // namespace
