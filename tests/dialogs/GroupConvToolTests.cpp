// japcross-tool's conversion against the game's own: the batch conversion dialog, run from a window
// fresh from start-up with the editor on, and the tool must write the same bytes.

#include "BoardText.h"
#include "DialogServices.h"
#include "GroupConvForm.h"
#include "GameStart.h"
#include "MainFormFixture.h"
#include "PuzzleLoad.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using cross::test::BoardFromText;
using cross::test::SolutionFileBytes;
using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

class GroupConvTool : public MainFormFixture {
protected:
    void WriteSolution(const QString& name, const std::vector<std::string>& rows) {
        const QByteArray bytes = QByteArray::fromStdString(SolutionFileBytes(BoardFromText(rows)));
        QFile file(Source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Source;
    QTemporaryDir ByDialog;
    QTemporaryDir ByTool;
};

TEST_F(GroupConvTool, ToolWritesTheBytesOfTheDialogsConversion) {
    const QStringList names{QStringLiteral("cat.jcw"), QStringLiteral("a.b.jcw"), QStringLiteral("кот.jcw"),
                            QStringLiteral("big.jcw")};
    WriteSolution(names[0], {"#..#", ".##.", "####"});
    WriteSolution(names[1], std::vector<std::string>(20, "#.#.#.#.#.#.#.#.#"));
    WriteSolution(names[2], {"##", "#."});
    std::vector<std::string> big;
    for (int y = 0; y < 40; ++y) {
        std::string row;
        for (int x = 0; x < 37; ++x)
            row += (x * y) % 7 < 3 ? '#' : '.';
        big.push_back(row);
    }
    WriteSolution(names[3], big);

    auto& form = Window();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    {
        TGroupConvForm dialog(form.State(), cross::DialogContextOf(form), cross::ConversionStepsOf(form));
        dialog.SetSourceFolder(Source.path());
        dialog.SetDestFolder(ByDialog.path());
        dialog.ConvertAllClick();
    }

    QStringList args{QStringLiteral("convert"), QStringLiteral("-o"), ByTool.path()};
    for (const QString& name : names)
        args << Source.filePath(name);
    QProcess tool;
    tool.start(QStringLiteral(JAPCROSS_TOOL), args);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QStringList written = QDir(ByDialog.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written.size(), names.size());
    EXPECT_EQ(QDir(ByTool.path()).entryList(QDir::Files, QDir::Name), written);
    for (const QString& name : written) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray byDialog = Contents(ByDialog.filePath(name));
        EXPECT_FALSE(byDialog.isEmpty());
        EXPECT_EQ(Contents(ByTool.filePath(name)), byDialog);
    }
}

TEST_F(GroupConvTool, RatedConversionMatchesTheToolsRateOption) {
    // 40 x 40 is "Невыполнимо" by its area, yet line logic alone solves it; the 6 x 6 takes six probes.
    const QStringList names{QStringLiteral("stripes.jcw"), QStringLiteral("probed.jcw"), QStringLiteral("two.jcw")};
    WriteSolution(names[0], std::vector<std::string>(40, std::string(20, '#') + std::string(20, '.')));
    WriteSolution(names[1], {"..#..#", ".#.#..", "##..#.", "#..#.#", ".#.#..", ".....#"});
    WriteSolution(names[2], {"#.", ".#"});

    auto& form = Window();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    {
        TGroupConvForm dialog(form.State(), cross::DialogContextOf(form), cross::ConversionStepsOf(form));
        EXPECT_FALSE(dialog.RateDifficulty->isChecked());
        dialog.RateDifficulty->setChecked(true);
        dialog.SetSourceFolder(Source.path());
        dialog.SetDestFolder(ByDialog.path());
        dialog.ConvertAllClick();
    }

    QStringList args{QStringLiteral("convert"), QStringLiteral("--rate"), QStringLiteral("-o"), ByTool.path()};
    for (const QString& name : names)
        args << Source.filePath(name);
    QProcess tool;
    tool.start(QStringLiteral(JAPCROSS_TOOL), args);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const std::vector<std::pair<QString, std::int32_t>> expected{
        {QStringLiteral("stripes.cwg"), 0}, {QStringLiteral("probed.cwg"), 2}, {QStringLiteral("two.cwg"), 0}};
    for (const auto& [name, difficulty] : expected) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray byDialog = Contents(ByDialog.filePath(name));
        ASSERT_FALSE(byDialog.isEmpty());
        EXPECT_EQ(Contents(ByTool.filePath(name)), byDialog);
        TPuzzleState read = StartupState();
        LoadPuzzleImage(read, byDialog.toStdString(), name.toStdString(), TLoadStart::NewGame);
        EXPECT_EQ(read.Difficulty, difficulty);
    }
}

} // namespace
