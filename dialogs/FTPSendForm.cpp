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

    Edit1 = NewFtpEdit(this, "Edit1", defaults.Host);
    Edit2 = NewFtpEdit(this, "Edit2", defaults.Folder);
    UserID = NewFtpEdit(this, "UserID", defaults.User);
    Edit4 = NewPasswordEdit(this, "Edit4", defaults.Password);
    OkBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    Animate1 = new TBusyAnimation(TBusyAnimation::TScene::FileCopy, this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Label1 = NewWrappingStatusLine(this);
    FtpConnection = NewFtpClient(this);
    FtpConnection->SetTrustedCertificate(defaults.Certificate);
    SetAbortForm(false);

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Игровой сервер"), Edit1);
    boxes->addRow(QStringLiteral("Путь на сервере"), Edit2);
    boxes->addRow(QStringLiteral("Имя пользователя"), UserID);
    boxes->addRow(QStringLiteral("Пароль"), Edit4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Animate1, 0, Qt::AlignHCenter);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // Under the buttons, as wide as the dialog: a failure's reason takes several lines there.
    layout->addWidget(Label1);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog frame
    Edit1->setMinimumWidth(220);

    connect(OkBtn, &QPushButton::clicked, this, &TFTPSendForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFTPSendForm::CancelBtnClick);
    connect(FtpConnection, &TFtpClient::OnConnect, this, &TFTPSendForm::NMFTP1Connect);
    connect(FtpConnection, &TFtpClient::OnSuccess, this, &TFTPSendForm::NMFTP1Success);
    connect(FtpConnection, &TFtpClient::OnFailure, this, &TFTPSendForm::NMFTP1Failure);
    connect(FtpConnection, &TFtpClient::OnDisconnect, this, &TFTPSendForm::NMFTP1Disconnect);
    connect(FtpConnection, &TFtpClient::OnError, this, &TFTPSendForm::NMFTP1Error);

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
    Animate1->Stop();
}

void TFTPSendForm::OkBtnClick() {
    // One exchange at a time on the one connection.
    if (ExchangeActive_)
        return;
    Animate1->Start();
    OkBtn->setEnabled(false);
    SetAbortForm(true);
    ExchangeActive_ = true;
    Sent_ = false;
    FailureText_.clear();
    FtpConnection->Connect(Edit1->text(), UserID->text(), Edit4->text());
}

void TFTPSendForm::NMFTP1Connect() {
    if (!ExchangeActive_)
        return;
    FtpConnection->ChangeDir(Edit2->text());
    FtpConnection->Upload(CurrentFile_, QFileInfo(CurrentFile_).fileName());
}

void TFTPSendForm::NMFTP1Success(int kind) {
    Label1->setText(FtpSuccessText(kind));
    Idle();
    if (kind == FtpUpload) {
        Sent_ = true;
        FtpConnection->Disconnect();
    }
}

void TFTPSendForm::NMFTP1Failure(int kind) {
    FailureText_ = FtpFailureText(kind);
    Label1->setText(FailureText_);
    FtpConnection->Disconnect();
    Idle();
}

void TFTPSendForm::NMFTP1Error(const QString& message) {
    // No message box: the status line says what failed and why, with the server's reply. A refused
    // log-in or no connection has no kind, so then the reason alone; otherwise the failed step's
    // text stays in front of it.
    Label1->setText(FailureText_.isEmpty() ? message : FailureText_ + QStringLiteral(" — ") + message);
    Idle();
}

void TFTPSendForm::NMFTP1Disconnect() {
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
