#include "FTPGetForm.h"

#include "BusyAnimation.h"
#include "DownloadFile.h"
#include "FileLimits.h"
#include "FtpClient.h"
#include "FtpFormParts.h"
#include "Prompts.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cross {

namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFTPGetForm::TFTPGetForm(const TFtpDefaults& defaults, const QString& downloadFolder, IPrompts& prompts,
                         QWidget* parent)
    : QDialog(parent), Prompts_(prompts) {
    setObjectName(QStringLiteral("FTPGetForm"));
    setWindowTitle(QStringLiteral("Загрузка новых игр"));
    SetExchangeDialogFrame(this);

    Host = NewFtpEdit(this, "Host", defaults.Host);
    RemoteDir = NewFtpEdit(this, "RemoteDir", defaults.Folder);
    UserID = NewFtpEdit(this, "UserID", defaults.User);
    Password = NewPasswordEdit(this, "Password", defaults.Password);
    OnlyNewBox = new QCheckBox(QStringLiteral("Только новые"), this);
    OnlyNewBox->setObjectName(QStringLiteral("CheckBox1"));
    GetDirBtn = NewButton(this, "GetDirBtn", QStringLiteral("Оглавление"));
    GetFilesBtn = NewButton(this, "GetFilesBtn", QStringLiteral("Получить"));
    GetFilesBtn->setEnabled(false);
    CancelButton = NewButton(this, "BitBtn1", QStringLiteral("Cancel"));
    CancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("ListBox1"));
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileList->setMinimumSize(220, 160);
    SearchAnimation = new TBusyAnimation(TBusyAnimation::TScene::FindFile, this);
    SearchAnimation->setObjectName(QStringLiteral("Animate1"));
    CopyAnimation = new TBusyAnimation(TBusyAnimation::TScene::FileCopy, this);
    CopyAnimation->setObjectName(QStringLiteral("Animate2"));
    GetFileName = new QLabel(this);
    GetFileName->setObjectName(QStringLiteral("GetFileName"));
    GetFileName->setMinimumWidth(CopyAnimation->width());
    StatusLine = NewStatusLine(this);
    FtpConnection = NewFtpClient(this);
    FtpConnection->SetTrustedCertificate(defaults.Certificate);
    // Whatever the server offers, nothing larger than a puzzle file can be lands in the library.
    FtpConnection->SetMaxDownloadSize(MaxPuzzleFileSize());

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Сервер"), Host);
    boxes->addRow(QStringLiteral("Папка"), RemoteDir);
    boxes->addRow(QStringLiteral("Пользователь"), UserID);
    boxes->addRow(QStringLiteral("Пароль"), Password);
    boxes->addRow(QString(), OnlyNewBox);
    auto* top = new QHBoxLayout;
    top->addWidget(SearchAnimation, 0, Qt::AlignTop);
    top->addLayout(boxes, 1);
    auto* copying = new QVBoxLayout;
    copying->addWidget(CopyAnimation);
    copying->addWidget(GetFileName);
    copying->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(GetDirBtn);
    buttons->addWidget(GetFilesBtn);
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    auto* middle = new QHBoxLayout;
    middle->addWidget(FileList, 1);
    middle->addLayout(copying);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusLine);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog frame

    connect(GetDirBtn, &QPushButton::clicked, this, &TFTPGetForm::GetDirBtnClick);
    connect(GetFilesBtn, &QPushButton::clicked, this, &TFTPGetForm::GetFilesBtnClick);
    connect(CancelButton, &QPushButton::clicked, this, &TFTPGetForm::CancelClick);
    connect(FtpConnection, &TFtpClient::OnConnect, this, &TFTPGetForm::FtpConnected);
    connect(FtpConnection, &TFtpClient::OnListItem, this, &TFTPGetForm::FtpListItem);
    connect(FtpConnection, &TFtpClient::OnSuccess, this, &TFTPGetForm::FtpSucceeded);
    connect(FtpConnection, &TFtpClient::OnFailure, this, &TFTPGetForm::FtpFailed);
    connect(FtpConnection, &TFtpClient::OnDisconnect, this, &TFTPGetForm::FtpDisconnected);
    connect(FtpConnection, &TFtpClient::OnError, this, &TFTPGetForm::FtpError);
    connect(FtpConnection, &TFtpClient::OnSkipped, this, &TFTPGetForm::FtpSkipped);

    FormCreate(downloadFolder);
    CentreOnScreen(this);
}

TFTPGetForm::~TFTPGetForm() = default;

void TFTPGetForm::FormCreate(const QString& downloadFolder) {
    ExchangeActive_ = false;
    DownloadFolder_ = downloadFolder;
}

void TFTPGetForm::GetDirBtnClick() {
    // A second listing on the connection of the first would mix their notices.
    if (ExchangeActive_)
        return;
    FileList->clear();
    SearchAnimation->Start();
    ExchangeActive_ = true;
    Fetching_ = false;
    ReportErrors_ = false;
    KindReported_ = false;
    GetDirBtn->setEnabled(false);
    FtpConnection->Connect(Host->text(), UserID->text(), Password->text());
}

void TFTPGetForm::FtpConnected() {
    if (ExchangeActive_)
        FtpConnection->ChangeDir(RemoteDir->text());
}

void TFTPGetForm::FtpListItem(const QString& name) {
    // A listed name is written below the download folder: a path, or anything that could become
    // one, is never offered.
    if (!IsPlainFileName(name))
        return;
    // Present is whatever has the name, a link too, also one that points nowhere: a download never
    // goes through it.
    if (IsNamePresent(DownloadFolder_, name))
        return;
    FileList->addItem(name);
}

void TFTPGetForm::FtpSucceeded(int kind) {
    StatusLine->setText(FtpSuccessText(kind));
    switch (kind) {
    case FtpChangeDir:
        if (ExchangeActive_)
            FtpConnection->Nlist();
        break;
    case FtpNList:
        if (FileList->count() == 0) {
            FtpConnection->Disconnect();
        } else {
            GetFilesBtn->setEnabled(true);
            GetDirBtn->setEnabled(false);
            SearchAnimation->Stop();
        }
        break;
    case FtpDownload:
    case FtpUpload:
        FetchNext();
        break;
    default:
        break;
    }
}

void TFTPGetForm::FtpFailed(int kind) {
    KindReported_ = true;
    StatusLine->setText(FtpFailureText(kind));
    FtpConnection->Disconnect();
}

void TFTPGetForm::FtpDisconnected() {
    SearchAnimation->Stop();
    CopyAnimation->Stop();
    GetFilesBtn->setEnabled(false);
    GetDirBtn->setEnabled(true);
    ExchangeActive_ = false;
    Fetching_ = false;
    GetFileName->clear();
    if (ClosePending_) {
        ClosePending_ = false;
        QDialog::reject();
    }
}

void TFTPGetForm::FtpError(const QString& message) {
    // A failed transfer is reported in the error box. A failed listing ends in idle with its status
    // line: the failed step's text when it has a kind, else what went wrong (no connection, a
    // refused log-in), so that an empty list means only that the server has nothing new.
    if (ReportErrors_) {
        Prompts_.ShowError(message);
        ReportSkipped();
    } else if (!KindReported_) {
        StatusLine->setText(message);
    }
}

void TFTPGetForm::FtpSkipped(const QString& name, const QString& reason) {
    Skipped_ << QStringLiteral("%1 — %2").arg(name, reason);
    if (Fetching_)
        FetchNext();
}

void TFTPGetForm::ReportSkipped() {
    if (Skipped_.isEmpty())
        return;
    const QString note = QStringLiteral("Эти файлы не получены: их имена нельзя создать в папке «%1».\n\n%2")
                             .arg(QDir::toNativeSeparators(DownloadFolder_), Skipped_.join(QLatin1Char('\n')));
    Skipped_.clear();
    Prompts_.ShowMessage(windowTitle(), note, PromptIcon::Warning);
}

void TFTPGetForm::GetFilesBtnClick() {
    if (!ExchangeActive_ || Fetching_)
        return;
    Fetching_ = true;
    ReportErrors_ = true;
    // One run at a time: a second would fetch the same names over the same connection.
    GetFilesBtn->setEnabled(false);
    FileIndex_ = -1;
    Skipped_.clear();
    FetchNext();
}

void TFTPGetForm::FetchNext() {
    const QString name = NextSelectedName();
    if (name.isEmpty()) {
        FtpConnection->Disconnect();
        ReportSkipped();
        return;
    }
    CopyAnimation->Start();
    FtpConnection->Download(name, DownloadFolder_ + name);
}

QString TFTPGetForm::NextSelectedName() {
    QString name;
    while (++FileIndex_ < FileList->count()) {
        QListWidgetItem* item = FileList->item(FileIndex_);
        if (item->isSelected()) {
            name = item->text();
            break;
        }
    }
    if (FileIndex_ > FileList->count())
        FileIndex_ = FileList->count();
    GetFileName->setText(name);
    return name;
}

void TFTPGetForm::CancelClick() {
    if (ExchangeActive_) {
        // The connection closes first, also in the middle of a transfer; the dialog follows.
        ClosePending_ = true;
        FtpConnection->Abort();
        return;
    }
    QDialog::reject();
}

void TFTPGetForm::reject() { CancelClick(); }

} // namespace cross
