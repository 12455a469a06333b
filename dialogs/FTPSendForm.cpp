#include "FTPSendForm.h"

#include "BusyAnimation.h"
#include "FtpClient.h"
#include "FtpFormParts.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cross {

TFTPSendForm::TFTPSendForm(const TFtpDefaults& defaults, const QString& currentFile, QWidget* parent)
    : QDialog(parent), CurrentFile_(currentFile) {
    setObjectName(QStringLiteral("FTPSendForm"));
    setWindowTitle(QStringLiteral("FTPSendForm"));
    SetExchangeDialogFrame(this);

    Host = NewFtpEdit(this, "Edit1", defaults.Host);
    RemoteDir = NewFtpEdit(this, "Edit2", defaults.Folder);
    UserID = NewFtpEdit(this, "UserID", defaults.User);
    Password = NewPasswordEdit(this, "Edit4", defaults.Password);
    OkBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    SendAnimation = new TBusyAnimation(TBusyAnimation::TScene::FileCopy, this);
    SendAnimation->setObjectName(QStringLiteral("Animate1"));
    StatusLine = NewWrappingStatusLine(this);
    FtpConnection = NewFtpClient(this);
    FtpConnection->SetTrustedCertificate(defaults.Certificate);
    SetAbortForm(false);

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Игровой сервер"), Host);
    boxes->addRow(QStringLiteral("Путь на сервере"), RemoteDir);
    boxes->addRow(QStringLiteral("Имя пользователя"), UserID);
    boxes->addRow(QStringLiteral("Пароль"), Password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SendAnimation, 0, Qt::AlignHCenter);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // Under the buttons, as wide as the dialog: a failure's reason takes several lines there.
    layout->addWidget(StatusLine);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog frame
    Host->setMinimumWidth(220);

    connect(OkBtn, &QPushButton::clicked, this, &TFTPSendForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFTPSendForm::CancelBtnClick);
    connect(FtpConnection, &TFtpClient::OnConnect, this, &TFTPSendForm::FtpConnected);
    connect(FtpConnection, &TFtpClient::OnSuccess, this, &TFTPSendForm::FtpSucceeded);
    connect(FtpConnection, &TFtpClient::OnFailure, this, &TFTPSendForm::FtpFailed);
    connect(FtpConnection, &TFtpClient::OnDisconnect, this, &TFTPSendForm::FtpDisconnected);
    connect(FtpConnection, &TFtpClient::OnError, this, &TFTPSendForm::FtpError);

    CentreOnScreen(this);
}

TFTPSendForm::~TFTPSendForm() = default;

void TFTPSendForm::SetAbortForm(bool abort) {
    AbortForm_ = abort;
    CancelBtn->setText(abort ? QStringLiteral("Abort") : QStringLiteral("Cancel"));
    CancelBtn->setIcon(style()->standardIcon(abort ? QStyle::SP_BrowserStop : QStyle::SP_DialogCancelButton));
}

void TFTPSendForm::Idle() {
    SetAbortForm(false);
    OkBtn->setEnabled(true);
    SendAnimation->Stop();
}

void TFTPSendForm::OkBtnClick() {
    // One exchange at a time on the one connection.
    if (ExchangeActive_)
        return;
    SendAnimation->Start();
    OkBtn->setEnabled(false);
    SetAbortForm(true);
    ExchangeActive_ = true;
    Sent_ = false;
    FailureText_.clear();
    FtpConnection->Connect(Host->text(), UserID->text(), Password->text());
}

void TFTPSendForm::FtpConnected() {
    if (!ExchangeActive_)
        return;
    FtpConnection->ChangeDir(RemoteDir->text());
    FtpConnection->Upload(CurrentFile_, QFileInfo(CurrentFile_).fileName());
}

void TFTPSendForm::FtpSucceeded(int kind) {
    StatusLine->setText(FtpSuccessText(kind));
    Idle();
    if (kind == FtpUpload) {
        Sent_ = true;
        FtpConnection->Disconnect();
    }
}

void TFTPSendForm::FtpFailed(int kind) {
    FailureText_ = FtpFailureText(kind);
    StatusLine->setText(FailureText_);
    FtpConnection->Disconnect();
    Idle();
}

void TFTPSendForm::FtpError(const QString& message) {
    // No message box: the status line says what failed and why, with the server's reply. A refused
    // log-in or no connection has no kind, so then the reason alone; otherwise the failed step's
    // text stays in front of it.
    StatusLine->setText(FailureText_.isEmpty() ? message : FailureText_ + QStringLiteral(" — ") + message);
    Idle();
}

void TFTPSendForm::FtpDisconnected() {
    ExchangeActive_ = false;
    if (Sent_) {
        Sent_ = false;
        done(QDialog::Accepted);
    }
}

void TFTPSendForm::CancelBtnClick() {
    if (AbortForm_) {
        // Stops the exchange wherever it is: nothing is sent after Abort.
        FtpConnection->Abort();
        Idle();
        return;
    }
    QDialog::reject();
}

void TFTPSendForm::reject() { CancelBtnClick(); }

} // namespace cross
