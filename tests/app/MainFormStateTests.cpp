// The main window's state: start-up, geometry, the editor and kind switches, captions, closing.

#include "BoardText.h"
#include "DrawGrid.h"
#include "GridCellPainter.h"
#include "MainFormFixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QCoreApplication>

using cross::test::DrawBoardText;
using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using MainFormState = MainFormFixture;

TEST_F(MainFormState, StartsWithAnEmptyFifteenBoardInASixteenGrid) {
    auto& form = Window();
    const auto& state = form.State();
    EXPECT_EQ(ViewOf(form).Grid().ColCount(), 16);
    EXPECT_EQ(ViewOf(form).Grid().RowCount(), 16);
    EXPECT_EQ(state.ClueDepth, 1);
    EXPECT_EQ(form.State().BoardWidth(), 15);
    EXPECT_EQ(form.State().BoardHeight(), 15);
    EXPECT_EQ(state.WorkBoard, cross::TMainBoard(15, 15));
    EXPECT_EQ(state.PictureBoard, cross::TMainBoard(15, 15));
    // The design-time 35 x 35 grid left the clue grids larger than the board needs.
    EXPECT_EQ(state.ColumnClues.Width(), 35);
    EXPECT_EQ(state.ColumnClues.Height(), 1);
    EXPECT_EQ(state.RowClues.Width(), 1);
    EXPECT_EQ(state.RowClues.Height(), 35);
    EXPECT_EQ(state.CellSize, 20);
    EXPECT_EQ(ViewOf(form).Grid().DefaultSize(), 20);
    EXPECT_EQ(form.CellPitchX(), 21);
    EXPECT_EQ(state.WorkMode, cross::ModePlay);
    EXPECT_FALSE(ViewOf(form).Clock()->isActive());
    EXPECT_EQ(ViewOf(form).Clock()->interval(), 1000);
    EXPECT_EQ(state.GridFontName, "Arial");
    EXPECT_EQ(state.GridFontSize, 12);
    EXPECT_EQ(state.CellColours, cross::DefaultCellColours());
    EXPECT_EQ(ViewOf(form).Caption(), QStringLiteral("Японский кроссворд"));
}

TEST_F(MainFormState, StartUpRunsTheNewGameActionWithItsSound) {
    Window();
    EXPECT_EQ(Sound.Played, std::vector<std::string>{"NEW"});
}

TEST_F(MainFormState, StartUpIsSilentAndTuneItemUncheckedWhenSoundsAreOff) {
    Switches.PlaySounds = false;
    auto& form = Window();
    EXPECT_TRUE(Sound.Played.empty());
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
}

TEST_F(MainFormState, ClueDepthChangeKeepsTheBoardSize) {
    auto& form = Window();
    form.ResizeBoard(15, 10);
    form.SetClueDepth(4);
    EXPECT_EQ(ViewOf(form).Grid().ColCount(), 19);
    EXPECT_EQ(ViewOf(form).Grid().RowCount(), 14);
    EXPECT_EQ(form.State().BoardWidth(), 15);
    EXPECT_EQ(form.State().BoardHeight(), 10);
}

TEST_F(MainFormState, ShrinkingTheBoardKeepsTheLargerClueGridsAndTheTopLeftCells) {
    auto& form = Window();
    form.ResizeBoard(20, 20);
    auto& state = form.State();
    state.PictureBoard.SetCell(9, 9, 1);
    state.PictureBoard.SetCell(19, 19, 1);
    state.WorkBoard.SetCell(0, 9, 2);
    form.ResizeBoard(10, 10);
    EXPECT_EQ(state.ColumnClues.Width(), 35);
    EXPECT_EQ(state.RowClues.Height(), 35);
    EXPECT_EQ(state.PictureBoard.Width(), 10);
    EXPECT_EQ(state.WorkBoard.Height(), 10);
    EXPECT_EQ(state.PictureBoard.GetCell(9, 9), 1);
    EXPECT_EQ(state.WorkBoard.GetCell(0, 9), 2);
    EXPECT_EQ(ViewOf(form).Grid().ColCount(), 11);
}

TEST_F(MainFormState, CellSizeSetsTheGridAndBothPitches) {
    auto& form = Window();
    form.SetCellSize(25);
    EXPECT_EQ(ViewOf(form).Grid().DefaultSize(), 25);
    EXPECT_EQ(form.CellPitchX(), 26);
    EXPECT_EQ(form.CellPitchY(), 26);
}

TEST_F(MainFormState, EnteringAndLeavingTheEditorKeepsThePictureAndDropsTheMarks) {
    auto& form = Window();
    auto& state = form.State();
    DrawBoardText(state.PictureBoard, {"##.", ".#."});
    DrawBoardText(state.WorkBoard, {"#x?", "..#"});
    const cross::TMainBoard picture = state.PictureBoard;
    state.UndoHistory.Add(0, 0, 0, 1);
    form.SetPlayTime(42);
    ViewOf(form).Clock()->start();

    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_TRUE(state.Editor);
    EXPECT_TRUE(ViewOf(form).MenuItem("Редактор", "Редактор")->isChecked());
    EXPECT_EQ(state.WorkMode, cross::ModeEditor);
    EXPECT_EQ(state.WorkBoard, picture) << "the editor draws on the picture";
    EXPECT_FALSE(ViewOf(form).Clock()->isActive());
    EXPECT_EQ(state.PlayTime, 0);
    EXPECT_TRUE(ViewOf(form).StatusText(1).isEmpty());
    EXPECT_EQ(state.LastCellX, -1);
    EXPECT_FALSE(state.UndoHistory.CanUndo());

    state.UndoHistory.Add(1, 1, 1, 0);
    ViewOf(form).MenuItem("Игра", "Возврат в игру")->trigger();
    EXPECT_FALSE(state.Editor);
    EXPECT_FALSE(ViewOf(form).MenuItem("Редактор", "Редактор")->isChecked());
    EXPECT_EQ(state.WorkMode, cross::ModePlay);
    EXPECT_EQ(state.PictureBoard, picture);
    EXPECT_EQ(state.WorkBoard, cross::TMainBoard(15, 15)) << "the player's marks are gone";
    EXPECT_FALSE(ViewOf(form).Clock()->isActive()) << "the clock is not restarted";
    EXPECT_FALSE(state.UndoHistory.CanUndo());
    EXPECT_FALSE(state.UndoHistory.CanRedo());
    EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled());
}

TEST_F(MainFormState, EditorSwitchEnablesItsItemsAndSwapsTheSharedButtons) {
    auto& form = Window();
    const auto ui = ViewOf(form);
    const std::vector<QAction*> editorItems = {
        ui.MenuItem("Игра", "Возврат в игру"), ui.MenuItem("Редактор", "Новый рисунок…"),
        ui.MenuItem("Редактор", "Сохранить"),
        ui.MenuItem("Редактор", "Инверсия"),   ui.MenuItem("Редактор", "Экспорт/Импорт"),
        ui.MenuItem("Редактор", "Загрузить"),  ui.MenuItem("Система", "Отправить на сервер")};
    const std::vector<QAction*> editorButtons = {ui.ToolButton("Сохранить игру"), ui.ToolButton("Открыть игру"),
                                                 ui.ToolButton("Отправить на игровой сервер")};
    const std::vector<QAction*> playButtons = {ui.ToolButton("Открыть текущую игру"),
                                               ui.ToolButton("Сохранёнить текущую игру")};
    for (bool editor : {false, true, false}) {
        if (editor != form.State().Editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        for (QAction* item : editorItems)
            EXPECT_EQ(item->isEnabled(), editor) << item->objectName().toStdString();
        for (QAction* button : editorButtons)
            EXPECT_EQ(button->isVisible(), editor) << button->objectName().toStdString();
        for (QAction* button : playButtons)
            EXPECT_EQ(button->isVisible(), !editor) << button->objectName().toStdString();
    }
}

TEST_F(MainFormState, CaptionFollowsEditorAndKind) {
    auto& form = Window();
    struct Case {
        bool Editor;
        bool Coloured;
        const char* Caption;
    };
    const Case cases[] = {
        {false, false, "Японский кроссворд"},
        {false, true, "Цветной японский кроссворд"},
        {true, false, "Японский кроссворд - РЕДАКТОР"},
        {true, true, "Цветной японский кроссворд - РЕДАКТОР"},
    };
    for (const auto& c : cases) {
        if (form.State().Editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        if (c.Coloured)
            ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
        else
            ViewOf(form).MenuItem("Вид", "Обычная игра")->trigger();
        if (c.Editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.UpdateCaption();
        EXPECT_EQ(ViewOf(form).Caption(), QString::fromUtf8(c.Caption));
    }
}

TEST_F(MainFormState, ModifiedIsShownInTheEditorAndRefusedInPlay) {
    auto& form = Window();
    form.SetModified(true);
    EXPECT_FALSE(form.State().Modified);
    EXPECT_TRUE(ViewOf(form).StatusText(1).isEmpty());
    EXPECT_FALSE(form.State().IsModified());

    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.SetModified(true);
    EXPECT_TRUE(form.State().IsModified());
    EXPECT_EQ(ViewOf(form).StatusText(1), QStringLiteral("Изменён"));
    form.SetModified(false);
    EXPECT_TRUE(ViewOf(form).StatusText(1).isEmpty());
    form.SetModified(true);

    // Leaving the editor keeps the flag, but outside the editor nothing counts as modified.
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_TRUE(form.State().Modified);
    EXPECT_FALSE(form.State().IsModified());
}

// The toolbar place of a palette button: shown or hidden with the palette.
bool PaletteShown(cross::TCrossMainForm& form, int tag) {
    const QString name = tag == 0 ? QStringLiteral("ColorOffBtnPlace") : QStringLiteral("ColorBtn%1Place").arg(tag);
    QAction* place = cross::test::WindowView(form).ToolButton(name);
    return place && place->isVisible();
}

TEST_F(MainFormState, KindSwitchShowsThePaletteInPlayAndIsIgnoredInTheEditor) {
    auto& form = Window();
    for (int tag = 0; tag <= 8; ++tag)
        EXPECT_FALSE(PaletteShown(form, tag));
    ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
    EXPECT_TRUE(form.State().Coloured);
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Цветной кросворд")->isChecked());
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Обычная игра")->isChecked());
    for (int tag = 0; tag <= 8; ++tag)
        EXPECT_TRUE(PaletteShown(form, tag));
    EXPECT_EQ(ViewOf(form).PaletteButton(3)->palette().color(QPalette::ButtonText), cross::ToQColor(cross::clBlue));
    ViewOf(form).MenuItem("Вид", "Обычная игра")->trigger();
    EXPECT_FALSE(PaletteShown(form, 1));

    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
    EXPECT_FALSE(form.State().Coloured);
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Обычная игра")->isChecked());
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Цветной кросворд")->isChecked());
    EXPECT_FALSE(PaletteShown(form, 8));
}

TEST_F(MainFormState, ClosingWithUnsavedEditsAsksAndYesKeepsTheWindowOpen) {
    auto& form = Window();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.SetModified(true);
    struct Case {
        bool Answer;
        bool Closes;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Prompts.Asked.clear();
        Prompts.YesNoAnswers = {c.Answer};
        QCloseEvent event;
        QCoreApplication::sendEvent(&form, &event);
        EXPECT_EQ(event.isAccepted(), c.Closes);
        ASSERT_EQ(Prompts.Asked.size(), 1u);
        EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Внимание."));
        EXPECT_EQ(Prompts.Asked[0].Text, QStringLiteral("Данные были изменены. Сохраните?"));
        EXPECT_EQ(Prompts.Asked[0].Icon, cross::PromptIcon::Question);
    }
}

TEST_F(MainFormState, ClosingInPlayNeverAsks) {
    auto& form = Window();
    Prompts.Asked.clear(); // the browser at start-up
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.SetModified(true);
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    QCloseEvent event;
    QCoreApplication::sendEvent(&form, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(MainFormState, UndoAndRedoWriteTheCellBackAndFollowTheHistory) {
    auto& form = Window();
    auto& state = form.State();
    EXPECT_FALSE(ViewOf(form).ToolButton("Отменить")->isEnabled());
    EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Востановить")->isEnabled());

    state.WorkBoard.SetCell(3, 4, 1);
    state.UndoHistory.Add(3, 4, 0, 1);
    form.ShowChange(form.Session().Current());
    EXPECT_TRUE(ViewOf(form).ToolButton("Отменить")->isEnabled());
    EXPECT_TRUE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled());
    EXPECT_FALSE(ViewOf(form).ToolButton("Востановить")->isEnabled());

    Sound.Played.clear();
    ViewOf(form).ToolButton("Отменить")->trigger();
    EXPECT_EQ(state.WorkBoard.GetCell(3, 4), 0);
    EXPECT_FALSE(ViewOf(form).ToolButton("Отменить")->isEnabled());
    EXPECT_TRUE(ViewOf(form).ToolButton("Востановить")->isEnabled());
    EXPECT_TRUE(ViewOf(form).MenuItem("Игра", "Востановить")->isEnabled());

    ViewOf(form).MenuItem("Игра", "Востановить")->trigger();
    EXPECT_EQ(state.WorkBoard.GetCell(3, 4), 1);
    EXPECT_TRUE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled());
    EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Востановить")->isEnabled());

    // With nothing left to redo only the sound plays.
    form.RedoBtnClick();
    EXPECT_EQ(state.WorkBoard.GetCell(3, 4), 1);
    EXPECT_EQ(Sound.Played, (std::vector<std::string>{"UNDO", "REDO", "REDO"}));
}

TEST_F(MainFormState, AnOutOfRangeUndoIsReportedAndTheWindowGoesOn) {
    auto& form = Window();
    auto& state = form.State();
    state.UndoHistory.Add(14, 14, 0, 1);
    form.ShowChange(form.Session().Current());
    form.ResizeBoard(5, 5);
    ViewOf(form).ToolButton("Отменить")->trigger();
    EXPECT_EQ(Prompts.Errors(), QStringList{QStringLiteral("Выход за границы диапазона")});
    EXPECT_FALSE(state.UndoHistory.CanUndo()) << "the history has moved past the record";

    // The window keeps working.
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_TRUE(state.Editor);
    EXPECT_EQ(Prompts.Errors().size(), 1);
}

TEST_F(MainFormState, ClockTicksIntoThePlayTimePanel) {
    auto& form = Window();
    struct Case {
        int Seconds;
        const char* Text;
    };
    const Case cases[] = {{0, ""}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
    for (const auto& c : cases) {
        form.SetPlayTime(c.Seconds);
        EXPECT_EQ(ViewOf(form).StatusText(1), QString::fromUtf8(c.Text)) << c.Seconds;
    }
    form.SetPlayTime(59);
    form.PlayClockTick();
    EXPECT_EQ(form.State().PlayTime, 60);
    EXPECT_EQ(ViewOf(form).StatusText(1), QStringLiteral("00:01:00"));
}

TEST_F(MainFormState, DifficultyAndNameGoToTheirPanels) {
    auto& form = Window();
    const char* words[] = {"Легко", "Средне", "Сложно", "Невыполнимо"};
    for (int v = 0; v < 4; ++v) {
        form.SetDifficulty(v);
        EXPECT_EQ(ViewOf(form).StatusText(2), QString::fromUtf8(words[v]));
    }
    form.SetDifficulty(7);
    EXPECT_EQ(form.State().Difficulty, 7);
    EXPECT_EQ(ViewOf(form).StatusText(2), QStringLiteral("Невыполнимо")) << "an unknown value keeps the text";
    form.SetGameName(QStringLiteral("Кошка"));
    EXPECT_EQ(form.State().GameName, "Кошка");
    EXPECT_EQ(ViewOf(form).StatusText(3), QStringLiteral("Кошка"));
}

TEST_F(MainFormState, NewGameInTheEditorStartsABlankPicture) {
    auto& form = Window();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    auto& state = form.State();
    form.SetClueDepth(3);
    state.WorkBoard.SetCell(2, 2, 1);
    state.UndoHistory.Add(2, 2, 0, 1);
    Sound.Played.clear();
    // "Новый рисунок" asks the size and kind; OK keeps the picture's own.
    Prompts.DialogScripts.push_back([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    EXPECT_EQ(Prompts.Asked.back().Caption, QStringLiteral("Новый рисунок"));
    EXPECT_EQ(state.WorkBoard, cross::TMainBoard(15, 15));
    EXPECT_FALSE(state.UndoHistory.CanUndo());
    EXPECT_EQ(state.ClueDepth, 1);
    EXPECT_EQ(ViewOf(form).Grid().ColCount(), 16);
    EXPECT_TRUE(Sound.Played.empty()) << "no sound in the editor";
}

TEST_F(MainFormState, ReleasingTheTuneDeletesItsFileAndSwitchesTheMusicOff) {
    auto& form = Window();
    const QString tune = form.TuneWorkFile();
    {
        QFile file(tune);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MThd");
    }
    form.SetMusicFile(tune);
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    form.SetMusicFile(QString());
    EXPECT_FALSE(QFile::exists(tune));
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_TRUE(form.State().MusicFile.empty());
}

TEST_F(MainFormState, TheTuneFileIsGoneWhenTheWindowIs) {
    auto& form = Window();
    const QString tune = form.TuneWorkFile();
    {
        QFile file(tune);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    form.SetMusicFile(tune);
    Form.reset();
    EXPECT_FALSE(QFile::exists(tune));
}

TEST_F(MainFormState, TuneItemChangesNothingWithoutATune) {
    auto& form = Window();
    ASSERT_TRUE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    ViewOf(form).MenuItem("Вид", "Фоновый звук")->trigger();
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_TRUE(Switches.PlaySounds);
}

} // namespace
