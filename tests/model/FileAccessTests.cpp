// The game's one reading function and its one writer on what a real file system holds: FIFOs,
// devices, folders, dangling links, files too large to be a puzzle, a full and a read-only disk.

#include "AtomicFile.h"
#include "CrossError.h"
#include "FileKinds.h"
#include "FileLimits.h"
#include "FileNames.h"
#include "RegularFile.h"
#include "SystemErrorText.h"

#include "../support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace cross;
namespace fs = std::filesystem;

class FileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/japcross-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Dir = pattern;
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // The message ReadPuzzleFileBytes refuses the file with, or "" when it reads it.
    static std::string Refusal(const std::string& path) {
        try {
            ReadPuzzleFileBytes(path);
        } catch (const CrossError& error) {
            return error.what();
        }
        return {};
    }

    fs::path Dir;
};

TEST_F(FileAccess, OnlyRegularFilesWithinTheBoundAreReadAndEverythingElseIsRefusedByName) {
    Write("good.cwg", std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8));
    ASSERT_EQ(::mkfifo(Path("fifo.cwg").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", Path("z.cwg"));
    fs::create_symlink(Path("missing.cwg"), Path("dangling.cwg"));
    fs::create_directory(Path("folder.cwg"));
    fs::create_symlink(Path("good.cwg"), Path("link.cwg"));
    // A sparse file one byte larger than any puzzle file can be.
    Write("huge.cwg", "");
    fs::resize_file(Path("huge.cwg"), std::uintmax_t(MaxPuzzleFileSize()) + 1);
    Write("largest.cwg", "");
    fs::resize_file(Path("largest.cwg"), std::uintmax_t(MaxPuzzleFileSize()));

    const struct {
        const char* Name;
        bool Regular;
        const char* Reason; // nullptr: read
    } cases[] = {
        {"good.cwg", true, nullptr},
        {"link.cwg", true, nullptr},
        {"largest.cwg", true, nullptr},
        {"fifo.cwg", false, "это не обычный файл"},
        {"z.cwg", false, "это не обычный файл"},
        {"folder.cwg", false, "это папка, а не файл"},
        {"dangling.cwg", false, "ссылка ведёт на несуществующий файл"},
        {"huge.cwg", true, "файл слишком большой"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsRegularFile(Path(c.Name)), c.Regular);
        const std::string refusal = Refusal(Path(c.Name));
        if (!c.Reason) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_EQ(refusal.rfind("Не удалось открыть файл «" + Path(c.Name) + "»: ", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(c.Reason), std::string::npos) << refusal;
    }
    EXPECT_EQ(ReadPuzzleFileBytes(Path("link.cwg")).View(), std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8));
}

TEST(FileNames, SuffixIsTakenFromTheLastDotAlsoWhenTheNameIsOnlyASuffix) {
    const struct {
        const char* Path;
        const char* Suffix;
        int Kind; // -1 none
        bool Coloured;
    } cases[] = {
        {"dir/a.cwg", ".cwg", 0, false}, {".ccw", ".ccw", 1, true},     {"d.x/.scc", ".scc", 3, true},
        {"a.b.scg", ".scg", 2, false},   {"a.CCW", ".CCW", -1, false},  {"noext", "", -1, false},
        {"a.", "", -1, false},           {"dir.ccw/name", "", -1, false}, {"a.jcw", ".jcw", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(FileSuffix(c.Path), c.Suffix);
        EXPECT_EQ(FileKindOf(c.Path).value_or(-1), c.Kind);
        EXPECT_EQ(IsColouredFile(c.Path), c.Coloured);
    }
    EXPECT_EQ(FileDisplayName("/home/u/games/Кот.cwg"), "Кот.cwg");
}

TEST(AtomicFile, FullDiskSaysSoAndLeavesTheOldFileWholeWithNoTemporaryBehind) {
    crosstest::TSmallFileSystem disk(64 * 1024);
    const std::string target = disk.Dir() + "/target.cwg";
    const std::string old(1000, 'o');
    WriteFileAtomically(target, old);
    try {
        WriteFileAtomically(target, std::string(200 * 1024, 'n'));
        ADD_FAILURE() << "a write past the room succeeded";
    } catch (const CrossError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Не удалось записать файл «" + target + "»: " + SystemErrorText(disk.FullError()));
    }
    EXPECT_EQ(ReadRegularFile(target, 1 << 20), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.Dir()), fs::directory_iterator()), 1);
    if (disk.IsTmpfs()) {
        EXPECT_EQ(SystemErrorText(ENOSPC), "на диске нет места");
        ASSERT_TRUE(disk.MakeReadOnly());
        try {
            WriteFileAtomically(target, "x");
            ADD_FAILURE() << "a write to a read-only file system succeeded";
        } catch (const CrossError& error) {
            EXPECT_NE(std::string(error.what()).find("файловая система доступна только для чтения"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(ReadRegularFile(target, 1 << 20), old);
    }
}

} // namespace
