// The command line: [--home DIR] [FILE], and the file opened at start-up in the browser's place.

#include "BoardText.h"
#include "CommandLine.h"
#include "CrossError.h"
#include "EditorPuzzle.h"
#include "MainFormFixture.h"

#include "PuzzleFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

TEST(CommandLine, TakesOneFileBesideTheHomeAndRefusesTheRest) {
    const struct {
        QStringList Arguments;
        const char* File;  // expected start file
        const char* Error; // expected part of the error; null: none
    } cases[] = {
        {{"japcross"}, "", nullptr},
        {{"japcross", "a.cwg"}, "a.cwg", nullptr},
        {{"japcross", "--home", "/tmp/h", "Кот.ccw"}, "Кот.ccw", nullptr},
        {{"japcross", "--home=/tmp/h", "x.jcw"}, "x.jcw", nullptr},
        {{"japcross", "--home", "a.cwg"}, "", nullptr}, // the folder, not a file
        {{"japcross", "a.cwg", "b.cwg"}, "", "«a.cwg» и «b.cwg»"},
        {{"japcross", "--help"}, "", "неизвестный параметр «--help»"},
        {{"japcross", "-x", "a.cwg"}, "", "«-x»"},
        {{"japcross", "a.cwg", "--home"}, "", "После --home нужно указать папку"},
        {{"japcross", "--home=", "a.cwg"}, "", "После --home нужно указать папку"},
        {{"japcross", "--home", "", "a.cwg"}, "", "После --home нужно указать папку"},
        // Qt's own options are the application object's, which takes them after this reading.
        {{"japcross", "-platform", "offscreen", "a.cwg"}, "a.cwg", nullptr},
        {{"japcross", "-style=Fusion", "-reverse", "a.cwg"}, "a.cwg", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        try {
            const TCommandLine line = ParseCommandLine(c.Arguments);
            EXPECT_EQ(c.Error, nullptr);
            EXPECT_EQ(line.StartFile, QString::fromUtf8(c.File));
        } catch (const CrossError& error) {
            ASSERT_NE(c.Error, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Error), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(UsageText().contains("--home"));
}

// The game itself, started where no window system can be reached: the usage comes first.
TEST(CommandLine, AWrongCommandLineIsAnsweredWithTheUsageBeforeAnyDisplayIsNeeded) {
    const QStringList wrong[] = {{"--bogus"}, {"a.cwg", "b.cwg"}, {"--home"}};
    for (const QStringList& arguments : wrong) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(JAPCROSS_GAME), arguments);
        ASSERT_TRUE(game.waitForFinished(30000));
        const QString errors = QString::fromUtf8(game.readAllStandardError());
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(game.exitCode(), 2) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Использование: japcross [--home ПАПКА] [ФАЙЛ]"))) << errors.toStdString();
        // The usage names every kind of file the game opens at start-up.
        for (const char* extension : {".cwg", ".ccw", ".scg", ".scc", ".jcw", ".non", ".xml"})
            EXPECT_TRUE(errors.contains(QLatin1String(extension))) << extension;
        EXPECT_FALSE(errors.contains(QStringLiteral("platform plugin"))) << errors.toStdString();
        EXPECT_TRUE(game.readAllStandardOutput().isEmpty());
    }
}

class StartFile : public MainFormFixture {
protected:
    TCrossMainForm& StartWith(const QString& file) {
        TMainFormServices services{&Prompts, &Sound, nullptr};
        services.StartFile = file;
        Form = std::make_unique<TCrossMainForm>(Switches, TProgramHome{HomeDir.path()}, services);
        return *Form;
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(HomeDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList Captions() const {
        QStringList captions;
        for (const auto& box : Prompts.Asked)
            captions << box.Kind + ":" + box.Caption;
        return captions;
    }
};

TEST_F(StartFile, APuzzleOrSavedGameStartsLikeTheBrowsersChoice) {
    Write("romb.ccw", QByteArray::fromStdString(cross::test::EditorPuzzleImage(3, 2, {{2, 1, 5}}, "Ромб")));

    auto& form = StartWith(HomeDir.filePath("romb.ccw"));
    EXPECT_TRUE(Prompts.Asked.empty()) << Captions().join(", ").toStdString(); // no browser
    EXPECT_TRUE(form.State().Coloured);
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Цветной кросворд")->isChecked());
    EXPECT_EQ(form.State().PictureBoard.GetCell(2, 1), 5);
    EXPECT_EQ(form.State().GameName, "Ромб");
    EXPECT_TRUE(ViewOf(form).Clock()->isActive());
}

TEST_F(StartFile, AFileThatCannotBeOpenedIsReportedAndTheStartGoesOnWithoutIt) {
    Write("bad.cwg", QByteArray("\x08\0\0\0\x10\0\0\0\x01", 9));
    Write("notes.txt", "text");
    for (const QString& name : {QStringLiteral("missing.cwg"), QStringLiteral("bad.cwg"), QStringLiteral("notes.txt")}) {
        SCOPED_TRACE(name.toStdString());
        Prompts.Asked.clear();
        auto& form = StartWith(HomeDir.filePath(name));
        ASSERT_EQ(Prompts.Errors().size(), 1);
        EXPECT_TRUE(Prompts.Errors()[0].contains(name)) << Prompts.Errors()[0].toStdString();
        ASSERT_EQ(Prompts.Asked.size(), 2u);
        EXPECT_EQ(Prompts.Asked[1].Caption, QStringLiteral("Выберите игру")) << "then the start-up browser";
        EXPECT_EQ(form.State().BoardWidth(), 15);
        EXPECT_FALSE(form.State().Editor);
    }
}

TEST_F(StartFile, ASolutionFileBecomesAPictureInTheEditor) {
    QByteArray solution;
    solution.append(char(2)).append(char(3));
    for (int i = 0; i < 6; ++i)
        solution.append(i == 1 ? '\x02' : '\x00'); // column 0, row 1 filled
    Write("dot.jcw", solution);
    auto& form = StartWith(HomeDir.filePath("dot.jcw"));
    EXPECT_TRUE(form.State().Editor);
    EXPECT_EQ(form.State().BoardWidth(), 2);
    EXPECT_EQ(form.State().BoardHeight(), 3);
    EXPECT_EQ(form.State().WorkBoard.GetCell(0, 1), 1);
    ASSERT_FALSE(Prompts.Asked.empty());
    EXPECT_EQ(Prompts.Asked.back().Caption, QStringLiteral("Параметры")) << "the import asks for the properties";
}

TEST_F(StartFile, AnOpenFormatFileIsImportedIntoTheEditorOrRefusedWhole) {
    Write("arrow.non", "title Стрелка\nwidth 3\nheight 2\ngoal 010111\n");
    auto& form = StartWith(HomeDir.filePath("arrow.non"));
    EXPECT_TRUE(Prompts.Asked.empty()) << Captions().join(", ").toStdString(); // no browser
    EXPECT_TRUE(form.State().Editor);
    EXPECT_TRUE(ViewOf(form).MenuItem("Редактор", "Редактор")->isChecked());
    EXPECT_EQ(form.State().WorkBoard, cross::test::BoardFromText({".#.", "###"}));
    EXPECT_EQ(form.State().GameName, "Стрелка");

    // A damaged one: the error, the play the start-up begins with, and the browser.
    Write("bad.xml", "<puzzleset><puzzle><clues type=\"rows\"/></puzzle></puzzleset>");
    Prompts.Asked.clear();
    auto& refused = StartWith(HomeDir.filePath("bad.xml"));
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].contains("bad.xml")) << Prompts.Errors()[0].toStdString();
    EXPECT_FALSE(refused.State().Editor);
    EXPECT_EQ(Prompts.Asked.back().Caption, QStringLiteral("Выберите игру"));
}

} // namespace
