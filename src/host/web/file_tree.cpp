// The web page's tree of names (see file_tree.h).
//
// Nodes live in one vector, indexed; a removed node's slot is reused, but
// never its inode number, so a descriptor left open on a removed directory
// sees it gone instead of listing whatever took its place. A child is found
// by one hash lookup on its parent's inode and its name: folders of tens of
// thousands of files are taken name by name, and a search through the
// parent's entries for each would make that quadratic. The entries keep the
// order they were made in, which is the order a listing gives.
#include "host/web/file_tree.h"

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t kRoot = 0;
constexpr size_t kMaxName = 255;  // what a directory entry's name field holds
constexpr size_t kDirentAlignment = 8;
constexpr mode_t kDirectoryMode = S_IFDIR | 0555;
constexpr mode_t kFileMode = S_IFREG | 0444;
constexpr long kNanosecondsPerSecond = 1000000000;

struct Node {
    std::string name;
    uint32_t parent = kRoot;
    uint64_t inode = 0;  // 0: a free slot
    bool directory = false;
    std::vector<uint32_t> children;  // in the order made
    timespec changed{};
};

struct Handle {
    bool open = false;
    uint32_t node = kRoot;
    uint64_t inode = 0;   // the node's when opened
    size_t position = 0;  // the next entry to hand out: 0 ".", 1 "..", then the children
    int flags = 0;
};

struct TreeState {
    std::vector<Node> nodes;
    std::vector<uint32_t> freeSlots;
    std::unordered_map<std::string, uint32_t> children;  // parent's inode and name -> node
    std::array<Handle, kTreeMaxOpen> handles{};
    uint64_t nextInode = 1;
    timespec lastChange{};
};

TreeState state;

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The clock's time, but always after the last change's: two changes within
// one tick of a coarse clock still tell apart.
timespec NextChange() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (!Before(state.lastChange, now)) {
        now = state.lastChange;
        if (++now.tv_nsec == kNanosecondsPerSecond) {
            now.tv_nsec = 0;
            ++now.tv_sec;
        }
    }
    state.lastChange = now;
    return now;
}

std::vector<Node>& Nodes() {
    if (state.nodes.empty()) {
        Node root;
        root.directory = true;
        root.inode = state.nextInode++;
        root.changed = NextChange();
        state.nodes.push_back(std::move(root));
    }
    return state.nodes;
}

std::string KeyOf(uint64_t parentInode, std::string_view name) {
    std::string key(sizeof parentInode, '\0');
    std::memcpy(key.data(), &parentInode, sizeof parentInode);
    key.append(name);
    return key;
}

// The child's index, or -1.
int64_t FindChild(uint32_t parent, std::string_view name) {
    const auto found = state.children.find(KeyOf(Nodes()[parent].inode, name));
    if (found == state.children.end()) return -1;
    return found->second;
}

uint32_t AddChild(uint32_t parent, std::string_view name, bool directory) {
    std::vector<Node>& nodes = Nodes();
    uint32_t index = 0;
    if (state.freeSlots.empty()) {
        index = static_cast<uint32_t>(nodes.size());
        nodes.emplace_back();
    } else {
        index = state.freeSlots.back();
        state.freeSlots.pop_back();
    }
    Node& node = nodes[index];
    node.name = name;
    node.parent = parent;
    node.inode = state.nextInode++;
    node.directory = directory;
    node.children.clear();
    node.changed = NextChange();
    nodes[parent].children.push_back(index);
    nodes[parent].changed = node.changed;
    state.children.emplace(KeyOf(nodes[parent].inode, name), index);
    return index;
}

struct Walked {
    int error = 0;  // -errno
    uint32_t node = kRoot;
};

// Follows path from start (the root for an absolute path).
Walked Walk(uint32_t start, std::string_view path) {
    if (path.empty()) return {-ENOENT};
    const std::vector<Node>& nodes = Nodes();
    uint32_t at = path.front() == '/' ? kRoot : start;
    size_t from = 0;
    while (from < path.size()) {
        size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view name = path.substr(from, slash - from);
        from = slash + 1;
        // Whatever follows a file, even "." or "..", needs a directory.
        if (!nodes[at].directory) return {-ENOTDIR};
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            at = nodes[at].parent;
            continue;
        }
        if (name.size() > kMaxName) return {-ENAMETOOLONG};
        const int64_t child = FindChild(at, name);
        if (child < 0) return {-ENOENT};
        at = static_cast<uint32_t>(child);
    }
    if (path.back() == '/' && !nodes[at].directory) return {-ENOTDIR};
    return {0, at};
}

void FillStat(const Node& node, struct stat& info) {
    info = {};
    info.st_dev = kTreeDevice;
    info.st_ino = node.inode;
    info.st_mode = node.directory ? kDirectoryMode : kFileMode;
    info.st_nlink = node.directory ? 2 : 1;
    info.st_size = 0;
    info.st_blksize = 4096;
    info.st_atim = node.changed;
    info.st_mtim = node.changed;
    info.st_ctim = node.changed;
}

Handle* HandleOf(int fd) {
    if (fd < kTreeFirstFd || fd >= kTreeFirstFd + kTreeMaxOpen) return nullptr;
    Handle& handle = state.handles[fd - kTreeFirstFd];
    return handle.open ? &handle : nullptr;
}

bool StillThere(const Handle& handle) {
    return Nodes()[handle.node].inode == handle.inode;
}

// Puts one entry at out, its record length bytes long.
void PutEntry(char* out, size_t length, uint64_t inode, int64_t next, uint8_t type,
              std::string_view name) {
    std::memset(out, 0, length);
    const auto recordLength = static_cast<uint16_t>(length);
    std::memcpy(out + kDirentInodeAt, &inode, sizeof inode);
    std::memcpy(out + kDirentOffsetAt, &next, sizeof next);
    std::memcpy(out + kDirentLengthAt, &recordLength, sizeof recordLength);
    std::memcpy(out + kDirentTypeAt, &type, sizeof type);
    std::memcpy(out + kDirentNameAt, name.data(), name.size());
}

// Frees node and everything below it; the caller has taken it out of its
// parent's entries.
void FreeBelow(uint32_t top) {
    std::vector<Node>& nodes = Nodes();
    std::vector<uint32_t> pending = {top};
    while (!pending.empty()) {
        const uint32_t index = pending.back();
        pending.pop_back();
        Node& node = nodes[index];
        pending.insert(pending.end(), node.children.begin(), node.children.end());
        state.children.erase(KeyOf(nodes[node.parent].inode, node.name));
        // The memory goes too: a large folder let go leaves nothing behind.
        std::string().swap(node.name);
        std::vector<uint32_t>().swap(node.children);
        node.inode = 0;
        state.freeSlots.push_back(index);
    }
}

}  // namespace

int TreeMake(std::string_view path, bool directory) {
    if (path.empty()) return -ENOENT;
    uint32_t at = kRoot;
    size_t from = 0;
    while (from < path.size()) {
        size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view name = path.substr(from, slash - from);
        from = slash + 1;
        if (!Nodes()[at].directory) return -ENOTDIR;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            at = Nodes()[at].parent;
            continue;
        }
        if (name.size() > kMaxName) return -ENAMETOOLONG;
        const int64_t child = FindChild(at, name);
        if (child >= 0) {
            at = static_cast<uint32_t>(child);
            continue;
        }
        // Only the path's last name can be a file; a slash after it makes
        // it a directory.
        at = AddChild(at, name, directory || slash < path.size());
    }
    return path.back() == '/' && !Nodes()[at].directory ? -ENOTDIR : 0;
}

int TreeRemove(std::string_view path) {
    const Walked walked = Walk(kRoot, path);
    if (walked.error != 0) return walked.error;
    if (walked.node == kRoot) return -EBUSY;
    std::vector<Node>& nodes = Nodes();
    Node& parent = nodes[nodes[walked.node].parent];
    std::erase(parent.children, walked.node);
    parent.changed = NextChange();
    FreeBelow(walked.node);
    return 0;
}

size_t TreeMostEntriesOfAKind(std::string_view path) {
    const Walked walked = Walk(kRoot, path);
    const std::vector<Node>& nodes = Nodes();
    if (walked.error != 0 || !nodes[walked.node].directory) return 0;
    size_t most = 0;
    std::vector<uint32_t> pending = {walked.node};
    while (!pending.empty()) {
        const Node& directory = nodes[pending.back()];
        pending.pop_back();
        size_t folders = 0;
        for (const uint32_t child : directory.children) {
            if (!nodes[child].directory) continue;
            ++folders;
            pending.push_back(child);
        }
        most = std::max({most, folders, directory.children.size() - folders});
    }
    return most;
}

int TreeStat(std::string_view path, struct stat& info) {
    return TreeStatAt(AT_FDCWD, path, info);
}

int TreeStatAt(int directoryFd, std::string_view path, struct stat& info) {
    uint32_t start = kRoot;  // the working directory
    if (directoryFd != AT_FDCWD && !path.starts_with('/')) {
        const Handle* handle = HandleOf(directoryFd);
        if (handle == nullptr) return -EBADF;
        if (!StillThere(*handle)) return -ENOENT;
        if (!Nodes()[handle->node].directory) return -ENOTDIR;
        start = handle->node;
    }
    const Walked walked = Walk(start, path);
    if (walked.error != 0) return walked.error;
    FillStat(Nodes()[walked.node], info);
    return 0;
}

int TreeFstat(int fd, struct stat& info) {
    const Handle* handle = HandleOf(fd);
    if (handle == nullptr) return -EBADF;
    if (!StillThere(*handle)) return -ENOENT;
    FillStat(Nodes()[handle->node], info);
    return 0;
}

int TreeOpen(std::string_view path, int flags) {
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0) return -EROFS;
    const Walked walked = Walk(kRoot, path);
    if (walked.error != 0) return walked.error;
    if ((flags & O_DIRECTORY) != 0 && !Nodes()[walked.node].directory) return -ENOTDIR;
    for (size_t slot = 0; slot < state.handles.size(); ++slot) {
        Handle& handle = state.handles[slot];
        if (handle.open) continue;
        handle = {true, walked.node, Nodes()[walked.node].inode, 0, flags};
        return kTreeFirstFd + static_cast<int>(slot);
    }
    return -EMFILE;
}

int TreeOpenFlags(int fd) {
    const Handle* handle = HandleOf(fd);
    return handle == nullptr ? -EBADF : handle->flags;
}

long TreeReadEntries(int fd, char* buffer, size_t size) {
    Handle* handle = HandleOf(fd);
    if (handle == nullptr) return -EBADF;
    if (!StillThere(*handle)) return -ENOENT;
    const std::vector<Node>& nodes = Nodes();
    const Node& directory = nodes[handle->node];
    if (!directory.directory) return -ENOTDIR;
    const size_t count = directory.children.size() + 2;
    size_t written = 0;
    for (; handle->position < count; ++handle->position) {
        const size_t position = handle->position;
        const Node& entry = position == 0   ? directory
                            : position == 1 ? nodes[directory.parent]
                                            : nodes[directory.children[position - 2]];
        std::string_view name = entry.name;
        if (position < 2) name = position == 0 ? "." : "..";
        const size_t length = (kDirentNameAt + name.size() + 1 + kDirentAlignment - 1) /
                              kDirentAlignment * kDirentAlignment;
        if (size - written < length) break;
        PutEntry(buffer + written, length, entry.inode, static_cast<int64_t>(position) + 1,
                 entry.directory ? DT_DIR : DT_REG, name);
        written += length;
    }
    if (written == 0 && handle->position < count) return -EINVAL;
    return static_cast<long>(written);
}

int TreeClose(int fd) {
    Handle* handle = HandleOf(fd);
    if (handle == nullptr) return -EBADF;
    *handle = {};
    return 0;
}

long TreeWorkingDirectory(char* buffer, size_t size) {
    constexpr char kRootPath[] = "/";
    if (size < sizeof kRootPath) return -ERANGE;
    std::memcpy(buffer, kRootPath, sizeof kRootPath);  // with its NUL
    return static_cast<long>(sizeof kRootPath);
}

void ResetTree() {
    // Inode numbers and change times go on from where they were: they are
    // never given twice.
    const uint64_t nextInode = state.nextInode;
    const timespec lastChange = state.lastChange;
    state = TreeState{};
    state.nextInode = nextInode;
    state.lastChange = lastChange;
}
