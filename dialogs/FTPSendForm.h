#pragma once
// TFTPSendForm: sends the current puzzle file into a folder of the game server.

#include "FtpDefaults.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cross {

class TBusyAnimation;
class TFtpClient;

class TFTPSendForm : public QDialog {
    Q_OBJECT
public:
    // currentFile: the file to send, under its own name; may be empty (the upload then fails).
    TFTPSendForm(const TFtpDefaults& defaults, const QString& currentFile, QWidget* parent = nullptr);
    ~TFTPSendForm() override;

    QLineEdit* Edit1 = nullptr;  // the server
    QLineEdit* Edit2 = nullptr;  // the folder on it
    QLineEdit* UserID = nullptr;
    QLineEdit* Edit4 = nullptr;  // the password
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr; // "Cancel" closes the dialog, "Abort" stops the exchange
    TBusyAnimation* Animate1 = nullptr;
    QLabel* Label1 = nullptr;    // the status line
    TFtpClient* FtpConnection = nullptr;

    bool AbortForm() const { return AbortForm_; }
    bool ExchangeActive() const { return ExchangeActive_; }

    void OkBtnClick();
    void CancelBtnClick();

    // Esc and the window's close button act as CancelBtn does.
    void reject() override;

private:
    void NMFTP1Connect();
    void NMFTP1Success(int kind);
    void NMFTP1Failure(int kind);
    void NMFTP1Disconnect();
    void NMFTP1Error(const QString& message);
    void SetAbortForm(bool abort);
    void Idle();

    QString CurrentFile_;
    bool AbortForm_ = false;
    bool ExchangeActive_ = false; // from OK until the connection has closed
    bool Sent_ = false;           // the upload succeeded: close with OK once disconnected
    QString FailureText_;         // the failure text of the exchange's failed step, if it had a kind
};

} // namespace cross
