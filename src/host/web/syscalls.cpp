// The system calls the C library makes for the DOS layer's directory
// listings, answered from the web page's tree of names (file_tree.h) instead
// of emscripten's JavaScript file system, which the page no longer carries.
// A function defined here is not imported from JavaScript at all. Each takes
// and returns what the C library's call of it expects: a result, or -errno.
//
// close() reaches the WASI call fd_close, whose C library declaration names
// it an import; the definition here stands in for it all the same. Writes to
// the console (fd_write, fd_seek) stay emscripten's.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/web/file_tree.h"

static_assert(offsetof(dirent, d_ino) == kDirentInodeAt);
static_assert(offsetof(dirent, d_off) == kDirentOffsetAt);
static_assert(offsetof(dirent, d_reclen) == kDirentLengthAt);
static_assert(offsetof(dirent, d_type) == kDirentTypeAt);
static_assert(offsetof(dirent, d_name) == kDirentNameAt);

namespace {

// The calls pass pointers as plain numbers.
std::string_view PathAt(long address) {
    return reinterpret_cast<const char*>(address);  // NOLINT(performance-no-int-to-ptr)
}

struct stat& StatAt(long address) {
    return *reinterpret_cast<struct stat*>(address);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

// The C library's own names for them.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

long __syscall_open(long path, long flags, ...) {
    if (path == 0) return -EFAULT;
    return TreeOpen(PathAt(path), static_cast<int>(flags));
}

long __syscall_stat64(long path, long info) {
    if (path == 0 || info == 0) return -EFAULT;
    return TreeStat(PathAt(path), StatAt(info));
}

// The tree holds no symbolic links.
long __syscall_lstat64(long path, long info) {
    return __syscall_stat64(path, info);
}

long __syscall_fstat64(long fd, long info) {
    if (info == 0) return -EFAULT;
    return TreeFstat(static_cast<int>(fd), StatAt(info));
}

long __syscall_fstatat64(long directoryFd, long path, long info, long /*flags*/) {
    if (path == 0 || info == 0) return -EFAULT;
    return TreeStatAt(static_cast<int>(directoryFd), PathAt(path), StatAt(info));
}

long __syscall_getdents64(long fd, long buffer, long size) {
    if (size < 0) return -EINVAL;
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return TreeReadEntries(static_cast<int>(fd), reinterpret_cast<char*>(buffer),
                           static_cast<size_t>(size));
}

// What fdopendir asks: the descriptor's flags, and close-on-exec, which
// means nothing in a page that starts no program.
long __syscall_fcntl64(long fd, long command, ...) {
    const int flags = TreeOpenFlags(static_cast<int>(fd));
    if (flags < 0) return flags;
    switch (command) {
        case F_GETFL:
            return flags;
        case F_GETFD:
        case F_SETFD:
            return 0;
        default:
            return -EINVAL;
    }
}

long __syscall_getcwd(long buffer, long size) {
    if (buffer == 0 || size <= 0) return -EINVAL;
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return TreeWorkingDirectory(reinterpret_cast<char*>(buffer), static_cast<size_t>(size));
}

// The page has one user, who owns everything; no user has a home directory.
long __syscall_getuid32() {
    return 0;
}

// fd_close: 0, or the error number (emscripten's errno values are WASI's).
// The console's descriptors are not the tree's, and close quietly.
uint16_t __wasi_fd_close(uint32_t fd) {
    if (fd < kTreeFirstFd) return 0;
    const int result = TreeClose(static_cast<int>(fd));
    return static_cast<uint16_t>(result < 0 ? -result : 0);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
