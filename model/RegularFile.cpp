#include "RegularFile.h"

#include "CrossError.h"
#include "FileLimits.h"
#include "SystemErrorText.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cross {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw CrossError("Не удалось открыть файл «" + path + "»: " + why);
}

[[noreturn]] void ReadFailed(const std::string& path, const std::string& why) {
    throw CrossError("Не удалось прочитать файл «" + path + "»: " + why);
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : Fd_(fd) {}
    ~TDescriptor() {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return Fd_; }

private:
    int Fd_;
};

} // namespace

std::string FileSizeText(std::int64_t bytes) {
    if (bytes >= (std::int64_t(1) << 20))
        return std::to_string((bytes + (1 << 19)) >> 20) + " МиБ";
    if (bytes >= 1024)
        return std::to_string((bytes + 512) >> 10) + " КиБ";
    return std::to_string(bytes) + " байт";
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

TFileBytes ReadRegularFileBytes(const std::string& path, std::int64_t maxBytes) {
    return ReadRegularFileBytes(path, maxBytes, path);
}

TFileBytes ReadRegularFileBytes(const std::string& path, std::int64_t maxBytes, const std::string& shownName) {
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer for good.
    const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            Fail(shownName, "ссылка ведёт на несуществующий файл");
        Fail(shownName, SystemErrorText(error));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        Fail(shownName, SystemErrorText(errno));
    if (S_ISDIR(info.st_mode))
        Fail(shownName, "это папка, а не файл");
    if (!S_ISREG(info.st_mode))
        Fail(shownName, "это не обычный файл");
    if (info.st_size > maxBytes)
        Fail(shownName, "файл слишком большой (" + FileSizeText(info.st_size) + ", допустимо не больше " + FileSizeText(maxBytes) + ")");
    // A regular file never blocks, but the flag is cleared all the same.
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);

    // At most the size it had when opened: a file that grows meanwhile cannot make the read endless.
    const std::size_t size = std::size_t(info.st_size);
    std::unique_ptr<char[]> bytes(new char[size]);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.Get(), bytes.get() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ReadFailed(shownName, SystemErrorText(errno));
        if (got == 0)
            break; // it shrank meanwhile
        done += std::size_t(got);
    }
    return TFileBytes(std::move(bytes), done);
}

std::string ReadRegularFile(const std::string& path, std::int64_t maxBytes) {
    return std::string(ReadRegularFileBytes(path, maxBytes).View());
}

TFileBytes ReadPuzzleFileBytes(const std::string& path) { return ReadRegularFileBytes(path, MaxPuzzleFileSize()); }

TFileBytes ReadPuzzleFileBytes(const std::string& path, const std::string& shownName) {
    return ReadRegularFileBytes(path, MaxPuzzleFileSize(), shownName);
}

} // namespace cross
