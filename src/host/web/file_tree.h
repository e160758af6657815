// The web page's file system: a tree of names in memory, nothing more. C: is
// a built-in tree of sample names, D: the names of the folder the user chose;
// every file is empty, as the program only ever lists directories. The tree
// answers the calls the DOS layer lists directories with (open, fstat,
// getdents64, close, stat, fstatat, getcwd), each returning what the system
// call returns: a result, or -errno. syscalls.cpp hands them over; this
// module knows nothing of the browser, so that it is tested natively.
//
// Paths are absolute or relative to the working directory, which is always
// the root; "." and ".." and repeated slashes are taken as the system takes
// them, and ".." at the root stays there. Nothing in the tree is writable
// through open: only the web host makes and removes names.
//
// A directory's status-change time moves whenever an entry is made or removed
// in it, and every node made has an inode number never given before, so a
// listing kept for a directory is seen to be stale once the tree changes.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string_view>

// Where getdents64 puts an entry's fields (struct dirent64): the inode, the
// offset to go on from, the entry's length (a multiple of 8), its type and
// its NUL-terminated name.
constexpr size_t kDirentInodeAt = 0;
constexpr size_t kDirentOffsetAt = 8;
constexpr size_t kDirentLengthAt = 16;
constexpr size_t kDirentTypeAt = 18;
constexpr size_t kDirentNameAt = 19;

// The descriptors the tree hands out: 0 to 2 are the console's.
constexpr int kTreeFirstFd = 3;
constexpr int kTreeMaxOpen = 32;

// The device number every node reports.
constexpr dev_t kTreeDevice = 0x4257;

// Makes path (a directory or an empty file) and every directory on the way.
// A path that exists already stays as it is, whatever it is. 0, or -ENOENT
// (an empty path), -ENOTDIR (a file on the way), -ENAMETOOLONG (a name of
// more than 255 bytes).
int TreeMake(std::string_view path, bool directory);

// Removes path and everything below it; the root stays. 0, or -ENOENT,
// -ENOTDIR, -EBUSY (the root).
int TreeRemove(std::string_view path);

// The most files, or the most directories, that one directory at or below
// path holds; 0 when path is no directory.
size_t TreeMostEntriesOfAKind(std::string_view path);

// stat (and lstat: the tree has no links).
int TreeStat(std::string_view path, struct stat& info);

// fstatat: path relative to the open directory directoryFd, or to the
// working directory when directoryFd is AT_FDCWD; an absolute path ignores
// it. -EBADF, -ENOTDIR for a descriptor that is no open directory.
int TreeStatAt(int directoryFd, std::string_view path, struct stat& info);

int TreeFstat(int fd, struct stat& info);

// open: read-only, else -EROFS (with O_CREAT too); -ENOTDIR for a file
// opened with O_DIRECTORY; -EMFILE when kTreeMaxOpen are open.
int TreeOpen(std::string_view path, int flags);

// fcntl's F_GETFL: the flags fd was opened with, or -EBADF.
int TreeOpenFlags(int fd);

// getdents64: as many of the directory's entries as fit in size bytes, "."
// and ".." first, going on where the last call stopped. The bytes written,
// 0 at the end, or -EBADF, -ENOTDIR, -ENOENT (the directory was removed
// while open), -EINVAL (not even the next entry fits).
long TreeReadEntries(int fd, char* buffer, size_t size);

// close: 0, or -EBADF for a descriptor the tree did not hand out.
int TreeClose(int fd);

// getcwd: the working directory, "/", and its NUL; the length written, or
// -ERANGE when it does not fit.
long TreeWorkingDirectory(char* buffer, size_t size);

// Only the root again, and every descriptor closed (for tests).
void ResetTree();
