#include "AtomicFile.h"

#include "CrossError.h"
#include "SystemErrorText.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cross {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw CrossError("Не удалось записать файл «" + path + "»: " + SystemErrorText(error));
}

// The mode a file created with open(0666) would get now.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Closes and removes the temporary file unless it was handed over by a rename.
class TTemporaryFile {
public:
    TTemporaryFile(std::string name, int fd) : Name_(std::move(name)), Fd_(fd) {}
    ~TTemporaryFile() {
        if (Fd_ >= 0)
            ::close(Fd_);
        if (!Renamed_)
            ::unlink(Name_.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    int Fd() const { return Fd_; }
    const std::string& Name() const { return Name_; }
    // The close result, which may carry a late write error.
    int Close() {
        const int result = ::close(Fd_);
        Fd_ = -1;
        return result;
    }
    void MarkRenamed() { Renamed_ = true; }

private:
    std::string Name_;
    int Fd_;
    bool Renamed_ = false;
};

} // namespace

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        Fail(path, errno);
    TTemporaryFile temporary(pattern, fd);

    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    if (::fchmod(temporary.Fd(), mode) != 0)
        Fail(path, errno);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(temporary.Fd(), data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Fail(path, written < 0 ? errno : ENOSPC);
        data += written;
        left -= std::size_t(written);
    }
    if (::fsync(temporary.Fd()) != 0 || temporary.Close() != 0)
        Fail(path, errno);
    if (::rename(temporary.Name().c_str(), path.c_str()) != 0)
        Fail(path, errno);
    temporary.MarkRenamed();
}

} // namespace cross
