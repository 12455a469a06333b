// The browser as the game opens it: on a folder, its list filled under the offers, the next puzzle
// to play chosen so that Enter plays it, and every name whole. Driven with real keys and clicks.

#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "MainFormFixture.h"
#include "RealMouse.h"

#include "BestTimes.h"
#include "PuzzleFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using cross::test::MainFormFixture;

namespace {

using namespace cross;

// Tree nodes in tree order.
enum { ColouredHard = 3, Ordinary = 5, OrdinaryEasy = 6, OrdinaryImpossible = 9, Saved = 10, SavedColoured = 12 };

class BrowserStart : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
        MakeLibraryFolders();
    }

    void Puzzle(const QString& relative, int difficulty, const std::string& author = {}) {
        TPuzzleState state;
        state.ClueDepth = 1;
        state.Editor = true;
        state.ResizeBoard(5, 5);
        state.Difficulty = difficulty;
        state.GameAuthor = author;
        WriteHomeFile(relative, WritePuzzleImage(state, std::nullopt));
    }
    void BestTime(const std::string& puzzle, int seconds) {
        TBestTimes times = ReadBestTimes(HomeDir.filePath("best-times.txt").toStdString());
        times.Offer(puzzle, seconds);
        WriteBestTimes(HomeDir.filePath("best-times.txt").toStdString(), times);
    }

    TCrossSelectLevelForm& Open(const TBrowserStart& start = {}) {
        Dialog = std::make_unique<TCrossSelectLevelForm>(cross::DialogContextOf(Window()));
        Dialog->OpenOn(start);
        Dialog->show();
        Dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        return *Dialog;
    }
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < Dialog->ListModel->rowCount(); ++row)
            names << Dialog->ListModel->item(row, 0)->text();
        return names;
    }
    QString Chosen() const {
        const QModelIndexList rows = Dialog->ReportView->selectionModel()->selectedIndexes();
        return rows.isEmpty() ? QString() : Dialog->ListModel->index(rows.front().row(), 0).data().toString();
    }
    QPoint EntryCentre(int row) const { return Dialog->ReportView->visualRect(Dialog->ListModel->index(row, 0)).center(); }

    std::unique_ptr<TCrossSelectLevelForm> Dialog;
};

// The first opening of a home: "Простые" / "Легко", open in the tree, the first puzzle without a best
// time chosen, the list focused; Enter (press and release, as the keyboard sends it) plays it. The
// folder a puzzle was taken from is where the next opening starts.
TEST_F(BrowserStart, OpensOnTheFolderLastUsedWithTheFirstUnsolvedPuzzleChosenAndEnterPlaysIt) {
    Puzzle("games/a.cwg", 0);
    Puzzle("games/b.cwg", 0);
    Puzzle("games/c.cwg", 0);
    Puzzle("games/hard.ccw", 2);
    BestTime("a.cwg", 60);

    auto& browser = Open();
    EXPECT_EQ(browser.SelectedNode(), OrdinaryEasy);
    EXPECT_TRUE(browser.FolderTree->isExpanded(browser.TreeModel->index(1, 0))) << "\"Простые\" open";
    EXPECT_EQ(Names(), (QStringList{"Случайный кроссворд…", "a", "b", "c"}));
    EXPECT_EQ(Chosen(), "b");
    EXPECT_EQ(QApplication::focusWidget(), browser.ReportView);
    QSignalSpy finished(&browser, &QDialog::finished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1) << "Enter plays once";
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_EQ(browser.SelectedFile, HomeDir.filePath("games/b.cwg"));

    // A puzzle taken from "Цветные" / "Сложно" by a click makes that the folder of the next opening.
    Open();
    Dialog->SelectNode(ColouredHard);
    Dialog->FolderTreeClick();
    test::RealClick(Dialog->ReportView->viewport(), EntryCentre(1));
    ASSERT_EQ(Dialog->SelectedFile, HomeDir.filePath("games/hard.ccw"));
    EXPECT_EQ(TCrossSelectLevelForm::LastFolderNode(TProgramHome{HomeDir.path()}), ColouredHard);
    auto& again = Open();
    EXPECT_EQ(again.SelectedNode(), ColouredHard);
    EXPECT_EQ(Chosen(), "hard");
}

// When the puzzle to be chosen is the one a kept game came from, "Продолжить" is chosen instead, so
// that Enter goes on with that game rather than starting its puzzle afresh; another puzzle to be
// chosen stays chosen.
TEST_F(BrowserStart, EnterGoesOnWithTheKeptGameWhenItsPuzzleWouldBeChosen) {
    Puzzle("games/a.cwg", 0);
    Puzzle("games/b.cwg", 0);
    TBrowserStart start;
    start.KeptGameName = QStringLiteral("a");
    start.KeptGameSource = HomeDir.filePath("games/a.cwg").toStdString();

    auto& browser = Open(start);
    EXPECT_EQ(Chosen(), "Продолжить «a»");
    QSignalSpy finished(&browser, &QDialog::finished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(browser.ContinueChosen);
    EXPECT_TRUE(browser.SelectedPath.empty());

    start.KeptGameSource = HomeDir.filePath("games/b.cwg").toStdString();
    Open(start);
    EXPECT_EQ(Chosen(), "a");
}

// After a game the next puzzle without a best time after it is chosen, round to the top; all solved,
// simply the next one. A saved game has no time: the next saved game.
TEST_F(BrowserStart, TheNextUnsolvedPuzzleAfterTheOnePlayedIsChosen) {
    for (const char* name : {"a", "b", "c", "d"})
        Puzzle(QStringLiteral("games/%1.cwg").arg(name), 0);
    Puzzle("SAVE/one.scg", 0);
    Puzzle("SAVE/two.scg", 0);
    const struct {
        int Node;
        const char* After;
        std::vector<std::string> Solved;
        const char* Chosen;
    } cases[] = {
        {OrdinaryEasy, "games/b.cwg", {"a.cwg", "b.cwg", "c.cwg"}, "d"},
        {OrdinaryEasy, "games/d.cwg", {"a.cwg", "c.cwg", "d.cwg"}, "b"},
        {OrdinaryEasy, "games/b.cwg", {"a.cwg", "b.cwg", "c.cwg", "d.cwg"}, "c"},
        {OrdinaryEasy, "games/gone.cwg", {"a.cwg"}, "b"},
        {TCrossSelectLevelForm::FolderNodeOf("x.scg", 3), "SAVE/one.scg", {}, "two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.After);
        QFile::remove(HomeDir.filePath("best-times.txt"));
        for (const std::string& solved : c.Solved)
            BestTime(solved, 30);
        TBrowserStart start;
        start.Node = c.Node;
        // As the window names its file: not necessarily as the list does.
        start.After = QFile::encodeName(HomeDir.path() + "/./" + c.After).toStdString();
        Open(start);
        EXPECT_EQ(Chosen(), c.Chosen);
    }
}

TEST_F(BrowserStart, FolderOfAFileIsItsKindAndDifficulty) {
    const struct {
        const char* File;
        int Difficulty;
        int Node;
    } cases[] = {
        {"/x/a.cwg", 0, OrdinaryEasy}, {"/x/a.cwg", 3, OrdinaryImpossible}, {"/x/a.ccw", 2, ColouredHard},
        {"/x/a.scc", 1, SavedColoured}, {"/x/a.cwg", 7, -1}, {"", 0, -1}, {"/x/a.jcw", 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCrossSelectLevelForm::FolderNodeOf(c.File, c.Difficulty), c.Node) << c.File << " " << c.Difficulty;
}

// The offers head every list of the browser, sorted or not, and act on a click or a double click
// as the window system sends them (press, release, double click, release), once.
TEST_F(BrowserStart, TheOffersHeadEveryListAndActOnAClickOrADoubleClick) {
    Puzzle("games/zebra.cwg", 0);
    Puzzle("games/ant.cwg", 0);
    Puzzle("SAVE/colour.scc", 0);
    TBrowserStart start;
    start.KeptGameName = QStringLiteral("Божья коровка");
    const QStringList offers{"Продолжить «Божья коровка»", "Случайный кроссворд…"};

    auto& browser = Open(start);
    EXPECT_EQ(Names(), (offers + QStringList{"ant", "zebra"}));
    browser.FileListColumnClick(2);
    browser.FileListColumnClick(0);
    EXPECT_EQ(Names().mid(0, 2), offers) << "a sort leaves them on top";
    browser.LevelUpBtnClick();
    EXPECT_EQ(Names(), (offers + QStringList{"Легко", "Средне", "Сложно", "Невыполнимо"}));
    browser.LevelUpBtnClick();
    EXPECT_EQ(Names(), (offers + QStringList{"Цветные", "Простые", "Сохранённые решения"}));
    // The entries below them still open what they name.
    test::RealClick(browser.ReportView->viewport(), EntryCentre(4)); // "Сохранённые решения"
    EXPECT_EQ(browser.SelectedNode(), Saved);
    test::RealClick(browser.ReportView->viewport(), EntryCentre(3)); // "Цветные"
    EXPECT_EQ(browser.SelectedNode(), SavedColoured);
    EXPECT_EQ(Names(), (offers + QStringList{"colour"}));

    for (const bool twice : {false, true})
        for (const int row : {0, 1}) {
            SCOPED_TRACE(testing::Message() << (twice ? "double click" : "click") << " on row " << row);
            Open(start);
            QSignalSpy finished(Dialog.get(), &QDialog::finished);
            const QPoint at = EntryCentre(row);
            if (twice)
                test::RealDoubleClick(Dialog->ReportView->viewport(), at, at);
            else
                test::RealClick(Dialog->ReportView->viewport(), at);
            EXPECT_EQ(finished.count(), 1);
            EXPECT_EQ(Dialog->result(), QDialog::Accepted);
            EXPECT_EQ(Dialog->ContinueChosen, row == 0);
            EXPECT_EQ(Dialog->RandomChosen, row == 1);
            EXPECT_TRUE(Dialog->SelectedPath.empty());
        }

    // OK on an offer takes it as well; without a kept game there is only the random puzzle.
    Open();
    EXPECT_EQ(Names().front(), "Случайный кроссворд…");
    Dialog->SelectEntry(0);
    Dialog->OkButtonClick();
    EXPECT_TRUE(Dialog->RandomChosen);
}

// Long names and folder names are shown whole: the columns are as wide as their texts (never
// narrower than they were), the tree as wide as its names, at the smallest size of the dialog too.
TEST_F(BrowserStart, NamesAndFolderNamesAreNeverCut) {
    Puzzle("games/Божья коровка в траве у ручья.cwg", 3, "Иван Константинович Айвазовский-Гайвазовский");
    Puzzle("games/Ёж.cwg", 3);
    TBrowserStart start;
    start.Node = OrdinaryImpossible;
    start.KeptGameName = QStringLiteral("Невыполнимо длинное название кроссворда");
    auto& browser = Open(start);
    const QFontMetrics metrics(browser.ReportView->font());
    const int icon = 16;
    for (int row = 0; row < browser.ListModel->rowCount(); ++row)
        for (int column = 0; column < 3; ++column) {
            const QString text = browser.ListModel->item(row, column)->text();
            EXPECT_GE(browser.ReportView->columnWidth(column), metrics.horizontalAdvance(text) + (column == 0 ? icon : 0))
                << text.toStdString();
        }
    EXPECT_GE(browser.ReportView->columnWidth(0), 100);
    EXPECT_GE(browser.ReportView->columnWidth(1), 60);
    EXPECT_GE(browser.ReportView->columnWidth(2), 225);

    browser.FolderTree->expandAll();
    for (const int width : {720, 480}) {
        SCOPED_TRACE(width);
        browser.resize(width, 440);
        QTest::qWait(20);
        for (int top = 0; top < browser.TreeModel->rowCount(); ++top)
            for (const QModelIndex& index : {browser.TreeModel->index(top, 0),
                                             browser.TreeModel->index(browser.TreeModel->rowCount(browser.TreeModel->index(top, 0)) - 1, 0,
                                                                      browser.TreeModel->index(top, 0))}) {
                const QRect rect = browser.FolderTree->visualRect(index);
                EXPECT_LE(rect.left() + metrics.horizontalAdvance(index.data().toString()) + icon, browser.FolderTree->columnWidth(0))
                    << index.data().toString().toStdString();
            }
        EXPECT_LE(browser.FolderTree->columnWidth(0), browser.FolderTree->viewport()->width())
            << "the whole tree shows without scrolling";
    }

    // Large icons: a grid wide enough for the longest name.
    browser.LargeItemClick(ViewLargeIcons);
    EXPECT_GE(browser.IconView->gridSize().width(), metrics.horizontalAdvance(browser.ListModel->item(0, 0)->text()));
}

} // namespace
