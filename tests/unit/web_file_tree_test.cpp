// The web page's tree of names: the calls the DOS layer lists directories
// with, answered from memory as the system answers them.
#include "host/web/file_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The entries are laid out as the system's own (struct dirent64), which the
// C library's readdir reads.
static_assert(offsetof(dirent64, d_ino) == kDirentInodeAt);
static_assert(offsetof(dirent64, d_off) == kDirentOffsetAt);
static_assert(offsetof(dirent64, d_reclen) == kDirentLengthAt);
static_assert(offsetof(dirent64, d_type) == kDirentTypeAt);
static_assert(offsetof(dirent64, d_name) == kDirentNameAt);

const std::string kLongName(255, 'n');

class FileTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTree();
        for (const char* path : {"/drives/c/games/sub/deep.exe", "/drives/c/games/play.exe",
                                 "/drives/c/Program Files/Read me first.txt", "/drives/none"}) {
            ASSERT_EQ(TreeMake(path, std::string_view(path) == "/drives/none"), 0) << path;
        }
        ASSERT_EQ(TreeMake("/drives/c/tools/", false), 0);
    }
    void TearDown() override { ResetTree(); }
};

struct Entry {
    std::string name;
    uint64_t inode = 0;
    int64_t next = 0;
    unsigned type = 0;
};

// Reads a record as readdir does, checking what readdir relies on: a length
// that is a multiple of 8, holds the name and its NUL, and stays inside the
// bytes given.
Entry EntryAt(const char* at, size_t left) {
    Entry entry;
    uint16_t length = 0;
    std::memcpy(&length, at + kDirentLengthAt, sizeof length);
    EXPECT_EQ(length % 8, 0U);
    EXPECT_LE(length, left);
    entry.name = std::string(at + kDirentNameAt);
    EXPECT_LE(kDirentNameAt + entry.name.size() + 1, length);
    std::memcpy(&entry.inode, at + kDirentInodeAt, sizeof entry.inode);
    std::memcpy(&entry.next, at + kDirentOffsetAt, sizeof entry.next);
    entry.type = static_cast<unsigned char>(at[kDirentTypeAt]);
    return entry;
}

// Every entry of an open directory, read bufferSize bytes at a time.
std::vector<Entry> ReadAll(int fd, size_t bufferSize) {
    std::vector<Entry> entries;
    std::vector<char> buffer(bufferSize);
    for (;;) {
        const long got = TreeReadEntries(fd, buffer.data(), buffer.size());
        EXPECT_GE(got, 0) << "buffer of " << bufferSize;
        if (got <= 0) return entries;
        for (long at = 0; at < got;) {
            entries.push_back(EntryAt(buffer.data() + at, static_cast<size_t>(got - at)));
            uint16_t length = 0;
            std::memcpy(&length, buffer.data() + at + kDirentLengthAt, sizeof length);
            at += length;
        }
    }
}

struct stat StatOf(std::string_view path) {
    struct stat info {};
    EXPECT_EQ(TreeStat(path, info), 0) << path;
    return info;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct LookupCase {
    const char* path;
    const char* same;  // the path it names, given plainly
    int error;         // 0 or -errno
    bool directory;
};

TEST_F(FileTreeTest, PathsAreLookedUpAsTheSystemDoes) {
    const std::string tooLong = "/drives/c/" + kLongName + "x";
    const std::string longest = "/drives/c/" + kLongName;
    ASSERT_EQ(TreeMake(longest, false), 0);
    // clang-format off
    const LookupCase cases[] = {
        {"/", "/", 0, true},
        {"/drives/c", "/drives/c", 0, true},
        {"//drives///c//", "/drives/c", 0, true},
        {"/drives/./c/games/../tools/.", "/drives/c/tools", 0, true},
        {"/../../drives/c", "/drives/c", 0, true},
        {"drives/c/games", "/drives/c/games", 0, true},
        {"/drives/c/games/play.exe", "/drives/c/games/play.exe", 0, false},
        {"/drives/c/Program Files/Read me first.txt", "/drives/c/Program Files/Read me first.txt", 0, false},
        {"/drives/c/tools", "/drives/c/tools", 0, true},
        {longest.c_str(), longest.c_str(), 0, false},
        {"/drives/c/games/play.exe/", nullptr, -ENOTDIR, false},
        {"/drives/c/games/play.exe/.", nullptr, -ENOTDIR, false},
        {"/drives/c/games/play.exe/..", nullptr, -ENOTDIR, false},
        {"/drives/c/games/play.exe/x", nullptr, -ENOTDIR, false},
        {"/drives/c/nothing", nullptr, -ENOENT, false},
        {"/drives/c/nothing/games", nullptr, -ENOENT, false},
        {"/drives/C", nullptr, -ENOENT, false},
        {"/drives/c/games/sub/deep.exe/../x", nullptr, -ENOTDIR, false},
        {"", nullptr, -ENOENT, false},
        {tooLong.c_str(), nullptr, -ENAMETOOLONG, false},
    };
    // clang-format on
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.path);
        struct stat info {};
        ASSERT_EQ(TreeStat(c.path, info), c.error);
        if (c.error != 0) continue;
        EXPECT_EQ(info.st_dev, kTreeDevice);
        EXPECT_EQ(info.st_ino, StatOf(c.same).st_ino);
        EXPECT_EQ(S_ISDIR(info.st_mode), c.directory);
        EXPECT_EQ(S_ISREG(info.st_mode), !c.directory);
        if (!c.directory) {
            EXPECT_EQ(info.st_size, 0);
        }
    }
    // Every node its own inode.
    EXPECT_NE(StatOf("/drives/c/games").st_ino, StatOf("/drives/c/tools").st_ino);
    EXPECT_NE(StatOf("/drives/c/games/play.exe").st_ino,
              StatOf("/drives/c/games/sub/deep.exe").st_ino);
}

TEST_F(FileTreeTest, StatAtGoesFromTheOpenDirectory) {
    const int games = TreeOpen("/drives/c/games", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(games, kTreeFirstFd);
    const int file = TreeOpen("/drives/c/games/play.exe", O_RDONLY);
    ASSERT_GE(file, kTreeFirstFd);
    struct {
        const char* path;
        const char* same;
        int fd;
        int error;
    } const cases[] = {
        {"sub", "/drives/c/games/sub", games, 0},
        {"sub/deep.exe", "/drives/c/games/sub/deep.exe", games, 0},
        {"..", "/drives/c", games, 0},
        {"/drives/none", "/drives/none", games, 0},
        {"drives/c", "/drives/c", AT_FDCWD, 0},
        {"tools", nullptr, games, -ENOENT},
        {"x", nullptr, file, -ENOTDIR},
        {"/drives", "/drives", file, 0},  // an absolute path needs no directory
        {"sub", nullptr, kTreeFirstFd + kTreeMaxOpen - 1, -EBADF},
        {"sub", nullptr, -1, -EBADF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        struct stat info {};
        ASSERT_EQ(TreeStatAt(c.fd, c.path, info), c.error);
        if (c.error == 0) {
            EXPECT_EQ(info.st_ino, StatOf(c.same).st_ino);
        }
    }
    struct stat info {};
    ASSERT_EQ(TreeFstat(games, info), 0);
    EXPECT_EQ(info.st_ino, StatOf("/drives/c/games").st_ino);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(TreeOpenFlags(games), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(TreeClose(games), 0);
    EXPECT_EQ(TreeClose(file), 0);
}

TEST_F(FileTreeTest, OpenRefusesWhatTheTreeCannotGive) {
    struct {
        const char* path;
        int flags;
        int error;
    } const cases[] = {
        {"/drives/c/nothing", O_RDONLY, -ENOENT},
        {"/drives/c/games/play.exe", O_RDONLY | O_DIRECTORY, -ENOTDIR},
        {"/drives/c/games/play.exe/", O_RDONLY, -ENOTDIR},
        {"/drives/c/games/play.exe", O_WRONLY, -EROFS},
        {"/drives/c/games", O_RDWR | O_DIRECTORY, -EROFS},
        {"/drives/c/new.txt", O_RDONLY | O_CREAT, -EROFS},
        {"/drives/c/games/play.exe", O_RDONLY | O_TRUNC, -EROFS},
        {"", O_RDONLY, -ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TreeOpen(c.path, c.flags), c.error);
    }
    struct stat info {};
    EXPECT_EQ(TreeStat("/drives/c/new.txt", info), -ENOENT);
}

TEST_F(FileTreeTest, DescriptorsAreHandedOutUntilNoneIsLeftAndOnlyOpenOnesAreTaken) {
    std::vector<int> open;
    for (int i = 0; i < kTreeMaxOpen; ++i) {
        const int fd = TreeOpen("/drives/c", O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, kTreeFirstFd);
        open.push_back(fd);
    }
    EXPECT_EQ(TreeOpen("/drives/c", O_RDONLY | O_DIRECTORY), -EMFILE);
    // A closed one is handed out again, from the start of its directory.
    const int freed = open[5];
    EXPECT_EQ(TreeClose(freed), 0);
    const int again = TreeOpen("/drives/c/games", O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(again, freed);
    EXPECT_EQ(ReadAll(again, 4096).size(), 4U);  // ".", "..", sub, play.exe

    char buffer[64];
    struct stat info {};
    for (const int fd : {-1, 0, 1, 2, kTreeFirstFd + kTreeMaxOpen}) {
        SCOPED_TRACE(fd);
        EXPECT_EQ(TreeClose(fd), -EBADF);
        EXPECT_EQ(TreeFstat(fd, info), -EBADF);
        EXPECT_EQ(TreeReadEntries(fd, buffer, sizeof buffer), -EBADF);
        EXPECT_EQ(TreeOpenFlags(fd), -EBADF);
    }
    for (const int fd : open) EXPECT_EQ(TreeClose(fd), 0);
    // Closed twice is no descriptor at all.
    EXPECT_EQ(TreeClose(open[0]), -EBADF);
    EXPECT_EQ(TreeReadEntries(open[0], buffer, sizeof buffer), -EBADF);
    EXPECT_GE(TreeOpen("/drives/c", O_RDONLY | O_DIRECTORY), kTreeFirstFd);
}

// A directory of names of every length up to the longest, read with buffers
// from the smallest that holds "." up to a page: every name comes once, with
// its inode and type, and each call goes on where the last one stopped.
TEST_F(FileTreeTest, EveryNameComesOnceWhateverTheBufferHolds) {
    std::map<std::string, bool> made;  // name -> directory
    for (size_t length = 1; length <= 251; length += 7) {
        const std::string name = std::string(length, static_cast<char>('a' + length % 26)) +
                                 (length % 3 == 0 ? "" : ".txt");
        made[name] = length % 2 == 0;
    }
    made[kLongName] = false;
    for (const auto& [name, directory] : made) {
        ASSERT_EQ(TreeMake("/big/" + name, directory), 0);
    }
    const size_t longestRecord = (kDirentNameAt + 255 + 1 + 7) / 8 * 8;
    for (const size_t bufferSize :
         {longestRecord, longestRecord + 8, 2 * longestRecord, size_t{4096}}) {
        SCOPED_TRACE(bufferSize);
        const int fd = TreeOpen("/big", O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, kTreeFirstFd);
        const std::vector<Entry> entries = ReadAll(fd, bufferSize);
        ASSERT_EQ(TreeClose(fd), 0);
        ASSERT_EQ(entries.size(), made.size() + 2);
        EXPECT_EQ(entries[0].name, ".");
        EXPECT_EQ(entries[0].inode, StatOf("/big").st_ino);
        EXPECT_EQ(entries[1].name, "..");
        EXPECT_EQ(entries[1].inode, StatOf("/").st_ino);
        std::map<std::string, int> seen;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            EXPECT_EQ(entry.next, static_cast<int64_t>(i + 1)) << entry.name;
            ++seen[entry.name];
            if (i < 2) {
                EXPECT_EQ(entry.type, DT_DIR);
                continue;
            }
            ASSERT_TRUE(made.contains(entry.name)) << entry.name;
            EXPECT_EQ(entry.type, made[entry.name] ? DT_DIR : DT_REG) << entry.name;
            EXPECT_EQ(entry.inode, StatOf("/big/" + entry.name).st_ino) << entry.name;
        }
        for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
    }
}

TEST_F(FileTreeTest, ABufferTooSmallForTheNextEntryLosesNothing) {
    ASSERT_EQ(TreeMake("/small/" + kLongName, false), 0);
    ASSERT_EQ(TreeMake("/small/b", false), 0);
    const int fd = TreeOpen("/small", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, kTreeFirstFd);
    char buffer[512];
    EXPECT_EQ(TreeReadEntries(fd, buffer, 16), -EINVAL);  // not even "."
    // "." and ".." fit in 48 bytes; the long name does not.
    EXPECT_EQ(TreeReadEntries(fd, buffer, 48), 48);
    EXPECT_EQ(EntryAt(buffer, 48).name, ".");
    EXPECT_EQ(EntryAt(buffer + 24, 24).name, "..");
    EXPECT_EQ(TreeReadEntries(fd, buffer, 48), -EINVAL);
    // A larger buffer goes on with the entry that did not fit.
    const long got = TreeReadEntries(fd, buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    EXPECT_EQ(EntryAt(buffer, static_cast<size_t>(got)).name, kLongName);
    EXPECT_EQ(TreeReadEntries(fd, buffer, sizeof buffer), 0);
    EXPECT_EQ(TreeClose(fd), 0);
}

TEST_F(FileTreeTest, MakingKeepsWhatIsThereAndNeedsDirectoriesOnTheWay) {
    const ino_t games = StatOf("/drives/c/games").st_ino;
    EXPECT_EQ(TreeMake("/drives/c/games", false), 0);  // a directory stays one
    EXPECT_EQ(StatOf("/drives/c/games").st_ino, games);
    EXPECT_TRUE(S_ISDIR(StatOf("/drives/c/games").st_mode));
    EXPECT_EQ(TreeMake("/drives/c/games/play.exe", true), 0);  // a file stays one
    EXPECT_TRUE(S_ISREG(StatOf("/drives/c/games/play.exe").st_mode));
    EXPECT_EQ(TreeMake("/drives/c/games/play.exe/inside", false), -ENOTDIR);
    EXPECT_EQ(TreeMake("", true), -ENOENT);
    EXPECT_EQ(TreeMake("/drives/c/" + kLongName + "x/a", false), -ENAMETOOLONG);
    EXPECT_EQ(TreeMake("/drives/c//a/./b/../c", false), 0);
    EXPECT_TRUE(S_ISDIR(StatOf("/drives/c/a/b").st_mode));
    EXPECT_TRUE(S_ISREG(StatOf("/drives/c/a/c").st_mode));
    EXPECT_TRUE(S_ISDIR(StatOf("/drives/c/tools").st_mode));  // made with a trailing slash

    const int fd = TreeOpen("/drives/c/games", O_RDONLY | O_DIRECTORY);
    std::vector<std::string> names;
    for (const Entry& entry : ReadAll(fd, 4096)) names.push_back(entry.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{".", "..", "sub", "play.exe"}));  // in the order made
    EXPECT_EQ(TreeClose(fd), 0);
}

// The DOS layer keeps a listing while the directory's device, inode and
// status-change time stay: any change to the tree must move one of them.
TEST_F(FileTreeTest, AChangedOrReplacedTreeIsSeenToBeStale) {
    ASSERT_EQ(TreeMake("/mnt/folder1/a.txt", false), 0);
    const struct stat before = StatOf("/mnt/folder1");
    const struct stat mntBefore = StatOf("/mnt");

    // A name more: same directory, a later change time.
    ASSERT_EQ(TreeMake("/mnt/folder1/b.txt", false), 0);
    const struct stat added = StatOf("/mnt/folder1");
    EXPECT_EQ(added.st_ino, before.st_ino);
    EXPECT_FALSE(SameTime(added.st_ctim, before.st_ctim));
    EXPECT_FALSE(added.st_ctim.tv_sec < before.st_ctim.tv_sec);

    // Let go and made again under the same path, with other names: another
    // directory, and the one above it changed too.
    ASSERT_EQ(TreeRemove("/mnt/folder1"), 0);
    struct stat gone {};
    EXPECT_EQ(TreeStat("/mnt/folder1", gone), -ENOENT);
    EXPECT_EQ(TreeStat("/mnt/folder1/a.txt", gone), -ENOENT);
    ASSERT_EQ(TreeMake("/mnt/folder1/c.txt", false), 0);
    const struct stat replaced = StatOf("/mnt/folder1");
    EXPECT_NE(replaced.st_ino, before.st_ino);
    EXPECT_FALSE(SameTime(replaced.st_ctim, added.st_ctim));
    EXPECT_FALSE(SameTime(StatOf("/mnt").st_ctim, mntBefore.st_ctim));
    EXPECT_EQ(StatOf("/mnt").st_ino, mntBefore.st_ino);

    const int fd = TreeOpen("/mnt/folder1", O_RDONLY | O_DIRECTORY);
    std::vector<std::string> names;
    for (const Entry& entry : ReadAll(fd, 4096)) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "c.txt"}));
    EXPECT_EQ(TreeClose(fd), 0);
}

TEST_F(FileTreeTest, ADirectoryRemovedWhileOpenIsGoneNotAnother) {
    ASSERT_EQ(TreeMake("/mnt/folder1/a.txt", false), 0);
    const int fd = TreeOpen("/mnt/folder1", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, kTreeFirstFd);
    ASSERT_EQ(TreeRemove("/mnt/folder1"), 0);
    // Its slot is taken by a new directory at once.
    ASSERT_EQ(TreeMake("/mnt/folder2/z/y", false), 0);
    char buffer[256];
    struct stat info {};
    EXPECT_EQ(TreeReadEntries(fd, buffer, sizeof buffer), -ENOENT);
    EXPECT_EQ(TreeFstat(fd, info), -ENOENT);
    EXPECT_EQ(TreeStatAt(fd, "a.txt", info), -ENOENT);
    EXPECT_EQ(TreeClose(fd), 0);
    EXPECT_EQ(TreeRemove("/"), -EBUSY);
    EXPECT_EQ(TreeRemove("/mnt/folder1"), -ENOENT);
    EXPECT_EQ(TreeRemove("/mnt/folder2/z/y/x"), -ENOTDIR);
}

// Thousands of names, the same names in several directories, whole
// directories let go and others made in their places: every name there is
// found as itself, and none that went.
TEST_F(FileTreeTest, ManyNamesMadeAndLetGoAreFoundOnlyWhileThere) {
    constexpr int kDirectories = 8;
    constexpr int kFiles = 600;
    const auto pathOf = [](int directory, char prefix, int file) {
        return "/m/d" + std::to_string(directory) + "/" + prefix + std::to_string(file);
    };
    // Every name either is there, with an inode of its own, or is not.
    const auto expectOnly = [&](const std::set<std::string>& there) {
        std::map<ino_t, std::string> inodes;
        for (int d = 0; d < kDirectories; ++d) {
            for (int f = 0; f < kFiles; ++f) {
                for (const char prefix : {'f', 'g'}) {
                    const std::string path = pathOf(d, prefix, f);
                    struct stat info {};
                    ASSERT_EQ(TreeStat(path, info), there.contains(path) ? 0 : -ENOENT) << path;
                    if (!there.contains(path)) continue;
                    EXPECT_TRUE(inodes.emplace(info.st_ino, path).second)
                        << path << " has the inode of " << inodes[info.st_ino];
                }
            }
        }
    };
    std::set<std::string> there;
    for (int d = 0; d < kDirectories; ++d) {
        for (int f = 0; f < kFiles; ++f) {
            ASSERT_EQ(TreeMake(pathOf(d, 'f', f), false), 0);
            there.insert(pathOf(d, 'f', f));
        }
    }
    for (const int d : {1, 3, 6}) {
        ASSERT_EQ(TreeRemove("/m/d" + std::to_string(d)), 0);
        for (int f = 0; f < kFiles; ++f) there.erase(pathOf(d, 'f', f));
    }
    expectOnly(there);
    for (int f = 0; f < kFiles / 2; ++f) {
        ASSERT_EQ(TreeMake(pathOf(3, 'g', f), false), 0);
        there.insert(pathOf(3, 'g', f));
    }
    expectOnly(there);

    const int fd = TreeOpen("/m/d3", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, kTreeFirstFd);
    EXPECT_EQ(ReadAll(fd, 4096).size(), static_cast<size_t>(kFiles / 2 + 2));
    EXPECT_EQ(TreeClose(fd), 0);
}

TEST_F(FileTreeTest, TheMostEntriesOfOneKindInOneDirectoryBelowAPath) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(TreeMake("/f/file" + std::to_string(i), false), 0);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(TreeMake("/f/d/sub" + std::to_string(i), true), 0);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(TreeMake("/f/d/sub0/file" + std::to_string(i), false), 0);
    struct {
        const char* path;
        size_t most;
    } const cases[] = {
        {"/f", 5},         // d's five folders
        {"/f/d/sub0", 4},  // its four files
        {"/f/d/sub1", 0},  // empty
        {"/f/file0", 0},   // no directory
        {"/f/nothing", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TreeMostEntriesOfAKind(c.path), c.most) << c.path;
}

TEST_F(FileTreeTest, TheWorkingDirectoryIsTheRoot) {
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(TreeWorkingDirectory(buffer, 1), -ERANGE);
    EXPECT_EQ(TreeWorkingDirectory(buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "/");
}

}  // namespace
