#include "CrossMainForm.h"

#include "ActionGuard.h"
#include "ApplicationTitle.h"
#include "BestTimes.h"
#include "Difficulty.h"
#include "DrawGrid.h"
#include "EndSignals.h"
#include "CellMarking.h"
#include "CrossError.h"
#include "CrossSettingsFile.h"
#include "GameStart.h"
#include "GridCellPainter.h"
#include "Prompts.h"
#include "SoundSink.h"
#include "TunePlayer.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace cross {

TCrossMainForm::TCrossMainForm(TAppSwitches& switches, TProgramHome home, TMainFormServices services, QWidget* parent)
    : QMainWindow(parent), Switches_(switches), Home_(std::move(home)),
      Sound_(services.Sound), Tune_(services.Tune), Urls_(services.Urls),
      Printers_(services.Printers), Quit_(std::move(services.Quit)), StartFile_(services.StartFile) {
    if (services.Prompts) {
        Prompts_ = services.Prompts;
    } else {
        OwnPrompts_ = std::make_unique<QtPrompts>(this);
        Prompts_ = OwnPrompts_.get();
    }
    setObjectName(QStringLiteral("CrossMainForm"));
    resize(720, 600);
    Session_.KeepBestTimesIn(Home_.BestTimesFile().toStdString());
    CreateGrid();
    CreateMenus();
    CreateToolBar();
    WireFileCommands();
    CreateStatusBar();
    PlayClock = new QTimer(this);
    PlayClock->setObjectName(QStringLiteral("Timer1"));
    PlayClock->setInterval(1000);
    connect(PlayClock, &QTimer::timeout, this, [this] { Guard([this] { PlayClockTick(); }); });
    UpdateCaption();
    if (!Quit_)
        Quit_ = [] { QCoreApplication::exit(0); };
    // Connected before FormCreate, so that a signal also ends the start-up browser.
    if (services.EndSignals)
        connect(services.EndSignals, &TEndSignals::EndRequested, this, [this] { EndBySignal(); });
    // Said once, before anything else: the look and the switches of this run are the defaults.
    if (const QString problem = SettingsFileProblem(Home_); !problem.isEmpty())
        Prompts_->ShowMessage(ApplicationTitle(), problem, PromptIcon::Warning);
    Guard([this] { RestoreFormPlacement(); });
    Guard([this] { FormCreate(); });
}

TCrossMainForm::~TCrossMainForm() { FormDestroy(); }

bool TCrossMainForm::Guard(const std::function<void()>& action) {
    // Ending on a signal, an error box would hold the end up until someone answers it (a settings
    // file that cannot be written fails the close path): the message goes to standard error.
    if (Ending_)
        return RunGuardedToStandardError(action);
    return RunGuarded(*Prompts_, action);
}

void TCrossMainForm::CreateGrid() {
    BoardGrid = new TDrawGrid(this);
    BoardGrid->setObjectName(QStringLiteral("DrawGrid1"));
    BoardGrid->SetColor(ToQColor(State_.GridColour));
    ShowGridLayout();
    BoardGrid->ShowSession(Session_, Switches_);
    BoardGrid->SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
        Guard([&] { BoardMouseDown(button, modifiers, x, y); });
    });
    BoardGrid->SetOnMouseMove([this](Qt::KeyboardModifiers modifiers, int x, int y) {
        Guard([&] { BoardMouseMove(modifiers, x, y); });
    });
    BoardGrid->SetOnMouseDrag([this](Qt::MouseButtons buttons, int x, int y) {
        Guard([&] { BoardMouseDrag(buttons, x, y); });
    });
    BoardGrid->SetOnMouseUp([this](Qt::MouseButton button, int, int) { Guard([&] { BoardMouseUp(button); }); });
    BoardGrid->SetOnKeyDown([this](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        bool used = false;
        Guard([&] { used = BoardKeyDown(key, modifiers, text); });
        return used;
    });
    BoardGrid->SetOnZoomWheel([this](int notches, int x, int y) { Guard([&] { ZoomByWheel(notches, x, y); }); });
    connect(BoardGrid, &TDrawGrid::Resized, this, [this] {
        if (Switches_.ZoomToWindow)
            Guard([this] { ShowGridLayout(); });
    });
    setCentralWidget(BoardGrid);
    // The keys of play go to the grid from the start.
    BoardGrid->setFocus();
}

void TCrossMainForm::FormCreate() {
    MIDISound->setChecked(Switches_.PlaySounds);
    ShowChange(Session_.Start());
    ShowPalette(false);
    ShowEditorControls();
    // A drawing that a signal saved from the last run comes first; the choice of a game at start
    // can be switched off in the settings.
    // A file from the command line takes the browser's place; one that cannot be opened is reported
    // and the start goes on without it.
    bool started = false;
    Guard([this, &started] { started = OfferRecoveryCopy(); });
    if (!started && !StartFile_.isEmpty())
        started = Guard([this] { OpenStartFile(StartFile_); });
    if (!started && Switches_.ShowStartupNew)
        Guard([this] { NewGameClick(); });
}

void TCrossMainForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    Guard([&] { canClose = FormCloseQuery(); });
    if (canClose) {
        // A game that cannot be kept (a full disk) is said once and stays on screen, to be saved by
        // hand; the next close goes ahead without it. Ending by a signal, nobody could save it.
        bool stay = false;
        Guard([&] {
            try {
                KeepGameInProgress();
            } catch (const CrossError& error) {
                if (Ending_)
                    throw;
                if (std::exchange(KeepFailureSaid_, true))
                    return;
                stay = true;
                throw CrossError("Начатую игру не удалось сохранить для продолжения: " + std::string(error.what()) +
                                 "\nОкно не закрыто: сохраните игру или закройте окно ещё раз.");
            }
        });
        if (stay) {
            event->ignore();
            return;
        }
        Guard([this] { SaveFormPlacement(); });
        event->accept();
    } else {
        event->ignore();
    }
}

bool TCrossMainForm::FormCloseQuery() {
    // Ending by a signal nobody can answer a question; the edits are in the recovery copy.
    if (!IsModified() || Ending_)
        return true;
    // Yes keeps the window open, so that the user can save.
    return !Prompts_->AskYesNo(QStringLiteral("Внимание."), QStringLiteral("Данные были изменены. Сохраните?"),
                               PromptIcon::Question);
}

void TCrossMainForm::FormDestroy() {
    if (Destroyed_)
        return;
    Destroyed_ = true;
    PlayClock->stop();
    try {
        SaveFormPlacement();
    } catch (const std::exception&) {
        // Nothing is left to show the error in; the closing already tried and said so.
    }
    try {
        SetMusicFile(QString());
    } catch (const std::exception&) {
        // The window is going; a tune that will not close cannot be reported any more.
    }
}

// --- geometry ---

void TCrossMainForm::ResizeBoard(std::int32_t width, std::int32_t height) {
    State_.ResizeBoard(width, height);
    ShowGridLayout();
}

void TCrossMainForm::SetClueDepth(std::int32_t depth) {
    State_.SetClueDepth(depth);
    ShowGridLayout();
}

void TCrossMainForm::SetCellSize(std::int32_t size) {
    State_.CellSize = size; // kept as given, so that saving writes it back; the zoom applies on screen only
    ShowGridLayout();
}

int TCrossMainForm::CellPitchX() const { return BoardGrid->Pitch(); }

int TCrossMainForm::CellPitchY() const { return BoardGrid->Pitch(); }

// --- status and switches ---

void TCrossMainForm::SetModified(bool flag) {
    State_.SetModified(flag);
    StatusPanels[1]->setText(State_.Modified ? QStringLiteral("Изменён") : QString());
}

void TCrossMainForm::SetPlayTime(std::int32_t seconds) { ShowChange(Session_.SetPlayTime(seconds)); }

void TCrossMainForm::SetDifficulty(std::int32_t value) {
    State_.Difficulty = value;
    if (const char* word = DifficultyWord(value))
        StatusPanels[2]->setText(QString::fromUtf8(word));
}

void TCrossMainForm::SetGameName(const QString& text) {
    State_.GameName = text.toStdString();
    StatusPanels[3]->setText(text);
}

void TCrossMainForm::UpdateCaption() {
    QString caption = State_.Coloured ? QStringLiteral("Цветной японский кроссворд") : QStringLiteral("Японский кроссворд");
    if (State_.Editor)
        caption += QStringLiteral(" - РЕДАКТОР");
    setWindowTitle(caption);
}

void TCrossMainForm::ShowPalette(bool visible) {
    for (QAction* place : PaletteActions_)
        place->setVisible(visible);
}

void TCrossMainForm::ApplyPaletteColours() {
    for (std::size_t i = 0; i < ColorBtns.size(); ++i) {
        QToolButton* button = ColorBtns[i];
        const QColor colour = ToQColor(State_.CellColours[i + 4]);
        QPalette palette = button->palette();
        // Every load comes here: a button that already shows its colour is not given its palette
        // again, which would resolve and repaint it for nothing.
        const bool shown = button->testAttribute(Qt::WA_SetPalette) &&
                           std::ranges::all_of(std::array{QPalette::Active, QPalette::Inactive, QPalette::Disabled},
                                               [&](QPalette::ColorGroup group) {
                                                   return palette.isBrushSet(group, QPalette::ButtonText) &&
                                                          palette.color(group, QPalette::ButtonText) == colour;
                                               });
        if (shown)
            continue;
        palette.setColor(QPalette::ButtonText, colour);
        button->setPalette(palette);
    }
}

void TCrossMainForm::SyncSwitchChecks() {
    EditItem->setChecked(State_.Editor);
    SimpleCross->setChecked(!State_.Coloured);
    ColoredCross->setChecked(State_.Coloured);
}

void TCrossMainForm::ShowEditorControls() {
    const bool editor = State_.Editor;
    for (QAction* item : {BackToGame, NewPictureItem, SaveItem, InverItem, EksportItems, LoadItem, FtpSendItem, CheckCrossItem})
        item->setEnabled(editor);
    for (QAction* button : {SaveGameBtn, OpenGameBtn, FtpSend})
        button->setVisible(editor);
    for (QAction* button : {OpenCurGBtn, SaveCurGBtn})
        button->setVisible(!editor);
    HintItem->setEnabled(!editor);
    // The save key saves what the mode saves: the drawing in the editor, the game in play.
    const QList<QKeySequence> save = QKeySequence::keyBindings(QKeySequence::Save);
    SaveItem->setShortcuts(editor ? save : QList<QKeySequence>());
    SaveCurGameItem->setShortcuts(editor ? QList<QKeySequence>() : save);
}

// --- sound and tune ---

void TCrossMainForm::PlaySoundResource(const std::string& name) {
    if (!Switches_.PlaySounds || !Sound_)
        return;
    Sound_->Play(name);
}

QString TCrossMainForm::TuneWorkFile() const { return TuneDir_.filePath(QStringLiteral("temp.mid")); }

void TCrossMainForm::SetMusicFile(const QString& path) {
    if (!State_.MusicFile.empty()) {
        if (MIDISound->isChecked() && Tune_)
            Tune_->Close();
        QFile::remove(QString::fromStdString(State_.MusicFile));
        // Releasing a tune always switches the background music off.
        MIDISound->setChecked(false);
    }
    State_.MusicFile = path.toStdString();
    if (!path.isEmpty() && MIDISound->isChecked() && Tune_)
        Tune_->OpenAndPlay(path);
}

void TCrossMainForm::MIDISoundClick() {
    if (State_.MusicFile.empty())
        return;
    MIDISound->setChecked(!MIDISound->isChecked());
    Switches_.PlaySounds = MIDISound->isChecked();
    if (!Tune_)
        return;
    if (MIDISound->isChecked()) {
        Tune_->Close();
        Tune_->OpenAndPlay(QString::fromStdString(State_.MusicFile));
    } else {
        Tune_->Close();
    }
}

// --- the grid ---

void TCrossMainForm::RedrawCell(int col, int row) { BoardGrid->RepaintRect(BoardGrid->CellRect(col, row)); }

void TCrossMainForm::RepaintGrid() {
    ShowGridLayout();
    BoardGrid->SetColor(ToQColor(State_.GridColour));
    BoardGrid->Refresh();
}

// --- handlers ---

void TCrossMainForm::EditItemClick() {
    ShowChange(Session_.SwitchEditor());
}

void TCrossMainForm::SimpleCrossClick() { ShowChange(Session_.ChooseKind(false)); }

void TCrossMainForm::ColoredCrossClick() { ShowChange(Session_.ChooseKind(true)); }

void TCrossMainForm::ExitItemClick() { close(); }

void TCrossMainForm::PlayClockTick() { ShowChange(Session_.Tick()); }

void TCrossMainForm::ToolBarItemClick() {
    ToolBarItem->setChecked(!ToolBarItem->isChecked());
    ToolBarLocalItem->setChecked(ToolBarItem->isChecked());
    ToolBar->setVisible(ToolBarItem->isChecked());
    KeepBarsWhole();
}

void TCrossMainForm::FlatBtnItemClick() {
    FlatBtnItem->setChecked(!FlatBtnItem->isChecked());
    FlatBtnLocalItem->setChecked(FlatBtnItem->isChecked());
    const bool flat = FlatBtnItem->isChecked();
    for (QToolButton* button : ToolBar->findChildren<QToolButton*>())
        button->setAutoRaise(flat);
}

} // namespace cross
