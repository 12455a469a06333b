#pragma once
// A folder that fills up: writes past a few KiB fail as they do on a full disk. A real tmpfs of that
// size when this process may mount one (root, or a user namespace); otherwise a plain temporary
// folder under a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails with
// EFBIG instead of ending the process) for as long as the object lives. No Qt.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace crosstest {

class TSmallFileSystem {
public:
    explicit TSmallFileSystem(std::size_t bytes) {
        char pattern[] = "/tmp/japcross-small-XXXXXX";
        if (!::mkdtemp(pattern)) {
            ADD_FAILURE() << "mkdtemp";
            return;
        }
        Dir_ = pattern;
        const std::string options = "size=" + std::to_string(bytes);
        Mounted_ = ::mount("japcross-small", Dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!Mounted_) {
            ::getrlimit(RLIMIT_FSIZE, &Saved_);
            rlimit limit = Saved_;
            limit.rlim_cur = bytes;
            OldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
            Limited_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
            EXPECT_TRUE(Limited_) << "neither a tmpfs nor a file-size limit could be set";
        }
    }
    ~TSmallFileSystem() {
        if (Limited_) {
            ::setrlimit(RLIMIT_FSIZE, &Saved_);
            std::signal(SIGXFSZ, OldHandler_);
        }
        if (!Dir_.empty()) {
            if (Mounted_)
                ::umount(Dir_.c_str()); // its files go with it
            if (std::system(("rm -rf '" + Dir_ + "'").c_str()) != 0)
                ADD_FAILURE() << "could not remove " << Dir_;
        }
    }
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

    const std::string& Dir() const { return Dir_; }
    bool IsTmpfs() const { return Mounted_; }
    // What a write past the room fails with.
    int FullError() const { return Mounted_ ? ENOSPC : EFBIG; }
    // Room enough from now on: the tmpfs grows, or the file-size limit goes.
    void MakeRoomy() {
        if (Mounted_) {
            EXPECT_EQ(::mount("japcross-small", Dir_.c_str(), "tmpfs", MS_REMOUNT, "size=16m"), 0);
        }
        if (Limited_) {
            ::setrlimit(RLIMIT_FSIZE, &Saved_);
            std::signal(SIGXFSZ, OldHandler_);
            Limited_ = false;
        }
    }
    // A tmpfs can be made read-only; true when that worked.
    bool MakeReadOnly() {
        return Mounted_ && ::mount("japcross-small", Dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string Dir_;
    bool Mounted_ = false;
    bool Limited_ = false;
    rlimit Saved_{};
    void (*OldHandler_)(int) = SIG_DFL;
};

} // namespace crosstest
