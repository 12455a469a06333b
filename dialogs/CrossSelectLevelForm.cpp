#include "CrossSelectLevelForm.h"

#include "BestTimes.h"
#include "CodePage1251.h"
#include "CrossError.h"
#include "CrossSettingsFile.h"
#include "Difficulty.h"
#include "FileKinds.h"
#include "FormPlacement.h"
#include "PuzzleFile.h"
#include "RegularFile.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QStyleOptionViewItem>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace cross {

namespace {

const char* const KindCaptions[2] = {"Простые", "Цветные"};
const char* const RootCaptions[3] = {"Цветные", "Простые", "Сохранённые решения"};

// Tree order of the nodes: caption, parent node, category. The puzzles' categories 0..7 are their
// difficulty (category % 4) and take its word as caption.
struct TNodeEntry {
    const char* Caption;
    int Parent;
    int Category;
};
constexpr int NodeCount = 13;
constexpr TNodeEntry NodeEntries[NodeCount] = {
    {"Цветные", -1, 11}, {nullptr, 0, 4},  {nullptr, 0, 5},  {nullptr, 0, 6},  {nullptr, 0, 7},
    {"Простые", -1, 10}, {nullptr, 5, 0},  {nullptr, 5, 1},  {nullptr, 5, 2},  {nullptr, 5, 3},
    {"Сохранённые решения", -1, 12},      {"Простые", 10, 8}, {"Цветные", 10, 9},
};

// The node whose list holds category; NodeCount for none.
int NodeOfCategory(int category) {
    return int(std::find_if(std::begin(NodeEntries), std::end(NodeEntries),
                            [category](const TNodeEntry& node) { return node.Category == category; }) -
               std::begin(NodeEntries));
}

const char* NodeCaption(const TNodeEntry& node) {
    return node.Caption ? node.Caption : DifficultyWords[std::size_t(node.Category % DifficultyCount)];
}
constexpr int NodeColoured = 0;
constexpr int NodeOrdinary = 5;
constexpr int NodeSaved = 10;
constexpr int NodeSavedOrdinary = 11;
constexpr int NodeSavedColoured = 12;

constexpr int CategoryRole = Qt::UserRole + 1; // tree nodes: their category
constexpr int NodeRole = Qt::UserRole + 2;     // tree nodes: their index in tree order
constexpr int KindRole = Qt::UserRole + 1;     // list entries: 0 navigation or a file kind 0..3
constexpr int PathRole = Qt::UserRole + 2;     // file entries: the file listed, as shown
constexpr int BytesRole = Qt::UserRole + 3;    // file entries: the bytes of its path, which open it
constexpr int OfferRole = Qt::UserRole + 4;    // the offers above the entries: which one

// The described widths of the table's columns; a longer text widens its column.
constexpr int ColumnWidths[4] = {100, 60, 225, 70};
constexpr int FirstFolderNode = 6; // "Простые" / "Легко"
const QString LastFolderKey = QStringLiteral("TCrossSelectLevelForm/LastFolder");

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A small picture of a puzzle: black cells, or cells in colours.
QIcon PuzzleIcon(bool coloured) {
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        const int cell = size / 4;
        const QColor colours[4] = {Qt::red, Qt::darkGreen, Qt::blue, QColor(0xE0, 0xA0, 0x00)};
        const bool filled[4][4] = {{0, 1, 1, 0}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (filled[y][x])
                    painter.fillRect(x * cell, y * cell, cell, cell, coloured ? colours[(x + y) % 4] : QColor(Qt::black));
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, size - 1, size - 1);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A file of a library folder: the bytes of its path, which open it, and its name as the list shows it.
struct TFolderEntry {
    std::string Path;
    QString Name;
};

// A file name as a person can read it. Names are UTF-8 here, but one that came from elsewhere (an
// archive, a download, a disk of another system) may hold the game's own Windows-1251 bytes.
QString ReadableName(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArray::fromStdString(bytes));
    return utf8.hasError() ? QString::fromStdString(Cp1251ToUtf8(bytes)) : text;
}

// The entries of folder whose names end in extension, folders left out, in the order of their shown
// names. Read with the system's own listing and kept as bytes: Qt's listing would turn a name that is
// not UTF-8 into one that names no file, and the file would be missing without a word.
std::vector<TFolderEntry> FolderEntries(const QString& folder, const std::string& extension) {
    std::vector<TFolderEntry> entries;
    const std::string dir = QFile::encodeName(folder).toStdString();
    DIR* stream = ::opendir(dir.c_str());
    if (!stream)
        return entries; // a missing folder lists nothing
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string path = dir + name;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        entries.push_back({path, ReadableName(name)});
    }
    ::closedir(stream);
    std::sort(entries.begin(), entries.end(), [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    return entries;
}

} // namespace

bool ListTextLess(const QString& a, const QString& b) {
    const std::string x = Utf8ToCp1251(a.toStdString());
    const std::string y = Utf8ToCp1251(b.toStdString());
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
    };
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [&](char l, char r) { return fold(l) < fold(r); });
}

TCrossSelectLevelForm::TCrossSelectLevelForm(TDialogContext context, QWidget* parent)
    : QDialog(parent), Context_(std::move(context)) {
    setObjectName(QStringLiteral("CrossSelectLevelForm"));
    setWindowTitle(QStringLiteral("Выберите игру"));

    // The tree of categories.
    TreeModel = new QStandardItemModel(this);
    const QIcon node = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 0; i < NodeCount; ++i) {
        auto* item = new QStandardItem(node, Text(NodeCaption(NodeEntries[i])));
        item->setEditable(false);
        item->setData(NodeEntries[i].Category, CategoryRole);
        item->setData(i, NodeRole);
        if (NodeEntries[i].Parent < 0)
            TreeModel->appendRow(item);
        else
            Nodes_[std::size_t(NodeEntries[i].Parent)]->appendRow(item);
        Nodes_[std::size_t(i)] = item;
    }
    FolderTree = new QTreeView(this);
    FolderTree->setObjectName(QStringLiteral("TreeView1"));
    FolderTree->setModel(TreeModel);
    FolderTree->setHeaderHidden(true);
    FolderTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole names: the column as wide as its widest name, scrolled rather than cut.
    FolderTree->header()->setStretchLastSection(false);
    FolderTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FolderTree->setTextElideMode(Qt::ElideNone);

    // The list: one model, shown as icons or as a table.
    ListModel = new QStandardItemModel(0, 4, this);
    ListModel->setHorizontalHeaderLabels(
        {QStringLiteral("Название"), QStringLiteral("Размер"), QStringLiteral("Автор"), QStringLiteral("Время")});
    IconView = new QListView(this);
    IconView->setObjectName(QStringLiteral("ListView1Icons"));
    IconView->setModel(ListModel);
    ReportView = new QTreeView(this);
    ReportView->setObjectName(QStringLiteral("ListView1"));
    ReportView->setModel(ListModel);
    ReportView->setSelectionModel(IconView->selectionModel());
    ReportView->setRootIsDecorated(false);
    ReportView->setItemsExpandable(false);
    for (int column = 0; column < 4; ++column)
        ReportView->setColumnWidth(column, ColumnWidths[column]);
    ReportView->header()->setStretchLastSection(false);
    ReportView->header()->setSectionsClickable(true);
    ReportView->header()->setSortIndicatorShown(false);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(IconView), static_cast<QAbstractItemView*>(ReportView)}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setMouseTracking(true);
        view->viewport()->setCursor(Qt::PointingHandCursor);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setTextElideMode(Qt::ElideNone);
    }
    IconView->viewport()->installEventFilter(this);
    ReportView->viewport()->installEventFilter(this);
    Views_ = new QStackedWidget(this);
    Views_->addWidget(IconView);
    Views_->addWidget(ReportView);

    // Below the list: the files of the category that could not be read, and why.
    ReadProblems = new QPlainTextEdit(this);
    ReadProblems->setObjectName(QStringLiteral("ReadProblems"));
    ReadProblems->setReadOnly(true);
    ReadProblems->setMaximumHeight(72);
    ReadProblems->setVisible(false);
    // Below the list: the best time of the puzzle chosen in it.
    BestTimeLabel = new QLabel(this);
    BestTimeLabel->setObjectName(QStringLiteral("BestTimeLabel"));
    auto* listSide = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(Views_, 1);
    listLayout->addWidget(BestTimeLabel);
    listLayout->addWidget(ReadProblems);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(FolderTree);
    splitter->addWidget(listSide);
    splitter->setStretchFactor(1, 1);
    // The tree wide enough for its longest name with every node open.
    const int treeWidth = std::max(210, TreeNamesWidth() + 2 * FolderTree->frameWidth() +
                                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    splitter->setSizes({treeWidth, 720 - treeWidth});

    // The speed bar: "Навигатор" and "Параметры".
    auto tool = [this](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        button->setIcon(style()->standardIcon(icon));
        button->setAutoRaise(true);
        return button;
    };
    LevelUpBtn = tool("LevelUpBtn", QStringLiteral("На одни уровень вверх"), QStyle::SP_FileDialogToParent);
    LevelUpBtn->setText(QStringLiteral("Вверх"));
    LevelUpBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    LargeBtn = tool("LargeBtn", QStringLiteral("Большие значки"), QStyle::SP_FileDialogContentsView);
    SmallBtn = tool("SmallBtn", QStringLiteral("Маленькие значки"), QStyle::SP_FileDialogInfoView);
    ListBtn = tool("ListBtn", QStringLiteral("Список"), QStyle::SP_FileDialogListView);
    DetailBtn = tool("DetailBtn", QStringLiteral("Таблица"), QStyle::SP_FileDialogDetailedView);
    PropertyBtn = tool("PropertyBtn", QStringLiteral("Свойства"), QStyle::SP_MessageBoxInformation);
    ViewButtons_ = new QButtonGroup(this);
    ViewButtons_->setExclusive(true);
    const std::pair<QToolButton*, int> viewButtons[] = {
        {LargeBtn, ViewLargeIcons}, {SmallBtn, ViewSmallIcons}, {ListBtn, ViewList}, {DetailBtn, ViewReport}};
    for (const auto& [button, tag] : viewButtons) {
        button->setCheckable(true);
        ViewButtons_->addButton(button, tag);
    }
    DetailBtn->setChecked(true);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Навигатор"), this));
    bar->addWidget(LevelUpBtn);
    for (const auto& [button, tag] : viewButtons)
        bar->addWidget(button);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Параметры"), this));
    bar->addWidget(PropertyBtn);
    bar->addStretch(1);

    // The list's pop-up menu.
    FileListMenu = new QMenu(this);
    OpenItem = FileListMenu->addAction(QStringLiteral("Открыть"));
    FileListMenu->setDefaultAction(OpenItem);
    QMenu* view = FileListMenu->addMenu(QStringLiteral("Вид"));
    ViewItems_ = new QActionGroup(this);
    auto viewItem = [&](const QString& text, int tag) {
        QAction* action = view->addAction(text);
        action->setCheckable(true);
        action->setData(tag);
        ViewItems_->addAction(action);
        return action;
    };
    LargeItem = viewItem(QStringLiteral("Большие значки"), ViewLargeIcons);
    SmallItem = viewItem(QStringLiteral("Маленькие значки"), ViewSmallIcons);
    ListItem = viewItem(QStringLiteral("Список"), ViewList);
    DetailItem = viewItem(QStringLiteral("Таблица"), ViewReport);
    DetailItem->setChecked(true);
    PropertyItem = FileListMenu->addAction(QStringLiteral("Свойства"));

    OkButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("BitBtn2"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("BitBtn1"));
    CancelButton->setAutoDefault(false);
    RandomBtn = new QPushButton(QStringLiteral("Случайный кроссворд…"), this);
    RandomBtn->setObjectName(QStringLiteral("RandomBtn"));
    RandomBtn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RandomBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    connect(FolderTree, &QTreeView::clicked, this, [this] { Guarded(&TCrossSelectLevelForm::FolderTreeClick); });
    // A node shows a closed folder, the selected one an open folder.
    connect(FolderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (QStandardItem* item = TreeModel->itemFromIndex(before))
                    item->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
                if (QStandardItem* item = TreeModel->itemFromIndex(now))
                    item->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
            });
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(IconView), static_cast<QAbstractItemView*>(ReportView)}) {
        connect(v, &QAbstractItemView::clicked, this, [this] { Guarded(&TCrossSelectLevelForm::FileListClick); });
        connect(v, &QAbstractItemView::activated, this, [this] { Guarded(&TCrossSelectLevelForm::FileListClick); });
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& at) { FileListMenu->popup(v->viewport()->mapToGlobal(at)); });
        // Hot tracking: the entry under the mouse is underlined.
        connect(v, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
            for (int row : {HoverRow_, index.row()})
                for (int column = 0; column < ListModel->columnCount() && row >= 0 && row < ListModel->rowCount(); ++column)
                    if (QStandardItem* item = ListModel->item(row, column)) {
                        QFont font = item->font();
                        font.setUnderline(row == index.row());
                        item->setFont(font);
                    }
            HoverRow_ = index.row();
        });
    }
    connect(IconView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ShowBestTime(); });
    connect(ReportView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { Context_.Guard([this, column] { FileListColumnClick(column); }); });
    connect(OpenItem, &QAction::triggered, this, [this] { Guarded(&TCrossSelectLevelForm::FileListClick); });
    connect(PropertyItem, &QAction::triggered, this, [this] { PropertyBtnClick(); });
    connect(PropertyBtn, &QToolButton::clicked, this, [this] { PropertyBtnClick(); });
    connect(LevelUpBtn, &QToolButton::clicked, this, [this] { Guarded(&TCrossSelectLevelForm::LevelUpBtnClick); });
    connect(ViewButtons_, &QButtonGroup::idClicked, this,
            [this](int tag) { Context_.Guard([this, tag] { LargeItemClick(tag); }); });
    connect(ViewItems_, &QActionGroup::triggered, this,
            [this](QAction* action) { Context_.Guard([this, action] { LargeItemClick(action->data().toInt()); }); });
    connect(OkButton, &QPushButton::clicked, this, [this] { Guarded(&TCrossSelectLevelForm::OkButtonClick); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(RandomBtn, &QPushButton::clicked, this, [this] {
        SelectedFile.clear();
        SelectedPath.clear();
        RandomChosen = true;
        accept();
    });

    FormCreate();
}

bool TCrossSelectLevelForm::eventFilter(QObject* watched, QEvent* event) {
    // A click acts on its release: it opens a folder entry (which refills the list) or starts a
    // puzzle. A double click is press, release, double click, release, so its first half has acted
    // already on the entry that was under the pointer; the rest would act again, as a fresh press
    // on whatever entry has come to lie under the pointer since. It is dropped.
    if (watched == IconView->viewport() || watched == ReportView->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            SwallowRelease_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            SwallowRelease_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (std::exchange(SwallowRelease_, false))
                return true;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCrossSelectLevelForm::Guarded(void (TCrossSelectLevelForm::*handler)()) {
    Context_.Guard([this, handler] { (this->*handler)(); });
}

void TCrossSelectLevelForm::FormCreate() {
    ListModel->removeRows(0, ListModel->rowCount());
    GamesFolder = Context_.Home.GamesDir() + QLatin1Char('/');
    SaveFolder = Context_.Home.SaveDir() + QLatin1Char('/');
    SetViewStyle(ViewReport);
    // Wide enough for the list's four columns side by side; larger for long names, and smaller,
    // with the lists scrolled.
    resize(720, 440);
    setMinimumSize(480, 320);
    RestorePlacement();
}

void TCrossSelectLevelForm::RestorePlacement() {
    const auto settings = OpenSettingsFile(Context_.Home);
    RestoreDialogPosition(*this, *settings, QStringLiteral("TCrossSelectLevelForm"), Context_.Owner);
}

void TCrossSelectLevelForm::SavePlacement() {
    // Only a convenience: a settings file that cannot be written is not worth an error box here.
    const auto settings = OpenSettingsFile(Context_.Home);
    SaveDialogPosition(*this, *settings, QStringLiteral("TCrossSelectLevelForm"));
}

void TCrossSelectLevelForm::done(int result) {
    SavePlacement();
    QDialog::done(result);
}

int TCrossSelectLevelForm::SelectedNode() const {
    const QModelIndex index = FolderTree->currentIndex();
    if (!index.isValid() || !FolderTree->selectionModel()->isSelected(index))
        return -1;
    return TreeModel->itemFromIndex(index)->data(NodeRole).toInt();
}

int TCrossSelectLevelForm::SelectedCategory() const {
    const int node = SelectedNode();
    return node < 0 ? -1 : NodeEntries[node].Category;
}

int TCrossSelectLevelForm::ShownCategory() const { return ShownNode_ < 0 ? -1 : NodeEntries[ShownNode_].Category; }

void TCrossSelectLevelForm::SelectNode(int node) {
    if (node < 0) {
        FolderTree->selectionModel()->clear();
        return;
    }
    FolderTree->setCurrentIndex(Nodes_[std::size_t(node)]->index());
}

int TCrossSelectLevelForm::SelectedRow() const {
    const QModelIndexList rows = IconView->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TCrossSelectLevelForm::SelectEntry(int row) {
    if (row < 0) {
        IconView->selectionModel()->clear();
        return;
    }
    IconView->setCurrentIndex(ListModel->index(row, 0));
}

void TCrossSelectLevelForm::AddOffers() {
    for (const auto& [offer, caption] : Offers_) {
        auto* item = new QStandardItem(
            style()->standardIcon(offer == TOffer::Continue ? QStyle::SP_MediaPlay : QStyle::SP_BrowserReload), caption);
        item->setData(int(offer) + 1, OfferRole);
        ListModel->appendRow({item, new QStandardItem, new QStandardItem, new QStandardItem});
    }
}

bool TCrossSelectLevelForm::TakeOffer(int row) {
    const QStandardItem* entry = row < 0 ? nullptr : ListModel->item(row, 0);
    const int offer = entry ? entry->data(OfferRole).toInt() : 0;
    if (offer == 0)
        return false;
    SelectedFile.clear();
    SelectedPath.clear();
    (TOffer(offer - 1) == TOffer::Continue ? ContinueChosen : RandomChosen) = true;
    accept();
    return true;
}

int TCrossSelectLevelForm::FolderNodeOf(const std::string& file, int difficulty) {
    const std::optional<int> kind = FileKindOf(file);
    if (!kind)
        return -1;
    int category = *kind == KindSavedGame ? 8 : *kind == KindColouredSavedGame ? 9 : -1;
    if (category < 0) {
        if (difficulty < 0 || difficulty >= DifficultyCount)
            return -1;
        category = (*kind == KindColouredPuzzle ? 4 : 0) + difficulty;
    }
    const int node = NodeOfCategory(category);
    return node < NodeCount ? node : -1;
}

int TCrossSelectLevelForm::LastFolderNode(const TProgramHome& home) {
    bool ok = false;
    const int node = OpenSettingsFile(home)->value(LastFolderKey).toInt(&ok);
    return ok && node >= 0 && node < NodeCount ? node : FirstFolderNode;
}

void TCrossSelectLevelForm::OpenOn(const TBrowserStart& start) {
    Offers_.clear();
    if (!start.KeptGameName.isEmpty())
        Offers_.push_back({TOffer::Continue, QStringLiteral("Продолжить «%1»").arg(start.KeptGameName)});
    if (start.OfferRandom)
        Offers_.push_back({TOffer::Random, QStringLiteral("Случайный кроссворд…")});
    const int node = start.Node >= 0 && start.Node < NodeCount ? start.Node : LastFolderNode(Context_.Home);
    const int parent = NodeEntries[node].Parent;
    FolderTree->expand(Nodes_[std::size_t(parent >= 0 ? parent : node)]->index());
    SelectNode(node);
    ShowNode(node);
    SelectNextUnsolved(start.After, start.KeptGameName.isEmpty() ? std::string() : start.KeptGameSource);
    Views_->currentWidget()->setFocus();
}

namespace {

// The same file, whatever way each path names it.
bool SameFile(const QByteArray& a, const std::string& b) {
    if (a.toStdString() == b)
        return true;
    const QString first = QFileInfo(QFile::decodeName(a)).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(QFile::decodeName(QByteArray::fromStdString(b))).canonicalFilePath();
}

} // namespace

void TCrossSelectLevelForm::SelectNextUnsolved(const std::string& after, const std::string& keptSource) {
    std::vector<int> files;
    for (int row = OfferCount(); row < ListModel->rowCount(); ++row)
        if (!ListModel->item(row, 0)->data(PathRole).toString().isEmpty())
            files.push_back(row);
    if (files.empty())
        return;
    const std::size_t n = files.size();
    std::size_t from = 0;
    std::optional<std::size_t> played;
    if (!after.empty())
        for (std::size_t i = 0; i < n; ++i)
            if (SameFile(ListModel->item(files[i], 0)->data(BytesRole).toByteArray(), after)) {
                played = i;
                from = i + 1;
                break;
            }
    // The first one on from there that has no best time yet, round to the top; else simply the next.
    int chosen = files[from % n];
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (from + k) % n;
        if (i != played && ListModel->item(files[i], 3)->text().isEmpty()) {
            chosen = files[i];
            break;
        }
    }
    // Its kept game is offered first, in row 0.
    if (!keptSource.empty() && SameFile(ListModel->item(chosen, 0)->data(BytesRole).toByteArray(), keptSource))
        chosen = 0;
    // Through the view shown, so that the table marks the whole row as a click would.
    const QModelIndex index = ListModel->index(chosen, 0);
    static_cast<QAbstractItemView*>(Views_->currentWidget())->setCurrentIndex(index);
    ReportView->scrollTo(index);
    IconView->scrollTo(index);
}

namespace {

// A cell of view as its delegate would size it.
QStyleOptionViewItem ItemOption(const QAbstractItemView& view) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    const int small = view.style()->pixelMetric(QStyle::PM_SmallIconSize);
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(small, small);
    return option;
}

} // namespace

int TCrossSelectLevelForm::TreeNamesWidth() const {
    const QStyleOptionViewItem option = ItemOption(*FolderTree);
    int widest = 0;
    for (int node = 0; node < NodeCount; ++node) {
        const int depth = NodeEntries[node].Parent < 0 ? 1 : 2; // the branch marks take one indentation
        const QModelIndex index = Nodes_[std::size_t(node)]->index();
        widest = std::max(widest, depth * FolderTree->indentation() + FolderTree->itemDelegate()->sizeHint(option, index).width());
    }
    return widest;
}

int TCrossSelectLevelForm::WidestName() const {
    const QFontMetrics metrics(IconView->font());
    int widest = 0;
    for (int row = 0; row < ListModel->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(ListModel->item(row, 0)->text()));
    return widest;
}

void TCrossSelectLevelForm::FitListToNames() {
    // Each text as its cell would show it, icon and margins included; the header's caption too.
    const QStyleOptionViewItem option = ItemOption(*ReportView);
    for (int column = 0; column < ListModel->columnCount(); ++column) {
        int width = std::max(ColumnWidths[column], ReportView->header()->sectionSizeHint(column));
        for (int row = 0; row < ListModel->rowCount(); ++row) {
            QStyleOptionViewItem cell = option;
            if (const QStandardItem* item = ListModel->item(row, column); item && item->font().underline()) {
                cell.font = item->font();
            }
            width = std::max(width, ReportView->itemDelegate()->sizeHint(cell, ListModel->index(row, column)).width() + 8);
        }
        ReportView->setColumnWidth(column, width);
    }
    if (ViewStyle_ == ViewLargeIcons)
        IconView->setGridSize(QSize(std::max(96, WidestName() + 12), 64));
}

void TCrossSelectLevelForm::AddNavigationEntry(const QString& caption) {
    auto* item = new QStandardItem(style()->standardIcon(QStyle::SP_DirIcon), caption);
    item->setData(0, KindRole);
    ListModel->appendRow({item, new QStandardItem, new QStandardItem, new QStandardItem});
}

void TCrossSelectLevelForm::ShowBestTime() {
    const int row = SelectedRow();
    const QStandardItem* time = row < 0 ? nullptr : ListModel->item(row, 3);
    const bool puzzle = row >= 0 && !ListModel->item(row, 0)->data(PathRole).toString().isEmpty() &&
                        FileKinds[std::size_t(ListModel->item(row, 0)->data(KindRole).toInt())].Role == TFileRole::Puzzle;
    BestTimeLabel->setText(!puzzle ? QString()
                           : time && !time->text().isEmpty() ? QStringLiteral("Лучшее время: ") + time->text()
                                                               : QStringLiteral("Лучшее время: ещё не решён"));
}

void TCrossSelectLevelForm::ShowSubfolderEntries(bool difficulties) {
    ListModel->removeRows(0, ListModel->rowCount());
    HoverRow_ = -1;
    ShowReadProblems({});
    AddOffers();
    if (difficulties)
        for (const char* caption : DifficultyWords)
            AddNavigationEntry(Text(caption));
    else
        for (const char* caption : KindCaptions)
            AddNavigationEntry(Text(caption));
    FitListToNames();
}

void TCrossSelectLevelForm::ShowRootEntries() {
    ShownNode_ = -1;
    ListModel->removeRows(0, ListModel->rowCount());
    HoverRow_ = -1;
    ShowReadProblems({});
    AddOffers();
    for (const char* caption : RootCaptions)
        AddNavigationEntry(Text(caption));
    FitListToNames();
}

void TCrossSelectLevelForm::FillFileList(int category, bool listAll) {
    if (SelectedCategory() == -1 || category > 9 || category < 0)
        return;
    ListModel->removeRows(0, ListModel->rowCount());
    HoverRow_ = -1;
    ShowReadProblems({});
    ShownNode_ = NodeOfCategory(category);
    const int kind = category <= 3 ? KindPuzzle : category <= 7 ? KindColouredPuzzle : category == 8 ? KindSavedGame : KindColouredSavedGame;
    const int difficulty = category <= 3 ? category : category - 4;
    const TFileKind& fileKind = FileKinds[std::size_t(kind)];
    const QString folder = fileKind.Folder == TFileFolder::Games ? GamesFolder : SaveFolder;
    static const QIcon ordinary = PuzzleIcon(false);
    static const QIcon coloured = PuzzleIcon(true);

    // Links are followed; what is not a regular file (a FIFO, a folder, a dangling link) is not offered.
    const std::vector<TFolderEntry> entries = FolderEntries(folder, fileKind.Extension);
    QList<QList<QStandardItem*>> rows;
    rows.reserve(qsizetype(entries.size()));
    // One line per file that could not be read, with the reason; each file by its name within the folder.
    QStringList problems;
    TBestTimes bestTimes;
    if (fileKind.Role == TFileRole::Puzzle) {
        try {
            bestTimes = ReadBestTimes(Context_.Home.BestTimesFile().toStdString());
        } catch (const CrossError& error) {
            problems << QString::fromUtf8(error.what());
        }
    }
    for (const TFolderEntry& file : entries) {
        const std::string name = file.Name.toStdString();
        TPuzzleSummary summary;
        try {
            if (!IsRegularFile(file.Path)) {
                struct stat link {};
                if (::lstat(file.Path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
                    continue; // a link to nothing, or to no file: nothing to list, nothing lost
                throw CrossError("Не удалось открыть файл «" + name + "»: это не обычный файл");
            }
            summary = ReadPuzzleSummary(ReadPuzzleFileBytes(file.Path, name), name);
            if (!summary.HasBoardInfo)
                throw CrossError("Файл «" + name + "» не содержит размеров доски");
        } catch (const CrossError& error) {
            problems << QString::fromUtf8(error.what());
            continue;
        }
        if (!listAll && summary.Difficulty != difficulty)
            continue;
        // The whole name without its extension: "a.b.cwg" shows as "a.b" and opens as itself.
        auto* caption = new QStandardItem(fileKind.Coloured ? coloured : ordinary, QFileInfo(file.Name).completeBaseName());
        caption->setData(kind, KindRole);
        caption->setData(folder + file.Name, PathRole);
        caption->setData(QByteArray::fromStdString(file.Path), BytesRole);
        auto* size = new QStandardItem(QStringLiteral("%1 x %2").arg(summary.Width).arg(summary.Height));
        auto* authorItem = new QStandardItem(QString::fromStdString(Cp1251ToUtf8(summary.Author)));
        // The game keeps a puzzle's time under the path it opened, read as the window reads it.
        const std::optional<std::int32_t> best =
            bestTimes.Of(Context_.Home.GamesRelativePath(QString::fromStdString(file.Path)).toStdString());
        auto* timeItem = new QStandardItem(best ? QString::fromStdString(PlayTimeText(*best)) : QString());
        rows.push_back(QList<QStandardItem*>{caption, size, authorItem, timeItem});
    }
    AddOffers();
    for (const auto& row : rows)
        ListModel->appendRow(row);
    ShowReadProblems(problems);
    FitListToNames();
}

void TCrossSelectLevelForm::ShowReadProblems(const QStringList& problems) {
    ReadProblems->setPlainText(problems.isEmpty() ? QString()
                                                  : QStringLiteral("Не удалось прочитать:\n") + problems.join(QLatin1Char('\n')));
    ReadProblems->setVisible(!problems.isEmpty());
}

void TCrossSelectLevelForm::FolderTreeClick() {
    Context_.PlaySound("CLICK");
    ShowNode(SelectedNode());
}

void TCrossSelectLevelForm::ShowNode(int node) {
    if (node == NodeOrdinary || node == NodeColoured || node == NodeSaved) {
        ShowSubfolderEntries(node != NodeSaved);
        ShownNode_ = node;
        return;
    }
    FillFileList(SelectedCategory(), node == NodeSavedOrdinary || node == NodeSavedColoured);
}

void TCrossSelectLevelForm::FileListClick() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    Context_.PlaySound("CLICK");
    if (TakeOffer(row))
        return;
    const QString caption = ListModel->item(row, 0)->text();
    const int node = ShownNode_;
    if (node < 0) {
        SelectNode(caption == Text("Цветные") ? NodeColoured : caption == Text("Сохранённые решения") ? NodeSaved : NodeOrdinary);
    } else if (node == NodeOrdinary || node == NodeColoured) {
        // The third letter tells the four difficulties apart.
        const std::string bytes = Utf8ToCp1251(caption.toStdString());
        const int third = bytes.size() >= 3 ? static_cast<unsigned char>(bytes[2]) : -1;
        const int offset = third == 226 ? 3 : third == 227 ? 0 : third == 229 ? 1 : third == 238 ? 2 : -1;
        if (offset < 0)
            return;
        SelectNode(node + 1 + offset);
    } else if (node == NodeSaved) {
        if (row - OfferCount() == 0)
            SelectNode(NodeSavedOrdinary);
        else if (row - OfferCount() == 1)
            SelectNode(NodeSavedColoured);
    } else {
        ChooseFile(row);
        return;
    }
    FolderTree->expand(FolderTree->currentIndex());
    FolderTreeClick();
}

void TCrossSelectLevelForm::OkButtonClick() {
    const int row = SelectedRow();
    if (TakeOffer(row))
        return;
    const int category = ShownCategory();
    if (row < 0 || category < 0 || category > 9)
        return;
    if (ListModel->item(row, 0)->data(PathRole).toString().isEmpty())
        return; // a navigation entry
    ChooseFile(row);
}

void TCrossSelectLevelForm::ChooseFile(int row) {
    const QStandardItem* entry = ListModel->item(row, 0);
    SelectedFile = entry->data(PathRole).toString();
    SelectedPath = entry->data(BytesRole).toByteArray().toStdString();
    // The next opening starts here. Only a convenience, as the placement is.
    if (ShownNode_ >= 0)
        OpenSettingsFile(Context_.Home)->setValue(LastFolderKey, ShownNode_);
    accept();
}

void TCrossSelectLevelForm::LevelUpBtnClick() {
    Context_.PlaySound("CLICK");
    const int category = ShownCategory(); // one level above what the list shows
    if (category < 0)
        return;
    if (category <= 3) {
        ShowSubfolderEntries(true);
        SelectNode(NodeOrdinary);
    } else if (category <= 7) {
        ShowSubfolderEntries(true);
        SelectNode(NodeColoured);
    } else if (category <= 9) {
        ShowSubfolderEntries(false);
        SelectNode(NodeSaved);
    } else {
        ShowRootEntries();
        SelectNode(-1);
        FolderTree->collapseAll();
    }
    ShownNode_ = SelectedNode();
    if (ShownNode_ >= 0)
        FolderTree->collapse(FolderTree->currentIndex());
}

void TCrossSelectLevelForm::SetViewStyle(int tag) {
    ViewStyle_ = tag;
    if (tag == ViewReport) {
        Views_->setCurrentWidget(ReportView);
        return;
    }
    Views_->setCurrentWidget(IconView);
    const bool large = tag == ViewLargeIcons;
    // Large icons: the name under its icon, in a grid. Small icons: a small icon beside the whole
    // name, the entries flowing left to right and wrapping into rows. List: the same in columns.
    IconView->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    IconView->setFlow(tag == ViewList ? QListView::TopToBottom : QListView::LeftToRight);
    IconView->setWrapping(true);
    IconView->setResizeMode(QListView::Adjust);
    IconView->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    IconView->setGridSize(large ? QSize(std::max(96, WidestName() + 12), 64) : QSize());
    IconView->setSpacing(large ? 0 : 2);
    IconView->setMovement(QListView::Static);
}

void TCrossSelectLevelForm::LargeItemClick(int tag) {
    Context_.PlaySound("CLICK");
    SetViewStyle(tag);
    // Buttons and menu items stay in step.
    if (QAbstractButton* button = ViewButtons_->button(tag))
        button->setChecked(true);
    for (QAction* action : ViewItems_->actions())
        if (action->data().toInt() == tag)
            action->setChecked(true);
}

void TCrossSelectLevelForm::FileListColumnClick(int column) {
    const int category = ShownCategory();
    if (category < 0 || category > 9)
        return;
    SortColumn = column;
    // The offers stay on top.
    QList<QList<QStandardItem*>> rows;
    while (ListModel->rowCount() > OfferCount())
        rows.push_back(ListModel->takeRow(OfferCount()));
    std::stable_sort(rows.begin(), rows.end(), [column](const QList<QStandardItem*>& a, const QList<QStandardItem*>& b) {
        return ListTextLess(a[column]->text(), b[column]->text());
    });
    for (const auto& row : rows)
        ListModel->appendRow(row);
    HoverRow_ = -1;
}

} // namespace cross
