#include "CrossError.h"
#include "ProgramHome.h"
#include "SmallFileSystem.h"
#include "SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// XDG_DATA_HOME as given for the scope, restored after.
class TDataHome {
public:
    explicit TDataHome(const QByteArray& value) : Old_(qgetenv("XDG_DATA_HOME")), Had_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", value);
    }
    ~TDataHome() {
        if (Had_)
            qputenv("XDG_DATA_HOME", Old_);
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    QByteArray Old_;
    bool Had_;
};

TEST(ProgramHome, TheHomeIsTheUsersDataFolderUnlessGivenOrPortable) {
    QTemporaryDir exe;
    QTemporaryDir portable;
    QTemporaryDir data;
    ASSERT_TRUE(exe.isValid() && portable.isValid() && data.isValid());
    {
        QFile marker(portable.filePath(cross::TProgramHome::PortableMarker()));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    const QString given = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/japcross-home"));
    const QString userData = QDir::homePath() + QStringLiteral("/.local/share/japcross");
    struct Case {
        QByteArray DataHome; // XDG_DATA_HOME
        QStringList Arguments;
        QString ExecutableDir;
        QString Home;
    };
    const Case cases[] = {
        // A writable executable folder (a build) is no home by itself.
        {data.path().toUtf8(), {QStringLiteral("japcross")}, exe.path(), data.path() + QStringLiteral("/japcross")},
        {"", {QStringLiteral("japcross")}, exe.path(), userData},
        {"relative/data", {QStringLiteral("japcross")}, exe.path(), userData},
        {data.path().toUtf8(), {QStringLiteral("japcross")}, portable.path(), QDir::cleanPath(portable.path())},
        {data.path().toUtf8(), {QStringLiteral("japcross"), QStringLiteral("--home"), given}, portable.path(), given},
        {"", {QStringLiteral("japcross"), QStringLiteral("--home=") + given + QStringLiteral("/")}, exe.path(), given},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.Arguments.join(' ') + " XDG_DATA_HOME=" + c.DataHome).toStdString());
        const TDataHome env(c.DataHome);
        const auto home = cross::TProgramHome::FromArguments(c.Arguments, c.ExecutableDir);
        EXPECT_EQ(home.Dir, QDir::cleanPath(c.Home));
        EXPECT_EQ(home.GamesDir(), home.Dir + QStringLiteral("/games"));
        EXPECT_EQ(home.SaveDir(), home.Dir + QStringLiteral("/SAVE"));
    }
}

TEST(ProgramHome, StarterPuzzlesComeFromTheInstallPrefixOrTheBuild) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("bin")));
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("build/starter-games")));
    EXPECT_EQ(cross::TProgramHome::StarterLibraryDir(prefix.filePath("build")), prefix.filePath("build/starter-games"));
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("share/japcross/starter-games")));
    EXPECT_EQ(cross::TProgramHome::StarterLibraryDir(prefix.filePath("bin")),
              prefix.filePath("share/japcross/starter-games"));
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
    EXPECT_EQ(home.SeedStarterLibrary(starter.path()).Copied, 2);
    EXPECT_TRUE(QFileInfo(home.SaveDir()).isDir());
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files, QDir::Name),
              (QStringList{QString::fromUtf8("Кот.cwg"), QString::fromUtf8("Яблоко.ccw")}));

    // The player removed a puzzle: it does not come back.
    QFile::remove(home.GamesDir() + QString::fromUtf8("/Кот.cwg"));
    EXPECT_EQ(home.SeedStarterLibrary(starter.path()).Copied, 0);
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files), QStringList{QString::fromUtf8("Яблоко.ccw")});
    EXPECT_EQ(cross::TProgramHome{homeDir.filePath("other")}.SeedStarterLibrary(homeDir.filePath("missing")).Copied, 0);
}

// Seeding onto a disk too small for the whole library copies what fits, says which could not be
// copied and why, and a later start with room brings the rest, but never a puzzle the player removed.
TEST(ProgramHome, SeedingThatRunsOutOfRoomSaysWhyAndFinishesOnALaterStart) {
    QTemporaryDir starter;
    ASSERT_TRUE(starter.isValid());
    const struct {
        const char* Name;
        int Bytes;
    } files[] = {{"Кот.cwg", 100}, {"Лис.cwg", 100}, {"Яблоко.ccw", 100}, {"Большой.cwg", 60000}, {"Огромный.ccw", 60000}};
    for (const auto& f : files) {
        QFile file(starter.filePath(QString::fromUtf8(f.Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(f.Bytes, 'p'));
    }
    crosstest::TSmallFileSystem disk(40 * 1024); // room for the small ones only
    const cross::TProgramHome home{QString::fromStdString(disk.Dir())};

    const auto first = home.SeedStarterLibrary(starter.path());
    EXPECT_EQ(first.Copied, 3);
    ASSERT_EQ(first.Failures.size(), 2);
    const QString why = QString::fromStdString(cross::SystemErrorText(disk.FullError()));
    for (const QString& failure : first.Failures)
        EXPECT_TRUE(failure.endsWith(why)) << failure.toStdString();
    EXPECT_TRUE(first.Failures[0].contains(QString::fromUtf8("Большой.cwg"))) << first.Failures[0].toStdString();
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    disk.MakeRoomy();
    QFile::remove(home.GamesDir() + QString::fromUtf8("/Кот.cwg")); // the player's choice
    const auto second = home.SeedStarterLibrary(starter.path());
    EXPECT_EQ(second.Copied, 2);
    EXPECT_TRUE(second.Failures.isEmpty());
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files, QDir::Name),
              (QStringList{QString::fromUtf8("Большой.cwg"), QString::fromUtf8("Лис.cwg"), QString::fromUtf8("Огромный.ccw"),
                           QString::fromUtf8("Яблоко.ccw")}));
    EXPECT_EQ(QFile(home.GamesDir() + QString::fromUtf8("/Огромный.ccw")).size(), 60000);
    EXPECT_EQ(home.SeedStarterLibrary(starter.path()).Copied, 0);
}
