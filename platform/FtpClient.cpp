#include "FtpClient.h"

#include "DownloadFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace cross {

namespace {

const char* const kSuccessTexts[16] = {
    "ChangeDir success", "MakeDir success", "Delete success", "RemoveDir success",
    "List success", "Rename success", "UploadRestore success", "DownloadRestore success",
    "Download success", "Upload success", "UploadAppend success", "Reinitialize success",
    "Allocate success", "NList success", "DoCommand success", "CurrentDir success"};
const char* const kFailureTexts[16] = {
    "ChangeDir failure", "MakeDir failure", "Delete failure", "RemoveDir failure",
    "List failure", "Rename failure", "UploadRestore failure", "DownloadRestore failure",
    "Download failure", "Upload failure", "UploadAppend failure", "Reinitialize failure",
    "Allocate failure", "NList failure", "DoCommand failure", "CurrentDir failure"};

constexpr int kNoKind = -1;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHostNameChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-' || c == u'_';
}

// A failed step: its kind (or kNoKind) and the message for the error box.
struct TStepError {
    int Kind;
    QString Message;
};

// A download that is not made, while the exchange goes on.
struct TStepSkipped {
    QString Reason;
};

// What went wrong, by the result of the step that failed; libcurl's own error buffer may still hold
// a note from a setup step that did not fail, so it is never shown.
QString Reason(CURLcode code) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return QStringLiteral("неверный адрес на сервере FTP");
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("сервер не найден");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("не удалось соединиться с сервером");
    case CURLE_LOGIN_DENIED: return QStringLiteral("сервер отказал во входе");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("сервер отказал в доступе");
    case CURLE_REMOTE_FILE_NOT_FOUND: return QStringLiteral("на сервере нет такого файла, или его нельзя получить");
    case CURLE_FTP_COULDNT_RETR_FILE: return QStringLiteral("сервер не отдал файл");
    case CURLE_UPLOAD_FAILED: return QStringLiteral("сервер не принял файл");
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT: return QStringLiteral("не удалось открыть соединение для данных");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("сервер не ответил вовремя");
    case CURLE_PARTIAL_FILE: return QStringLiteral("файл пришёл не целиком");
    case CURLE_WRITE_ERROR: return QStringLiteral("не удалось записать полученные данные");
    case CURLE_READ_ERROR: return QStringLiteral("не удалось прочитать отправляемый файл");
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return QStringLiteral("соединение с сервером прервалось");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_QUOTE_ERROR: return QStringLiteral("сервер ответил не по правилам FTP");
    case CURLE_REMOTE_DISK_FULL: return QStringLiteral("на сервере нет места");
    case CURLE_OUT_OF_MEMORY: return QStringLiteral("не хватило памяти");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("сертификат сервера не подтверждён (его сертификат можно указать в настройках, "
                              "раздел [FTP], ключ Certificate)");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("не удалось установить защищённое соединение");
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("не удалось прочитать файл сертификата из настроек");
    default:
        return QStringLiteral("ошибка обмена с сервером (%1: %2)").arg(int(code)).arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
}

// The hidden name a download is staged under (TDownloadFile) adds this many bytes to the file's own.
constexpr qsizetype kStagingSuffixBytes = 8;

// False with a reason when the folder of localPath cannot hold its file name.
bool NameFits(const QString& localPath, QString& reason) {
    const QFileInfo info(localPath);
    const QByteArray name = QFile::encodeName(info.fileName());
    long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    if (name.size() + kStagingSuffixBytes <= limit)
        return true;
    reason = QStringLiteral("имя длиннее %1 байт, которые допускает папка").arg(limit - kStagingSuffixBytes);
    return false;
}

// Overwrites a secret before its memory is given back.
void Wipe(QByteArray& secret) {
    secret.fill('\0');
    secret.clear();
}

} // namespace

QString FtpSuccessText(int kind) {
    return kind >= 0 && kind < 16 ? QString::fromLatin1(kSuccessTexts[kind]) : QString();
}

QString FtpFailureText(int kind) {
    return kind >= 0 && kind < 16 ? QString::fromLatin1(kFailureTexts[kind]) : QString();
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool ParseFtpServer(const QString& text, QString& host, int& port) {
    const QString server = text.trimmed();
    QString name;
    QString portText;
    bool hasPort = false;
    if (server.startsWith(u'[')) {
        const qsizetype close = server.indexOf(u']');
        if (close < 0)
            return false;
        name = server.mid(1, close - 1);
        const QString rest = server.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return false;
            hasPort = true;
            portText = rest.mid(1);
        }
        if (name.isEmpty())
            return false;
        for (const QChar c : name)
            if (!(c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u':' || c == u'.'))
                return false;
        name = u'[' + name + u']';
    } else {
        const qsizetype colon = server.indexOf(u':');
        if (colon >= 0 && server.indexOf(u':', colon + 1) >= 0)
            return false; // an IPv6 address needs its brackets
        hasPort = colon >= 0;
        portText = hasPort ? server.mid(colon + 1) : QString();
        // A name in another script goes out in its ASCII form; what is left must be a plain host name,
        // so that nothing typed here can reach into the rest of the address.
        name = QString::fromLatin1(QUrl::toAce(hasPort ? server.left(colon) : server));
        if (name.isEmpty())
            return false;
        for (const QChar c : name)
            if (!IsHostNameChar(c))
                return false;
    }
    int value = 21;
    if (hasPort) {
        bool ok = false;
        value = portText.toInt(&ok);
        if (!ok || value < 1 || value > 65535 || portText.startsWith(u'+'))
            return false;
    }
    host = name;
    port = value;
    return true;
}

struct TFtpClient::TOperation {
    enum class TType { Connect, ChangeDir, Nlist, Download, Upload, Disconnect };
    TType Type = TType::Disconnect;
    QString First;  // server, folder, remote name or local path
    QString Second; // user, local path or remote name
    QByteArray Secret;
    bool Passive = false;
    int Timeout = 30;
    bool Always = false; // Disconnect: notify also when no connection was open
    qint64 MaxBytes = 0;   // Download: the most it may bring, 0 for no limit
    int StallBytesPerSecond = 4; // Connect: a transfer slower than this ...
    int StallSeconds = 30;       // ... for this long has stalled
    QString Certificate;         // Connect: a certificate to trust besides the system's
    std::uint64_t Epoch = 0;
};

struct TFtpClient::TWorker {
    explicit TWorker(TFtpClient* owner) : Owner(owner) {}

    // --- shared with the user-interface thread, under Mutex ---
    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<TOperation> Queue;
    std::atomic<bool> Stop{false};
    // Raised by Abort: operations of an older epoch stop, and their notices are dropped.
    std::atomic<std::uint64_t> Epoch{0};
    std::thread Thread;
    TFtpClient* const Owner;

    // --- the worker thread's own ---
    CURL* Curl = nullptr;
    QString Base; // "ftp://host:port"
    QByteArray User;
    QByteArray Password;
    QStringList Folder; // below the log-in folder, or below the root when FromRoot
    bool FromRoot = false;
    std::uint64_t RunningEpoch = 0;
    // A failure ends the exchange: the steps its caller queued after it, also those that arrive
    // only once the failure has been met, are dropped until the next Connect.
    bool Failed = false;
    QByteArray LastReply; // the server's last reply line, for error messages
    int StallBytesPerSecond = 4;
    int StallSeconds = 30;
    CURLcode LastCode = CURLE_OK;
    // The stall check's window: when it began, the bytes moved by then; whether it stopped the step.
    std::chrono::steady_clock::time_point WindowStart;
    curl_off_t WindowBytes = 0;
    bool StallHit = false;
    // The download running now: where its bytes go, how many came and how many may come, and
    // whether writing them failed.
    struct TIncoming {
        TDownloadFile* File = nullptr;
        qint64 Received = 0;
        qint64 Limit = 0;
        bool TooBig = false;
        bool WriteFailed = false;
    };

    void Run() {
        for (;;) {
            TOperation operation;
            {
                std::unique_lock lock(Mutex);
                Wake.wait(lock, [this] { return Stop || !Queue.empty(); });
                if (Stop)
                    break;
                operation = std::move(Queue.front());
                Queue.pop_front();
            }
            Perform(operation);
        }
        Close();
        Wipe(Password);
    }

    bool Stale(std::uint64_t epoch) const { return epoch != Epoch.load() || Stop.load(); }

    void Post(std::uint64_t epoch, std::function<void()> notice) {
        TFtpClient* owner = Owner;
        QMetaObject::invokeMethod(
            owner,
            [owner, epoch, notice = std::move(notice)] {
                if (epoch == owner->Worker_->Epoch.load())
                    notice();
            },
            Qt::QueuedConnection);
    }

    void Perform(TOperation& operation) {
        if (operation.Type == TOperation::TType::Connect)
            Failed = false;
        else if (Failed && operation.Type != TOperation::TType::Disconnect) {
            Wipe(operation.Secret);
            return;
        }
        RunningEpoch = operation.Epoch;
        const std::uint64_t epoch = operation.Epoch;
        TFtpClient* owner = Owner;
        try {
            switch (operation.Type) {
            case TOperation::TType::Connect:
                DoConnect(operation);
                Post(epoch, [owner] {
                    owner->Connected_ = true;
                    emit owner->OnConnect();
                });
                break;
            case TOperation::TType::ChangeDir:
                DoChangeDir(operation.First);
                Post(epoch, [owner] { emit owner->OnSuccess(FtpChangeDir); });
                break;
            case TOperation::TType::Nlist: {
                const QStringList names = DoNlist();
                Post(epoch, [owner, names] {
                    for (const QString& name : names)
                        emit owner->OnListItem(name);
                    emit owner->OnSuccess(FtpNList);
                });
                break;
            }
            case TOperation::TType::Download:
                try {
                    DoDownload(operation.First, operation.Second, operation.MaxBytes);
                } catch (const TStepSkipped& skipped) {
                    Post(epoch, [owner, name = operation.First, reason = skipped.Reason] {
                        emit owner->OnSkipped(name, reason);
                    });
                    break;
                }
                Post(epoch, [owner] { emit owner->OnSuccess(FtpDownload); });
                break;
            case TOperation::TType::Upload:
                DoUpload(operation.First, operation.Second);
                Post(epoch, [owner] { emit owner->OnSuccess(FtpUpload); });
                break;
            case TOperation::TType::Disconnect: {
                // A failure has closed the connection already and said so: a Disconnect that
                // follows it must not end a later exchange's connection in the notices.
                const bool wasOpen = Curl != nullptr;
                Close();
                if (!wasOpen && !operation.Always)
                    break;
                Post(epoch, [owner] {
                    owner->Connected_ = false;
                    emit owner->OnDisconnect();
                });
                break;
            }
            }
        } catch (const TStepError& error) {
            Fail(epoch, error);
        }
        Wipe(operation.Secret);
    }

    void Fail(std::uint64_t epoch, const TStepError& error) {
        Failed = true;
        {
            std::lock_guard lock(Mutex);
            std::erase_if(Queue, [epoch](const TOperation& queued) { return queued.Epoch == epoch; });
        }
        Close();
        TFtpClient* owner = Owner;
        const int kind = error.Kind;
        const QString message = error.Message;
        Post(epoch, [owner, kind, message] {
            if (kind != kNoKind)
                emit owner->OnFailure(kind);
            owner->Connected_ = false;
            emit owner->OnDisconnect();
            emit owner->OnError(message);
        });
    }

    // Closes the control connection (with QUIT when it is still sound) and forgets the log-in.
    void Close() {
        if (Curl) {
            curl_easy_cleanup(Curl);
            Curl = nullptr;
        }
        Wipe(Password);
        User.clear();
        Folder.clear();
        FromRoot = false;
    }

    // --- libcurl ---

    static int Progress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
        auto* worker = static_cast<TWorker*>(self);
        if (worker->Stale(worker->RunningEpoch))
            return 1;
        return worker->CheckStall(downloaded + uploaded) ? 1 : 0;
    }

    // True when fewer bytes than the stall limit asks for moved in the last whole window of
    // StallSeconds; libcurl's own low-speed check would end in the same time-out code as a server
    // that does not answer, so the step could not say which it was.
    bool CheckStall(curl_off_t moved) {
        if (StallBytesPerSecond <= 0 || StallSeconds <= 0)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now - WindowStart < std::chrono::seconds(StallSeconds))
            return false;
        if (moved - WindowBytes < curl_off_t(StallBytesPerSecond) * StallSeconds) {
            StallHit = true;
            return true;
        }
        WindowStart = now;
        WindowBytes = moved;
        return false;
    }

    static size_t Reply(char* data, size_t size, size_t count, void* self) {
        auto* worker = static_cast<TWorker*>(self);
        QByteArray line(data, qsizetype(size * count));
        line = line.trimmed();
        if (!line.isEmpty())
            worker->LastReply = line;
        return size * count;
    }

    static size_t Collect(char* data, size_t size, size_t count, void* target) {
        static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
        return size * count;
    }

    static size_t WriteToFile(char* data, size_t size, size_t count, void* target) {
        auto* incoming = static_cast<TIncoming*>(target);
        const qint64 bytes = qint64(size * count);
        incoming->Received += bytes;
        if (incoming->Limit > 0 && incoming->Received > incoming->Limit) {
            incoming->TooBig = true;
            return 0; // stops the transfer
        }
        if (!incoming->File->Write(data, bytes)) {
            incoming->WriteFailed = true;
            return 0;
        }
        return size * count;
    }

    static size_t ReadFromFile(char* data, size_t size, size_t count, void* source) {
        const qint64 read = static_cast<QFile*>(source)->read(data, qint64(size * count));
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }

    // The failed step's result in words, then the server's refusal when this step had one.
    QString Describe(CURLcode code) const {
        QString text = code == CURLE_ABORTED_BY_CALLBACK && StallHit
                           ? QStringLiteral("передача остановилась: меньше %1 байт в секунду в течение %2 с")
                                 .arg(StallBytesPerSecond)
                                 .arg(StallSeconds)
                           : Reason(code);
        const QByteArray reply = LastReply;
        if (!reply.isEmpty() && (reply.startsWith('4') || reply.startsWith('5')))
            text += QStringLiteral(" (ответ сервера: %1)").arg(QString::fromUtf8(reply));
        return text;
    }


    QString FolderPath() const {
        QStringList encoded;
        for (const QString& segment : Folder)
            encoded << QString::fromLatin1(QUrl::toPercentEncoding(segment));
        if (FromRoot) {
            if (encoded.isEmpty())
                encoded << QStringLiteral("%2F");
            else
                encoded[0].prepend(QStringLiteral("%2F"));
        }
        QString path = QStringLiteral("/") + encoded.join(u'/');
        if (!encoded.isEmpty())
            path += u'/';
        return path;
    }

    // Sets url and the options shared by every request; the request's own options follow.
    void Prepare(const QString& url) {
        curl_easy_setopt(Curl, CURLOPT_URL, url.toUtf8().constData());
        curl_easy_setopt(Curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(Curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(Curl, CURLOPT_DIRLISTONLY, 0L);
        curl_easy_setopt(Curl, CURLOPT_WRITEFUNCTION, nullptr);
        curl_easy_setopt(Curl, CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(Curl, CURLOPT_READFUNCTION, nullptr);
        curl_easy_setopt(Curl, CURLOPT_READDATA, nullptr);
        curl_easy_setopt(Curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
        curl_easy_setopt(Curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(0));
        LastReply.clear();
        StallHit = false;
        WindowStart = std::chrono::steady_clock::now();
        WindowBytes = 0;
    }

    void Execute(int kind, const QString& what = {}) {
        const CURLcode code = curl_easy_perform(Curl);
        LastCode = code;
        if (code == CURLE_OK)
            return;
        if (code == CURLE_ABORTED_BY_CALLBACK && !StallHit)
            throw TStepError{kind, QStringLiteral("Обмен с сервером прерван")};
        if (!what.isEmpty())
            throw TStepError{kind, what + QStringLiteral(": ") + Describe(code)};
        QString text = Describe(code);
        text[0] = text[0].toUpper();
        throw TStepError{kind, text};
    }

    void RequireConnection(int kind) const {
        if (!Curl)
            throw TStepError{kind, QStringLiteral("Нет соединения с сервером FTP")};
    }

    void DoConnect(TOperation& operation) {
        Close();
        QString host;
        int port = 21;
        if (!ParseFtpServer(operation.First, host, port))
            throw TStepError{kNoKind, QStringLiteral("Неверный адрес сервера FTP «%1»").arg(operation.First)};
        Curl = curl_easy_init();
        if (!Curl)
            throw TStepError{kNoKind, QStringLiteral("Не удалось начать обмен с сервером FTP")};
        Base = QStringLiteral("ftp://%1:%2").arg(host).arg(port);
        User = operation.Second.toUtf8();
        Password = operation.Secret;
        curl_easy_setopt(Curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(Curl, CURLOPT_PROTOCOLS_STR, "ftp");
        // The credentials travel in options, never in the address, so no message can show them.
        curl_easy_setopt(Curl, CURLOPT_USERNAME, User.constData());
        curl_easy_setopt(Curl, CURLOPT_PASSWORD, Password.constData());
        curl_easy_setopt(Curl, CURLOPT_FTPPORT, operation.Passive ? nullptr : "-");
        curl_easy_setopt(Curl, CURLOPT_CONNECTTIMEOUT, long(operation.Timeout));
        // A transfer that creeps along below a few bytes a second is as good as hung (CheckStall).
        StallBytesPerSecond = operation.StallBytesPerSecond;
        StallSeconds = operation.StallSeconds;
        // TLS whenever the server offers it (AUTH TLS), so that the password and the files do not
        // cross the network in clear; the server's certificate is checked against the system's
        // authorities and the one the settings name.
        curl_easy_setopt(Curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        if (!operation.Certificate.isEmpty())
            curl_easy_setopt(Curl, CURLOPT_CAINFO, QFile::encodeName(operation.Certificate).constData());
        curl_easy_setopt(Curl, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(Curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
        curl_easy_setopt(Curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(Curl, CURLOPT_XFERINFOFUNCTION, &TWorker::Progress);
        curl_easy_setopt(Curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(Curl, CURLOPT_HEADERFUNCTION, &TWorker::Reply);
        curl_easy_setopt(Curl, CURLOPT_HEADERDATA, this);
        Prepare(Base + QStringLiteral("/"));
        curl_easy_setopt(Curl, CURLOPT_NOBODY, 1L);
        Execute(kNoKind);
    }

    void DoChangeDir(const QString& folder) {
        RequireConnection(FtpChangeDir);
        const QStringList oldFolder = Folder;
        const bool oldFromRoot = FromRoot;
        if (folder.startsWith(u'/')) {
            FromRoot = true;
            Folder.clear();
        }
        for (const QString& segment : folder.split(u'/', Qt::SkipEmptyParts))
            if (segment != QLatin1String("."))
                Folder << segment;
        Prepare(Base + FolderPath());
        curl_easy_setopt(Curl, CURLOPT_NOBODY, 1L);
        try {
            Execute(FtpChangeDir, QStringLiteral("Не удалось перейти в папку «%1»").arg(folder));
        } catch (...) {
            Folder = oldFolder;
            FromRoot = oldFromRoot;
            throw;
        }
    }

    QStringList DoNlist() {
        RequireConnection(kNoKind);
        QByteArray listing;
        Prepare(Base + FolderPath());
        curl_easy_setopt(Curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(Curl, CURLOPT_WRITEFUNCTION, &TWorker::Collect);
        curl_easy_setopt(Curl, CURLOPT_WRITEDATA, &listing);
        Execute(kNoKind, QStringLiteral("Не удалось получить оглавление папки"));
        QStringList names;
        for (QByteArray line : listing.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                names << QString::fromUtf8(line);
        }
        return names;
    }

    QString FileUrl(const QString& remoteName, int kind) const {
        if (!IsPlainFileName(remoteName))
            throw TStepError{kind, QStringLiteral("Недопустимое имя файла на сервере «%1»").arg(remoteName)};
        return Base + FolderPath() + QString::fromLatin1(QUrl::toPercentEncoding(remoteName));
    }

    void DoDownload(const QString& remoteName, const QString& localPath, qint64 maxBytes) {
        RequireConnection(FtpDownload);
        const QString url = FileUrl(remoteName, FtpDownload);
        QString tooLong;
        if (!NameFits(localPath, tooLong))
            throw TStepSkipped{tooLong};
        const QFileInfo target(localPath);
        // What is there already is the user's, whatever it is or points at: it is neither replaced
        // nor written through.
        const TStepSkipped present{QStringLiteral("в папке уже есть файл или ссылка с этим именем")};
        if (IsNamePresent(target.path(), target.fileName()))
            throw present;
        // The bytes collect under a hidden name; only Commit gives the file its own name.
        TDownloadFile file;
        if (!file.Open(target.path(), target.fileName()))
            throw TStepError{FtpDownload, QStringLiteral("Не удалось создать файл «%1»: %2").arg(localPath, file.Reason())};
        TIncoming incoming{&file, 0, maxBytes, false, false};
        Prepare(url);
        curl_easy_setopt(Curl, CURLOPT_WRITEFUNCTION, &TWorker::WriteToFile);
        curl_easy_setopt(Curl, CURLOPT_WRITEDATA, &incoming);
        // A size the server announces stops the transfer before it starts; the count in
        // WriteToFile stops one whose size was not told.
        curl_easy_setopt(Curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes > 0 ? maxBytes : 0));
        const QString written = QStringLiteral("Не удалось записать файл «%1»: %2");
        try {
            Execute(FtpDownload, QStringLiteral("Не удалось получить файл «%1»").arg(remoteName));
        } catch (const TStepError&) {
            if (incoming.WriteFailed)
                throw TStepError{FtpDownload, written.arg(localPath, file.Reason())};
            if (!incoming.TooBig && LastCode != CURLE_FILESIZE_EXCEEDED)
                throw;
            throw TStepError{FtpDownload,
                             QStringLiteral("Файл «%1» на сервере больше %2 байт, а файл кроссворда не бывает "
                                            "больше: загрузка остановлена, файл не сохранён")
                                 .arg(remoteName)
                                 .arg(maxBytes)};
        }
        switch (file.Commit()) {
        case TDownloadFile::TCommit::Done: return;
        case TDownloadFile::TCommit::NamePresent: throw present;
        case TDownloadFile::TCommit::Failed: throw TStepError{FtpDownload, written.arg(localPath, file.Reason())};
        }
    }

    void DoUpload(const QString& localPath, const QString& remoteName) {
        RequireConnection(FtpUpload);
        QFile file(localPath);
        if (localPath.isEmpty() || !file.open(QIODevice::ReadOnly))
            throw TStepError{FtpUpload, QStringLiteral("Не удалось открыть файл «%1»: %2")
                                            .arg(localPath, localPath.isEmpty() ? QStringLiteral("файл не задан")
                                                                                : file.errorString())};
        const QString url = FileUrl(remoteName, FtpUpload);
        Prepare(url);
        curl_easy_setopt(Curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(Curl, CURLOPT_READFUNCTION, &TWorker::ReadFromFile);
        curl_easy_setopt(Curl, CURLOPT_READDATA, &file);
        curl_easy_setopt(Curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
        const QString what = QStringLiteral("Не удалось отправить файл «%1»").arg(remoteName);
        try {
            Execute(FtpUpload, what);
        } catch (const TStepError&) {
            // A server that checks a file once it has it whole refuses it after the data; libcurl
            // calls any such end a partial file, though the file went whole and was refused.
            if (LastCode != CURLE_PARTIAL_FILE || !(LastReply.startsWith('4') || LastReply.startsWith('5')))
                throw;
            throw TStepError{FtpUpload, what + QStringLiteral(": ") + Describe(CURLE_UPLOAD_FAILED)};
        }
    }
};

TFtpClient::TFtpClient(QObject* parent) : QObject(parent), Worker_(std::make_unique<TWorker>(this)) {
    InitCurlOnce();
    Worker_->Thread = std::thread([worker = Worker_.get()] { worker->Run(); });
}

TFtpClient::~TFtpClient() {
    {
        std::lock_guard lock(Worker_->Mutex);
        Worker_->Stop = true;
        Worker_->Queue.clear();
    }
    Worker_->Epoch.fetch_add(1);
    Worker_->Wake.notify_all();
    Worker_->Thread.join();
}

void TFtpClient::Enqueue(TOperation operation) {
    operation.Epoch = Worker_->Epoch.load();
    {
        std::lock_guard lock(Worker_->Mutex);
        Worker_->Queue.push_back(std::move(operation));
    }
    Worker_->Wake.notify_all();
}

void TFtpClient::Connect(const QString& server, const QString& user, const QString& password) {
    TOperation operation;
    operation.Type = TOperation::TType::Connect;
    operation.First = server;
    operation.Second = user;
    operation.Secret = password.toUtf8();
    operation.Passive = Passive_;
    operation.Timeout = ConnectTimeout_;
    operation.StallBytesPerSecond = StallBytesPerSecond_;
    operation.StallSeconds = StallSeconds_;
    operation.Certificate = Certificate_;
    Enqueue(std::move(operation));
}

void TFtpClient::ChangeDir(const QString& folder) {
    TOperation operation;
    operation.Type = TOperation::TType::ChangeDir;
    operation.First = folder;
    Enqueue(std::move(operation));
}

void TFtpClient::Nlist() {
    TOperation operation;
    operation.Type = TOperation::TType::Nlist;
    Enqueue(std::move(operation));
}

void TFtpClient::Download(const QString& remoteName, const QString& localPath) {
    TOperation operation;
    operation.Type = TOperation::TType::Download;
    operation.First = remoteName;
    operation.Second = localPath;
    operation.MaxBytes = MaxDownload_;
    Enqueue(std::move(operation));
}

void TFtpClient::Upload(const QString& localPath, const QString& remoteName) {
    TOperation operation;
    operation.Type = TOperation::TType::Upload;
    operation.First = localPath;
    operation.Second = remoteName;
    Enqueue(std::move(operation));
}

void TFtpClient::Disconnect() {
    TOperation operation;
    operation.Type = TOperation::TType::Disconnect;
    Enqueue(std::move(operation));
}

void TFtpClient::Abort() {
    {
        std::lock_guard lock(Worker_->Mutex);
        Worker_->Queue.clear();
    }
    Worker_->Epoch.fetch_add(1);
    TOperation operation;
    operation.Type = TOperation::TType::Disconnect;
    operation.Always = true;
    Enqueue(std::move(operation));
}

} // namespace cross
