// The puzzle properties dialog, driven through the real dialog object as the main window opens it.

#include "CellCodes.h"
#include "ColourBox.h"
#include "CrossOptForm.h"
#include "CrossSettingsFile.h"
#include "DialogServices.h"
#include "DrawGrid.h"
#include "MainFormFixture.h"
#include "TunePlayer.h"
#include "WholeSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include <sys/stat.h>

namespace {

using cross::TColourBox;
using cross::test::ViewOf;
using cross::TCrossOptForm;
using cross::TWholeSpinBox;

class RecordingTune final : public cross::ITunePlayer {
public:
    QStringList Events;
    void OpenAndPlay(const QString& path) override { Events << QStringLiteral("play ") + path; }
    void Close() override { Events << QStringLiteral("close"); }
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Types text into a spin box and moves the focus away, as a user does.
void TypeAndLeave(TWholeSpinBox* box, const QString& text) {
    box->findChild<QLineEdit*>()->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

QColor ButtonColour(QToolButton* button) { return button->palette().color(QPalette::ButtonText); }

class CrossOptFormTest : public cross::test::MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false; // no browser at start: the dialog is the only one asked for
    }
    // The window closes its tune on the way out: it goes before the tune player does.
    void TearDown() override { Form.reset(); }

    cross::TCrossMainForm& Main() {
        if (!Form)
            Form = std::make_unique<cross::TCrossMainForm>(Switches, cross::TProgramHome{HomeDir.path()},
                                                           cross::TMainFormServices{&Prompts, &Sound, &Tune});
        return *Form;
    }

    // Opens the dialog through the window's handler; drive sets controls and presses a button.
    void Open(std::function<void(TCrossOptForm&)> drive) {
        Prompts.DialogScripts.push_back([drive](QDialog& dialog) {
            auto* form = dynamic_cast<TCrossOptForm*>(&dialog);
            if (!form) {
                ADD_FAILURE() << "not the properties dialog";
                return int(QDialog::Rejected);
            }
            drive(*form);
            return form->result();
        });
        ViewOf(Main()).MenuItem("Редактор", "Свойства")->trigger();
        EXPECT_TRUE(Prompts.DialogScripts.empty()) << "the dialog was not opened";
    }

    // What the window's handler gives the dialog for OK.
    std::function<void(const cross::TPuzzleProperties&)> ApplyToMain() {
        return [this](const cross::TPuzzleProperties& chosen) { cross::ApplyPuzzleProperties(Main(), chosen); };
    }

    void OpenAndPressOk() {
        Open([](TCrossOptForm& form) { form.OkBtn->click(); });
    }

    // A puzzle with a tune, playing: bytes in the working file.
    QString GiveTune(const QByteArray& bytes) {
        const QString work = Main().TuneWorkFile();
        WriteFile(work, bytes);
        Main().SetMusicFile(work);
        return work;
    }

    QString SettingsPath() const { return cross::SettingsFilePath(cross::TProgramHome{HomeDir.path()}); }

    RecordingTune Tune;
};

TEST_F(CrossOptFormTest, MenuItemAndToolbarButtonOpenTheDialog) {
    auto& main = Main();
    for (QAction* opener : {ViewOf(main).MenuItem("Редактор", "Свойства"), ViewOf(main).ToolButton("Параметры игры")}) {
        Prompts.Asked.clear();
        opener->trigger();
        ASSERT_EQ(Prompts.Asked.size(), 1u) << opener->objectName().toStdString();
        EXPECT_EQ(Prompts.Asked[0].Kind, QStringLiteral("dialog"));
        EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Параметры"));
    }
}

TEST_F(CrossOptFormTest, PagesControlsAndCaptionsAreInPlace) {
    TCrossOptForm form(Main().State(), cross::DialogContextOf(Main()), ApplyToMain());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Параметры"));
    const QStringList pages = {QStringLiteral("Общие"), QStringLiteral("Отображение"), QStringLiteral("Цветной кросворд"),
                               QStringLiteral("Описание")};
    ASSERT_EQ(form.Pages->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(form.Pages->tabText(i), pages[i]);

    // Every labelled control, with its label's text.
    const std::vector<std::pair<QWidget*, QString>> labels = {
        {form.SizeX, QStringLiteral("по горизонтале")},     {form.SizeY, QStringLiteral("по вертикале")},
        {form.GameAutor, QStringLiteral("Автор")},          {form.GameName, QStringLiteral("Название")},
        {form.FontBox, QStringLiteral("Шрифт")},      {form.FontSize, QStringLiteral("Размер шрифта")},
        {form.GridSize, QStringLiteral("Размер ячейки")},   {form.BackgroundColor, QStringLiteral("Фон")},
        {form.UncheckedColor, QStringLiteral("Непровереная")}, {form.ChekedColor, QStringLiteral("Отмечаная")},
        {form.EmptyColor, QStringLiteral("Пустая")},        {form.UnknownColor, QStringLiteral("Неопределено")},
        {form.SplitColor, QStringLiteral("Разделитель")},   {form.NumberColor, QStringLiteral("Цифры")},
        {form.ColorBoxes[0], QStringLiteral("Цвет 1")},     {form.ColorBoxes[7], QStringLiteral("Цвет 8")},
    };
    const auto allLabels = form.findChildren<QLabel*>();
    for (const auto& [control, caption] : labels) {
        const auto found = std::find_if(allLabels.begin(), allLabels.end(), [&](QLabel* l) { return l->buddy() == control; });
        ASSERT_NE(found, allLabels.end()) << caption.toStdString();
        EXPECT_EQ((*found)->text(), caption);
    }
    EXPECT_EQ(form.SizeX->parentWidget()->findChild<QLabel*>() != nullptr, true);
    EXPECT_EQ(qobject_cast<QGroupBox*>(form.SizeX->parentWidget())->title(), QStringLiteral("Размер сетки"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(form.BackgroundColor->parentWidget())->title(), QStringLiteral("Цвета"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(form.ColorBoxes[0]->parentWidget())->title(), QStringLiteral("Цвета"));
    EXPECT_EQ(form.Difficult->title(), QStringLiteral("Сложность"));
    const QStringList levels = {QStringLiteral("Легко"), QStringLiteral("Средне"), QStringLiteral("Сложно"),
                                QStringLiteral("Невыполнимо")};
    for (int i = 0; i < levels.size(); ++i)
        EXPECT_EQ(form.DifficultItems->button(i)->text(), levels[i]);
    EXPECT_EQ(form.MusicBox->text(), QStringLiteral("Музыка"));
    EXPECT_EQ(form.OkBtn->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.CancelBtn->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form.HelpBtn->text(), QStringLiteral("Help"));

    // Each colour box: the 16 standard colours, in order, with names.
    ASSERT_EQ(form.SplitColor->count(), 16);
    EXPECT_EQ(form.SplitColor->itemText(0), QStringLiteral("Чёрный"));
    EXPECT_EQ(form.SplitColor->itemText(15), QStringLiteral("Белый"));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(form.SplitColor->itemData(i).value<cross::TColor>(), cross::StandardColours[std::size_t(i)].Value);
        EXPECT_FALSE(form.SplitColor->itemIcon(i).isNull());
    }
}

TEST_F(CrossOptFormTest, OkAtOnceInTheEditorKeepsEverythingWithTheTuneAndMarksTheGameChanged) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    main.ResizeBoard(23, 7);
    main.SetGameName(QStringLiteral("Кошка"));
    main.SetDifficulty(2);
    main.SetCellSize(25);
    auto& state = main.State();
    state.GameAuthor = "Иванов";
    state.GameDescription = "Две строки\nописания";
    state.GridFontName = "DejaVu Serif";
    state.GridFontSize = 9;
    state.GridColour = cross::clSilver;
    state.NumberColour = 0x123456; // not a standard colour
    state.SplitColour = cross::clNavy;
    state.CellColours = {0xFFFFFF, 0xFF0000, 0x00FF00, 0xFFFF00, 0x000080, 0x654321, 0x008000,
                         0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0};
    state.WorkBoard.SetCell(3, 4, cross::CellFilled);
    const QString work = GiveTune("MThd old");
    const cross::TPuzzleState before = state;
    Tune.Events.clear();

    Open([](TCrossOptForm& form) {
        EXPECT_TRUE(form.MusicBox->isChecked()) << "the puzzle has a tune";
        EXPECT_EQ(form.ChosenFontName(), QStringLiteral("DejaVu Serif"));
        form.OkBtn->click();
    });

    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join(';').toStdString();
    EXPECT_EQ(main.State().BoardWidth(), 23);
    EXPECT_EQ(main.State().BoardHeight(), 7);
    EXPECT_EQ(state.GameName, before.GameName);
    EXPECT_EQ(state.GameAuthor, before.GameAuthor);
    EXPECT_EQ(state.GameDescription, before.GameDescription);
    EXPECT_EQ(state.Difficulty, 2);
    EXPECT_EQ(state.CellSize, 25);
    EXPECT_EQ(state.GridFontName, before.GridFontName);
    EXPECT_EQ(state.GridFontSize, 9);
    EXPECT_EQ(state.GridColour, before.GridColour);
    EXPECT_EQ(state.NumberColour, before.NumberColour);
    EXPECT_EQ(state.SplitColour, before.SplitColour);
    EXPECT_EQ(state.CellColours, before.CellColours);
    EXPECT_EQ(state.WorkBoard, before.WorkBoard);
    EXPECT_EQ(state.PictureBoard, before.PictureBoard);
    // "Музыка" showed the tune, and OK kept it: same working file, same bytes, still playing.
    EXPECT_EQ(QString::fromStdString(state.MusicFile), work);
    EXPECT_EQ(ReadAll(work), QByteArray("MThd old"));
    EXPECT_TRUE(Tune.Events.isEmpty()) << Tune.Events.join(';').toStdString();
    EXPECT_TRUE(Prompts.Asked.size() == 1u) << "no file dialog: loading the box is no tick";
    EXPECT_TRUE(main.State().IsModified());
    EXPECT_EQ(ViewOf(main).StatusText(1), QStringLiteral("Изменён"));
    EXPECT_EQ(ViewOf(main).StatusText(3), QStringLiteral("Кошка"));
    // The repaint after OK brings the grid in line with the state.
    EXPECT_EQ(ViewOf(main).Grid().Color(), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(CrossOptFormTest, TheStartUpFontArialIsShownAndKept) {
    auto& main = Main();
    ASSERT_EQ(main.State().GridFontName, "Arial");
    Open([](TCrossOptForm& form) {
        EXPECT_EQ(form.FontBox->currentText(), QStringLiteral("Arial"));
        form.OkBtn->click();
    });
    EXPECT_EQ(main.State().GridFontName, "Arial");
}

// The puzzle's font stays its own unless the user picks another, installed or not.
TEST_F(CrossOptFormTest, AFontThatIsNotInstalledIsShownByItsNameAndKeptUnlessAnotherIsPicked) {
    auto& main = Main();
    main.State().GridFontName = "No Such Font Anywhere";
    Open([](TCrossOptForm& form) {
        EXPECT_EQ(form.FontBox->currentText(), QStringLiteral("No Such Font Anywhere"));
        EXPECT_EQ(form.ChosenFontName(), QStringLiteral("No Such Font Anywhere"));
        form.OkBtn->click();
    });
    EXPECT_EQ(main.State().GridFontName, "No Such Font Anywhere");
    Open([](TCrossOptForm& form) {
        const int other = form.FontBox->findText(QStringLiteral("DejaVu Sans"));
        ASSERT_GE(other, 0);
        form.FontBox->setCurrentIndex(other);
        form.OkBtn->click();
    });
    EXPECT_EQ(main.State().GridFontName, "DejaVu Sans");
}

TEST_F(CrossOptFormTest, InPlayThePuzzleControlsAndPaletteAreLockedAndOkAppliesTheDisplay) {
    auto& main = Main();
    ViewOf(main).MenuItem("Вид", "Цветной кросворд")->trigger();
    main.ResizeBoard(10, 12);
    main.State().WorkBoard.SetCell(2, 3, cross::CellMarkedEmpty);
    main.SetGameName(QStringLiteral("Дом"));
    const auto palette = main.State().CellColours;
    GiveTune("MThd");
    const cross::TMainBoard marks = main.State().WorkBoard;

    Open([](TCrossOptForm& form) {
        for (QWidget* locked : std::initializer_list<QWidget*>{form.SizeX, form.SizeY, form.Difficult, form.GameAutor,
                                                               form.GameName, form.GameDescription, form.MusicBox})
            EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
        for (TColourBox* box : form.ColorBoxes)
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        for (QWidget* open : std::initializer_list<QWidget*>{form.FontBox, form.FontSize, form.GridSize,
                                                             form.BackgroundColor, form.UncheckedColor, form.ChekedColor,
                                                             form.EmptyColor, form.UnknownColor, form.SplitColor,
                                                             form.NumberColor})
            EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
        form.FontSize->setValue(16);
        form.GridSize->setValue(30);
        form.BackgroundColor->SetColour(cross::clGray);
        form.ChekedColor->SetColour(cross::clBlack);
        form.OkBtn->click();
    });

    const auto& state = main.State();
    EXPECT_EQ(state.GridFontSize, 16);
    EXPECT_EQ(state.CellSize, 30);
    EXPECT_EQ(ViewOf(main).Grid().DefaultSize(), 30);
    EXPECT_EQ(main.CellPitchX(), 31);
    EXPECT_EQ(state.GridColour, cross::clGray);
    EXPECT_EQ(state.CellColours[1], cross::clBlack);
    for (std::size_t slot = 4; slot < 12; ++slot)
        EXPECT_EQ(state.CellColours[slot], palette[slot]) << slot;
    EXPECT_EQ(state.WorkBoard, marks) << "the player's marks stay";
    EXPECT_EQ(main.State().BoardWidth(), 10);
    EXPECT_EQ(state.GameName, "Дом");
    EXPECT_FALSE(state.MusicFile.empty()) << "the tune stays in play too";
    EXPECT_FALSE(main.State().IsModified());
    EXPECT_EQ(ViewOf(main).Grid().Color(), QColor(0x80, 0x80, 0x80));
}

TEST_F(CrossOptFormTest, EachPaletteBoxShowsItsOwnCellCodeAndKeepsIt) {
    auto& main = Main();
    ViewOf(main).MenuItem("Вид", "Цветной кросворд")->trigger();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    auto& colours = main.State().CellColours;
    // Slots 4..11 hold eight different colours; slot 11 holds one that is not in the list.
    colours[4] = cross::clBlack;
    colours[5] = 0x000080;
    colours[6] = 0x008000;
    colours[7] = 0x008080;
    colours[8] = 0x800000;
    colours[9] = 0x800080;
    colours[10] = 0xFF00FF;
    colours[11] = 0x00AA55;
    const auto before = colours;
    Open([&](TCrossOptForm& form) {
        for (std::size_t box = 0; box < 8; ++box) {
            EXPECT_TRUE(form.ColorBoxes[box]->isEnabled());
            EXPECT_EQ(form.ColorBoxes[box]->Colour(), before[box + 4]) << "Цвет " << box + 1;
        }
        EXPECT_EQ(form.ColorBoxes[6]->currentText(), QStringLiteral("Фуксия"));
        EXPECT_EQ(form.ColorBoxes[7]->currentIndex(), -1) << "an unlisted colour shows no selection";
        form.OkBtn->click();
    });
    EXPECT_EQ(colours, before);
    // The toolbar's palette buttons take the colours.
    EXPECT_EQ(ButtonColour(ViewOf(main).PaletteButton(7)), QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(ButtonColour(ViewOf(main).PaletteButton(8)), QColor(0x55, 0xAA, 0x00));
}

TEST_F(CrossOptFormTest, WithTheOrdinaryKindThePalettePageIsShownButLockedAndKeepsItsColours) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    main.State().CellColours[9] = 0x010203;
    const auto before = main.State().CellColours;
    Open([](TCrossOptForm& form) {
        const int page = form.Pages->indexOf(form.ColouredPage);
        EXPECT_TRUE(form.Pages->isTabEnabled(page));
        form.Pages->setCurrentIndex(page);
        EXPECT_EQ(form.Pages->currentWidget(), form.ColouredPage);
        for (TColourBox* box : form.ColorBoxes)
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_TRUE(form.SizeX->isEnabled()) << "the editor is on";
        form.OkBtn->click();
    });
    EXPECT_EQ(main.State().CellColours, before);
}

TEST_F(CrossOptFormTest, SizeBoxesReadAnyTextAndStayInTwoToFiveHundred) {
    TCrossOptForm form(Main().State(), cross::DialogContextOf(Main()), ApplyToMain());
    const struct {
        const char* Typed;
        int Value;
    } cases[] = {{"600", 500}, {"abc", 2}, {"", 2}, {"1", 2}, {"-7", 2}, {"37", 37}, {" 42 ", 42}, {"99999999999", 500}};
    for (const auto& c : cases) {
        TypeAndLeave(form.SizeX, QString::fromLatin1(c.Typed));
        EXPECT_EQ(form.SizeX->value(), c.Value) << c.Typed;
        EXPECT_EQ(form.SizeX->text(), QString::number(c.Value)) << c.Typed;
    }
    form.SizeY->setValue(900);
    EXPECT_EQ(form.SizeY->value(), 500);
    form.SizeY->setValue(0);
    EXPECT_EQ(form.SizeY->value(), 2);
    // The font and cell size boxes have no bounds; text that is not a number reads as 0.
    TypeAndLeave(form.FontSize, QStringLiteral("x"));
    EXPECT_EQ(form.FontSize->value(), 0);
    TypeAndLeave(form.GridSize, QStringLiteral("-15"));
    EXPECT_EQ(form.GridSize->value(), -15);
    TypeAndLeave(form.GridSize, QStringLiteral("100000"));
    EXPECT_EQ(form.GridSize->value(), 100000);
}

TEST_F(CrossOptFormTest, TextStillInASizeBoxWhenOkIsPressedIsTaken) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    Open([](TCrossOptForm& form) {
        // Typed, but the focus never left the box (Enter on the default button).
        form.SizeX->findChild<QLineEdit*>()->setText(QStringLiteral("600"));
        form.SizeY->findChild<QLineEdit*>()->setText(QStringLiteral("zz"));
        form.OkBtn->click();
    });
    EXPECT_EQ(main.State().BoardWidth(), 500);
    EXPECT_EQ(main.State().BoardHeight(), 2);
}

TEST_F(CrossOptFormTest, FontAndCellSizesAreBroughtIntoAUsableRange) {
    const struct {
        int Font, Cell;
        int WantFont, WantCell;
    } cases[] = {
        {0, 0, TCrossOptForm::MinFontSize, TCrossOptForm::MinCellSize},
        {-3, -20, TCrossOptForm::MinFontSize, TCrossOptForm::MinCellSize},
        {1000, 100000, TCrossOptForm::MaxFontSize, TCrossOptForm::MaxCellSize},
        {TCrossOptForm::MinFontSize, TCrossOptForm::MaxCellSize, TCrossOptForm::MinFontSize, TCrossOptForm::MaxCellSize},
        {11, 17, 11, 17},
    };
    auto& main = Main();
    for (const auto& c : cases) {
        Open([&](TCrossOptForm& form) {
            form.FontSize->setValue(c.Font);
            form.GridSize->setValue(c.Cell);
            form.OkBtn->click();
        });
        EXPECT_EQ(main.State().GridFontSize, c.WantFont) << c.Font;
        EXPECT_EQ(main.State().CellSize, c.WantCell) << c.Cell;
        EXPECT_EQ(ViewOf(main).Grid().DefaultSize(), c.WantCell) << c.Cell;
    }
}

TEST_F(CrossOptFormTest, CancelOrClosingChangesNothingAndDoesNotRepaint) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    const QString work = GiveTune("MThd");
    const std::vector<std::function<void(TCrossOptForm&)>> leave = {
        [](TCrossOptForm& form) { form.CancelBtn->click(); },
        [](TCrossOptForm& form) { form.close(); },
    };
    for (const auto& how : leave) {
        // A colour set behind the grid's back: only a repaint would bring it to the grid.
        main.State().GridColour = cross::clWhite;
        const cross::TPuzzleState before = main.State();
        Open([&](TCrossOptForm& form) {
            form.SizeX->setValue(40);
            form.GameName->setText(QStringLiteral("Другое"));
            form.GridSize->setValue(40);
            form.NumberColor->SetColour(cross::clBlack);
            how(form);
            EXPECT_EQ(form.result(), int(QDialog::Rejected));
        });
        const auto& state = main.State();
        EXPECT_EQ(main.State().BoardWidth(), 15);
        EXPECT_EQ(state.GameName, before.GameName);
        EXPECT_EQ(state.CellSize, before.CellSize);
        EXPECT_EQ(state.NumberColour, before.NumberColour);
        EXPECT_EQ(state.MusicFile, before.MusicFile);
        EXPECT_EQ(state.Modified, before.Modified);
        EXPECT_EQ(ReadAll(work), QByteArray("MThd"));
        EXPECT_EQ(ViewOf(main).Grid().Color(), QColor(0x00, 0x80, 0x80)) << "no repaint: still teal";
    }
}

TEST_F(CrossOptFormTest, ANewTuneReplacesTheOldWorkingFile) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    const QString work = GiveTune("MThd old tune");
    ASSERT_EQ(Tune.Events, QStringList{QStringLiteral("play ") + work});
    const QString chosen = HomeDir.filePath(QStringLiteral("song.mid"));
    WriteFile(chosen, "MThd new tune");
    Prompts.FileAnswers.push_back(chosen);
    Tune.Events.clear();

    // The box shows the tune; the user takes the tick off and on again to choose another.
    Open([](TCrossOptForm& form) {
        ASSERT_TRUE(form.MusicBox->isChecked());
        form.MusicBox->click();
        form.MusicBox->click();
        form.OkBtn->click();
    });

    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join(';').toStdString();
    // The MIDI file dialog proposed the current tune.
    const auto open = std::find_if(Prompts.Asked.begin(), Prompts.Asked.end(),
                                   [](const cross::test::AskedBox& box) { return box.Kind == QStringLiteral("open"); });
    ASSERT_NE(open, Prompts.Asked.end());
    EXPECT_EQ(open->File.FileName, work);
    EXPECT_EQ(open->File.Filter, QStringLiteral("MIDI файлы (*.mid *.midi *.rmi)"));
    EXPECT_EQ(open->File.DefaultExt, QStringLiteral("mid"));

    EXPECT_EQ(Tune.Events, QStringList{QStringLiteral("close")}) << "the old tune is closed first";
    EXPECT_EQ(QString::fromStdString(main.State().MusicFile), work);
    EXPECT_EQ(ReadAll(work), QByteArray("MThd new tune"));
    EXPECT_EQ(ReadAll(chosen), QByteArray("MThd new tune")) << "the chosen file is left alone";
    // Releasing the old tune switched the music off; switching it on plays the new one.
    EXPECT_FALSE(ViewOf(main).MenuItem("Вид", "Фоновый звук")->isChecked());
    ViewOf(main).MenuItem("Вид", "Фоновый звук")->trigger();
    EXPECT_EQ(Tune.Events.last(), QStringLiteral("play ") + work);
}

TEST_F(CrossOptFormTest, AFirstTunePlaysAtOnceWhenTheMusicIsOn) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    ASSERT_TRUE(ViewOf(main).MenuItem("Вид", "Фоновый звук")->isChecked());
    const QString chosen = HomeDir.filePath(QStringLiteral("first.midi"));
    WriteFile(chosen, "MThd first");
    Prompts.FileAnswers.push_back(chosen);
    Open([](TCrossOptForm& form) {
        form.MusicBox->setChecked(true);
        form.OkBtn->click();
    });
    EXPECT_EQ(Tune.Events, QStringList{QStringLiteral("play ") + main.TuneWorkFile()});
    EXPECT_EQ(ReadAll(main.TuneWorkFile()), QByteArray("MThd first"));
}

TEST_F(CrossOptFormTest, KeepingTheProposedWorkingFileKeepsTheTune) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    const QString work = GiveTune("MThd kept");
    Tune.Events.clear();
    // The file choice is cancelled: the proposed name, the tune's own working file, stays.
    Open([](TCrossOptForm& form) {
        form.MusicBox->click();
        form.MusicBox->click();
        ASSERT_TRUE(form.MusicBox->isChecked());
        form.OkBtn->click();
    });
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join(';').toStdString();
    EXPECT_EQ(QString::fromStdString(main.State().MusicFile), work);
    EXPECT_EQ(ReadAll(work), QByteArray("MThd kept"));
    EXPECT_TRUE(ViewOf(main).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_TRUE(Tune.Events.isEmpty()) << Tune.Events.join(';').toStdString();
}

TEST_F(CrossOptFormTest, AnUnreadableTuneStopsAfterTheSizeAndLeavesTuneAndPaletteButtons) {
    // A file that is not there; and no file at all (choice cancelled on a puzzle without a tune).
    const struct {
        const char* Name;
        bool WithTune;
    } cases[] = {{"missing.mid", true}, {"", false}};
    for (const auto& c : cases) {
        Form.reset();
        Prompts = {};
        Tune.Events.clear();
        auto& main = Main();
        ViewOf(main).MenuItem("Вид", "Цветной кросворд")->trigger();
        ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
        const QString work = c.WithTune ? GiveTune("MThd old") : QString();
        const QColor oldButton = ButtonColour(ViewOf(main).PaletteButton(1));
        if (*c.Name)
            Prompts.FileAnswers.push_back(HomeDir.filePath(QString::fromLatin1(c.Name)));
        int result = -1;
        Open([&](TCrossOptForm& form) {
            form.GameName->setText(QStringLiteral("Новое имя"));
            form.SizeX->setValue(30);
            form.SizeY->setValue(4);
            form.ColorBoxes[0]->SetColour(cross::clYellow);
            form.MusicBox->setChecked(false);
            form.MusicBox->setChecked(true);
            form.OkBtn->click();
            result = form.result();
        });
        ASSERT_EQ(Prompts.Errors().size(), 1) << c.Name;
        if (*c.Name) {
            EXPECT_TRUE(Prompts.Errors()[0].contains(QLatin1String(c.Name))) << Prompts.Errors()[0].toStdString();
        }
        EXPECT_EQ(result, int(QDialog::Accepted)) << "the dialog still closes with OK";
        const auto& state = main.State();
        EXPECT_EQ(state.GameName, "Новое имя");
        EXPECT_EQ(state.CellColours[4], cross::clYellow);
        EXPECT_EQ(main.State().BoardWidth(), 30);
        EXPECT_EQ(main.State().BoardHeight(), 4);
        EXPECT_EQ(ViewOf(main).Grid().ColCount(), 30 + state.ClueDepth) << "the grid is repainted";
        EXPECT_TRUE(main.State().IsModified());
        EXPECT_EQ(QString::fromStdString(state.MusicFile), work) << "the tune is untouched";
        if (c.WithTune) {
            EXPECT_EQ(ReadAll(work), QByteArray("MThd old"));
            EXPECT_TRUE(ViewOf(main).MenuItem("Вид", "Фоновый звук")->isChecked());
        }
        EXPECT_EQ(ButtonColour(ViewOf(main).PaletteButton(1)), oldButton) << "the palette buttons keep their colours";
    }
}

TEST_F(CrossOptFormTest, RemembersThePageAndPositionFromOneOpeningToTheNext) {
    Main();
    Open([](TCrossOptForm& form) {
        EXPECT_EQ(form.Pages->currentWidget(), form.DisplayPage) << "the very first opening";
        form.Pages->setCurrentWidget(form.DescriptionPage);
        form.move(120, 70);
        form.CancelBtn->click();
    });
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("TCrossOptForm/ActivePage")).toString(), QStringLiteral("DescriptionPage"));
    Open([](TCrossOptForm& form) {
        EXPECT_EQ(form.Pages->currentWidget(), form.DescriptionPage);
        EXPECT_EQ(form.pos(), QPoint(120, 70));
        form.Pages->setCurrentWidget(form.GeneralPage);
        form.OkBtn->click();
    });
    Open([](TCrossOptForm& form) {
        EXPECT_EQ(form.Pages->currentWidget(), form.GeneralPage);
        form.CancelBtn->click();
    });
}

TEST_F(CrossOptFormTest, APositionOffTheScreenIsNotRestored) {
    {
        QSettings settings(SettingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("TCrossOptForm/Left"), 30000);
        settings.setValue(QStringLiteral("TCrossOptForm/Top"), -30000);
        settings.setValue(QStringLiteral("TCrossOptForm/ActivePage"), QStringLiteral("NoSuchPage"));
    }
    TCrossOptForm form(Main().State(), cross::DialogContextOf(Main()), ApplyToMain());
    EXPECT_EQ(form.Pages->currentWidget(), form.DisplayPage);
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form.pos())) << form.pos().x() << "," << form.pos().y();
}

} // namespace

namespace {

// A FIFO chosen as the tune (or anything that is no regular file) is refused by name at once, and
// the puzzle keeps its tune.
TEST_F(CrossOptFormTest, ATuneThatIsNoRegularFileIsRefusedAndTheOldTuneStays) {
    auto& main = Main();
    ViewOf(main).MenuItem("Редактор", "Редактор")->trigger();
    const QString work = GiveTune("MThd old tune");
    const QString fifo = HomeDir.filePath(QStringLiteral("pipe.mid"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Prompts.FileAnswers.push_back(fifo);
    Tune.Events.clear();
    Open([](TCrossOptForm& form) {
        form.MusicBox->click();
        form.MusicBox->click();
        form.OkBtn->click();
    });
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].contains(QStringLiteral("pipe.mid"))) << Prompts.Errors()[0].toStdString();
    EXPECT_EQ(QString::fromStdString(main.State().MusicFile), work);
    EXPECT_EQ(ReadAll(work), QByteArray("MThd old tune"));
    EXPECT_TRUE(Tune.Events.isEmpty()) << Tune.Events.join(';').toStdString();
}

} // namespace

TEST_F(CrossOptFormTest, RateSelectsTheSolversDifficultyOrSaysThePictureHasNoSingleSolution) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Ink;
        int Expected;    // the difficulty selected after "Оценить"
        bool Message;    // a message says the picture was not rated
    };
    std::vector<std::pair<int, int>> square;
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            square.push_back({x, y});
    const std::vector<Case> cases = {
        {"a square that line logic solves", square, 0, false},
        {"two diagonal cells that swap", {{0, 0}, {1, 1}}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset();
        Prompts.Asked.clear();
        auto& main = Main();
        main.EditItemClick();
        main.ResizeBoard(5, 5);
        for (const auto& [x, y] : c.Ink)
            main.State().WorkBoard.SetCell(x, y, cross::CellFilled);
        main.ShowChange(main.Session().DeriveClues());
        main.SetDifficulty(2);
        Open([&](TCrossOptForm& form) {
            auto* rate = form.findChild<QPushButton*>(QStringLiteral("RateBtn"));
            ASSERT_NE(rate, nullptr);
            EXPECT_EQ(rate->text(), QStringLiteral("Оценить"));
            ASSERT_TRUE(rate->isEnabled());
            rate->click();
            EXPECT_EQ(form.DifficultIndex(), c.Expected);
            form.CancelBtn->click();
        });
        const bool told = std::any_of(Prompts.Asked.begin(), Prompts.Asked.end(), [](const cross::test::AskedBox& box) {
            return box.Kind == QLatin1String("message") && box.Text.contains(QStringLiteral("единственного решения"));
        });
        EXPECT_EQ(told, c.Message);
        EXPECT_EQ(main.State().Difficulty, 2) << "only OK applies the choice";
    }
}

TEST_F(CrossOptFormTest, TheAuthorMayChangeTheRatedDifficultyBeforeOk) {
    auto& main = Main();
    main.EditItemClick();
    main.ResizeBoard(5, 5);
    for (int x = 0; x < 5; ++x)
        main.State().WorkBoard.SetCell(x, 2, cross::CellFilled);
    main.ShowChange(main.Session().DeriveClues());
    main.SetDifficulty(3);
    Open([](TCrossOptForm& form) {
        form.findChild<QPushButton*>(QStringLiteral("RateBtn"))->click();
        EXPECT_EQ(form.DifficultIndex(), 0);
        form.DifficultItems->button(1)->click();
        form.OkBtn->click();
    });
    EXPECT_EQ(main.State().Difficulty, 1);
}

TEST_F(CrossOptFormTest, RateIsLockedInPlay) {
    Open([](TCrossOptForm& form) {
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("RateBtn"))->isEnabled());
        form.CancelBtn->click();
    });
}
