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

    QLineEdit* Host = nullptr;
    QLineEdit* RemoteDir = nullptr; // the folder on the server
    QLineEdit* UserID = nullptr;
    QLineEdit* Password = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr; // "Cancel" closes the dialog, "Abort" stops the exchange
    TBusyAnimation* SendAnimation = nullptr;
    QLabel* StatusLine = nullptr;
    TFtpClient* FtpConnection = nullptr;

    bool AbortForm() const { return AbortForm_; }
    bool ExchangeActive() const { return ExchangeActive_; }

    void OkBtnClick();
    void CancelBtnClick();

    // Esc and the window's close button act as CancelBtn does.
    void reject() override;

private:
    void FtpConnected();
    void FtpSucceeded(int kind);
    void FtpFailed(int kind);
    void FtpDisconnected();
    void FtpError(const QString& message);
    void SetAbortForm(bool abort);
    void Idle();

    QString CurrentFile_;
    bool AbortForm_ = false;
    bool ExchangeActive_ = false; // from OK until the connection has closed
    bool Sent_ = false;           // the upload succeeded: close with OK once disconnected
    QString FailureText_;         // the failure text of the exchange's failed step, if it had a kind
};

} // namespace cross
