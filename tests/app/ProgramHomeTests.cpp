#include "CrossError.h"
#include "ProgramHome.h"

#include <QDir>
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
