// The puzzle browser through the real dialog on a real library folder, clicked as a user would.

#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "MainFormFixture.h"
#include "RealMouse.h"

#include "PuzzleFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <sys/stat.h>
#include <unistd.h>

using cross::test::MainFormFixture;

namespace {

using namespace cross;

// Tree nodes in tree order.
enum { Coloured = 0, ColouredHard = 3, Ordinary = 5, OrdinaryHard = 8, Saved = 10, SavedOrdinary = 11, SavedColoured = 12 };

class Browser : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
        MakeLibraryFolders();
    }

    // A puzzle file of w x h with the difficulty and author given.
    void Puzzle(const QString& relative, int w, int h, int difficulty, const std::string& author = {}) {
        TPuzzleState state;
        state.ClueDepth = 1;
        state.Editor = true;
        state.ResizeBoard(w, h);
        state.Difficulty = difficulty;
        state.GameAuthor = author;
        WriteHomeFile(relative, WritePuzzleImage(state, std::nullopt));
    }

    TCrossSelectLevelForm& Open() {
        Dialog = std::make_unique<TCrossSelectLevelForm>(cross::DialogContextOf(Window()));
        Dialog->show();
        Sound.Played.clear();
        return *Dialog;
    }

    void ClickNode(int node) {
        Dialog->SelectNode(node);
        const QRect rect = Dialog->FolderTree->visualRect(Dialog->FolderTree->currentIndex());
        QTest::mouseClick(Dialog->FolderTree->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void ClickEntry(int row) {
        QAbstractItemView* view = Dialog->ViewStyle() == ViewReport ? static_cast<QAbstractItemView*>(Dialog->ReportView)
                                                                    : static_cast<QAbstractItemView*>(Dialog->IconView);
        const QRect rect = view->visualRect(Dialog->ListModel->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QAbstractItemView* ShownView() const {
        return Dialog->ViewStyle() == ViewReport ? static_cast<QAbstractItemView*>(Dialog->ReportView)
                                                 : static_cast<QAbstractItemView*>(Dialog->IconView);
    }

    // A double click on an entry as the window system delivers it: press, release, press, release
    // at one place and in quick succession, through the dialog's window, so that Qt's own detection
    // turns the second press into a double click.
    void DoubleClickEntry(int row) {
        QAbstractItemView* view = ShownView();
        const QPoint at = view->viewport()->mapTo(Dialog.get(), view->visualRect(Dialog->ListModel->index(row, 0)).center());
        QTest::mouseDClick(Dialog->windowHandle(), Qt::LeftButton, {}, at);
    }

    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < Dialog->ListModel->rowCount(); ++row)
            texts << Dialog->ListModel->item(row, column)->text();
        return texts;
    }

    std::unique_ptr<TCrossSelectLevelForm> Dialog;
};

TEST_F(Browser, CategoriesListFilesByKindAndDifficultyAndSavedGamesWhateverTheirDifficulty) {
    Puzzle("games/hard.cwg", 30, 30, 2, "Автор");
    Puzzle("games/easy.cwg", 5, 5, 0);
    Puzzle("games/hardcolour.ccw", 30, 30, 2);
    Puzzle("SAVE/game1.scg", 10, 10, 3);
    Puzzle("SAVE/game2.scg", 5, 5, 0);
    Puzzle("SAVE/colour.scc", 5, 5, 1);
    {
        QFile noInfo(HomeDir.filePath("games/noinfo.cwg"));
        ASSERT_TRUE(noInfo.open(QIODevice::WriteOnly));
        noInfo.write(QByteArray("\x02\0\0\0\x01\0\0\0A", 9)); // an author and nothing else
    }
    auto& browser = Open();
    const struct {
        int Node;
        QStringList Names;
    } cases[] = {
        {OrdinaryHard, {"hard"}},
        {ColouredHard, {"hardcolour"}},
        {Ordinary + 1, {"easy"}},
        {SavedOrdinary, {"game1", "game2"}},
        {SavedColoured, {"colour"}},
        {Coloured + 1, {}},
    };
    for (const auto& c : cases) {
        ClickNode(c.Node);
        EXPECT_EQ(Column(0), c.Names) << c.Node;
    }
    ClickNode(OrdinaryHard);
    EXPECT_EQ(Column(1), QStringList{"30 x 30"});
    EXPECT_EQ(Column(2), QStringList{"Автор"});
    EXPECT_EQ(Sound.Played.size(), std::size(cases) + 1);
    EXPECT_EQ(Sound.Played.front(), "CLICK");
    (void)browser;
}

// One file that cannot be read does not empty its category: the rest is listed, and below the list
// each unreadable file is named with the reason, without a message box. A dangling link is not listed
// at all, nor a FIFO opened (which would block the window for good).
TEST_F(Browser, UnreadableFilesAreNamedBelowTheListOfTheRest) {
    Puzzle("games/Ключ.cwg", 5, 5, 0, "Автор");
    Puzzle("games/Кот.cwg", 5, 5, 0);
    Puzzle("games/Сложный.cwg", 5, 5, 2);
    const QString games = HomeDir.filePath("games/");
    ASSERT_TRUE(QFile::link(games + "нет.cwg", games + "Битый.cwg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(games + "Труба.cwg").constData(), 0644), 0);
    QFile noise(games + "Шум.cwg");
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    noise.write(QByteArray("\x08\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24)); // a 0 x 0 board
    noise.close();
    QFile big(games + "Гора.cwg"); // larger than any puzzle can be, and never read
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(1) << 30));
    big.close();

    Open();
    ClickNode(Ordinary + 1); // "Простые" / "Легко"
    EXPECT_EQ(Column(0), (QStringList{"Ключ", "Кот"}));
    EXPECT_EQ(Column(2), (QStringList{"Автор", ""}));
    ASSERT_TRUE(Dialog->ReadProblems->isVisible());
    // Each file by its name within the folder, whatever went wrong with it.
    EXPECT_EQ(Dialog->ReadProblems->toPlainText(),
              "Не удалось прочитать:\n"
              "Не удалось открыть файл «Гора.cwg»: файл слишком большой (1024 МиБ, допустимо не больше 7 МиБ)\n"
              "Не удалось открыть файл «Труба.cwg»: это не обычный файл\n"
              "Файл «Шум.cwg» повреждён: невозможный размер доски 0 × 0.");
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();

    ClickNode(SavedOrdinary); // a category without trouble hides the notes
    EXPECT_FALSE(Dialog->ReadProblems->isVisible());
}

TEST_F(Browser, MissingFolderGivesAnEmptyList) {
    QDir(HomeDir.filePath("SAVE")).removeRecursively();
    Open();
    ClickNode(SavedOrdinary);
    EXPECT_EQ(Dialog->ListModel->rowCount(), 0);
}

TEST_F(Browser, OkOpensOnlyAFileEntryAndAClickOpensItToo) {
    Puzzle("SAVE/colour.scc", 5, 5, 1);
    Puzzle("SAVE/a.b.scc", 5, 5, 1);
    auto& browser = Open();
    // A top-level node, then a navigation entry: OK does nothing.
    ClickNode(Saved);
    browser.OkButton->click();
    browser.SelectEntry(1);
    browser.OkButton->click();
    EXPECT_TRUE(browser.isVisible());
    EXPECT_TRUE(browser.SelectedFile.isEmpty());

    ClickNode(SavedColoured);
    EXPECT_EQ(Column(0), (QStringList{"a.b", "colour"}));
    const int played = int(Sound.Played.size());
    browser.SelectEntry(1);
    browser.OkButton->click();
    EXPECT_EQ(int(Sound.Played.size()), played); // OK is silent
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_EQ(browser.SelectedFile, HomeDir.filePath("SAVE/colour.scc"));

    // A name with a dot before its extension opens as itself.
    auto& again = Open();
    ClickNode(SavedColoured);
    ClickEntry(0);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.SelectedFile, HomeDir.filePath("SAVE/a.b.scc"));
}

TEST_F(Browser, NavigationEntriesLeadDownTheTree) {
    Puzzle("games/hard.cwg", 30, 30, 2);
    auto& browser = Open();
    browser.LevelUpBtn->click(); // nothing selected: nothing happens
    EXPECT_EQ(browser.SelectedCategory(), -1);
    EXPECT_EQ(browser.ListModel->rowCount(), 0);

    ClickNode(Ordinary);
    EXPECT_EQ(Column(0), (QStringList{"Легко", "Средне", "Сложно", "Невыполнимо"}));
    ClickEntry(2); // "Сложно", by its third letter
    EXPECT_EQ(browser.SelectedNode(), OrdinaryHard);
    EXPECT_EQ(Column(0), QStringList{"hard"});

    browser.LevelUpBtn->click();
    EXPECT_EQ(browser.SelectedNode(), Ordinary);
    browser.LevelUpBtn->click(); // from a top-level node: the three roots, nothing selected
    EXPECT_EQ(browser.SelectedCategory(), -1);
    EXPECT_EQ(Column(0), (QStringList{"Цветные", "Простые", "Сохранённые решения"}));
    ClickEntry(0);
    EXPECT_EQ(browser.SelectedNode(), Coloured);
    EXPECT_TRUE(browser.FolderTree->isExpanded(browser.FolderTree->currentIndex()));
    EXPECT_EQ(Column(0), (QStringList{"Легко", "Средне", "Сложно", "Невыполнимо"}));

    browser.LevelUpBtn->click();
    ClickEntry(2); // "Сохранённые решения"
    ClickEntry(1); // its second entry, "Цветные"
    EXPECT_EQ(browser.SelectedNode(), SavedColoured);
}

TEST_F(Browser, SortingComparesTextsSoTenComesBeforeFive) {
    Puzzle("games/small.cwg", 5, 5, 0, "beta");
    Puzzle("games/big.cwg", 10, 10, 0, "Alpha");
    Puzzle("games/mid.cwg", 7, 7, 0, "Ёлка");
    auto& browser = Open();
    ClickNode(Ordinary + 1);
    browser.ReportView->header()->sectionClicked(1);
    EXPECT_EQ(Column(1), (QStringList{"10 x 10", "5 x 5", "7 x 7"}));
    EXPECT_EQ(browser.SortColumn, 1);
    browser.ReportView->header()->sectionClicked(2); // Latin letters fold; Cyrillic comes after them
    EXPECT_EQ(Column(2), (QStringList{"Alpha", "beta", "Ёлка"}));
    browser.ReportView->header()->sectionClicked(2); // always ascending
    EXPECT_EQ(Column(2), (QStringList{"Alpha", "beta", "Ёлка"}));
}

TEST_F(Browser, ViewButtonsAndMenuItemsStayInStep) {
    auto& browser = Open();
    EXPECT_TRUE(browser.DetailBtn->isChecked());
    EXPECT_TRUE(browser.DetailItem->isChecked());
    browser.LargeBtn->click();
    EXPECT_EQ(browser.ViewStyle(), ViewLargeIcons);
    EXPECT_TRUE(browser.LargeItem->isChecked());
    EXPECT_EQ(browser.IconView->viewMode(), QListView::IconMode);
    browser.ListItem->trigger();
    EXPECT_EQ(browser.ViewStyle(), ViewList);
    EXPECT_TRUE(browser.ListBtn->isChecked());
    EXPECT_EQ(browser.IconView->viewMode(), QListView::ListMode);
    EXPECT_EQ(Sound.Played, (std::vector<std::string>{"CLICK", "CLICK"}));
}

// One double click acts once, on the entry under the pointer when it began: a folder entry opens
// the folder, although the first puzzle of the new list then lies under the pointer; a puzzle entry
// starts that puzzle.
TEST_F(Browser, ADoubleClickActsOnceOnTheEntryItBeganOn) {
    Puzzle("games/key.cwg", 5, 5, 0);
    Puzzle("games/lamp.cwg", 5, 5, 0);
    for (int style : {int(ViewReport), int(ViewList), int(ViewSmallIcons), int(ViewLargeIcons)}) {
        SCOPED_TRACE(style);
        auto& browser = Open();
        browser.LargeItemClick(style);
        ClickNode(Ordinary);
        ASSERT_EQ(Column(0).front(), "Легко");
        Sound.Played.clear();
        DoubleClickEntry(0); // "Легко"
        EXPECT_TRUE(browser.isVisible()) << "nothing was started";
        EXPECT_TRUE(browser.SelectedFile.isEmpty()) << browser.SelectedFile.toStdString();
        EXPECT_EQ(browser.SelectedNode(), Ordinary + 1);
        EXPECT_EQ(Column(0), (QStringList{"key", "lamp"}));
        // The entry's click and the refill of its node, once each.
        EXPECT_EQ(Sound.Played, (std::vector<std::string>{"CLICK", "CLICK"}));

        QSignalSpy finished(&browser, &QDialog::finished);
        DoubleClickEntry(1); // "lamp"
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(browser.result(), QDialog::Accepted);
        EXPECT_EQ(browser.SelectedFile, HomeDir.filePath("games/lamp.cwg"));
    }
}

// A click in the tree's empty space takes the tree's selection away and leaves the list as it was:
// its entries still open what they show, by a click and by a double click, as the window system
// sends them (press, release, double click, release), and OK still opens a puzzle entry.
TEST_F(Browser, TheListStillOpensWhatItShowsAfterAClickInTheTreesEmptySpace) {
    Puzzle("games/stone.cwg", 5, 5, 3);
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "double click" : "click");
        auto& browser = Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
        QWidget* tree = browser.FolderTree->viewport();
        const auto click = [&](QWidget* widget, QPoint at) {
            if (twice)
                test::RealDoubleClick(widget, at, at);
            else
                test::RealClick(widget, at);
        };
        test::RealClick(tree, browser.FolderTree->visualRect(browser.TreeModel->index(1, 0)).center()); // "Простые"
        ASSERT_EQ(browser.SelectedNode(), Ordinary);
        ASSERT_EQ(Column(0), (QStringList{"Легко", "Средне", "Сложно", "Невыполнимо"}));
        const QPoint empty(tree->width() / 2, tree->height() - 4);
        ASSERT_FALSE(browser.FolderTree->indexAt(empty).isValid());
        test::RealClick(tree, empty);
        ASSERT_EQ(browser.SelectedNode(), -1) << "the tree keeps no selection";

        click(ShownView()->viewport(), ShownView()->visualRect(browser.ListModel->index(3, 0)).center()); // "Невыполнимо"
        EXPECT_EQ(browser.SelectedNode(), Ordinary + 4);
        EXPECT_EQ(Column(0), QStringList{"stone"});
        EXPECT_TRUE(browser.isVisible());

        test::RealClick(tree, empty);
        ASSERT_EQ(browser.SelectedNode(), -1);
        browser.SelectEntry(0);
        browser.OkButton->click();
        EXPECT_EQ(browser.result(), QDialog::Accepted);
        EXPECT_EQ(browser.SelectedFile, HomeDir.filePath("games/stone.cwg"));
    }
}

// A name that is not UTF-8 (Windows-1251 bytes, as the game's own texts are) is listed under the
// name those bytes spell, and the entry opens that very file; a byte that Windows-1251 lacks shows
// as a replacement character.
TEST_F(Browser, ANameThatIsNotUtf8IsListedAsItReadsAndOpensItsFile) {
    Puzzle("games/Кот.cwg", 7, 4, 0);
    const QByteArray games = QFile::encodeName(HomeDir.filePath("games/"));
    const QByteArray names[] = {"\xcf\xf0\xe8\xe2\xe5\xf2.cwg", "A\x98.cwg"}; // "Привет", "A" and no letter
    for (const QByteArray& name : names) {
        const std::string path = (games + name).toStdString();
        ASSERT_EQ(::link(QFile::encodeName(HomeDir.filePath("games/Кот.cwg")).constData(), path.c_str()), 0);
    }
    auto& browser = Open();
    ClickNode(Ordinary + 1);
    EXPECT_EQ(Column(0), (QStringList{"A\uFFFD", "Кот", "Привет"}));
    EXPECT_FALSE(browser.ReadProblems->isVisible()) << browser.ReadProblems->toPlainText().toStdString();

    ClickEntry(2);
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_EQ(browser.SelectedFile, HomeDir.filePath("games/Привет.cwg"));
    EXPECT_EQ(browser.SelectedPath, (games + names[0]).toStdString());
    auto& window = Window();
    window.StartGameFile(browser.SelectedPath);
    EXPECT_EQ(window.State().BoardWidth(), 7);
    EXPECT_EQ(window.State().BoardHeight(), 4);
    EXPECT_EQ(window.State().CurrentFile, browser.SelectedPath);
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
}

// Small icons: a small icon beside the whole name, the entries in rows, left to right, wrapping.
TEST_F(Browser, SmallIconsShowWholeNamesBesideTheirIconsInWrappingRows) {
    const QStringList names = {"Бабочка-парусник", "Ключ", "Маяк на скале у моря", "Кот", "Лодка с парусом",
                               "Яблоко", "Чашка чая", "Божья коровка"};
    for (const QString& name : names)
        Puzzle("games/" + name + ".cwg", 5, 5, 0);
    auto& browser = Open();
    browser.SmallBtn->click();
    ClickNode(Ordinary + 1);
    ASSERT_EQ(browser.ListModel->rowCount(), names.size());
    QListView* view = browser.IconView;
    ASSERT_TRUE(view->isVisible());
    const QFontMetrics metrics(view->font());
    QList<QRect> rects;
    for (int row = 0; row < browser.ListModel->rowCount(); ++row) {
        const QModelIndex index = browser.ListModel->index(row, 0);
        const QRect rect = view->visualRect(index);
        const QString name = index.data().toString();
        SCOPED_TRACE(name.toStdString());
        // Icon and the whole name side by side on one line.
        EXPECT_GE(rect.width(), view->iconSize().width() + metrics.horizontalAdvance(name));
        EXPECT_LT(rect.height(), 2 * std::max(metrics.height(), view->iconSize().height()));
        for (const QRect& other : rects)
            EXPECT_FALSE(rect.intersects(other)) << "covers another entry";
        rects << rect;
    }
    // Left to right: the second entry beside the first; wrapping: a later one starts a new row.
    EXPECT_EQ(rects[1].top(), rects[0].top());
    EXPECT_GT(rects[1].left(), rects[0].right());
    EXPECT_GT(rects.back().top(), rects[0].bottom()) << "no second row";
    for (const QRect& rect : rects)
        EXPECT_LE(rect.right(), view->viewport()->width()) << "runs past the list's right edge";
}

TEST(ListText, OrderIsByCodePageWithLatinFoldedAndPrefixesFirst) {
    const struct {
        const char* A;
        const char* B;
        bool Less;
    } cases[] = {{"10 x 10", "5 x 5", true}, {"abc", "ABD", true}, {"ABC", "abc", false}, {"ab", "abc", true},
                 {"Яблоко", "яблоко", true}, {"z", "Ё", true}, {"Ё", "А", true}, {"ё", "а", true}};
    for (const auto& c : cases)
        EXPECT_EQ(ListTextLess(QString::fromUtf8(c.A), QString::fromUtf8(c.B)), c.Less) << c.A << " < " << c.B;
}

} // namespace
