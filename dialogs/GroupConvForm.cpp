#include "GroupConvForm.h"

#include "CrossError.h"
#include "FileKinds.h"
#include "Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace cross {

namespace {

const TFileKind& SourceKind = FileKinds[KindSolution];
const TFileKind& DestKind = FileKinds[KindPuzzle];
const QString SourceMask = QLatin1Char('*') + QLatin1String(SourceKind.Extension);
const QString DestMask = QLatin1Char('*') + QLatin1String(DestKind.Extension);

QTreeView* NewFolderTree(QFileSystemModel* model, const char* name, QWidget* parent) {
    auto* tree = new QTreeView(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setModel(model);
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->header()->hide();
    tree->setMinimumSize(200, 180);
    return tree;
}

} // namespace

TGroupConvForm::TGroupConvForm(const TPuzzleState& editor, TDialogContext context, TConversionSteps steps, QWidget* parent)
    : QDialog(parent), Editor_(editor), Context_(std::move(context)), Steps_(std::move(steps)) {
    setObjectName(QStringLiteral("GroupConvForm"));
    setWindowTitle(QStringLiteral("Групповое преобразование формата"));

    Folders_ = new QFileSystemModel(this);
    Folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    Folders_->setRootPath(QDir::rootPath());

    SourceFolderTree = NewFolderTree(Folders_, "DirectoryListBox1", this);
    SourceFileList = new QListWidget(this);
    SourceFileList->setObjectName(QStringLiteral("SourseListBox"));
    SourceFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SourceFilter = new QComboBox(this);
    SourceFilter->setObjectName(QStringLiteral("FilterComboBox1"));
    SourceFilter->addItem(QStringLiteral("Файлы решений JCW (") + SourceMask + QLatin1Char(')'));

    DestFolderTree = NewFolderTree(Folders_, "DirectoryListBox2", this);
    DestFileList = new QListWidget(this);
    DestFileList->setObjectName(QStringLiteral("DestFileListBox"));
    DestFileList->setEnabled(false); // shows what is there; nothing to choose
    DestFilter = new QComboBox(this);
    DestFilter->setObjectName(QStringLiteral("FilterComboBox2"));
    DestFilter->addItem(QStringLiteral("Файлы япоского кросворда (") + DestMask + QLatin1Char(')'));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Исходное"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Конечное"), this), 0, 1);
    grid->addWidget(SourceFolderTree, 1, 0);
    grid->addWidget(DestFolderTree, 1, 1);
    grid->addWidget(SourceFileList, 2, 0);
    grid->addWidget(DestFileList, 2, 1);
    grid->addWidget(SourceFilter, 3, 0);
    grid->addWidget(DestFilter, 3, 1);

    auto button = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    ConvertButton = button("BitBtn1", QStringLiteral("Преобразовать"), QStyle::SP_DialogOkButton);
    ConvertButton->setDefault(true);
    ConvertAllButton = button("BitBtn2", QStringLiteral("&Преобр. все"), QStyle::SP_DialogYesToAllButton);
    OptionsButton = button("BitBtn3", QStringLiteral("Параметры"), QStyle::SP_FileDialogDetailedView);
    OptionsButton->setEnabled(false);
    CancelButton = button("BitBtn4", QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton);
    HelpButton = button("BitBtn5", QStringLiteral("Help"), QStyle::SP_DialogHelpButton);
    ReplaceExisting = new QCheckBox(QStringLiteral("Замещать существ."), this);
    ReplaceExisting->setObjectName(QStringLiteral("ReplaseExists"));
    RateDifficulty = new QCheckBox(QStringLiteral("Трудность по решателю"), this);
    RateDifficulty->setObjectName(QStringLiteral("RateDifficulty"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    auto* buttons = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ConvertButton), static_cast<QWidget*>(ConvertAllButton),
                       static_cast<QWidget*>(OptionsButton), static_cast<QWidget*>(CancelButton),
                       static_cast<QWidget*>(HelpButton)})
        buttons->addWidget(w);
    buttons->addSpacing(12);
    buttons->addWidget(ReplaceExisting);
    buttons->addWidget(RateDifficulty);
    buttons->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(ProgressBar);

    connect(SourceFolderTree, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { SetSourceFolder(Folders_->filePath(index)); });
    connect(DestFolderTree, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { SetDestFolder(Folders_->filePath(index)); });
    // The folder model reads folders in the background: show the chosen ones again as they arrive.
    connect(Folders_, &QFileSystemModel::directoryLoaded, this, [this] {
        ShowFolder(SourceFolderTree, SourceFolder_);
        ShowFolder(DestFolderTree, DestFolder_);
    });
    connect(ConvertButton, &QPushButton::clicked, this, [this] { Context_.Guard([this] { ConvertSelectedClick(); }); });
    connect(ConvertAllButton, &QPushButton::clicked, this, [this] { Context_.Guard([this] { ConvertAllClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void TGroupConvForm::FormCreate() {
    SetSourceFolder(QDir::currentPath());
    const QString games = Context_.Home.FolderOf(DestKind);
    QDir().mkpath(games);
    SetDestFolder(games);
    resize(640, 480);
}

void TGroupConvForm::FillList(QListWidget* list, const QString& folder, const QString& mask) {
    list->clear();
    list->addItems(QDir(folder).entryList({mask}, QDir::Files, QDir::Name));
}

void TGroupConvForm::ShowFolder(QTreeView* tree, const QString& folder) {
    const QModelIndex index = Folders_->index(folder);
    tree->setCurrentIndex(index);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree->expand(parent);
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TGroupConvForm::SetSourceFolder(const QString& folder) {
    SourceFolder_ = QDir(folder).absolutePath();
    ShowFolder(SourceFolderTree, SourceFolder_);
    FillList(SourceFileList, SourceFolder_, SourceMask);
}

void TGroupConvForm::SetDestFolder(const QString& folder) {
    DestFolder_ = QDir(folder).absolutePath();
    ShowFolder(DestFolderTree, DestFolder_);
    FillList(DestFileList, DestFolder_, DestMask);
}

void TGroupConvForm::ConvertFile(const QString& name) {
    ProgressBar->setValue(ProgressBar->value() + 1);
    const QString source = QDir(SourceFolder_).filePath(name);
    const QFileInfo info(name);
    // "a.b.jcw" goes to "a.b.cwg", titled "a".
    const QString target = QDir(DestFolder_).filePath(info.completeBaseName() + QLatin1String(DestKind.Extension));
    if (QFileInfo::exists(target) && !ReplaceExisting->isChecked())
        return;
    const QString title = name.section(QLatin1Char('.'), 0, 0);
    Steps_.Convert(source, title, target, RateDifficulty->isChecked());
}

bool TGroupConvForm::MayReplaceEditorWork(int count) {
    if (count == 0 || !Editor_.IsModified())
        return true;
    const QString name = QString::fromStdString(Editor_.GameName);
    const QString drawing = name.isEmpty() ? QStringLiteral("Рисунок в редакторе")
                                           : QStringLiteral("Рисунок «%1» в редакторе").arg(name);
    return Context_.Prompts.AskYesNo(
        QStringLiteral("Внимание."),
        drawing + QStringLiteral(" не сохранён. Преобразование заменит его последним преобразованным "
                                 "кроссвордом, и несохранённые изменения будут потеряны. Продолжить?"),
        PromptIcon::Question);
}

void TGroupConvForm::Run(int count, const std::function<bool(int)>& take, int result) {
    // Each file goes through the editor: unsaved work there would be replaced without a word.
    if (!MayReplaceEditorWork(count))
        return;
    ProgressBar->setRange(0, count);
    ProgressBar->setValue(0);
    // A failure ends the run at its file; the error box comes from the caller's guard, and the
    // dialog stays open with the files converted so far.
    try {
        for (int row = 0; row < SourceFileList->count(); ++row)
            if (take(row))
                ConvertFile(SourceFileList->item(row)->text());
    } catch (...) {
        Steps_.Finished();
        FillList(DestFileList, DestFolder_, DestMask);
        throw;
    }
    Steps_.Finished();
    done(result);
}

void TGroupConvForm::ConvertSelectedClick() {
    int selected = 0;
    for (int row = 0; row < SourceFileList->count(); ++row)
        selected += SourceFileList->item(row)->isSelected() ? 1 : 0;
    Run(selected, [this](int row) { return SourceFileList->item(row)->isSelected(); }, QDialog::Accepted);
}

void TGroupConvForm::ConvertAllClick() {
    Run(SourceFileList->count(), [](int) { return true; }, AllResult);
}

} // namespace cross
