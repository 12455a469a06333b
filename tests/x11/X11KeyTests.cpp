// The keys of the game on a real X11 server (Xvfb) with the layout set by setxkbmap and the keys
// typed by xdotool by their key codes: what the X server and Qt's X11 platform really send, read
// by the application object the game runs on.

#include "BoardText.h"
#include "CrossApplication.h"
#include "CrossMainForm.h"
#include "DrawGrid.h"
#include "MainFormFixture.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"
#include "TestRuntime.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifndef JAPCROSS_GAME
#error "JAPCROSS_GAME must name the game's executable"
#endif

namespace {

using cross::test::BoardToText;
using cross::test::ViewOf;
using Rows = std::vector<std::string>;

// Runs a helper program of the X server to its end; its errors go with the failure.
void RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(15000)) << program.toStdString() << ": " << process.errorString().toStdString();
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
}

// The layouts of the server's keyboard, the first one active, as a player sets them.
void SetLayout(const QString& layouts) {
    RunTool(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts});
    // The server announces the new keymap; Qt and the game read it from that notice.
    QTest::qWait(300);
}

// Keys typed by key code (as names of the US layout would make xdotool switch layouts).
void Type(const QString& keys) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"), keys});
    QTest::qWait(150);
}

// The visible windows of the running game, by the ids xdotool gives them.
QStringList VisibleWindows(const QProcess& game) {
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                             QString::number(game.processId())});
    search.waitForFinished(10000);
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A click at (x, y) of window: without a window manager a window takes the focus when it is clicked.
void ClickWindow(const QString& window, int x, int y) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                                        QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(300);
}

class X11Keys : public cross::test::MainFormFixture {
protected:
    // A shown window in play on a small picture, the pointer on it and cell (0, 0) filled by a click.
    cross::TCrossMainForm& Board() {
        auto& form = Window();
        form.ResizeBoard(3, 1);
        form.State().PictureBoard.Assign(cross::test::BoardFromText({"##."}));
        form.DeriveClues();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.RepaintGrid();
        Click(form, 0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.State().WorkBoard.GetCell(0, 0) == 1; }, 3000));
        Prompts.Asked.clear();
        return form;
    }

    void Click(cross::TCrossMainForm& form, int x, int y) {
        const int d = form.State().ClueDepth;
        const auto ui = ViewOf(form);
        const QPoint at = ui.GridView()->mapTo(&form, ui.BoardCellRect(x, y, d).center());
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(form.winId()),
                                        QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                        QStringLiteral("1")});
    }
};

TEST_F(X11Keys, WithTheRussianLayoutActiveTheLetterKeysWorkByTheirPlace) {
    // "ru" alone, "ru,us" with Russian active, and Greek, whose Q place has ";".
    for (const char* layouts : {"ru", "ru,us", "gr"}) {
        SCOPED_TRACE(layouts);
        SetLayout(QString::fromLatin1(layouts));
        Form.reset();
        auto& form = Board();
        ASSERT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."}));

        Type(QStringLiteral("ctrl+52")); // Ctrl+"я"
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"..."})) << "undo";
        Type(QStringLiteral("ctrl+shift+52"));
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."})) << "redo";
        Type(QStringLiteral("ctrl+52"));
        Type(QStringLiteral("43")); // "р"
        EXPECT_EQ(form.Session().HintCell(), (cross::TBoardPoint{0, 0})) << "a hint";
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#.."}));

        Type(QStringLiteral("53")); // "ч": shows the cursor
        EXPECT_TRUE(form.Session().CursorShown());
        Type(QStringLiteral("53"));
        EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"x.."})) << "X is the right button";

        Type(QStringLiteral("ctrl+39")); // Ctrl+"ы"
        ASSERT_EQ(Prompts.Asked.size(), 1u);
        EXPECT_EQ(Prompts.Asked.front().Kind, QStringLiteral("save"));

        QSignalSpy quits(ViewOf(form).MenuItem("Система", "Выход"), &QAction::triggered);
        Type(QStringLiteral("ctrl+24")); // Ctrl+"й"
        EXPECT_EQ(quits.count(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 3000)) << "the game has ended";
    }
}

TEST_F(X11Keys, AChangedLayoutIsReadAgain) {
    // Russian first, then AZERTY while the game runs: Ctrl+A where Q is must not quit then.
    SetLayout(QStringLiteral("ru"));
    auto& form = Board();
    Type(QStringLiteral("43"));
    EXPECT_EQ(form.Session().HintCell(), (cross::TBoardPoint{1, 0})) << "the cell next to the filled one";
    SetLayout(QStringLiteral("fr"));
    QSignalSpy quits(ViewOf(form).MenuItem("Система", "Выход"), &QAction::triggered);
    Type(QStringLiteral("ctrl+24"));
    EXPECT_EQ(quits.count(), 0);
    Type(QStringLiteral("ctrl+38")); // AZERTY's own Ctrl+Q
    EXPECT_EQ(quits.count(), 1);
}

// The zoom keys are those of the US layout at the same places in Russian: "=" and "-" of the top row
// (Ctrl++ is Ctrl+Shift+= there), the keypad's "+" and "-", "0". Ctrl with the wheel zooms too: X11
// sends the press of Control, then a wheel event a notch with the modifier held.
TEST_F(X11Keys, TheZoomKeysAndCtrlWithTheWheelWorkWithEitherLayout) {
    for (const char* layouts : {"us", "ru,us"}) {
        SCOPED_TRACE(layouts);
        SetLayout(QString::fromLatin1(layouts));
        Form.reset();
        auto& form = Board();
        const cross::TDrawGrid& grid = ViewOf(form).Grid();
        ASSERT_EQ(grid.DefaultSize(), 20);
        const struct {
            const char* Keys;
            int Size;
        } steps[] = {{"ctrl+shift+21", 22}, {"ctrl+21", 25}, {"ctrl+86", 30}, {"ctrl+20", 25},
                     {"ctrl+82", 22},       {"ctrl+19", 20}, {"ctrl+20", 18}, {"ctrl+19", 20}};
        for (const auto& step : steps) {
            Type(QString::fromLatin1(step.Keys));
            EXPECT_EQ(grid.DefaultSize(), step.Size) << step.Keys;
        }
        const QPoint at = ViewOf(form).GridView()->mapTo(&form, ViewOf(form).BoardCellRect(1, 0, 1).center());
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(form.winId()),
                                            QString::number(at.x()), QString::number(at.y())});
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("click"),
                                            QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("--repeat"),
                                            QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("keyup"),
                                            QStringLiteral("Control_L")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.DefaultSize() == 25; }, 3000)) << grid.DefaultSize();
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("click"),
                                            QStringLiteral("5"), QStringLiteral("keyup"), QStringLiteral("Control_L")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.DefaultSize() == 22; }, 3000)) << grid.DefaultSize();
        EXPECT_EQ(form.State().CellSize, 20);
    }
}

// The game itself, from a fresh home, with the Russian layout: Ctrl+"ы" opens the save dialog,
// Escape closes it, Ctrl+"й" ends the game.
TEST(X11Game, TheRealGameSavesAndQuitsByTheKeysPlaces) {
    SetLayout(QStringLiteral("ru"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start(QStringLiteral(JAPCROSS_GAME),
               {QStringLiteral("--home"), home.path(), QStringLiteral(JAPCROSS_STARTER_GAMES "/Домик.cwg")});
    ASSERT_TRUE(game.waitForStarted());
    auto windows = [&] { return VisibleWindows(game); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows().size() == 1; }, 20000)) << "the game's window";
    const QString window = windows().front();
    // Without a window manager a window takes the focus when it is clicked: on its status bar here.
    auto clickStatusBar = [&] {
        QProcess geometry;
        geometry.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        geometry.waitForFinished(10000);
        int width = 0, height = 0;
        for (const QString& line : QString::fromLatin1(geometry.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("WIDTH=")))
                width = line.mid(6).toInt();
            if (line.startsWith(QLatin1String("HEIGHT=")))
                height = line.mid(7).toInt();
        }
        ASSERT_GT(height, 100);
        ClickWindow(window, width / 2, height - 8);
    };
    clickStatusBar();
    Type(QStringLiteral("ctrl+39"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows().size() == 2; }, 10000)) << "the save dialog";
    Type(QStringLiteral("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows().size() == 1; }, 10000)) << "the dialog closed";
    clickStatusBar(); // nothing else gives the focus back, whatever the layout
    Type(QStringLiteral("ctrl+24"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.state() == QProcess::NotRunning; }, 10000)) << "Ctrl+й ends the game";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);
    if (game.state() != QProcess::NotRunning) {
        game.kill();
        game.waitForFinished();
    }
}

// The start-up browser of the real game with the Russian layout: Enter plays the first unsolved
// puzzle of "Простые" / "Легко"; Ctrl+"й" ends the game and keeps it; at the next start the
// browser's first entry, reached with Home, and Enter go on with it.
TEST(X11Game, EnterPlaysFromTheStartUpBrowserAndAQuitGameGoesOnAtTheNextStart) {
    SetLayout(QStringLiteral("ru,us"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    auto windows = [&] { return VisibleWindows(game); };
    // Without a window manager a window takes the focus when it is clicked: near its top left corner
    // (the browser's "Навигатор" label, the game's menu bar beside its items).
    auto focus = [&](int x, int y) {
        ASSERT_EQ(windows().size(), 1);
        ClickWindow(windows().front(), x, y);
    };
    auto quitAndRead = [&] {
        // The browser closed, the game's window up.
        QTest::qWait(1500);
        focus(600, 8);
        Type(QStringLiteral("ctrl+24"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return game.state() == QProcess::NotRunning; }, 10000)) << "Ctrl+й ends the game";
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
        cross::TPuzzleState kept;
        cross::LoadPuzzleFromFile(kept, QFile::encodeName(home.filePath("kept-game/game.scg")).toStdString(),
                                  cross::TLoadStart::SavedGame);
        QFile source(home.filePath("kept-game/source.txt"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        return std::pair(QFileInfo(QFile::decodeName(source.readAll())).fileName(), kept.PlayTime);
    };

    game.start(QStringLiteral(JAPCROSS_GAME), {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(game.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows().size() == 1; }, 20000)) << "the start-up browser";
    focus(20, 20);
    Type(QStringLiteral("Return"));
    // The first ordinary puzzle of difficulty 0 by name, as the list shows them: the home is new.
    QStringList easy;
    for (const QString& name : QDir(home.filePath("games")).entryList({QStringLiteral("*.cwg")}, QDir::Files, QDir::Name)) {
        QFile file(home.filePath("games/" + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (cross::ReadPuzzleSummary(std::string_view(bytes.constData(), std::size_t(bytes.size())), name.toStdString()).Difficulty == 0)
            easy << name;
    }
    ASSERT_FALSE(easy.isEmpty());
    const auto [played, seconds] = quitAndRead();
    EXPECT_EQ(played, easy.front());

    game.start(QStringLiteral(JAPCROSS_GAME), {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(game.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows().size() == 1; }, 20000)) << "the start-up browser";
    focus(20, 20);
    Type(QStringLiteral("Home"));
    Type(QStringLiteral("Return"));
    const auto [resumed, later] = quitAndRead();
    EXPECT_EQ(resumed, played) << "the kept game went on and was kept again";
    EXPECT_GT(later, seconds) << "its clock went on from the kept time";
}

} // namespace

int main(int argc, char** argv) {
    // A real X server, never the offscreen platform: the wrapper starts Xvfb.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "x11_key_tests: no DISPLAY; run through tests/x11/run-under-xvfb\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const auto runtime = cross::test::PrepareTestRuntime();
    ::testing::InitGoogleTest(&argc, argv);
    cross::TCrossApplication app(argc, argv); // as the game runs, with its reading of the keys
    return RUN_ALL_TESTS();
}
