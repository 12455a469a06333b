#pragma once
// TCrossSelectLevelForm ("Выберите игру"): the puzzle browser. The library is two flat folders, games/
// for puzzles and SAVE/ for saved games; the tree sorts them into fixed categories by kind (the
// extension) and difficulty (read from each file).

#include "DialogContext.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QButtonGroup;
class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;

namespace cross {

// The list's view styles, by the tag of their buttons and menu items.
enum TListViewStyle { ViewLargeIcons = 0, ViewList = 1, ViewReport = 2, ViewSmallIcons = 3 };

// Text order of the list's sort: by Windows-1251 code, Latin a..z folded to one case, a prefix first.
bool ListTextLess(const QString& a, const QString& b);

// How the game opens the browser: on a folder of the tree with its list filled and a puzzle chosen,
// so that Enter plays it, and with offers above the list's entries.
struct TBrowserStart {
    int Node = -1;         // the tree node (0..12) to show; -1: the folder last used (the settings file)
    std::string After;     // a file (its path's bytes) whose next unsolved puzzle is chosen; empty: the first
    QString KeptGameName;  // a game kept at the last close, offered as "Продолжить «NAME»"; empty: none
    // The puzzle that kept game came from (its path's bytes). When it is the one that would be chosen,
    // "Продолжить" is chosen instead: Enter goes on with the game rather than starting it afresh.
    std::string KeptGameSource;
    bool OfferRandom = true; // "Случайный кроссворд…"
};

class TCrossSelectLevelForm : public QDialog {
    Q_OBJECT
public:
    explicit TCrossSelectLevelForm(TDialogContext context, QWidget* parent = nullptr);

    QString SelectedFile; // the chosen file's path as shown; empty until one is chosen
    std::string SelectedPath; // the bytes of that path, which open it (a name need not be UTF-8)
    bool RandomChosen = false; // closed with OK by "Случайный кроссворд…": a puzzle is to be generated
    bool ContinueChosen = false; // closed with OK by "Продолжить «NAME»": the kept game goes on
    int SortColumn = 0;
    QString GamesFolder;
    QString SaveFolder;

    // 0..9 leaf categories, 10..12 the top-level nodes, -1 no selection.
    int SelectedCategory() const;
    // The file entries of a leaf category; listAll ignores the difficulty.
    void FillFileList(int category, bool listAll);
    // The four difficulties (true) or the two kinds (false), as navigation entries.
    void ShowSubfolderEntries(bool difficulties);
    void FolderTreeClick();
    void FileListClick();
    void OkButtonClick();
    void LevelUpBtnClick();
    // A view button or a "Вид" item, by its tag; both stay in step.
    void LargeItemClick(int tag);
    void FileListColumnClick(int column);
    void PropertyBtnClick() {}

    // The folder expanded and selected, its list filled under the offers, the first puzzle without a
    // best time after start.After (from the top when it is not listed) chosen, and the list focused.
    void OpenOn(const TBrowserStart& start);
    // The tree node that lists file (by its suffix; a puzzle by its difficulty); -1 for another file.
    static int FolderNodeOf(const std::string& file, int difficulty);
    // The folder from which a file was last chosen, from the settings file; "Простые" / "Легко" at first.
    static int LastFolderNode(const TProgramHome& home);
    // The rows above the list's entries that OpenOn put there.
    int OfferCount() const { return int(Offers_.size()); }

    // Selects a tree node by its index in tree order (0..12), or none with -1; fills nothing.
    void SelectNode(int node);
    int SelectedNode() const;
    // The list entry in row, as the user would select it; -1 clears the selection.
    void SelectEntry(int row);
    int ViewStyle() const { return ViewStyle_; }

    QTreeView* FolderTree = nullptr;
    QStandardItemModel* TreeModel = nullptr;
    QStandardItemModel* ListModel = nullptr; // columns "Название", "Размер", "Автор", "Время" (the best)
    QListView* IconView = nullptr;           // large and small icons, list
    QTreeView* ReportView = nullptr;         // the table
    QLabel* BestTimeLabel = nullptr;         // below the list: the chosen puzzle's best time
    QPlainTextEdit* ReadProblems = nullptr;  // below the list: files that could not be read; hidden when none
    QPushButton* CancelButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* RandomBtn = nullptr;        // "Случайный кроссворд…"
    QToolButton* LevelUpBtn = nullptr;
    QToolButton* LargeBtn = nullptr;
    QToolButton* SmallBtn = nullptr;
    QToolButton* ListBtn = nullptr;
    QToolButton* DetailBtn = nullptr;
    QToolButton* PropertyBtn = nullptr;
    QMenu* FileListMenu = nullptr;           // right click on the file list
    QAction* OpenItem = nullptr;
    QAction* LargeItem = nullptr;
    QAction* SmallItem = nullptr;
    QAction* ListItem = nullptr;
    QAction* DetailItem = nullptr;
    QAction* PropertyItem = nullptr;

    void done(int result) override;

protected:
    // The list's double clicks (see the .cpp).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void AddNavigationEntry(const QString& caption);
    // The offers on top of a list just emptied.
    void AddOffers();
    // The offer in row, taken; false when row holds no offer.
    bool TakeOffer(int row);
    // The list of node, as a click on it shows it.
    void ShowNode(int node);
    // The columns and the icons' grid as wide as their widest text.
    void FitListToNames();
    int WidestName() const;
    int TreeNamesWidth() const;
    void SelectNextUnsolved(const std::string& after, const std::string& keptSource);
    int SelectedRow() const;
    void ShowRootEntries();
    void ShowReadProblems(const QStringList& problems);
    void ShowBestTime();
    void SetViewStyle(int tag);
    void RestorePlacement();
    void SavePlacement();
    void Guarded(void (TCrossSelectLevelForm::*handler)());
    int ShownCategory() const;
    // Takes the file entry in row as the choice and closes with OK.
    void ChooseFile(int row);

    TDialogContext Context_;
    std::array<QStandardItem*, 13> Nodes_{};
    QStackedWidget* Views_ = nullptr;
    QButtonGroup* ViewButtons_ = nullptr;
    QActionGroup* ViewItems_ = nullptr;
    int ViewStyle_ = ViewReport;
    int HoverRow_ = -1;
    // The node whose entries the list shows (-1: the three roots, or nothing yet). A click in the
    // tree's empty space takes the tree's selection away but leaves the list as it is, so the list's
    // entries are read by this node, not by the tree's selection.
    int ShownNode_ = -1;
    bool SwallowRelease_ = false; // the release that ends a double click already acted on
    enum class TOffer { Continue, Random };
    std::vector<std::pair<TOffer, QString>> Offers_; // above every list, with their captions
};

} // namespace cross
