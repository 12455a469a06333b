// A game in progress is never lost: every way of closing the window keeps it, the next start offers
// it first in the browser, and going on with it brings back its cells and its time. Solving it or
// starting another puzzle leaves nothing kept; a damaged copy is refused and dropped.

#include "BoardText.h"
#include "CrossSelectLevelForm.h"
#include "EditorPuzzle.h"
#include "EndSignals.h"
#include "GameProcess.h"
#include "KeyboardLayouts.h"
#include "LatinKeys.h"
#include "MainFormFixture.h"
#include "RealMouse.h"
#include "X11KeyEvents.h"

#include "PuzzleLoad.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <csignal>

using cross::test::BoardToText;
using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

using Rows = std::vector<std::string>;

class KeptGameWindow : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        MakeLibraryFolders();
        // A 3 x 2 picture: "##." over "#.#".
        Write("games/Точка.cwg", cross::test::EditorPuzzleImage(3, 2, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {2, 1, 1}}, "Точка"));
    }
    void Write(const QString& relative, const std::string& image) { WriteHomeFile(relative, image); }
    TCrossMainForm& Start() {
        TMainFormServices services{&Prompts, &Sound, nullptr};
        services.EndSignals = &Signals;
        services.Quit = [this] { ++Quits; };
        Form = std::make_unique<TCrossMainForm>(Switches, TProgramHome{HomeDir.path()}, services);
        return *Form;
    }
    // The next browser, shown, with what it lists seen; then row clicked as a user clicks it
    // (press, release), or cancelled with -1.
    void InBrowser(int row, QStringList* names = nullptr) {
        Prompts.DialogScripts.push_back([row, names](QDialog& dialog) {
            auto& browser = dynamic_cast<TCrossSelectLevelForm&>(dialog);
            browser.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&browser));
            if (names)
                for (int r = 0; r < browser.ListModel->rowCount(); ++r)
                    *names << browser.ListModel->item(r, 0)->text();
            if (row < 0)
                return int(QDialog::Rejected);
            const QRect entry = browser.ReportView->visualRect(browser.ListModel->index(row, 0));
            test::RealClick(browser.ReportView->viewport(), entry.center());
            return browser.result();
        });
    }
    void ClickBoard(TCrossMainForm& form, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        test::RealClick(ViewOf(form).GridView(), ViewOf(form).BoardCellRect(x, y, form.State().ClueDepth).center(), button);
    }
    bool Kept() const { return QFileInfo::exists(HomeDir.filePath("kept-game")); }

    TEndSignals Signals;
    int Quits = 0;
};

// Each way of closing, in turn: the game started from the browser (the one kept before goes), two
// cells marked and 42 seconds played, closed; the next start offers it first and a click goes on
// with it.
TEST_F(KeptGameWindow, EveryCloseKeepsTheGameAndTheNextStartGoesOnWithIt) {
    const auto keymap = TKeyboardLayouts::FromNames("ru,us");
    const TLatinKeyFilter filter([keymap] { return keymap; });
    const char* const ways[] = {"close button", "Выход", "Ctrl+Q", "SIGTERM"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        QStringList offered;
        const bool wasKept = Kept();
        InBrowser(wasKept ? 2 : 1, &offered); // "Точка", below the offers
        auto& form = Start();
        EXPECT_EQ(offered.front(), wasKept ? QStringLiteral("Продолжить «Точка»") : QStringLiteral("Случайный кроссворд…"));
        ASSERT_EQ(form.State().GameName, "Точка");
        EXPECT_FALSE(Kept()) << "another puzzle started: the copy kept before goes";
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ClickBoard(form, 0, 0);
        ClickBoard(form, 2, 0, Qt::RightButton);
        for (int second = 0; second < 42; ++second)
            form.PlayClockTick();

        if (way == ways[0])
            form.close();
        else if (way == ways[1])
            ViewOf(form).MenuItem("Система", "Выход")->trigger();
        else if (way == ways[2]) {
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            test::SendX11Key(form.windowHandle(), *keymap, 24, 0, Qt::ControlModifier); // Ctrl+"й"
        } else {
            ASSERT_EQ(::raise(SIGTERM), 0);
            for (int i = 0; i < 50 && Quits == 0; ++i)
                QTest::qWait(10);
            EXPECT_EQ(Quits, 1);
        }
        EXPECT_FALSE(form.isVisible());
        ASSERT_TRUE(QFileInfo::exists(HomeDir.filePath("kept-game/game.scg")));
        EXPECT_TRUE(QDir(HomeDir.filePath("games")).entryList(QDir::Files) == QStringList{"Точка.cwg"});
        EXPECT_TRUE(QDir(HomeDir.filePath("SAVE")).isEmpty());
        Form.reset();
        Quits = 0;

        // The next start: the browser's first entry goes on with the game.
        Prompts.Asked.clear();
        InBrowser(0);
        auto& next = Start();
        EXPECT_EQ(Prompts.Errors(), QStringList());
        EXPECT_EQ(BoardToText(next.State().WorkBoard), (Rows{"#.x", "..."}));
        EXPECT_EQ(next.State().PlayTime, 42);
        EXPECT_EQ(ViewOf(next).StatusText(1), QStringLiteral("00:00:42"));
        EXPECT_TRUE(ViewOf(next).Clock()->isActive());
        next.PlayClockTick();
        EXPECT_EQ(next.State().PlayTime, 43) << "the clock goes on from the kept time";
        EXPECT_EQ(QString::fromStdString(next.State().CurrentFile), HomeDir.filePath("games/Точка.cwg"));
        EXPECT_FALSE(Kept()) << "the game is on the board now; the next close keeps it again";
        next.close();
        EXPECT_TRUE(Kept());
        Form.reset();
    }
}

// A continued game solved: its best time counts the kept seconds, nothing is kept at the close, and
// "Да" opens the browser on the puzzle's folder with the next unsolved puzzle chosen.
TEST_F(KeptGameWindow, SolvedAfterGoingOnItLeavesNothingKeptAndYesChoosesTheNextUnsolved) {
    Write("games/Яблоко.cwg", cross::test::EditorPuzzleImage(2, 1, {{0, 0, 1}}, "Яблоко"));
    Write("games/Арбуз.cwg", cross::test::EditorPuzzleImage(2, 1, {{1, 0, 1}}, "Арбуз"));
    InBrowser(2); // "Точка": "Арбуз" sorts first
    auto& form = Start();
    ASSERT_EQ(form.State().GameName, "Точка");
    form.SetPlayTime(100);
    form.close();
    Form.reset();

    InBrowser(0); // "Продолжить «Точка»"
    auto& next = Start();
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    Prompts.YesNoAnswers = {true};
    QString chosen;
    int node = -1;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& browser = dynamic_cast<TCrossSelectLevelForm&>(dialog);
        node = browser.SelectedNode();
        const QModelIndexList rows = browser.ReportView->selectionModel()->selectedIndexes();
        chosen = rows.isEmpty() ? QString() : browser.ListModel->item(rows.front().row(), 0)->text();
        return int(QDialog::Rejected);
    });
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {2, 1}})
        ClickBoard(next, x, y);
    EXPECT_EQ(node, 6) << "\"Простые\" / \"Легко\"";
    EXPECT_EQ(chosen, QStringLiteral("Яблоко")) << "the puzzle after the one solved";
    QFile times(HomeDir.filePath("best-times.txt"));
    ASSERT_TRUE(times.open(QIODevice::ReadOnly));
    EXPECT_TRUE(times.readAll().startsWith("100\t")) << "the kept seconds count";
    next.close();
    EXPECT_FALSE(Kept()) << "a solved game is not kept";
}

// A kept game that cannot be read is said once, before the browser, and dropped; the start goes on
// as without it.
TEST_F(KeptGameWindow, ADamagedKeptGameIsRefusedWithAMessageAndDropped) {
    ASSERT_TRUE(QDir(HomeDir.path()).mkpath("kept-game"));
    Write("kept-game/game.scc", std::string("\x08\0\0\0\x10\0\0\0\x01", 9));
    QStringList offered;
    InBrowser(-1, &offered);
    auto& form = Start();
    ASSERT_GE(Prompts.Asked.size(), 2u);
    EXPECT_EQ(Prompts.Asked[0].Kind, QStringLiteral("message"));
    EXPECT_TRUE(Prompts.Asked[0].Text.startsWith(QStringLiteral("Игру, начатую в прошлый раз, продолжить нельзя:")))
        << Prompts.Asked[0].Text.toStdString();
    EXPECT_TRUE(Prompts.Asked[0].Text.contains(QStringLiteral("game.scc")));
    EXPECT_EQ(Prompts.Asked[1].Caption, QStringLiteral("Выберите игру"));
    EXPECT_EQ(offered.front(), QStringLiteral("Случайный кроссворд…")) << "nothing to continue";
    EXPECT_FALSE(Kept());
    EXPECT_EQ(form.State().BoardWidth(), 15) << "the empty board of a cancelled start";

    // An empty board is no game: closing keeps nothing.
    form.close();
    EXPECT_FALSE(Kept());
}

// The start-up browser cancelled leaves an empty board; clicks on it and a close must not put that
// blank in place of the game kept before, which the next start still offers whole.
TEST_F(KeptGameWindow, MarksOnTheEmptyBoardOfACancelledStartKeepTheGameKeptBefore) {
    InBrowser(1); // "Точка"
    auto& first = Start();
    ASSERT_EQ(first.State().GameName, "Точка");
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ClickBoard(first, 0, 0);
    first.SetPlayTime(42);
    first.close();
    Form.reset();
    QFile keptFile(HomeDir.filePath("kept-game/game.scg"));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const QByteArray kept = keptFile.readAll();
    keptFile.close();

    QStringList offered;
    InBrowser(-1, &offered);
    auto& blank = Start();
    EXPECT_EQ(offered.front(), QStringLiteral("Продолжить «Точка»"));
    blank.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blank));
    ClickBoard(blank, 1, 1);
    ClickBoard(blank, 2, 2, Qt::RightButton);
    blank.close();
    Form.reset();
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(keptFile.readAll() == kept) << "the game kept before stays as it was";
    keptFile.close();

    offered.clear();
    InBrowser(0, &offered);
    auto& next = Start();
    EXPECT_EQ(offered.front(), QStringLiteral("Продолжить «Точка»"));
    EXPECT_EQ(next.State().GameName, "Точка");
    EXPECT_EQ(BoardToText(next.State().WorkBoard), (Rows{"#..", "..."}));
    EXPECT_EQ(next.State().PlayTime, 42);
}

// A game that cannot be kept (here "kept-game" is taken by a file; a full disk is the same to the
// close) is said once and the window stays, so that the game can be saved by hand; the next close
// goes ahead.
TEST_F(KeptGameWindow, AGameThatCannotBeKeptIsSaidOnceAndTheWindowStaysUntilTheNextClose) {
    InBrowser(1); // "Точка"
    auto& form = Start();
    ASSERT_EQ(form.State().GameName, "Точка");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ClickBoard(form, 0, 0);
    Write("kept-game", "a file where the folder would be");
    Prompts.Asked.clear();

    ViewOf(form).MenuItem("Система", "Выход")->trigger();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].startsWith(QStringLiteral("Начатую игру не удалось сохранить для продолжения: ")))
        << Prompts.Errors()[0].toStdString();
    EXPECT_TRUE(Prompts.Errors()[0].endsWith(QStringLiteral("Окно не закрыто: сохраните игру или закройте окно ещё раз.")));
    EXPECT_EQ(BoardToText(form.State().WorkBoard), (Rows{"#..", "..."})) << "the game is still on the board";

    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Prompts.Errors().size(), 1) << "said once";
}

// The real program, started on a puzzle, ended by a real signal while the game runs (SIGHUP: the
// terminal it was started from closed): the game and its time are kept.
TEST(KeptGameSignal, TheRealProgramKeepsTheGameItIsEndedIn) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath("games"));
        const QString puzzle = home.filePath("games/Точка.cwg");
        {
            QFile file(puzzle);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const std::string image = cross::test::EditorPuzzleImage(3, 2, {{0, 0, 1}, {2, 1, 1}}, "Точка");
            file.write(image.data(), qint64(image.size()));
        }
        QProcess game;
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cross::test::StartGameProcess(game, {"--home", home.path(), puzzle});
        ASSERT_TRUE(game.waitForStarted(5000));
        QTest::qWait(2500); // the window up, the clock past a second
        ASSERT_EQ(game.state(), QProcess::Running);
        ASSERT_TRUE(cross::test::EndedBySignal(game, signal));
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "ended by the signal's default action";
        EXPECT_EQ(game.exitCode(), 0);

        const QString kept = home.filePath("kept-game/game.scg");
        ASSERT_TRUE(QFileInfo::exists(kept));
        TPuzzleState state;
        LoadPuzzleFromFile(state, QFile::encodeName(kept).toStdString(), TLoadStart::SavedGame);
        EXPECT_EQ(state.GameName, "Точка");
        EXPECT_EQ(BoardToText(state.PictureBoard), (Rows{"#..", "..#"}));
        EXPECT_GE(state.PlayTime, 1);
        QFile source(home.filePath("kept-game/source.txt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_EQ(QFileInfo(QFile::decodeName(source.readAll())).canonicalFilePath(), QFileInfo(puzzle).canonicalFilePath());
    }
}

} // namespace
