// "Новая игра" through the real window: the browser in play; in the editor, and from "Новый
// рисунок…", an empty picture of the size and kind asked.

#include "CrossOptForm.h"
#include "CrossSelectLevelForm.h"
#include "EditorPuzzle.h"
#include "MainFormFixture.h"
#include "NewPictureForm.h"

#include "GameStart.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"
#include "WholeSpinBox.h"

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

class NewGame : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        MakeLibraryFolders();
    }
    void Write(const QString& relative, const std::string& image) { WriteHomeFile(relative, image); }
    // The next browser chooses this file, as a click on its entry would.
    void ChooseInBrowser(const QString& relative) {
        Prompts.DialogScripts.push_back([this, relative](QDialog& dialog) {
            auto& browser = dynamic_cast<TCrossSelectLevelForm&>(dialog);
            browser.SelectedFile = HomeDir.filePath(relative);
            browser.SelectedPath = QFile::encodeName(browser.SelectedFile).toStdString();
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(NewGame, CancelAtStartUpLeavesTheEmptyBoardInPlay) {
    auto& form = Window(); // no script: the browser is cancelled
    ASSERT_FALSE(Prompts.Asked.empty());
    EXPECT_EQ(Prompts.Asked.front().Kind, QStringLiteral("dialog"));
    EXPECT_EQ(Prompts.Asked.front().Caption, QStringLiteral("Выберите игру"));
    EXPECT_EQ(Sound.Played.front(), "NEW");
    EXPECT_EQ(form.State().BoardWidth(), 15);
    EXPECT_EQ(form.State().BoardHeight(), 15);
    EXPECT_FALSE(form.State().Editor);
    EXPECT_FALSE(ViewOf(form).Clock()->isActive());
}

TEST_F(NewGame, SwitchedOffTheBrowserDoesNotOpenAtStartUp) {
    Switches.ShowStartupNew = false;
    Window();
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(NewGame, SavedGameFromTheBrowserRestartsTheClockAndKeepsItsCrossedClues) {
    TPuzzleState saved;
    saved.ClueDepth = 1;
    saved.ResizeBoard(3, 2);
    saved.PictureBoard.SetCell(0, 0, 1);
    saved.WorkBoard.SetCell(0, 0, 1);
    saved.RowClues.SetNumber(0, 0, 1);
    saved.RowClues.SetCrossed(0, 0, 1);
    saved.PlayTime = 500;
    saved.WorkMode = ModeSaveGame;
    Write("SAVE/game.scg", WritePuzzleImage(saved, std::nullopt));

    Switches.ShowStartupNew = false;
    auto& form = Window();
    form.State().UndoHistory.Add(1, 1, 0, 1);
    ChooseInBrowser("SAVE/game.scg");
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    EXPECT_EQ(form.State().BoardWidth(), 3);
    EXPECT_EQ(form.State().WorkBoard.GetCell(0, 0), 1);
    EXPECT_EQ(form.State().RowClues.GetCrossed(0, 0), 1);
    EXPECT_EQ(form.State().PlayTime, 0);
    EXPECT_EQ(ViewOf(form).StatusText(1), QString());
    EXPECT_TRUE(ViewOf(form).Clock()->isActive());
    EXPECT_FALSE(form.State().UndoHistory.CanUndo());
    EXPECT_EQ(form.State().WorkMode, ModePlay);
}

TEST_F(NewGame, PuzzleFromTheBrowserStartsOnABlankBoard) {
    Write("games/dot.cwg", cross::test::EditorPuzzleImage(4, 4, {{1, 1, 1}}, "Точка"));

    Switches.ShowStartupNew = false;
    auto& form = Window();
    form.State().WorkBoard.SetCell(0, 0, 2);
    ChooseInBrowser("games/dot.cwg");
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    EXPECT_EQ(form.State().PictureBoard.GetCell(1, 1), 1);
    EXPECT_EQ(form.State().WorkBoard.GetCell(0, 0), 0);
    EXPECT_EQ(ViewOf(form).StatusText(3), QStringLiteral("Точка"));
}

TEST_F(NewGame, DamagedFileFromTheBrowserIsRefusedAndTheGameGoesOn) {
    Write("games/bad.cwg", std::string("\x08\0\0\0\x10\0\0\0\x01", 9));
    Switches.ShowStartupNew = false;
    auto& form = Window();
    form.State().WorkBoard.SetCell(2, 2, 1);
    ChooseInBrowser("games/bad.cwg");
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].contains(QStringLiteral("bad.cwg")));
    EXPECT_EQ(form.State().WorkBoard.GetCell(2, 2), 1);
    EXPECT_EQ(form.State().WorkMode, ModePlay);
}

// The kind's check marks follow the state after every load, also when no menu item was clicked.
TEST_F(NewGame, KindCheckMarksFollowEveryLoad) {
    const std::string image = cross::test::EditorPuzzleImage(2, 2, {{0, 0, 5}});
    Write("games/colour.ccw", image);
    Write("games/plain.cwg", image);
    Write("SAVE/colour.scc", image);

    ChooseInBrowser("games/colour.ccw"); // the browser at start-up
    auto& form = Window();
    auto kindChecked = [&] {
        return std::pair(ViewOf(form).MenuItem("Вид", "Обычная игра")->isChecked(),
                         ViewOf(form).MenuItem("Вид", "Цветной кросворд")->isChecked());
    };
    EXPECT_TRUE(form.State().Coloured);
    EXPECT_EQ(kindChecked(), std::pair(false, true)) << "coloured puzzle from the start-up browser";

    ChooseInBrowser("games/plain.cwg");
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    EXPECT_EQ(kindChecked(), std::pair(true, false)) << "ordinary puzzle from the browser";

    Prompts.FileAnswers.push_back(HomeDir.filePath("SAVE/colour.scc")); // a name typed into the dialog
    ViewOf(form).MenuItem("Игра", "Открыть")->trigger();
    EXPECT_EQ(kindChecked(), std::pair(false, true)) << "coloured saved game through Открыть";
}

// The old puzzle of the editor tests: a coloured 6 x 5 picture with texts, a tune and a file.
void WriteOldPuzzle(const QString& path) {
    TPuzzleState old;
    old.ClueDepth = 1;
    old.Editor = true;
    old.Coloured = true;
    old.ResizeBoard(6, 5);
    for (int x = 0; x < 6; ++x)
        old.WorkBoard.SetCell(x, 2, 5);
    old.GameName = "Старая";
    old.GameAuthor = "Автор";
    old.GameDescription = "Описание старой";
    old.GridFontName = "DejaVu Serif";
    old.GridFontSize = 9;
    old.Difficulty = 2;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string image = WritePuzzleImage(old, std::string("MThd old tune"));
    file.write(image.data(), qint64(image.size()));
}

class NewPicture : public NewGame {
protected:
    // In the editor on the old puzzle, loaded from games/old.ccw.
    TCrossMainForm& EditorOnOldPuzzle() {
        WriteOldPuzzle(HomeDir.filePath("games/old.ccw"));
        Switches.ShowStartupNew = false;
        auto& form = Window();
        form.show();
        // The kind is chosen in play; in the editor a file keeps to it.
        ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.LoadPuzzleFile(HomeDir.filePath("games/old.ccw"));
        EXPECT_TRUE(form.State().Coloured);
        EXPECT_FALSE(form.State().MusicFile.empty());
        EXPECT_EQ(form.State().RowClues.GetNumber(0, 2), 6);
        Prompts.Asked.clear();
        return form;
    }
    // A click on a kind's round mark (the button's middle may lie past its short caption).
    static void ClickKind(QRadioButton* kind) { QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(8, kind->height() / 2)); }
    // Types text over what a size box holds, as a user selecting it and typing does.
    static void Retype(QSpinBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// Both ways in ask the size and kind in "Новый рисунок", opened on the picture's own; OK starts an
// empty picture of what was typed and clicked, and its first save proposes "Без названия" in the
// puzzles' folder, where it writes that picture.
TEST_F(NewPicture, NewGameAndNewPictureAskTheSizeAndKindAndStartAnEmptyPicture) {
    for (const QString& item : {QStringLiteral("Игра/Новая игра"), QStringLiteral("Редактор/Новый рисунок…")}) {
        SCOPED_TRACE(item.toStdString());
        Form.reset();
        QFile::remove(HomeDir.filePath("games/Без названия.cwg"));
        auto& form = EditorOnOldPuzzle();

        TNewPictureChoice shown;
        Prompts.DialogScripts.push_back([&](QDialog& dialog) {
            auto& asked = dynamic_cast<TNewPictureForm&>(dialog);
            dialog.show();
            shown = TNewPictureChoice{asked.SizeX->value(), asked.SizeY->value(), asked.ColouredKind->isChecked()};
            Retype(asked.SizeX, QStringLiteral("12"));
            Retype(asked.SizeY, QStringLiteral("3"));
            ClickKind(asked.PlainKind);
            QTest::mouseClick(asked.findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
            return asked.result();
        });
        const QStringList path = item.split('/');
        ViewOf(form).MenuItem(path[0], path[1])->trigger();
        ASSERT_EQ(Prompts.Asked.size(), 1u);
        EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Новый рисунок"));
        EXPECT_EQ(shown, (TNewPictureChoice{6, 5, true}));

        const TPuzzleState& state = form.State();
        EXPECT_TRUE(state.Editor);
        EXPECT_FALSE(state.Coloured);
        EXPECT_EQ(state.BoardWidth(), 12);
        EXPECT_EQ(state.BoardHeight(), 3);
        EXPECT_EQ(state.WorkBoard, TMainBoard(12, 3));
        EXPECT_EQ(state.ClueDepth, 1);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(state.RowClues.GetNumber(0, y), 0) << "row " << y;
        EXPECT_TRUE(state.CurrentFile.empty());
        EXPECT_TRUE(state.MusicFile.empty());
        EXPECT_EQ(state.GameName, "");
        EXPECT_EQ(state.GameAuthor, "");
        EXPECT_EQ(state.GameDescription, "");
        EXPECT_EQ(state.GridFontName, "Arial");
        EXPECT_EQ(ViewOf(form).StatusText(3), QString());
        EXPECT_EQ(ViewOf(form).StatusText(1), QString()) << "nothing changed yet";
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Японский кроссворд - РЕДАКТОР"));
        EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Обычная игра")->isChecked());
        EXPECT_FALSE(ViewOf(form).ToolButton("Цвет № 1")->isVisible()) << "no palette for black and white";

        Prompts.FileAnswers.push_back(HomeDir.filePath("games/Без названия.cwg"));
        ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
        ASSERT_EQ(Prompts.Asked.size(), 2u);
        EXPECT_EQ(Prompts.Asked[1].Kind, "save");
        EXPECT_EQ(Prompts.Asked[1].File.FileName, QStringLiteral("Без названия.cwg"));
        EXPECT_EQ(QDir(Prompts.Asked[1].File.Folder), QDir(HomeDir.filePath("games")));
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
        TPuzzleState saved = StartupState();
        LoadPuzzleFromFile(saved, HomeDir.filePath("games/Без названия.cwg").toStdString(), TLoadStart::NewGame);
        EXPECT_EQ(saved.BoardWidth(), 12);
        EXPECT_EQ(saved.BoardHeight(), 3);
        EXPECT_EQ(saved.PictureBoard, TMainBoard(12, 3));
        EXPECT_EQ(saved.GameName, "");
    }
}

// The coloured kind chosen from a black-and-white picture: the palette comes, and the first save
// proposes a coloured puzzle file.
TEST_F(NewPicture, TheColouredKindBringsThePaletteAndProposesAColouredFile) {
    Switches.ShowStartupNew = false;
    auto& form = Window();
    form.show();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    ASSERT_FALSE(form.State().Coloured);
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& asked = dynamic_cast<TNewPictureForm&>(dialog);
        dialog.show();
        Retype(asked.SizeX, QStringLiteral("40"));
        ClickKind(asked.ColouredKind);
        QTest::mouseClick(asked.findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
        return asked.result();
    });
    ViewOf(form).MenuItem("Редактор", "Новый рисунок…")->trigger();
    EXPECT_TRUE(form.State().Coloured);
    EXPECT_EQ(form.State().BoardWidth(), 40);
    EXPECT_EQ(form.State().BoardHeight(), 15);
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Цветной кросворд")->isChecked());
    EXPECT_TRUE(ViewOf(form).ToolButton("Цвет № 1")->isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Цветной японский кроссворд - РЕДАКТОР"));
    Prompts.Asked.clear();
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger(); // cancelled
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].File.FileName, QStringLiteral("Без названия.ccw"));
}

// The sides keep to the properties dialog's bounds, also for text still in a box when OK is pressed.
TEST_F(NewPicture, SidesTypedOutsideTwoToFiveHundredArePulledIntoThem) {
    Switches.ShowStartupNew = false;
    auto& form = Window();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& asked = dynamic_cast<TNewPictureForm&>(dialog);
        asked.SizeX->findChild<QLineEdit*>()->setText(QStringLiteral("600"));
        asked.SizeY->findChild<QLineEdit*>()->setText(QStringLiteral("zz"));
        asked.findChild<QPushButton*>("OkBtn")->click();
        return asked.result();
    });
    ViewOf(form).MenuItem("Редактор", "Новый рисунок…")->trigger();
    EXPECT_EQ(form.State().BoardWidth(), 500);
    EXPECT_EQ(form.State().BoardHeight(), 2);
    EXPECT_EQ(form.State().WorkBoard, TMainBoard(500, 2));
}

// Cancel (the button, Escape or the window's close) leaves the picture, its texts, file, tune and
// history exactly as they were, from either way in.
TEST_F(NewPicture, CancelChangesNothing) {
    auto& form = EditorOnOldPuzzle();
    form.State().WorkBoard.SetCell(0, 0, 4);
    form.DeriveClues();
    form.State().UndoHistory.Add(0, 0, 0, 4);
    form.SetModified(true);
    const TPuzzleState before = form.State();
    struct Way {
        const char* Menu;
        const char* Item;
        std::function<void(TNewPictureForm&)> Cancel;
    } const ways[] = {
        {"Игра", "Новая игра", [](TNewPictureForm& f) { QTest::mouseClick(f.findChild<QPushButton*>("CancelBtn"), Qt::LeftButton); }},
        {"Редактор", "Новый рисунок…", [](TNewPictureForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Редактор", "Новый рисунок…", [](TNewPictureForm& f) { f.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Item);
        Prompts.DialogScripts.push_back([&](QDialog& dialog) {
            auto& asked = dynamic_cast<TNewPictureForm&>(dialog);
            dialog.show();
            Retype(asked.SizeX, QStringLiteral("30"));
            ClickKind(asked.PlainKind);
            way.Cancel(asked);
            return asked.result();
        });
        ViewOf(form).MenuItem(way.Menu, way.Item)->trigger();
        const TPuzzleState& state = form.State();
        EXPECT_EQ(state.WorkBoard, before.WorkBoard);
        EXPECT_EQ(state.Coloured, before.Coloured);
        EXPECT_EQ(state.GameName, before.GameName);
        EXPECT_EQ(state.CurrentFile, before.CurrentFile);
        EXPECT_EQ(state.MusicFile, before.MusicFile);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(state.MusicFile)));
        EXPECT_TRUE(state.UndoHistory.CanUndo());
        EXPECT_TRUE(state.IsModified());
        EXPECT_EQ(ViewOf(form).StatusText(3), QStringLiteral("Старая"));
    }
}

} // namespace
