// SIGTERM and SIGINT: the real program ends through its close path, and unsaved editor work goes to
// a recovery copy that the next start offers once.

#include "DrawGrid.h"
#include "EndSignals.h"
#include "GameProcess.h"
#include "MainFormFixture.h"
#include "RealMouse.h"

#include "PuzzleFile.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QToolButton>

#include <csignal>

#include <sys/stat.h>

using cross::test::EndedBySignal;
using cross::test::MainFormFixture;
using cross::test::StartGameProcess;
using cross::test::ViewOf;

namespace {

using namespace cross;

// The real program on a fresh home, ended by a real signal, with and without the start-up browser
// open, and with SDL's audio running (its own handlers used to swallow both signals).
TEST(EndSignal, TheRealProgramEndsThroughItsClosePath) {
    struct {
        int Signal;
        bool StartupBrowser;
    } const cases[] = {{SIGTERM, true}, {SIGINT, true}, {SIGTERM, false}, {SIGHUP, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.Signal << (c.StartupBrowser ? ", browser open" : ""));
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        if (!c.StartupBrowser) {
            QSettings ini(home.filePath("japcross.ini"), QSettings::IniFormat);
            ini.setValue("SYSTEM/ShowStartupNew", 0);
        }
        QProcess game;
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        StartGameProcess(game, {"--home", home.path()});
        ASSERT_TRUE(game.waitForStarted(5000));
        // games/ is made after the handlers are in place; then give the window time to come up.
        for (int i = 0; i < 100 && !QFileInfo::exists(home.filePath("games")); ++i)
            QTest::qWait(50);
        ASSERT_TRUE(QFileInfo::exists(home.filePath("games")));
        QTest::qWait(1000);
        ASSERT_EQ(game.state(), QProcess::Running);

        ASSERT_TRUE(EndedBySignal(game, c.Signal)) << "still running after the signal";
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "ended by the signal's default action, not by the program";
        EXPECT_EQ(game.exitCode(), 0);
        // The close path stores the window's placement.
        QSettings ini(home.filePath("japcross.ini"), QSettings::IniFormat);
        EXPECT_TRUE(ini.contains("TCrossMainForm/Geometry"));
    }
}

// A settings file that cannot be written (a FIFO, a folder) makes the close path fail; ending on a
// signal, that failure must not wait in a box for an answer that nobody gives: the program ends, and
// the message goes to standard error. A box that already waits (the start's word on a settings file
// too large to read) does not hold the end up either, and that file stays as it was.
TEST(EndSignal, TheRealProgramEndsWithoutWaitingForABoxAboutItsSettings) {
    enum TIni { Fifo, Folder, Oversized };
    struct {
        int Signal;
        TIni Ini;
    } const cases[] = {{SIGTERM, Fifo}, {SIGINT, Folder}, {SIGTERM, Oversized}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.Signal << ", settings file kind " << c.Ini);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString ini = home.filePath("japcross.ini");
        if (c.Ini == Fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0644), 0);
        else if (c.Ini == Folder)
            ASSERT_TRUE(QDir().mkdir(ini));
        else {
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[SYSTEM]\nShowStartupNew=0\n");
            ASSERT_TRUE(file.resize(qint64(2) << 20));
        }
        const QDateTime iniWritten = QFileInfo(ini).lastModified();
        QProcess game;
        StartGameProcess(game, {"--home", home.path()});
        ASSERT_TRUE(game.waitForStarted(5000));
        for (int i = 0; i < 100 && !QFileInfo::exists(home.filePath("games")); ++i)
            QTest::qWait(50);
        QTest::qWait(1000); // the start-up browser, or the box about the settings file, is open
        ASSERT_EQ(game.state(), QProcess::Running);

        ASSERT_TRUE(EndedBySignal(game, c.Signal)) << "still running after the signal";
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), 0);
        const QString errors = QString::fromUtf8(game.readAllStandardError());
        if (c.Ini == Oversized) {
            EXPECT_FALSE(errors.contains("japcross:")) << errors.toStdString();
            EXPECT_EQ(QFileInfo(ini).size(), qint64(2) << 20);
            EXPECT_EQ(QFileInfo(ini).lastModified(), iniWritten);
            continue;
        }
        EXPECT_TRUE(errors.contains("japcross: Не удалось записать файл настроек «" + ini + "»: " +
                                    (c.Ini == Fifo ? "это не обычный файл" : "это папка")))
            << errors.toStdString();
    }
}

class Recovery : public MainFormFixture {
protected:
    TCrossMainForm& Start() {
        Form = std::make_unique<TCrossMainForm>(Switches, TProgramHome{HomeDir.path()}, Services());
        return *Form;
    }
    TMainFormServices Services() {
        TMainFormServices services{&Prompts, &Sound, nullptr};
        services.EndSignals = &Signals;
        services.Quit = [this] { ++Quits; };
        return services;
    }
    // Delivers a real signal to this process and lets the event loop take it.
    void Signal(int number) {
        ASSERT_EQ(::raise(number), 0);
        for (int i = 0; i < 50 && Quits == 0; ++i)
            QTest::qWait(10);
    }
    void ClickBoard(TCrossMainForm& form, int x, int y) {
        const int d = form.State().ClueDepth;
        cross::test::RealClick(ViewOf(form).GridView(), ViewOf(form).BoardCellRect(x, y, d).center());
    }
    int Asked(const QString& text) const {
        int n = 0;
        for (const auto& box : Prompts.Asked)
            n += box.Text == text ? 1 : 0;
        return n;
    }

    TEndSignals Signals;
    int Quits = 0;
    const QString Offer = QStringLiteral("Восстановить несохранённый рисунок?");
};

TEST_F(Recovery, UnsavedDrawingSurvivesASignalAndIsOfferedOnce) {
    Switches.ShowStartupNew = false;
    auto& form = Start();
    ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.ResizeBoard(4, 3);
    form.SetGameName(QStringLiteral("Кошка"));
    form.State().CurrentFile = HomeDir.filePath("games/Кошка.ccw").toStdString();
    form.show();
    ViewOf(form).PaletteButton(2)->click(); // colour 2, code 5
    ClickBoard(form, 1, 1);
    ClickBoard(form, 3, 2);
    ASSERT_TRUE(form.State().IsModified());

    Signal(SIGTERM);
    EXPECT_EQ(Quits, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Prompts.Asked.empty()) << "nobody is asked anything on the way out";
    const QString copy = form.RecoveryCopy();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_FALSE(copy.startsWith(HomeDir.filePath("games"))) << copy.toStdString();
    EXPECT_FALSE(copy.startsWith(HomeDir.filePath("SAVE"))) << copy.toStdString();

    // The next start asks; Yes brings the drawing back into the editor, still unsaved.
    Form.reset();
    Quits = 0;
    Prompts.Asked.clear();
    Prompts.YesNoAnswers = {true};
    auto& next = Start();
    EXPECT_EQ(Asked(Offer), 1);
    EXPECT_TRUE(next.State().Editor);
    EXPECT_TRUE(next.State().Coloured);
    EXPECT_TRUE(ViewOf(next).MenuItem("Вид", "Цветной кросворд")->isChecked());
    EXPECT_EQ(next.State().BoardWidth(), 4);
    EXPECT_EQ(next.State().WorkBoard.GetCell(1, 1), 5);
    EXPECT_EQ(next.State().WorkBoard.GetCell(3, 2), 5);
    EXPECT_EQ(next.State().GameName, "Кошка");
    EXPECT_TRUE(next.State().IsModified());
    EXPECT_EQ(ViewOf(next).StatusText(1), QStringLiteral("Изменён"));
    EXPECT_EQ(next.State().CurrentFile, HomeDir.filePath("games/Кошка.ccw").toStdString());
    EXPECT_TRUE(next.RecoveryCopy().isEmpty()) << "offered once";

    // The start after that offers nothing.
    Form.reset();
    Prompts.Asked.clear();
    Start();
    EXPECT_EQ(Asked(Offer), 0);
}

TEST_F(Recovery, NoThrowsTheCopyAwayAndPlayLeavesNone) {
    auto& form = Start(); // the start-up browser is cancelled
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.State().WorkBoard.SetCell(0, 0, 1);
    form.SetModified(true);
    Signal(SIGINT);
    ASSERT_FALSE(form.RecoveryCopy().isEmpty());

    Form.reset();
    Prompts.Asked.clear();
    Prompts.YesNoAnswers = {false};
    auto& next = Start();
    EXPECT_EQ(Asked(Offer), 1);
    EXPECT_FALSE(next.State().Editor);
    EXPECT_TRUE(next.RecoveryCopy().isEmpty());
    ASSERT_GE(Prompts.Asked.size(), 2u);
    EXPECT_EQ(Prompts.Asked[1].Caption, QStringLiteral("Выберите игру")) << "then the start-up browser as usual";

    // Play, or an editor without unsaved work: a signal writes no copy.
    Form.reset();
    Quits = 0;
    auto& plain = Start();
    Signal(SIGTERM);
    EXPECT_EQ(Quits, 1);
    EXPECT_TRUE(plain.RecoveryCopy().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(HomeDir.filePath("recovery")));
}

} // namespace
