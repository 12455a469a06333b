// The starter library as the player meets it: each built file is listed in the browser under its
// kind and difficulty, and nowhere else, and choosing it names that file.

#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "MainFormFixture.h"

#include "FileKinds.h"
#include "PuzzleFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTextStream>

#include <fstream>
#include <map>

using cross::test::MainFormFixture;

namespace {

using namespace cross;

// Leaf nodes in tree order with their categories: coloured 1..4 -> 4..7, ordinary 6..9 -> 0..3.
constexpr struct {
    int Node;
    int Category;
} kLeaves[] = {{1, 4}, {2, 5}, {3, 6}, {4, 7}, {6, 0}, {7, 1}, {8, 2}, {9, 3}};

class StarterLibraryBrowser : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
        ASSERT_TRUE(QDir(HomeDir.path()).mkpath("games"));
        QFile manifest(QStringLiteral(JAPCROSS_LIBRARY_MANIFEST));
        ASSERT_TRUE(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&manifest);
        while (!in.atEnd()) {
            const QString name = in.readLine();
            if (name.isEmpty())
                continue;
            Names << name;
            ASSERT_TRUE(QFile::copy(QStringLiteral(JAPCROSS_LIBRARY_GAMES) + "/" + name, HomeDir.filePath("games/" + name)));
        }
        ASSERT_FALSE(Names.isEmpty());
    }

    // The category the file belongs in: its kind by extension, its difficulty by its board's area.
    int ExpectedCategory(const QString& name) const {
        std::ifstream in(HomeDir.filePath("games/" + name).toStdString(), std::ios::binary);
        std::int32_t info[4] = {};
        EXPECT_TRUE(ReadDataChunk(in, ChunkBoardInfo, info, sizeof info)) << name.toStdString();
        const int kind = name.endsWith(QLatin1String(FileKinds[1].Extension)) ? 1 : 0;
        return kind * 4 + DifficultyFromArea(info[0], info[1]);
    }

    QStringList Names;
};

TEST_F(StarterLibraryBrowser, EveryStarterFileIsListedInItsCategoryOnly) {
    TCrossSelectLevelForm browser(cross::DialogContextOf(Window()));
    browser.show();
    std::map<QString, std::vector<int>> listedIn;
    for (const auto& leaf : kLeaves) {
        browser.SelectNode(leaf.Node);
        ASSERT_EQ(browser.SelectedCategory(), leaf.Category);
        browser.FolderTreeClick();
        for (int row = 0; row < browser.ListModel->rowCount(); ++row)
            listedIn[browser.ListModel->item(row, 0)->text()].push_back(leaf.Category);
    }
    for (const QString& name : Names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(listedIn[QFileInfo(name).completeBaseName()], std::vector<int>{ExpectedCategory(name)});
    }
    EXPECT_EQ(listedIn.size(), std::size_t(Names.size()));
}

TEST_F(StarterLibraryBrowser, ChoosingAStarterPuzzleNamesItsFile) {
    TCrossSelectLevelForm browser(cross::DialogContextOf(Window()));
    browser.show();
    for (const auto& leaf : kLeaves) {
        browser.SelectNode(leaf.Node);
        browser.FolderTreeClick();
        if (browser.ListModel->rowCount() == 0)
            continue;
        const QString caption = browser.ListModel->item(0, 0)->text();
        browser.SelectEntry(0);
        browser.OkButtonClick();
        const QString extension = FileKinds[leaf.Category < 4 ? 0 : 1].Extension;
        EXPECT_EQ(browser.SelectedFile, browser.GamesFolder + caption + extension);
        EXPECT_TRUE(QFileInfo::exists(browser.SelectedFile)) << browser.SelectedFile.toStdString();
        return;
    }
    FAIL() << "no starter puzzle listed";
}

} // namespace
