// The settings file, the "Параметры" dialog, and the main window's look kept between runs.

#include "CrossError.h"
#include "CrossSettingsFile.h"
#include "CrossToolsForm.h"
#include "FileLimits.h"
#include "RegularFile.h"
#include "MainFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

class Settings : public MainFormFixture {
protected:
    QString IniPath() const { return cross::SettingsFilePath(cross::TProgramHome{HomeDir.path()}); }
    cross::TProgramHome Home() const { return cross::TProgramHome{HomeDir.path()}; }

    void WriteIni(const QByteArray& text) {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadIni() const {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A folder where the file should be: nothing can write it, not even root.
    void BlockIni() { ASSERT_TRUE(QDir().mkpath(IniPath())); }

    // The window destroyed as at the end of a run, and a new one on the same home.
    cross::TCrossMainForm& Restart() {
        Form.reset();
        return Window();
    }
};

TEST_F(Settings, TheFileIsTheProgramsNameWithIniInTheHome) {
    EXPECT_EQ(IniPath(), HomeDir.filePath(QStringLiteral("qt_tests.ini")));
}

TEST_F(Settings, ReadingTakesWholeNumbersAndKeepsTheCurrentValueOtherwise) {
    struct Case {
        const char* What;
        QByteArray File; // empty: no file
        cross::TAppSwitches Before;
        cross::TAppSwitches After;
    };
    const cross::TAppSwitches on{true, true, true};
    const cross::TAppSwitches off{false, false, false};
    const Case cases[] = {
        {"no file", "", on, on},
        {"no SYSTEM section", "[Other]\nPlaySounds=0\n", on, on},
        {"PlaySounds off", "[SYSTEM]\nPlaySounds=0\n", on, {true, false, true}},
        {"all three", "[SYSTEM]\nShowEmptyCheck=0\nPlaySounds=1\nShowStartupNew=0\n", on, {false, true, false}},
        {"2 and -1 count as on", "[SYSTEM]\nShowEmptyCheck=2\nPlaySounds=-1\nShowStartupNew=0\n", off,
         {true, true, false}},
        {"not a number keeps on", "[SYSTEM]\nShowEmptyCheck=abc\nPlaySounds=\nShowStartupNew=1.5\n", on, on},
        {"not a number keeps off", "[SYSTEM]\nShowEmptyCheck=abc\nPlaySounds=true\nShowStartupNew=x1\n", off, off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(IniPath());
        if (!c.File.isEmpty())
            WriteIni(c.File);
        cross::TAppSwitches switches = c.Before;
        cross::LoadSettings(switches, Home());
        EXPECT_EQ(switches.ShowEmptyCheck, c.After.ShowEmptyCheck);
        EXPECT_EQ(switches.PlaySounds, c.After.PlaySounds);
        EXPECT_EQ(switches.ShowStartupNew, c.After.ShowStartupNew);
    }
}

// An option of play is read by the switches' rules and written on its own, at once.
TEST_F(Settings, DragPaintingIsReadByTheSameRulesAndWrittenAlone) {
    const struct {
        const char* What;
        QByteArray File;
        bool Before, After;
    } cases[] = {
        {"missing: on", "[SYSTEM]\nPlaySounds=0\n", true, true},
        {"0 is off", "[SYSTEM]\nDragPaint=0\n", true, false},
        {"123 is on", "[SYSTEM]\nDragPaint=123\n", false, true},
        {"not a number keeps the value", "[SYSTEM]\nDragPaint=maybe\n", false, false},
    };
    // Files of different lengths: the settings class knows a file again by its size and time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(IniPath());
        WriteIni(c.File);
        cross::TAppSwitches switches;
        switches.DragPaint = c.Before;
        cross::LoadSettings(switches, Home());
        EXPECT_EQ(switches.DragPaint, c.After);
    }

    QFile::remove(IniPath());
    WriteIni("[SYSTEM]\nPlaySounds=1\nShowStartupNew=1\n");
    auto& form = Window();
    Switches.PlaySounds = false; // as the tune's item leaves it, for the settings dialog to store
    ViewOf(form).MenuItem("Вид", "Рисовать протягиванием")->trigger();
    EXPECT_EQ(ReadIni(), QByteArray("[SYSTEM]\nDragPaint=0\nPlaySounds=1\nShowStartupNew=1\n")) << "nothing but the option";
}

TEST_F(Settings, WritingStoresOnesAndZerosThatReadBack) {
    WriteIni("[TCrossMainForm]\nKeep=me\n");
    cross::SaveSettings(cross::TAppSwitches{false, true, false}, Home());
    const QByteArray text = ReadIni();
    EXPECT_TRUE(text.contains("[SYSTEM]\nPlaySounds=1\nShowEmptyCheck=0\nShowStartupNew=0\n")) << text.constData();
    EXPECT_TRUE(text.contains("Keep=me")) << "the other sections stay";

    cross::TAppSwitches back{true, false, true};
    cross::LoadSettings(back, Home());
    EXPECT_FALSE(back.ShowEmptyCheck);
    EXPECT_TRUE(back.PlaySounds);
    EXPECT_FALSE(back.ShowStartupNew);
}

TEST_F(Settings, AFileThatCannotBeWrittenIsReportedByName) {
    BlockIni();
    try {
        cross::SaveSettings(cross::TAppSwitches{false, false, false}, Home());
        ADD_FAILURE() << "no error";
    } catch (const cross::CrossError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), "Не удалось записать файл настроек «" + IniPath() + "»: это папка");
    }
}

// A FIFO or a link to a device as the settings file: nothing is read from it (the window must
// appear), and closing says once, in Russian, that the settings could not be written, and closes.
TEST_F(Settings, ASettingsFileThatIsNoRegularFileIsNeitherReadNorWrittenAndClosingSaysSoOnce) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
        QFile::remove(IniPath());
        if (fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0644), 0);
        else
            ASSERT_TRUE(QFile::link("/dev/zero", IniPath()));
        cross::TAppSwitches switches{true, false, true};
        cross::LoadSettings(switches, Home());
        EXPECT_TRUE(switches.ShowEmptyCheck && !switches.PlaySounds && switches.ShowStartupNew);

        Prompts.Asked.clear();
        auto& form = Window();
        form.show();
        EXPECT_TRUE(form.close());
        EXPECT_EQ(Prompts.Errors(),
                  QStringList{"Не удалось записать файл настроек «" + IniPath() + "»: это не обычный файл"});
        Form.reset(); // the destructor's last try is silent
        EXPECT_EQ(Prompts.Errors().size(), 1);
    }
}

// A settings file beyond the bound is not read (QSettings would read it whole: a 2 GB sparse file
// took 4 GB of memory), so the defaults hold; one message says so, and nothing of the run, neither
// an option, nor the dialog's OK, nor the window's placement at the end, is written over it. A file
// of exactly the bound is still read.
TEST_F(Settings, ASettingsFileBeyondTheBoundIsNeitherReadNorWrittenAndSaidOnce) {
    const QByteArray text = "[SYSTEM]\nPlaySounds=0\nShowStartupNew=0\n";
    const struct {
        qint64 Size;
        bool Read;
    } cases[] = {{cross::MaxSettingsFileSize, true}, {cross::MaxSettingsFileSize + 1, false}, {qint64(2) << 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        QFile::remove(IniPath());
        WriteIni(text);
        {
            QFile file(IniPath());
            ASSERT_TRUE(file.resize(c.Size)); // the rest is zero bytes, sparse on the disk
        }
        const QDateTime written = QFileInfo(IniPath()).lastModified();
        cross::TAppSwitches switches;
        cross::LoadSettings(switches, Home());
        EXPECT_EQ(switches.PlaySounds, !c.Read);

        Prompts.Asked.clear();
        Switches = cross::TAppSwitches{};
        Switches.ShowStartupNew = false;
        auto& form = Window();
        form.show();
        ViewOf(form).MenuItem("Вид", "Подгонять окно под кроссворд")->trigger();
        Prompts.DialogScripts.push_back([](QDialog& dialog) {
            dynamic_cast<cross::TCrossToolsForm&>(dialog).OkButton->click(); // OK
            return dialog.result();
        });
        ViewOf(form).MenuItem("Система", "Параметры")->trigger();
        EXPECT_TRUE(form.close());
        Form.reset();

        QStringList messages;
        for (const auto& box : Prompts.Asked)
            if (box.Kind == "message" || box.Kind == "error")
                messages << box.Text;
        if (c.Read) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
            EXPECT_TRUE(ReadIni().startsWith("[SYSTEM]\n")) << "written as usual";
            continue;
        }
        EXPECT_EQ(messages, QStringList{"Файл настроек «" + IniPath() + "» слишком большой (" +
                                        QString::fromStdString(cross::FileSizeText(c.Size)) +
                                        ", допустимо не больше 1 МиБ) и не прочитан: игра начата с настройками по "
                                        "умолчанию. Файл оставлен как есть; изменения настроек в этом запуске в него "
                                        "не записываются."});
        EXPECT_EQ(Prompts.Asked.front().Kind, "message") << "before the start-up browser";
        EXPECT_EQ(QFileInfo(IniPath()).size(), c.Size);
        EXPECT_EQ(QFileInfo(IniPath()).lastModified(), written) << "the file stays as it was";
    }
}

TEST_F(Settings, SoundsOffInTheFileSilenceTheStartAndUncheckTheTune) {
    WriteIni("[SYSTEM]\nPlaySounds=0\n");
    cross::LoadSettings(Switches, Home());
    auto& form = Window();
    EXPECT_TRUE(Sound.Played.empty());
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    form.UndoBtnClick();
    EXPECT_TRUE(Sound.Played.empty());
}

// --- the dialog ---

TEST_F(Settings, TheDialogShowsTheSwitchesWithItsTexts) {
    Switches = {false, true, false};
    cross::TCrossToolsForm form(Switches, Home(), Prompts);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Параметры"));
    EXPECT_EQ(form.ShowStartupNewCheckBox->text(), QStringLiteral("Показывать выбор игры при старте"));
    EXPECT_EQ(form.EmptyCheck->text(), QStringLiteral("Помечать X пустые клетки"));
    EXPECT_EQ(form.PlaySoundsCheck->text(), QStringLiteral("Звуки"));
    EXPECT_EQ(form.OkButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.CancelButton->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form.HelpButton->text(), QStringLiteral("Help"));
    EXPECT_FALSE(form.EmptyCheck->isChecked());
    EXPECT_TRUE(form.PlaySoundsCheck->isChecked());
    EXPECT_FALSE(form.ShowStartupNewCheckBox->isChecked());
}

TEST_F(Settings, OkFromTheMenuStoresTheBoxesAndCancelWritesNothing) {
    auto& form = Window();
    auto setBoxes = [](QDialog& dialog) {
        auto& tools = dynamic_cast<cross::TCrossToolsForm&>(dialog);
        tools.EmptyCheck->setChecked(false);
        tools.PlaySoundsCheck->setChecked(false);
        tools.ShowStartupNewCheckBox->setChecked(false);
    };
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        setBoxes(dialog);
        dynamic_cast<cross::TCrossToolsForm&>(dialog).CancelButton->click();
        return dialog.result();
    });
    ViewOf(form).MenuItem("Система", "Параметры")->trigger();
    EXPECT_EQ(Prompts.Asked.back().Caption, QStringLiteral("Параметры"));
    EXPECT_FALSE(QFile::exists(IniPath())) << "Cancel writes nothing";
    EXPECT_TRUE(Switches.PlaySounds && Switches.ShowEmptyCheck && Switches.ShowStartupNew);

    int result = -1;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        setBoxes(dialog);
        dynamic_cast<cross::TCrossToolsForm&>(dialog).OkButton->click();
        return result = dialog.result();
    });
    ViewOf(form).MenuItem("Система", "Параметры")->trigger();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(Switches.PlaySounds || Switches.ShowEmptyCheck || Switches.ShowStartupNew);
    EXPECT_TRUE(ReadIni().contains("[SYSTEM]\nPlaySounds=0\nShowEmptyCheck=0\nShowStartupNew=0\n"));
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked()) << "the dialog leaves the tune item alone";
    EXPECT_TRUE(Prompts.Errors().isEmpty());
}

TEST_F(Settings, OkWithAnUnwritableFileShowsTheErrorKeepsTheNewFlagsAndClosesAsOk) {
    BlockIni();
    cross::TCrossToolsForm form(Switches, Home(), Prompts);
    form.PlaySoundsCheck->setChecked(false);
    form.OkButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Prompts.Errors(), QStringList{"Не удалось записать файл настроек «" + IniPath() + "»: это папка"});
    EXPECT_FALSE(Switches.PlaySounds);
}

// --- the window's look between runs ---

TEST_F(Settings, AToolbarHiddenFromTheMainMenuStaysHiddenAfterARestart) {
    auto& first = Window();
    ViewOf(first).MenuItem("Вид", "Панель инструментов")->trigger();
    EXPECT_FALSE(ViewOf(first).MenuItem("Вид", "Панель инструментов")->isChecked());
    EXPECT_FALSE(ViewOf(first).ToolBarMenuItem("Панель инструментов")->isChecked());
    EXPECT_FALSE(ViewOf(first).ToolBar()->isVisibleTo(&first));

    auto& second = Restart();
    EXPECT_FALSE(ViewOf(second).MenuItem("Вид", "Панель инструментов")->isChecked());
    EXPECT_FALSE(ViewOf(second).ToolBarMenuItem("Панель инструментов")->isChecked());
    EXPECT_FALSE(ViewOf(second).ToolBar()->isVisibleTo(&second));
    EXPECT_TRUE(ViewOf(second).MenuItem("Вид", "Всплывающие кнопки")->isChecked());

    // Shown again from the context menu, it is shown after the next start.
    ViewOf(second).ToolBarMenuItem("Панель инструментов")->trigger();
    auto& third = Restart();
    EXPECT_TRUE(ViewOf(third).MenuItem("Вид", "Панель инструментов")->isChecked());
    EXPECT_TRUE(ViewOf(third).ToolBar()->isVisibleTo(&third));
}

TEST_F(Settings, FlatButtonsLayoutAndPlacementComeBackAfterARestart) {
    auto& first = Window();
    ViewOf(first).ToolBarMenuItem("Всплывающие кнопки")->trigger();
    first.setGeometry(40, 50, 640, 480);
    std::vector<QAction*> layout = first.ToolBarLayout();
    std::swap(layout[0], layout[1]);
    layout.erase(layout.begin() + 5); // "Печатать"
    first.SetToolBarLayout(layout);
    QStringList names;
    for (QAction* action : first.ToolBarLayout())
        names << action->objectName();
    ASSERT_FALSE(names.contains(QStringLiteral("SpeedItem3")));

    auto& second = Restart();
    EXPECT_FALSE(ViewOf(second).MenuItem("Вид", "Всплывающие кнопки")->isChecked());
    EXPECT_FALSE(ViewOf(second).ToolBarMenuItem("Всплывающие кнопки")->isChecked());
    QStringList restored;
    for (QAction* action : second.ToolBarLayout()) {
        restored << action->objectName();
        if (auto* button = qobject_cast<QToolButton*>(ViewOf(second).ToolBar()->widgetForAction(action))) {
            EXPECT_FALSE(button->autoRaise()) << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(restored, names);
    EXPECT_EQ(second.geometry().size(), QSize(640, 480));
    const QByteArray text = ReadIni();
    EXPECT_TRUE(text.contains("[TCrossMainForm]")) << text.constData();
}

TEST_F(Settings, AFileWithoutTheWindowsSectionKeepsTheStartingLook) {
    WriteIni("[SYSTEM]\nPlaySounds=1\n[TCrossMainForm]\nToolBarVisible=abc\n");
    auto& form = Window();
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Панель инструментов")->isChecked());
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Всплывающие кнопки")->isChecked());
    EXPECT_EQ(form.ToolBarLayout(), form.DefaultToolBarLayout());
}

// A button that the build which stored the layout did not have appears in its default place; one it
// had and the user took off stays off.
TEST_F(Settings, ButtonsANewerBuildAddsAppearInTheirDefaultPlace) {
    QStringList defaults;
    for (QAction* action : Window().DefaultToolBarLayout())
        defaults << action->objectName();
    Form.reset();
    ASSERT_GE(defaults.size(), 8);
    const QString print = QStringLiteral("SpeedItem3");
    const QString props = QStringLiteral("GamePropBtn");
    ASSERT_TRUE(defaults.contains(print) && defaults.contains(props));

    // In the default order "Свойства" follows "Печатать".
    ASSERT_EQ(defaults.indexOf(props), defaults.indexOf(print) + 1);
    const QString beforePrint = defaults[defaults.indexOf(print) - 1];
    QStringList stored = defaults;
    stored.removeAll(print);
    stored.removeAll(props);
    stored.move(0, 1); // the user swapped the first two
    auto after = [&](const QString& anchor, const QStringList& inserted) {
        QStringList layout = stored;
        for (int i = 0; i < inserted.size(); ++i)
            layout.insert(layout.indexOf(anchor) + 1 + i, inserted[i]);
        return layout;
    };

    struct {
        const char* What;
        QString Known; // empty: no such key, a layout stored before known buttons were kept
        QStringList Expected;
    } const cases[] = {
        {"older build: both new", QString(), after(beforePrint, {print, props})},
        {"printing known and taken off", (stored + QStringList{print}).join(','), after(beforePrint, {props})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray ini = "[TCrossMainForm]\nToolBarButtons=\"" + stored.join(',').toUtf8() + "\"\n";
        if (!c.Known.isEmpty())
            ini += "ToolBarKnownButtons=\"" + c.Known.toUtf8() + "\"\n";
        WriteIni(ini);
        auto& form = Restart();
        QStringList shown;
        for (QAction* action : form.ToolBarLayout())
            shown << action->objectName();
        EXPECT_EQ(shown.join(',').toStdString(), c.Expected.join(',').toStdString());
        Form.reset(); // stores the layout with every button known
        QSettings after(IniPath(), QSettings::IniFormat);
        EXPECT_EQ(after.value("TCrossMainForm/ToolBarKnownButtons").toString().split(','), defaults);
    }
}

} // namespace
