// "Новая игра" through the real window: the browser in play, a blank picture in the editor.

#include "CrossOptForm.h"
#include "CrossSelectLevelForm.h"
#include "EditorPuzzle.h"
#include "MainFormFixture.h"

#include "PuzzleFile.h"
#include "WholeSpinBox.h"

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

class NewGame : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        QDir(HomeDir.path()).mkpath("games");
        QDir(HomeDir.path()).mkpath("SAVE");
    }
    void Write(const QString& relative, const std::string& image) {
        QFile file(HomeDir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(image.data(), qint64(image.size()));
    }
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

TEST_F(NewGame, InTheEditorItOpensThePropertiesOnABlankPicture) {
    Switches.ShowStartupNew = false;
    auto& form = Window();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.State().WorkBoard.SetCell(3, 3, 1);
    form.DeriveClues();
    Prompts.Asked.clear();
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    EXPECT_EQ(form.State().WorkBoard.GetCell(3, 3), 0);
    EXPECT_EQ(form.State().ClueDepth, 1);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Параметры"));
}

// A new editor game after a loaded puzzle: nothing of that puzzle reaches the properties, the
// board, the tune or the next save, so the old file cannot be overwritten by mistake.
TEST_F(NewGame, InTheEditorANewGameKeepsNothingOfThePuzzleBefore) {
    TPuzzleState old;
    old.ClueDepth = 1;
    old.Editor = true;
    old.ResizeBoard(6, 5);
    for (int x = 0; x < 6; ++x)
        old.WorkBoard.SetCell(x, 2, 1);
    old.GameName = "Старая";
    old.GameAuthor = "Автор";
    old.GameDescription = "Описание старой";
    old.GridFontName = "DejaVu Serif";
    old.GridFontSize = 9;
    old.Difficulty = 2;
    Write("games/old.cwg", WritePuzzleImage(old, std::string("MThd old tune")));

    Switches.ShowStartupNew = false;
    auto& form = Window();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.LoadPuzzleFile(HomeDir.filePath("games/old.cwg"));
    ASSERT_FALSE(form.State().MusicFile.empty());
    ASSERT_EQ(form.State().RowClues.GetNumber(0, 2), 6);
    Prompts.Asked.clear();

    QStringList shown;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& properties = dynamic_cast<TCrossOptForm&>(dialog);
        shown << properties.GameName->text() << properties.GameAutor->text()
              << properties.GameDescription->toPlainText() << properties.ChosenFontName()
              << QString::number(properties.FontSize->value()) << QString::number(properties.DifficultIndex())
              << (properties.CheckBox1->isChecked() ? "tune" : "no tune");
        properties.OkBtn->click();
        return properties.result();
    });
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    EXPECT_EQ(shown, QStringList({"", "", "", "Arial", "12", "0", "no tune"}));
    const TPuzzleState& state = form.State();
    EXPECT_EQ(form.State().BoardWidth(), 6);
    EXPECT_EQ(form.State().BoardHeight(), 5);
    EXPECT_EQ(state.ClueDepth, 1);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(state.RowClues.GetNumber(0, y), 0) << "row " << y;
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(state.ColumnClues.GetNumber(x, 0), 0) << "column " << x;
    EXPECT_TRUE(state.CurrentFile.empty());
    EXPECT_TRUE(state.MusicFile.empty());
    EXPECT_EQ(ViewOf(form).StatusText(3), QString());

    // "Сохранить" proposes a new file, not the old puzzle's.
    Prompts.Asked.clear();
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger(); // cancelled
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Kind, "save");
    EXPECT_NE(Prompts.Asked[0].File.FileName, HomeDir.filePath("games/old.cwg"));
    EXPECT_FALSE(Prompts.Asked[0].File.FileName.contains("old"));
}

} // namespace
