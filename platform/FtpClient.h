#pragma once
// An FTP client over libcurl for the server dialogs. Operations are queued and run one after another
// on a worker thread that keeps one control connection; the notices are signals emitted on the thread
// that owns the client (the user-interface thread), so the window stays responsive during a transfer.
//
// Every finished operation with a kind reports OnSuccess(kind) or OnFailure(kind). A failure, with or
// without a kind, also drops the operations queued behind it, closes the connection (OnDisconnect)
// and ends in OnError(message), in that order.

#include <QObject>
#include <QString>

#include <memory>

namespace cross {

// The operation kinds the client reports; their texts are FtpSuccessText and FtpFailureText.
enum TFtpKind : int {
    FtpChangeDir = 0,
    FtpMakeDir = 1,
    FtpDelete = 2,
    FtpRemoveDir = 3,
    FtpList = 4,
    FtpRename = 5,
    FtpUploadRestore = 6,
    FtpDownloadRestore = 7,
    FtpDownload = 8,
    FtpUpload = 9,
    FtpUploadAppend = 10,
    FtpReinitialize = 11,
    FtpAllocate = 12,
    FtpNList = 13,
    FtpDoCommand = 14,
    FtpCurrentDir = 15,
};

// Status texts of kinds 0 to 15; empty for any other number.
QString FtpSuccessText(int kind);
QString FtpFailureText(int kind);

// A plain file name, safe to offer and to write inside a folder: not empty, not "." or "..", and
// free of slashes, backslashes and control characters.
bool IsPlainFileName(const QString& name);

// "host" or "host:port" ("[v6]" or "[v6]:port" for an IPv6 address); the port is 21 unless given.
// False when the text names no usable host or port.
bool ParseFtpServer(const QString& text, QString& host, int& port);

class TFtpClient : public QObject {
    Q_OBJECT
public:
    explicit TFtpClient(QObject* parent = nullptr);
    // Stops a running operation, closes the connection and waits for the worker.
    ~TFtpClient() override;

    // Active data connections unless set (the default of the game server).
    void SetPassive(bool passive) { Passive_ = passive; }
    // Seconds allowed for the connection and the log-in.
    void SetConnectTimeout(int seconds) { ConnectTimeout_ = seconds; }
    // A download that grows past bytes is stopped and its file removed; 0: no limit.
    void SetMaxDownloadSize(qint64 bytes) { MaxDownload_ = bytes; }
    // A transfer slower than bytesPerSecond for seconds on end is stopped as stalled.
    void SetStallLimit(int bytesPerSecond, int seconds) {
        StallBytesPerSecond_ = bytesPerSecond;
        StallSeconds_ = seconds;
    }

    // A certificate (PEM) that a server's may be or be signed by, besides the system's authorities:
    // a game server's own. Empty: the system's alone.
    void SetTrustedCertificate(const QString& path) { Certificate_ = path; }

    // Opens the control connection to server ("host" or "host:port") and logs in, over TLS when the
    // server offers it; OnConnect follows. An open connection is closed first.
    void Connect(const QString& server, const QString& user, const QString& password);
    // Changes the server's current folder: relative to it, or from the root when folder begins with
    // "/". Kind 0.
    void ChangeDir(const QString& folder);
    // The bare names of the current folder: OnListItem once per name, then kind 13.
    void Nlist();
    // Copies the remote file of the current folder into localPath. The bytes go to a hidden file
    // beside localPath, which takes the final name only when the whole file has arrived and was
    // flushed to the disk. Kind 8; a write that fails (a full disk) fails the step and leaves no file.
    // A file name that localPath's folder cannot hold (too long), or has already (a link of any kind
    // too, which is never followed), is not fetched: OnSkipped follows instead of a kind, and the
    // exchange goes on.
    void Download(const QString& remoteName, const QString& localPath);
    // Sends localPath into the current folder as remoteName. Kind 9.
    void Upload(const QString& localPath, const QString& remoteName);
    // Closes the connection after the queued operations; OnDisconnect follows when one was open.
    void Disconnect();
    // Stops the running operation, drops the queued ones and closes the connection. Notices of what
    // was stopped are not delivered; one OnDisconnect is, also when no connection was open.
    void Abort();

    // Between OnConnect and OnDisconnect, as the notices have told this thread.
    bool IsConnected() const { return Connected_; }

signals:
    void OnConnect();
    void OnListItem(const QString& name);
    void OnSuccess(int kind);
    void OnFailure(int kind);
    void OnDisconnect();
    void OnError(const QString& message);
    // A download that was not made, and why; the connection stays open.
    void OnSkipped(const QString& remoteName, const QString& reason);

private:
    struct TOperation;
    struct TWorker;

    void Enqueue(TOperation operation);

    std::unique_ptr<TWorker> Worker_;
    bool Passive_ = false;
    int ConnectTimeout_ = 30;
    qint64 MaxDownload_ = 0;
    int StallBytesPerSecond_ = 4;
    int StallSeconds_ = 30;
    QString Certificate_;
    bool Connected_ = false;
};

} // namespace cross
