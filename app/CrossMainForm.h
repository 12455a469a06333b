#pragma once
// TCrossMainForm: the game's main window. It hands the user's actions to its game session, shows
// the change each one makes, and carries the handlers of its menus, toolbar, grid and clock.

#include "AppSwitches.h"
#include "CellChanges.h"
#include "GameSession.h"
#include "PaintStroke.h"
#include "Prompts.h"
#include "KeptGame.h"
#include "ProgramHome.h"
#include "PuzzleLoad.h"
#include "PuzzleState.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QButtonGroup;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace cross {

class IPrompts;
class ISoundSink;
class ITunePlayer;
class IPrinterSource;
class IUrlOpener;
class TDrawGrid;
class TEndSignals;
struct TBrowserStart;
struct TSolveResult;
struct TPuzzleTexts;

// What the window talks to outside itself. Null members fall back to the real Qt prompts, or to
// silence.
struct TMainFormServices {
    IPrompts* Prompts = nullptr;
    ISoundSink* Sound = nullptr;
    ITunePlayer* Tune = nullptr;
    IUrlOpener* Urls = nullptr; // the about box's links; null: the desktop's handlers
    IPrinterSource* Printers = nullptr; // null: the system's default printer
    // SIGTERM, SIGINT and SIGHUP; null: the window does not listen for them.
    TEndSignals* EndSignals = nullptr;
    // Ends the program's event loops after a signal closed the window; null: QCoreApplication::exit.
    std::function<void()> Quit = nullptr;
    // A file named on the command line, opened at start-up instead of the browser; empty: none.
    QString StartFile = QString();
};

class TCrossMainForm : public QMainWindow {
    Q_OBJECT
public:
    TCrossMainForm(TAppSwitches& switches, TProgramHome home, TMainFormServices services = {},
                   QWidget* parent = nullptr);
    ~TCrossMainForm() override;

    TPuzzleState& State() { return State_; }
    const TPuzzleState& State() const { return State_; }
    TGameSession& Session() { return Session_; }
    const TGameSession& Session() const { return Session_; }
    TAppSwitches& Switches() { return Switches_; }
    const TProgramHome& Home() const { return Home_; }
    IPrompts& Prompts() { return *Prompts_; }

private:
    // --- components, named as the handlers and the other windows know them ---
    TDrawGrid* BoardGrid = nullptr;
    std::array<QLabel*, 4> StatusPanels{};
    QToolBar* ToolBar = nullptr;
    QMenu* ToolBarMenu = nullptr;
    QTimer* PlayClock = nullptr;

private:
    // menu "Система"
    QAction* SettingsItem = nullptr;
    QAction* FtpSendItem = nullptr;
    QAction* FtpGetItem = nullptr;
    QAction* PrintItem = nullptr;
    QAction* ExitItem = nullptr;
    // menu "Вид"
    QAction* SimpleCross = nullptr;
    QAction* ColoredCross = nullptr;
    QAction* FlatBtnItem = nullptr;
    QAction* ToolBarItem = nullptr;
    QAction* MIDISound = nullptr;
    QAction* CustomToolBarItem = nullptr;
    QAction* DragPaintItem = nullptr; // "Рисовать протягиванием"
    QAction* FitWindowItem = nullptr;    // "Подгонять окно под кроссворд"
    QAction* CluesByBoardItem = nullptr; // "Подсказки у поля"
    QAction* MarkFinishedItem = nullptr; // "Отмечать выполненные строки"
    QAction* ZoomInItem = nullptr;       // "Крупнее"
    QAction* ZoomOutItem = nullptr;      // "Мельче"
    QAction* ZoomNormalItem = nullptr;   // "Обычный размер"
    QAction* ZoomToWindowItem = nullptr; // "Масштаб по окну"
    // menu "Игра"
    QAction* NewGame = nullptr;
    QAction* RandomPuzzleItem = nullptr; // "Случайный кроссворд…"
    QAction* UndoItem = nullptr;
    QAction* RedoItem = nullptr;
    QAction* HintItem = nullptr; // "Подсказка", play only
    QAction* BackToGame = nullptr;
    QAction* OpenCurGameItem = nullptr;
    QAction* SaveCurGameItem = nullptr;
    // menu "Редактор"
    QAction* EditItem = nullptr;
    QAction* NewPictureItem = nullptr; // "Новый рисунок…", editor only
    QAction* SaveItem = nullptr;
    QAction* LoadItem = nullptr;
    QAction* InverItem = nullptr;
    QAction* EksportItems = nullptr; // the submenu's own item
    QAction* ExportItem = nullptr;
    QAction* ImportItem = nullptr;
    QAction* GroupConvItem = nullptr;
    QAction* GamePropItems = nullptr;
    QAction* CheckCrossItem = nullptr; // "Проверить кроссворд", editor only
    // menu "Помощь"
    QAction* AboutItem = nullptr;
    QAction* CrossRulesItem = nullptr;
    // the toolbar's context menu
    QAction* FlatBtnLocalItem = nullptr;
    QAction* ToolBarLocalItem = nullptr;
    QAction* CustomToolBarLocalItem = nullptr;

    // toolbar buttons
    QAction* NewGameBtn = nullptr;
    QAction* OpenCurGBtn = nullptr; // "Открыть текущую игру", play only
    QAction* OpenGameBtn = nullptr; // editor only, in the same place
    QAction* SaveCurGBtn = nullptr; // "Сохранёнить текущую игру", play only
    QAction* SaveGameBtn = nullptr; // editor only, in the same place
    QAction* PrintBtn = nullptr;  // "Печатать"
    QAction* GamePropBtn = nullptr;
    QAction* UndoBtn = nullptr;
    QAction* RedoBtn = nullptr;
    QAction* CloseGameBtn = nullptr;
    QToolButton* ColorOffBtn = nullptr;
    std::array<QToolButton*, 8> ColorBtns{}; // ColorBtn1..ColorBtn8, tags 1..8
    QAction* FtpSend = nullptr;
    QAction* RulesBtn = nullptr; // "Правила игры"
    QAction* AboutBtn = nullptr; // "Об авторе"

public:
    // The toolbar section ("Игра", "Принтер", "Редактор", "Палитра", "Правила") of each button, in order.
    std::vector<std::pair<QString, QAction*>> ToolBarButtons() const { return ToolBarButtons_; }

    // --- the window's operations ---
    std::int32_t BoardWidth() const { return State_.BoardWidth(); }
    std::int32_t BoardHeight() const { return State_.BoardHeight(); }
    void ResizeBoard(std::int32_t width, std::int32_t height);
    void SetClueDepth(std::int32_t depth);
    void SetCellSize(std::int32_t size);
    bool IsModified() const { return State_.IsModified(); }
    void SetModified(bool flag);
    void ShowPalette(bool visible);
    void ApplyPaletteColours();
    void UpdateCaption();
    void SetPlayTime(std::int32_t seconds);
    void SetDifficulty(std::int32_t value);
    void SetGameName(const QString& text);
    void PlaySoundResource(const std::string& name);
    void SetMusicFile(const QString& path);
    // The tune's working file, in the program's private temporary folder.
    QString TuneWorkFile() const;
    // Where a file's tune is written before it takes the working file's place.
    QString NextTuneFile() const;

    // Cells repeat every CellPitchX() pixels across and CellPitchY() down.
    int CellPitchX() const;
    int CellPitchY() const;

    // Repaints one grid cell at once.
    void RedrawCell(int col, int row);
    // Brings the grid's counts, cell size and colour in line with the state and repaints all of it.
    void RepaintGrid();
    // Clues and depth from the picture, remembered for the next change of one cell; the grid follows.
    void DeriveClues();
    // What the window shows of an action's change: the cells or, when the clues changed, the whole
    // grid; the undo buttons; the status line; a solved puzzle.
    void ShowChange(const TChangeRecord& change);
    // A win (the session has stopped the clock and kept the best time): the applause, the time
    // taken and the best in the status bar, and the question whether to play another.
    void ShowSolved(const TWin& win);

    // --- handlers ---
    void EditItemClick();
    void SimpleCrossClick();
    void ColoredCrossClick();
    void ExitItemClick();
    void UndoBtnClick();
    void RedoBtnClick();
    void PlayClockTick();
    void NewGameClick();
    // "Да" to the congratulation: the browser on the solved puzzle's folder, its next unsolved
    // puzzle chosen.
    void NextGameClick();
    // Asks the size and kind of an empty picture and starts it in the editor; cancel changes nothing.
    void NewPictureItemClick();
    // Asks what to generate, generates it and starts it in play.
    void RandomPuzzleItemClick();
    void ToolBarItemClick();
    void FlatBtnItemClick();
    void MIDISoundClick();
    void ColorBtnClick(int tag);
    void InverItemClick();
    void BoardMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    // A press on the grid, for puzzles of both kinds: the pointer's cell goes to the session.
    void BoardMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // menu "Помощь" (CrossHelpHandlers.cpp)
    void AboutItemClick();
    void CrossRulesItemClick();
    IUrlOpener& UrlOpener();
    // printing (CrossPrintHandlers.cpp)
    void PrintItemClick();
    IPrinterSource& PrinterSource();
    // the game server (CrossFtpHandlers.cpp); FtpSendClick saves unsaved edits first
    void FtpGetItemClick();
    void FtpSendClick();

    // puzzle and saved-game files (CrossFileCommands.cpp)
    enum class TFileDialog {
        OpenGame, SaveGame, OpenColorGame, SaveColorGame,
        OpenCurGameDialog, SaveCurGameDialog, OpenUserColor, SaveUserColor
    };
    FileDialogSpec FileDialog(TFileDialog which) const;
    // Writes the state to path atomically, touching nothing of it.
    void WritePuzzleFile(const QString& path) const;
    // Writes atomically; then not modified, and CurrentFile is path.
    void SavePuzzleFile(const QString& path);
    // A save's change, shown; a file that holds another puzzle now loses its best time.
    void ShowSaved(const TChangeRecord& change, const QString& path);
    // What a read starts from (the model's TLoadStart); a new game also drops the tune.
    using TLoadStart = cross::TLoadStart;
    // A damaged file is refused with CrossError and nothing changes.
    void LoadPuzzleFile(const QString& path, TLoadStart start = TLoadStart::AsIs);
    // The same on the bytes of a path, which need not be UTF-8 (a name from another system).
    void LoadPuzzleFile(const std::string& file, TLoadStart start = TLoadStart::AsIs);
    // A file read whole into a copy (TGameSession::StageOpen) in place of the game, as a load
    // takes it; a tune that cannot be written refuses it, and nothing changes.
    void TakeStagedFile(TGameSession::TStagedOpen staged);
    // A file chosen in the browser: a puzzle or saved game by its suffix, on an empty board.
    void LoadNewGame(const QString& path);
    void LoadNewGame(const std::string& file);
    // A puzzle or saved game started as the browser starts it: loaded, the clock from 0.
    void StartGameFile(const QString& path);
    void StartGameFile(const std::string& file);
    // The command line's file: a puzzle or saved game as from the browser, a solution file imported
    // into the editor. A file that cannot be read raises CrossError and changes nothing.
    void OpenStartFile(const QString& path);
    void LoadItemClick();
    void SaveItemClick();
    void SaveCurGameItemClick();
    void OpenCurGameItemClick();
    void ReadSolutionFile(const QString& path);
    void ImportSolutionFile(const QString& path);
    // "Групповые операции": many solution files to puzzle files.
    void GroupConvItemClick();

    // "Экспорт в..." and "Импорт из...", by the formats of their table (CrossExchangeHandlers.cpp).
    void ExportItemClick();
    void ImportItemClick();
    // An imported puzzle, staged from the state, in its place and on screen: after asking whether an
    // unsaved drawing may go (false when it may not; nothing changes then). The tune goes with the
    // puzzle before.
    bool TakeImportedState(TPuzzleState staged);
    // A picture from outside (TakePictureIntoEditor) as the editor's puzzle, by TakeImportedState.
    bool TakeImportedPicture(const TMainBoard& picture, bool coloured, const TPuzzleTexts& texts);

    // the solver's check of the picture being drawn, on a worker thread (CrossCheckHandlers.cpp)
    void CheckCrossItemClick();

    // options and help of play (CrossPlayInput.cpp): strokes, the hint, the keyboard
    void DragPaintItemClick();
    void HintItemClick();
    // A key on the grid: the arrows move the cursor, Space presses its cell as the left button
    // would, X as the right one. False for any other key.
    bool BoardKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // the options of the menu "Вид" and the best times (CrossViewOptions.cpp)
    void FitWindowItemClick();
    void CluesByBoardItemClick();
    void MarkFinishedItemClick();
    // The zoom (CrossZoom.cpp): the cells on screen larger, smaller, at the puzzle's own size, or
    // as large as lets the whole grid fill the window. The puzzle's cell size stays as it is.
    void ZoomInItemClick();
    void ZoomOutItemClick();
    void ZoomNormalItemClick();
    void ZoomToWindowItemClick();
    // Notches of the wheel with Ctrl held, the pointer at (x, y) of the grid's viewport: the cell under
    // it stays under it as far as the grid can scroll.
    void ZoomByWheel(int notches, int x, int y);
    // The zoom in percent of the puzzle's cell size, while the grid is not fitted to the window.
    int ZoomPercent() const { return ZoomPercent_; }
    // The cell size the grid shows.
    int ShownGridCellSize() const;
    // The clue depth the grid shows: the puzzle's, but in the editor with room ahead once the clues
    // have grown, and during a stroke the depth shown at its press, so that the board stays put.
    int ShownClueDepth() const { return ShownClueDepth_; }
    // Counts, blank clue slots and cell size of the grid as the state, the zoom and the editor's
    // stroke say; the cells shown keep their places where the grid can.
    void ShowGridLayout();
    // The window just large enough for the whole grid, within the screen's available area; a
    // maximised or full-screen window stays as it is.
    void FitWindowToGrid();
    // The least fitted window: menus, toolbar and status panels all shown whole.
    QSize LeastFittedSize(const QSize& around) const;
    // With the window fitted, a toolbar that grows (the editor's buttons, the palette, buttons put
    // back on it, the toolbar shown again) widens the window as far as it needs; never shrinks it.
    void KeepBarsWhole();
    // The window wanted large, as far as the screen's available area goes, and kept on it.
    void ResizeOnScreen(QSize wanted);
    // A library puzzle file at path now holds another puzzle: its best time goes.
    void ForgetBestTime(const QString& path);

    // the puzzle properties dialog (CrossPropertiesHandlers.cpp); repaints the grid after OK
    void GamePropItemsClick();

    // the settings dialog, the toolbar's layout and the form storage (CrossSettingsHandlers.cpp)
    void SettingsItemClick();
    void CustomToolBarLocalItemClick();
    // The customisation window while it is open.
    QWidget* ToolBarSetupWindow() const { return ToolBarSetup_; }
    // The buttons on the toolbar, in order (a button of the other mode is there, only invisible).
    std::vector<QAction*> ToolBarLayout() const;
    std::vector<QAction*> DefaultToolBarLayout() const;
    // The stored layout shownNames, plus in their default places the buttons missing from knownNames
    // (every button the storing build had).
    std::vector<QAction*> RestoredToolBarLayout(const QStringList& shownNames, const QStringList& knownNames) const;
    // Exactly these of ToolBarButtons() on the toolbar, in this order.
    void SetToolBarLayout(const std::vector<QAction*>& shown);
    // The toolbar's look, the check marks and the window's placement, from and to the settings file.
    void RestoreFormPlacement();
    void SaveFormPlacement();

    // A signal asked the program to end: unsaved editor work goes to the recovery copy, then the
    // window closes without a question and the program's event loops end.
    void EndBySignal();
    bool EndedBySignal() const { return Ending_; }
    // The copy of the unsaved drawing that the next start offers, in the home but outside the
    // library folders; QString() when there is none.
    QString RecoveryCopy() const;
    void WriteRecoveryCopy();
    // Asks whether to take the recovery copy back into the editor, once: the copy is gone afterwards.
    // True when the drawing was restored.
    bool OfferRecoveryCopy();

    // The game in progress that a close of any kind keeps, for the next start (CrossKeptGame.cpp).
    // In the home, outside the library folders.
    QString KeptGameDir() const;
    // Keeps the game when one is being played and is not solved yet.
    void KeepGameInProgress();
    // The kept game read whole, to offer it by name and to take it when it is chosen.
    struct TKeptGameOffer {
        TKeptGame Kept;
        TGameSession::TStagedOpen Staged;
        QString Name;
    };
    // None when nothing is kept. A damaged one is refused with a message and dropped.
    std::optional<TKeptGameOffer> KeptGameOffer();
    // The kept game back on the board, the clock running on from its time; the copy goes.
    void ContinueKeptGame(TKeptGameOffer offer);
    // Another puzzle started: the kept game goes.
    void ForgetKeptGame();

    // Runs action under the central error box; false when it failed.
    bool Guard(const std::function<void()>& action);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormDestroy();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateGrid();
    void WireFileCommands();
    QAction* Wire(QAction* action, void (TCrossMainForm::*handler)());
    // Flat or raised buttons as FlatBtnItem says, and the buttons' fixed size.
    void ApplyToolBarLook();
    // The check marks mirror the state's switches.
    void SyncSwitchChecks();
    void ShowEditorControls();
    void BoardMouseDrag(Qt::MouseButtons buttons, int x, int y);
    void BoardMouseUp(Qt::MouseButton button);
    // The clue depth to show now (ShownClueDepth), by the editor's rule.
    int SettleShownClueDepth();
    // Zooms to percent (nullopt: fitted to the window) keeping the cell under viewport point anchor.
    void ZoomTo(std::optional<int> percent, QPoint anchor);
    void ZoomSteps(int steps, QPoint anchor);
    void ContinueStroke();
    // The tune's working file holds bytes (none: no tune), and the tune plays when it is switched on.
    void ShowTune(const std::string& bytes);
    // The library puzzle of the current file keeps its best time when solved.
    void TimeGameOfCurrentFile();
    // The browser opened on start, and the game the player chooses in it started.
    void ChooseGame(TBrowserStart start);
    // Writes as save writes (TGameSession::Save or SaveCurrent), and shows it.
    void SaveThrough(const QString& path, TChangeRecord (TGameSession::*save)(const std::string&));
    void RedrawBoardCell(QPoint cell);
    // The clue numbers of the columns and rows of these cells, which may have become finished or not.
    void RepaintLineClues(const std::vector<TCellSetting>& cells);
    void CheckCrossFinished(const TSolveResult& result);
    void ForgetCrossCheck();
    // After a check that found several solutions: proposes the changes that make the picture
    // unique, shows them and applies them when the user agrees.
    void OfferMakeUnique();

    TAppSwitches& Switches_;
    TProgramHome Home_;
    TGameSession Session_;
    TPuzzleState& State_ = Session_.State();
    std::unique_ptr<IPrompts> OwnPrompts_;
    IPrompts* Prompts_ = nullptr;
    ISoundSink* Sound_ = nullptr;
    ITunePlayer* Tune_ = nullptr;
    IUrlOpener* Urls_ = nullptr;
    IPrinterSource* Printers_ = nullptr;
    QTemporaryDir TuneDir_;
    QPointer<QWidget> ToolBarSetup_;
    QActionGroup* KindGroup_ = nullptr;
    QButtonGroup* PaletteGroup_ = nullptr;
    std::array<QAction*, 9> PaletteActions_{}; // toolbar places of ColorOffBtn and ColorBtn1..8
    std::vector<std::pair<QString, QAction*>> ToolBarButtons_;
    bool Destroyed_ = false;
    // The status bar's line of the last win while it is shown.
    QString WinLine_;
    bool Ending_ = false;
    // A close could not keep the game in progress and said so; the next close goes ahead without it.
    bool KeepFailureSaid_ = false;
    std::function<void()> Quit_;
    QString StartFile_;
    // The button whose press on a board cell began the stroke under way.
    Qt::MouseButton StrokeButton_ = Qt::NoButton;
    // The pointer of the stroke's last move, in viewport pixels; the timer scrolls on while it
    // stays beyond the edge of the view.
    QPoint StrokePointer_;
    QTimer* StrokeScrollTimer_ = nullptr;
    static constexpr int StrokeScrollMs = 50;
    QTimer* HintTimer_ = nullptr;
    int ZoomPercent_ = 100;
    int ShownClueDepth_ = 0;
    // The clue depth shown at the press of the editor's stroke under way.
    std::optional<int> StrokeClueDepth_;
};

} // namespace cross
