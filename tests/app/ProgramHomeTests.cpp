#include "CrossError.h"
#include "ProgramHome.h"

#include <QDir>
#include <QFile>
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
    EXPECT_EQ(home.SeedStarterLibrary(starter.path()), 2);
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files, QDir::Name),
              (QStringList{QString::fromUtf8("Кот.cwg"), QString::fromUtf8("Яблоко.ccw")}));

    // The player removed a puzzle: it does not come back.
    QFile::remove(home.GamesDir() + QString::fromUtf8("/Кот.cwg"));
    EXPECT_EQ(home.SeedStarterLibrary(starter.path()), 0);
    EXPECT_EQ(QDir(home.GamesDir()).entryList(QDir::Files), QStringList{QString::fromUtf8("Яблоко.ccw")});
    EXPECT_EQ(cross::TProgramHome{homeDir.filePath("other")}.SeedStarterLibrary(homeDir.filePath("missing")), 0);
}
