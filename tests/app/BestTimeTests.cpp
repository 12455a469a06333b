// Best times: a puzzle of the library solved in play keeps its time in the home when it is the best,
// and the browser shows it after a restart, in its list and under it.

#include "BestTimes.h"
#include "BoardText.h"
#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "DrawGrid.h"
#include "EditorPuzzle.h"
#include "MainFormFixture.h"
#include "PuzzleFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

constexpr int OrdinaryEasyNode = 6; // "Простые" / "Легко"

class BestTime : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
        MakeLibraryFolders();
        Dot = Puzzle("games/dot.cwg");
    }

    // A 2 x 1 puzzle of one filled cell, (0, 0): one press solves it.
    QString Puzzle(const QString& relative) {
        return WriteHomeFile(relative, test::EditorPuzzleImage(2, 1, {{0, 0, 1}}));
    }

    void PressCell(TCrossMainForm& form, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        const int d = form.State().ClueDepth;
        const QPoint at = ViewOf(form).BoardCellRect(x, y, d).center();
        QTest::mousePress(ViewOf(form).GridView(), button, {}, at);
        QTest::mouseRelease(ViewOf(form).GridView(), button, {}, at);
    }

    // Started from its file, played for seconds, solved with one press.
    void SolveIn(const QString& path, std::int32_t seconds) {
        auto& form = Window();
        form.show();
        form.StartGameFile(path);
        form.SetPlayTime(seconds);
        PressCell(form, 0, 0);
        ASSERT_FALSE(ViewOf(form).Clock()->isActive()) << "solved";
    }

    std::optional<std::int32_t> Kept(const char* puzzle) const {
        return ReadBestTimes(HomeDir.filePath("best-times.txt").toStdString()).Of(puzzle);
    }

    QByteArray FileText() const {
        QFile file(HomeDir.filePath("best-times.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString Dot;
};

TEST_F(BestTime, ASolvedPuzzleKeepsItsTimeAndTheBrowserShowsItAfterARestart) {
    Puzzle("games/other.cwg");
    SolveIn(Dot, 75);
    EXPECT_EQ(Kept("dot.cwg"), 75);
    EXPECT_EQ(Prompts.Errors(), QStringList());

    Form.reset(); // the end of the run
    TCrossSelectLevelForm browser(DialogContextOf(Window()));
    browser.show();
    EXPECT_EQ(browser.ListModel->horizontalHeaderItem(3)->text(), QStringLiteral("Время"));
    browser.SelectNode(OrdinaryEasyNode);
    browser.FolderTreeClick();
    ASSERT_EQ(browser.ListModel->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const bool dot = browser.ListModel->item(row, 0)->text() == QStringLiteral("dot");
        SCOPED_TRACE(browser.ListModel->item(row, 0)->text().toStdString());
        EXPECT_EQ(browser.ListModel->item(row, 3)->text(), dot ? QStringLiteral("00:01:15") : QString());
        browser.SelectEntry(row);
        EXPECT_EQ(browser.BestTimeLabel->text(),
                  dot ? QStringLiteral("Лучшее время: 00:01:15") : QStringLiteral("Лучшее время: ещё не решён"));
    }
    // A navigation entry has no time.
    browser.LevelUpBtnClick();
    browser.SelectEntry(0);
    EXPECT_EQ(browser.BestTimeLabel->text(), QString());
}

TEST_F(BestTime, OnlyABetterTimeReplacesTheKeptOne) {
    const struct {
        std::int32_t Played;
        std::int32_t Kept;
    } solves[] = {{75, 75}, {100, 75}, {75, 75}, {30, 30}, {0, 0}};
    for (const auto& solve : solves) {
        SCOPED_TRACE(solve.Played);
        SolveIn(Dot, solve.Played);
        EXPECT_EQ(Kept("dot.cwg"), solve.Kept);
    }
}

TEST_F(BestTime, TheSameGameSolvedAgainAfterNoKeepsNothingMore) {
    SolveIn(Dot, 75);
    auto& form = Window();
    PressCell(form, 0, 0); // spoilt
    PressCell(form, 0, 0); // solved again, the clock at 0
    int congratulations = 0;
    for (const auto& box : Prompts.Asked)
        congratulations += box.Caption == QStringLiteral("Поздравляем");
    EXPECT_EQ(congratulations, 2);
    EXPECT_EQ(Kept("dot.cwg"), 75);
}

TEST_F(BestTime, OnlyALibraryPuzzlePlayedFromItsFileCounts) {
    auto& form = Window();
    form.show();
    // Outside the games folder.
    SolveIn(Puzzle("elsewhere.cwg"), 10);
    // A saved game: its file is not the puzzle.
    form.StartGameFile(Dot);
    Prompts.FileAnswers.push_back(HomeDir.filePath("SAVE/dot.scg"));
    ViewOf(form).MenuItem("Игра", "Сохранить текущую")->trigger();
    Prompts.FileAnswers.push_back(HomeDir.filePath("SAVE/dot.scg"));
    ViewOf(form).MenuItem("Игра", "Открыть")->trigger();
    form.SetPlayTime(20);
    PressCell(form, 0, 0);
    EXPECT_FALSE(ViewOf(form).Clock()->isActive());
    // A puzzle taken through the editor: its picture may have been redrawn.
    form.StartGameFile(Dot);
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.SetPlayTime(30);
    PressCell(form, 0, 0);
    int congratulations = 0;
    for (const auto& box : Prompts.Asked)
        congratulations += box.Caption == QStringLiteral("Поздравляем");
    EXPECT_EQ(congratulations, 3) << "each of the three was solved";
    EXPECT_EQ(FileText(), QByteArray());
    EXPECT_EQ(Prompts.Errors(), QStringList());
    // Its file played again does count.
    SolveIn(Dot, 40);
    EXPECT_EQ(Kept("dot.cwg"), 40);
}

// Saving the game on the way (Ctrl+S in play) leaves it the library puzzle's game: solved later in
// the same run, its time is the puzzle's.
TEST_F(BestTime, AGameSavedOnTheWayStillKeepsItsPuzzlesTime) {
    auto& form = Window();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.StartGameFile(Dot);
    form.SetPlayTime(50);
    Prompts.FileAnswers.push_back(HomeDir.filePath("SAVE/dot.scg"));
    QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo::exists(HomeDir.filePath("SAVE/dot.scg"))) << "Ctrl+S saved the game";
    PressCell(form, 0, 0);
    ASSERT_FALSE(ViewOf(form).Clock()->isActive()) << "solved";
    EXPECT_EQ(Kept("dot.cwg"), 50);
    EXPECT_EQ(Prompts.Errors(), QStringList());
}

// The editor writing a library puzzle file puts another puzzle there: the time of the one before
// goes, but for the very file whose picture was saved unchanged.
TEST_F(BestTime, ThePuzzleTheEditorSavesOverLosesItsTime) {
    const QString other = Puzzle("games/other.cwg");
    const struct {
        const char* Name;
        bool Redraw;       // a cell of the picture is drawn before the save
        const char* Saved; // the file written
        std::optional<std::int32_t> Dot, Other;
    } cases[] = {
        {"unchanged, over its own file", false, "dot", 75, 20},
        {"redrawn, over its own file", true, "dot", std::nullopt, 20},
        {"unchanged, over another puzzle", false, "other", 75, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset();
        QFile::remove(HomeDir.filePath("best-times.txt"));
        Puzzle("games/dot.cwg"); // as it was before the last case's save
        Puzzle("games/other.cwg");
        SolveIn(other, 20);
        Form.reset();
        SolveIn(Dot, 75);
        auto& form = Window();
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        if (c.Redraw)
            PressCell(form, 1, 0);
        Prompts.FileAnswers.push_back(std::string(c.Saved) == "dot" ? Dot : other);
        ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
        ASSERT_EQ(Prompts.Errors(), QStringList());
        EXPECT_EQ(Kept("dot.cwg"), c.Dot);
        EXPECT_EQ(Kept("other.cwg"), c.Other);
    }
}

TEST_F(BestTime, AFileThatCannotBeReadIsReportedAndLeftAsItIs) {
    ASSERT_TRUE(QDir(HomeDir.path()).mkpath("best-times.txt"));
    SolveIn(Dot, 75);
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].startsWith(QStringLiteral("Лучшее время не сохранено.")));
    EXPECT_TRUE(Prompts.Errors()[0].contains(QStringLiteral("best-times.txt")));
    EXPECT_TRUE(QFileInfo(HomeDir.filePath("best-times.txt")).isDir());
    int congratulations = 0;
    for (const auto& box : Prompts.Asked)
        congratulations += box.Caption == QStringLiteral("Поздравляем");
    EXPECT_EQ(congratulations, 1) << "the game still congratulates";

    // The browser lists the puzzles all the same, and says why their times are missing.
    TCrossSelectLevelForm browser(DialogContextOf(Window()));
    browser.SelectNode(OrdinaryEasyNode);
    browser.FolderTreeClick();
    EXPECT_EQ(browser.ListModel->rowCount(), 1);
    EXPECT_TRUE(browser.ReadProblems->toPlainText().contains(QStringLiteral("best-times.txt")));
}

TEST_F(BestTime, LinesOfTheFileThatCannotBeReadSurviveANewTime) {
    QFile file(HomeDir.filePath("best-times.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a line of another build\n99\tdot.cwg\n");
    file.close();
    SolveIn(Dot, 75);
    EXPECT_EQ(FileText(), QByteArray("a line of another build\n75\tdot.cwg\n"));
}

// The win box says what it always said; the status bar says how long the game took and the best.
TEST_F(BestTime, AfterAWinTheStatusBarShowsTheTimeTakenAndTheBestUntilTheBoardChanges) {
    const QString elsewhere = Puzzle("elsewhere.cwg");
    const struct {
        const QString* Path;
        std::int32_t Played;
        const char* Line;
    } solves[] = {
        {&Dot, 95, "Сложено за 00:01:35, это лучшее время"},
        {&Dot, 100, "Сложено за 00:01:40, лучшее 00:01:35"},
        {&Dot, 80, "Сложено за 00:01:20, это лучшее время"},
        {&elsewhere, 10, "Сложено за 00:00:10"}, // outside the games folder: no best time is kept
    };
    for (const auto& solve : solves) {
        SCOPED_TRACE(solve.Line);
        Prompts.Asked.clear();
        SolveIn(*solve.Path, solve.Played);
        auto& form = Window();
        EXPECT_EQ(form.statusBar()->currentMessage(), QString::fromUtf8(solve.Line));
        ASSERT_FALSE(Prompts.Asked.empty());
        EXPECT_EQ(Prompts.Asked.back().Caption, QStringLiteral("Поздравляем"));
        EXPECT_EQ(Prompts.Asked.back().Text, QStringLiteral("Вы сложили этот кроссворд. Продолжите?"));
        EXPECT_EQ(ViewOf(form).StatusText(1), QString()) << "the clock stands at 0";
    }
    EXPECT_EQ(Kept("dot.cwg"), 80);
    auto& form = Window();
    PressCell(form, 1, 0);
    EXPECT_EQ(form.statusBar()->currentMessage(), QString()) << "the board changed: the line goes";
}

} // namespace
