// The options of the menu "Вид" through the real window: a window fitted to the puzzle, clue numbers
// next to the board, finished lines greyed; all of them kept in the settings file. The described
// look and size stay exactly as they were while the options are off.

#include "BoardText.h"
#include "CrossSettingsFile.h"
#include "DrawGrid.h"
#include "EditorPuzzle.h"
#include "MainFormFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QLabel>
#include <QTest>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;
using cross::test::BoardFromText;

class ViewOptions : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
        QDir(HomeDir.path()).mkpath("games");
    }

    // A puzzle file in games/ whose picture is the board text.
    QString PuzzleFile(const QString& name, const std::vector<std::string>& rows) {
        return WriteHomeFile("games/" + name, test::EditorPuzzleImage(rows));
    }

    // A w x h picture with one filled cell: clue depth 1.
    QString SparsePuzzle(int w, int h) {
        std::vector<std::string> rows(std::size_t(h), std::string(std::size_t(w), '.'));
        rows[0][0] = '#';
        return PuzzleFile(QStringLiteral("sparse%1x%2.cwg").arg(w).arg(h), rows);
    }

    TCrossMainForm& Shown() {
        auto& form = Window();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }

    void Press(TCrossMainForm& form, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = ViewOf(form).Grid().CellRect(col, row).center();
        QTest::mousePress(ViewOf(form).GridView(), button, {}, at);
        QTest::mouseRelease(ViewOf(form).GridView(), button, {}, at);
    }

    // What the screen shows of the grid's cells, as the last paint left it: no new paint is made.
    QImage OnScreen(TCrossMainForm& form, int col0, int row0, int col1, int row1) {
        const QRect cells = ViewOf(form).Grid().CellRect(col0, row0).united(ViewOf(form).Grid().CellRect(col1, row1));
        const QPoint origin = ViewOf(form).GridView()->mapTo(&form, cells.topLeft());
        const QImage window = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return window.copy(QRect(origin, cells.size()));
    }
};

// ---- fitting the window ----

TEST_F(ViewOptions, SwitchedOffTheWindowKeepsItsSizeWhateverThePuzzle) {
    auto& form = Shown();
    const QSize before = form.size();
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{30, 20}, std::pair{120, 90}}) {
        form.StartGameFile(SparsePuzzle(w, h));
        QCoreApplication::processEvents();
        EXPECT_EQ(form.size(), before) << w << " x " << h;
    }
}

TEST_F(ViewOptions, SwitchedOnTheWindowShowsTheWholeGridAsFarAsTheScreenGoes) {
    Switches.FitWindow = true;
    auto& form = Shown();
    const QRect screen = form.screen()->availableGeometry();
    const struct {
        int W, H;
        const char* Fit; // "exact": the view is the grid; "room": the window's least size leaves more; "cut"
    } cases[] = {{30, 20, "exact"}, {3, 2, "room"}, {14, 18, "room"}, {24, 18, "exact"}, {120, 90, "cut"}, {30, 3, "room"}, {200, 5, "cut"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        form.StartGameFile(SparsePuzzle(c.W, c.H));
        QCoreApplication::processEvents();
        TDrawGrid& grid = ViewOf(form).Grid();
        const QSize whole(grid.ColCount() * grid.Pitch(), grid.RowCount() * grid.Pitch());
        const QSize view = grid.viewport()->size();
        EXPECT_TRUE(screen.contains(form.frameGeometry())) << "within the screen";
        const std::string fit = c.Fit;
        if (fit == "cut") {
            // The scroll bars show the rest.
            EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
            continue;
        }
        // Every cell in view, no scroll bar, and nothing of the background beyond but what the
        // window's least size (its menus and bars) leaves.
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
        if (fit == "exact") {
            EXPECT_EQ(view, whole);
        } else {
            EXPECT_GE(view.width(), whole.width());
            EXPECT_GE(view.height(), whole.height());
            // The widest of the bars: the menus, the toolbar with all its buttons, the status panels.
            const int bars = std::max({form.menuBar()->sizeHint().width(), ViewOf(form).ToolBar()->sizeHint().width(),
                                       form.statusBar()->minimumSizeHint().width()});
            EXPECT_TRUE(view.width() == whole.width() || form.width() == bars);
            EXPECT_TRUE(view.height() == whole.height() || form.height() == form.minimumSizeHint().height());
        }
    }
    // The player can still make it any size.
    form.resize(333, 222);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(333, 222));
}

// Every button the toolbar shows stands on it, none behind its extension arrow, and every status
// panel has its whole width.
void ExpectBarsWhole(TCrossMainForm& form) {
    QToolBar& bar = *ViewOf(form).ToolBar();
    int shown = 0;
    for (QAction* action : bar.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QWidget* button = bar.widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString() << " is behind the arrow";
        EXPECT_TRUE(bar.rect().contains(button->geometry())) << action->objectName().toStdString();
        ++shown;
    }
    EXPECT_GE(shown, 8);
    for (const auto* arrow : bar.findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        EXPECT_FALSE(arrow->isVisible()) << "the toolbar's extension arrow shows";
    const QStatusBar& status = *form.statusBar();
    for (const QLabel* panel : ViewOf(form).StatusPanels()) {
        EXPECT_GE(panel->width(), panel->minimumWidth()) << panel->objectName().toStdString();
        EXPECT_TRUE(status.rect().contains(panel->geometry())) << panel->objectName().toStdString();
    }
}

// A narrow coloured puzzle of the starter library: its palette stays on the toolbar, whether the
// toolbar stands at the top or at the left; and a narrow ordinary puzzle keeps all its status panels.
TEST_F(ViewOptions, AFittedWindowShowsTheWholeToolbarWithItsPaletteAndTheStatusPanels) {
    const QString apple = HomeDir.filePath(QStringLiteral("games/Яблоко.ccw"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JAPCROSS_LIBRARY_GAMES "/Яблоко.ccw"), apple));
    const struct {
        const char* Name;
        bool Apple;
        Qt::ToolBarArea Area;
    } cases[] = {{"Яблоко, toolbar at the top", true, Qt::TopToolBarArea},
                 {"Яблоко, toolbar at the left", true, Qt::LeftToolBarArea},
                 {"a 3 x 2 ordinary puzzle", false, Qt::TopToolBarArea}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset();
        Switches.FitWindow = true;
        auto& form = Shown();
        form.addToolBar(c.Area, ViewOf(form).ToolBar());
        form.StartGameFile(c.Apple ? apple : SparsePuzzle(3, 2));
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
        ASSERT_EQ(form.State().Coloured, c.Apple);
        if (c.Apple) {
            ASSERT_EQ(form.State().BoardWidth(), 13);
        }
        QCoreApplication::processEvents();
        ExpectBarsWhole(form);
        // Still fitted: all of the grid in view, no scroll bar.
        const TDrawGrid& grid = ViewOf(form).Grid();
        EXPECT_GE(grid.viewport()->width(), grid.ColCount() * grid.Pitch());
        EXPECT_GE(grid.viewport()->height(), grid.RowCount() * grid.Pitch());
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
        if (c.Apple) {
            for (const QToolButton* colour : ViewOf(form).ColourButtons())
                EXPECT_TRUE(colour->isVisible()) << colour->objectName().toStdString();
        }
    }
}

// The editor shows more buttons than play: a fitted window widens for them and keeps its width when
// play comes back. Unfitted, the window keeps its size.
TEST_F(ViewOptions, AFittedWindowWidensForTheEditorsButtonsAndNeverShrinksForThem) {
    const QString apple = HomeDir.filePath(QStringLiteral("games/Яблоко.ccw"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JAPCROSS_LIBRARY_GAMES "/Яблоко.ccw"), apple));
    for (const bool fit : {true, false}) {
        SCOPED_TRACE(fit ? "fitted" : "not fitted");
        Form.reset();
        Switches.FitWindow = fit;
        auto& form = Shown();
        form.StartGameFile(apple);
        QCoreApplication::processEvents();
        const QSize played = form.size();
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        ASSERT_TRUE(form.State().Editor);
        QCoreApplication::processEvents();
        if (!fit) {
            EXPECT_EQ(form.size(), played);
            continue;
        }
        ExpectBarsWhole(form);
        EXPECT_GT(form.width(), played.width());
        const QSize edited = form.size();
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.size(), edited);
        ExpectBarsWhole(form);
    }
}

TEST_F(ViewOptions, TickingFitsTheWindowToThePuzzleOnScreenAtOnce) {
    auto& form = Shown();
    form.StartGameFile(SparsePuzzle(24, 9));
    const QSize before = form.size();
    ViewOf(form).MenuItem("Вид", "Подгонять окно под кроссворд")->trigger();
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Подгонять окно под кроссворд")->isChecked());
    EXPECT_TRUE(Switches.FitWindow);
    EXPECT_EQ(ViewOf(form).GridView()->size(), QSize(25 * 21, 10 * 21));
    EXPECT_NE(form.size(), before);
    // Unticking leaves the size alone.
    const QSize fitted = form.size();
    ViewOf(form).MenuItem("Вид", "Подгонять окно под кроссворд")->trigger();
    EXPECT_FALSE(Switches.FitWindow);
    EXPECT_EQ(form.size(), fitted);
}

TEST_F(ViewOptions, AnImportedPuzzleFitsTheWindowAsAnOpenedOneDoes) {
    Switches.FitWindow = true;
    auto& form = Shown();
    form.StartGameFile(SparsePuzzle(30, 20));
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    // A 24 x 18 file of the open text format with one filled corner cell: clue depth 1.
    QString rows = "1\n", columns = "1\n";
    for (int i = 1; i < 18; ++i)
        rows += "0\n";
    for (int i = 1; i < 24; ++i)
        columns += "0\n";
    const QString text = "width 24\nheight 18\nrows\n" + rows + "columns\n" + columns + "goal 1" +
                         QString(24 * 18 - 1, QLatin1Char('0')) + "\n";
    const QString path = HomeDir.filePath("tall.non");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    Prompts.FileAnswers.push_back(path);
    ViewOf(form).MenuItem({"Редактор", "Экспорт/Импорт", "Импорт из..."})->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    ASSERT_EQ(form.State().BoardWidth(), 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(ViewOf(form).GridView()->size(), QSize(25 * 21, 19 * 21));
}

// ---- clue numbers against the board ----

TEST_F(ViewOptions, APressCrossesTheNumberWhereverItIsShown) {
    // Column 2 has one number, 1, in a clue area two deep: at the edge it is in slot 0, against the
    // board in slot 1; the other slot is empty and a press there does nothing.
    const struct {
        bool AgainstBoard;
        int Slot;
        bool Crosses;
    } cases[] = {{false, 0, true}, {false, 1, false}, {true, 0, false}, {true, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.AgainstBoard ? "against the board" : "at the edge") + ", slot " + std::to_string(c.Slot));
        Form.reset();
        Switches.CluesByBoard = c.AgainstBoard;
        auto& form = Shown();
        form.StartGameFile(PuzzleFile("press.cwg", {"#..", "...", "#.#"}));
        ASSERT_EQ(form.State().ClueDepth, 2);
        const QImage before = OnScreen(form, 2 + 2, c.Slot, 2 + 2, c.Slot);
        Press(form, 2 + 2, c.Slot);
        EXPECT_EQ(form.State().ColumnClues.GetCrossed(2, 0), c.Crosses ? 1 : 0);
        EXPECT_EQ(form.State().ColumnClues.GetCrossed(2, 1), 0);
        EXPECT_EQ(OnScreen(form, 2 + 2, c.Slot, 2 + 2, c.Slot) != before, c.Crosses) << "the cross shows at once";
        EXPECT_FALSE(form.State().UndoHistory.CanUndo());
    }
}

TEST_F(ViewOptions, TickingMovesTheNumbersAndUntickingPutsThemBack) {
    auto& form = Shown();
    form.StartGameFile(PuzzleFile("move.cwg", {"#..", "...", "#.#"}));
    const auto clues = [&] { return ViewOf(form).GridView()->grab().toImage(); };
    const QImage edge = clues();
    ViewOf(form).MenuItem("Вид", "Подсказки у поля")->trigger();
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Подсказки у поля")->isChecked());
    EXPECT_NE(clues(), edge);
    ViewOf(form).MenuItem("Вид", "Подсказки у поля")->trigger();
    EXPECT_EQ(clues(), edge);
}

// ---- finished lines ----

TEST_F(ViewOptions, ALineGreysAsItIsFinishedAndComesBackWithUndo) {
    for (const bool marking : {true, false}) {
        SCOPED_TRACE(marking ? "marking on" : "marking off");
        Form.reset();
        Switches.MarkFinishedLines = marking;
        auto& form = Shown();
        // Row 0's clue is 3; column 1's clue is 1.
        form.StartGameFile(PuzzleFile("row.cwg", {"###", "#.#"}));
        const int d = form.State().ClueDepth;
        ASSERT_EQ(d, 2);
        const auto rowClues = [&] { return OnScreen(form, 0, d, d - 1, d); };
        const auto column1Clues = [&] { return OnScreen(form, d + 1, 0, d + 1, d - 1); };
        const QImage row0 = rowClues();
        const QImage column1 = column1Clues();

        Press(form, d + 0, d);
        Press(form, d + 1, d);
        EXPECT_EQ(column1Clues() != column1, marking) << "column 1 is finished by its one cell";
        EXPECT_EQ(rowClues(), row0) << "two of three cells do not finish the row";
        Press(form, d + 2, d);
        EXPECT_EQ(rowClues() != row0, marking);

        ViewOf(form).ToolButton("Отменить")->trigger();
        EXPECT_EQ(rowClues(), row0);
        EXPECT_EQ(column1Clues() != column1, marking);
        ViewOf(form).ToolButton("Востановить")->trigger();
        EXPECT_EQ(rowClues() != row0, marking);
        // A fourth cell spoils column 1 again: its numbers come back at once.
        Press(form, d + 1, d + 1);
        EXPECT_EQ(column1Clues(), column1);
    }
}

// ---- kept in the settings file ----

TEST_F(ViewOptions, TheItemsAreKeptInTheSettingsFileAcrossARestart) {
    auto& form = Window();
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Подгонять окно под кроссворд")->isChecked());
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Подсказки у поля")->isChecked());
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Отмечать выполненные строки")->isChecked());
    // The tune's switch changed in memory reaches the file only from the settings dialog.
    Switches.PlaySounds = false;
    for (const char* text : {"Подгонять окно под кроссворд", "Подсказки у поля", "Отмечать выполненные строки"})
        ViewOf(form).MenuItem("Вид", QString::fromUtf8(text))->trigger();
    const TProgramHome home{HomeDir.path()};
    QSettings file(SettingsFilePath(home), QSettings::IniFormat);
    EXPECT_EQ(file.value("SYSTEM/FitWindow").toString(), "1");
    EXPECT_EQ(file.value("SYSTEM/CluesByBoard").toString(), "1");
    EXPECT_EQ(file.value("SYSTEM/MarkFinishedLines").toString(), "0");
    EXPECT_FALSE(file.contains("SYSTEM/PlaySounds"));

    Form.reset();
    Switches = TAppSwitches{};
    LoadSettings(Switches, home);
    auto& again = Window();
    EXPECT_TRUE(ViewOf(again).MenuItem("Вид", "Подгонять окно под кроссворд")->isChecked());
    EXPECT_TRUE(ViewOf(again).MenuItem("Вид", "Подсказки у поля")->isChecked());
    EXPECT_FALSE(ViewOf(again).MenuItem("Вид", "Отмечать выполненные строки")->isChecked());
}

TEST_F(ViewOptions, AMissingOrBadValueKeepsTheDefault) {
    const TProgramHome home{HomeDir.path()};
    QFile ini(SettingsFilePath(home));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SYSTEM]\nFitWindow=yes\nMarkFinishedLines=\nCluesByBoard=2\n");
    ini.close();
    TAppSwitches switches;
    LoadSettings(switches, home);
    EXPECT_FALSE(switches.FitWindow);
    EXPECT_TRUE(switches.MarkFinishedLines);
    EXPECT_TRUE(switches.CluesByBoard);
}

TEST_F(ViewOptions, AFileThatCannotBeWrittenIsReportedAndTheItemStillActs) {
    auto& form = Window();
    const TProgramHome home{HomeDir.path()};
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath(home)));
    ViewOf(form).MenuItem("Вид", "Отмечать выполненные строки")->trigger();
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Отмечать выполненные строки")->isChecked());
    EXPECT_FALSE(Switches.MarkFinishedLines);
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].contains(QStringLiteral("настроек")));
}

} // namespace
