#pragma once
// TFTPGetForm, "Загрузка новых игр": lists the names in a folder of the game server that the
// download folder lacks, and fetches the selected ones one after another.

#include "FtpDefaults.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cross {

class IPrompts;
class TBusyAnimation;
class TFtpClient;

class TFTPGetForm : public QDialog {
    Q_OBJECT
public:
    // downloadFolder ends with "/"; a failed transfer's error goes to prompts' error box.
    TFTPGetForm(const TFtpDefaults& defaults, const QString& downloadFolder, IPrompts& prompts,
                QWidget* parent = nullptr);
    ~TFTPGetForm() override;

    QLineEdit* Host = nullptr;
    QLineEdit* RemoteDir = nullptr;
    QLineEdit* UserID = nullptr;
    QLineEdit* Password = nullptr;
    QCheckBox* OnlyNewBox = nullptr; // "Только новые": shown, consulted by nothing
    QPushButton* GetDirBtn = nullptr;
    QListWidget* FileList = nullptr;
    QPushButton* GetFilesBtn = nullptr;
    QPushButton* CancelButton = nullptr;
    TBusyAnimation* SearchAnimation = nullptr;
    TBusyAnimation* CopyAnimation = nullptr;
    QLabel* GetFileName = nullptr;
    QLabel* StatusLine = nullptr;
    TFtpClient* FtpConnection = nullptr;

    bool ExchangeActive() const { return ExchangeActive_; }
    const QString& DownloadFolder() const { return DownloadFolder_; }

    void GetDirBtnClick();
    void GetFilesBtnClick();
    void CancelClick();

    // Esc and the window's close button cancel as CancelButton does.
    void reject() override;

private:
    void FormCreate(const QString& downloadFolder);
    void FtpConnected();
    void FtpListItem(const QString& name);
    void FtpSucceeded(int kind);
    void FtpFailed(int kind);
    void FtpDisconnected();
    void FtpError(const QString& message);
    void FtpSkipped(const QString& name, const QString& reason);
    // The names a run could not store, with why, in one note; then forgotten.
    void ReportSkipped();
    QString NextSelectedName();
    void FetchNext();

    IPrompts& Prompts_;
    bool ExchangeActive_ = false;
    bool Fetching_ = false;     // a download run is under way
    bool ReportErrors_ = false; // errors of the exchange reach the error box (a run's, not a listing's)
    bool ClosePending_ = false; // Cancel waits for the connection to close
    bool KindReported_ = false; // the exchange's failure had a kind, whose text the status line shows
    QStringList Skipped_;       // "name — reason" of the run's names that could not be stored
    QString DownloadFolder_;
    int FileIndex_ = -1;
};

} // namespace cross
