#include "DownloadFile.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cross {

namespace {

// Gives the staged file the final name, failing with EEXIST when anything has that name; no link at
// the final name is followed.
int LinkNoReplace(int folder, const char* staging, const char* name) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(folder, staging, folder, name, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
    // A file system that cannot rename without replacing can still make a second name.
#endif
    if (::linkat(folder, staging, folder, name, 0) != 0)
        return -1;
    ::unlinkat(folder, staging, 0);
    return 0;
}

} // namespace

bool IsNamePresent(const QString& folder, const QString& name) {
    struct stat entry {};
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
    return ::fstatat(AT_FDCWD, path.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

TDownloadFile::~TDownloadFile() { Discard(); }

bool TDownloadFile::Open(const QString& folder, const QString& name) {
    Discard();
    Name_ = QFile::encodeName(name);
    Folder_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder_ < 0) {
        Error_ = errno;
        return false;
    }
    // Hidden, and a name of its own: nothing of the library shows it, and O_EXCL with O_NOFOLLOW
    // makes a new file here, whatever an entry of the same name might point at.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray staging = '.' + Name_ + '.';
        for (int i = 0; i < 6; ++i)
            staging += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        File_ = ::openat(Folder_, staging.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (File_ >= 0) {
            Staging_ = staging;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    Error_ = errno;
    return false;
}

bool TDownloadFile::Write(const char* bytes, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(File_, bytes, std::size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            Error_ = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

TDownloadFile::TCommit TDownloadFile::Commit() {
    // A disk that fills up may say so only when the bytes are flushed, or at the close.
    if (::fsync(File_) != 0) {
        Error_ = errno;
        Discard();
        return TCommit::Failed;
    }
    const int file = File_;
    File_ = -1;
    if (::close(file) != 0) {
        Error_ = errno;
        Discard();
        return TCommit::Failed;
    }
    if (LinkNoReplace(Folder_, Staging_.constData(), Name_.constData()) != 0) {
        Error_ = errno;
        Discard();
        return Error_ == EEXIST ? TCommit::NamePresent : TCommit::Failed;
    }
    Staging_.clear();
    ::fsync(Folder_); // the new name on the disk too, where the file system can tell
    Discard();
    return TCommit::Done;
}

QString TDownloadFile::Reason() const { return QString::fromStdString(SystemErrorText(Error_)); }

void TDownloadFile::Discard() {
    if (File_ >= 0) {
        ::close(File_);
        File_ = -1;
    }
    if (!Staging_.isEmpty()) {
        ::unlinkat(Folder_, Staging_.constData(), 0);
        Staging_.clear();
    }
    if (Folder_ >= 0) {
        ::close(Folder_);
        Folder_ = -1;
    }
}

} // namespace cross
