#include "CrossError.h"
#include "ProgramHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgramHome, HomeOptionWinsOverTheExecutableFolder) {
    QTemporaryDir exe;
    const QString given = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/japcross-home"));
    struct Case {
        QStringList Arguments;
        QString Home;
    };
    const Case cases[] = {
        {{QStringLiteral("japcross")}, QDir::cleanPath(exe.path())},
        {{QStringLiteral("japcross"), QStringLiteral("--home"), given}, given},
        {{QStringLiteral("japcross"), QStringLiteral("--home=") + given + QStringLiteral("/")}, given},
    };
    for (const auto& c : cases) {
        const auto home = cross::TProgramHome::FromArguments(c.Arguments, exe.path());
        EXPECT_EQ(home.Dir, c.Home) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(home.GamesDir(), c.Home + QStringLiteral("/games"));
        EXPECT_EQ(home.SaveDir(), c.Home + QStringLiteral("/SAVE"));
    }
}

TEST(ProgramHome, HomeOptionWithoutAFolderIsRefused) {
    EXPECT_THROW(cross::TProgramHome::FromArguments({QStringLiteral("japcross"), QStringLiteral("--home")}, "/tmp"),
                 cross::CrossError);
}

} // namespace

TEST(ProgramHome, FirstStartInANewHomeGetsTheStarterPuzzlesAndLaterStartsChangeNothing) {
    QTemporaryDir starter;
    QTemporaryDir homeDir;
    ASSERT_TRUE(starter.isValid() && homeDir.isValid());
    for (const char* name : {"Кот.cwg", "Яблоко.ccw", "notes.txt"}) {
        QFile file(starter.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    const cross::TProgramHome home{homeDir.path()};
    EXPECT_EQ(home.SeedStarterLibrary(starter.path()), 2);
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files, QDir::Name),
              (QStringList{QString::fromUtf8("Кот.cwg"), QString::fromUtf8("Яблоко.ccw")}));

    // The player removed a puzzle: it does not come back.
    QFile::remove(home.GamesDir() + QString::fromUtf8("/Кот.cwg"));
    EXPECT_EQ(home.SeedStarterLibrary(starter.path()), 0);
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files), QStringList{QString::fromUtf8("Яблоко.ccw")});
    EXPECT_EQ(cross::TProgramHome{homeDir.filePath("other")}.SeedStarterLibrary(homeDir.filePath("missing")), 0);
}
