// The web page's tree of names (see file_tree.h).
//
// Nodes live in one vector, indexed; a removed node's place is reused, but
// never its inode number, so a descriptor left open on a removed directory
// sees it gone instead of listing whatever took its place. A child is found
// by its parent and name in one hash table for the whole tree: folders of
// tens of thousands of files are taken name by name, and a search through
// the parent's entries for each would make that quadratic. The table is a
// plain array of node numbers, probed linearly, that holds no copy of the
// names (the nodes have them) and costs the page's download less code than
// the standard library's. The entries keep the order they were made in, which
// is the order a listing gives.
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
#include <vector>

namespace {

constexpr uint32_t kRoot = 0;
constexpr size_t kMaxName = 255;  // what a directory entry's name field holds
constexpr size_t kDirentAlignment = 8;
constexpr mode_t kDirectoryMode = S_IFDIR | 0555;
constexpr mode_t kFileMode = S_IFREG | 0444;
constexpr long kNanosecondsPerSecond = 1000000000;

// What a slot of the hash table holds: nothing yet, a node that was removed
// (a lookup goes on past it), or node number n as n + kSlotNode.
constexpr uint32_t kEmptySlot = 0;
constexpr uint32_t kRemovedSlot = 1;
constexpr uint32_t kSlotNode = 2;
constexpr size_t kFewestSlots = 16;

struct Node {
    std::string name;
    uint32_t parent = kRoot;
    uint64_t inode = 0;  // 0: a free place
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
    std::vector<uint32_t> freePlaces;
    std::vector<uint32_t> slots;  // every node but the root by parent and name; a power of two
    size_t slotsTaken = 0;        // by nodes or removed ones
    std::array<Handle, kTreeMaxOpen> handles{};
    uint64_t nextInode = 1;
    timespec lastChange{};
};

// A tree of the root alone, its inode the first of those still to give.
TreeState FreshTree(uint64_t nextInode, timespec lastChange) {
    TreeState tree;
    Node& root = tree.nodes.emplace_back();
    root.directory = true;
    root.inode = nextInode;
    root.changed = lastChange;
    tree.nextInode = nextInode + 1;
    tree.lastChange = lastChange;
    return tree;
}

TreeState state = FreshTree(1, {});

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

// FNV-1a over the parent's number and the name.
uint32_t HashOf(uint32_t parent, std::string_view name) {
    uint32_t hash = (2166136261U ^ parent) * 16777619U;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    return hash;
}

// The slot that holds parent's child name, or else the empty slot where the
// lookup ended. The table has slots.
size_t SlotOf(uint32_t parent, std::string_view name) {
    const std::vector<Node>& nodes = state.nodes;
    const size_t mask = state.slots.size() - 1;
    for (size_t at = HashOf(parent, name) & mask;; at = (at + 1) & mask) {
        const uint32_t slot = state.slots[at];
        if (slot == kEmptySlot) return at;
        if (slot == kRemovedSlot) continue;
        const Node& node = nodes[slot - kSlotNode];
        if (node.parent == parent && node.name == name) return at;
    }
}

// True when it took an empty slot (not a removed node's).
bool PutInSlot(std::vector<uint32_t>& slots, uint32_t index) {
    const Node& node = state.nodes[index];
    const size_t mask = slots.size() - 1;
    size_t at = HashOf(node.parent, node.name) & mask;
    while (slots[at] >= kSlotNode) at = (at + 1) & mask;
    const bool wasEmpty = slots[at] == kEmptySlot;
    slots[at] = index + kSlotNode;
    return wasEmpty;
}

// A table at most half full of nodes, and none removed. Made aside, so that
// running out of memory leaves the old one as it was.
void RebuildSlots() {
    const std::vector<Node>& nodes = state.nodes;
    size_t live = 0;
    for (size_t i = 1; i < nodes.size(); ++i) live += nodes[i].inode != 0 ? 1 : 0;
    size_t size = kFewestSlots;
    while (size < 2 * (live + 1)) size *= 2;
    std::vector<uint32_t> slots(size, kEmptySlot);
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (nodes[i].inode != 0) PutInSlot(slots, static_cast<uint32_t>(i));
    }
    state.slots = std::move(slots);
    state.slotsTaken = live;
}

// The child's number, or -1.
int64_t FindChild(uint32_t parent, std::string_view name) {
    if (state.slots.empty()) return -1;
    const uint32_t slot = state.slots[SlotOf(parent, name)];
    if (slot == kEmptySlot) return -1;
    return slot - kSlotNode;
}

uint32_t AddChild(uint32_t parent, std::string_view name, bool directory) {
    // At most three quarters taken, so that a lookup soon meets an empty slot.
    if (4 * (state.slotsTaken + 1) > 3 * state.slots.size()) RebuildSlots();
    // What can run out of memory comes first, while the node is still free
    // (inode 0): a failure leaves no half-made node behind.
    std::vector<Node>& nodes = state.nodes;
    const bool reused = !state.freePlaces.empty();
    const uint32_t index = reused ? state.freePlaces.back() : static_cast<uint32_t>(nodes.size());
    if (!reused) nodes.emplace_back();
    nodes[index].name = name;
    nodes[parent].children.push_back(index);
    if (reused) state.freePlaces.pop_back();
    Node& node = nodes[index];
    node.parent = parent;
    node.inode = state.nextInode++;
    node.directory = directory;
    node.children.clear();
    node.changed = NextChange();
    nodes[parent].changed = node.changed;
    if (PutInSlot(state.slots, index)) ++state.slotsTaken;
    return index;
}

struct Walked {
    int error = 0;  // -errno
    uint32_t node = kRoot;
};

// Follows path from start (the root for an absolute path).
Walked Walk(uint32_t start, std::string_view path) {
    if (path.empty()) return {-ENOENT};
    const std::vector<Node>& nodes = state.nodes;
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
    return state.nodes[handle.node].inode == handle.inode;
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

// A subtree is gone through as one pass over all nodes, each asked for its
// ancestry: a list of what is still to see would be code and allocations of
// its own, and a folder is let go or counted only once.
bool IsAtOrBelow(uint32_t node, uint32_t top) {
    for (;; node = state.nodes[node].parent) {
        if (node == top) return true;
        if (node == kRoot) return false;
    }
}

// Frees top and everything below it; the caller has taken it out of its
// parent's entries. A freed node keeps its parent until its place is taken
// again, so the ancestry of those below it still leads to top.
void FreeBelow(uint32_t top) {
    std::vector<Node>& nodes = state.nodes;
    for (uint32_t index = 1; index < nodes.size(); ++index) {
        Node& node = nodes[index];
        if (node.inode == 0 || !IsAtOrBelow(index, top)) continue;
        state.slots[SlotOf(node.parent, node.name)] = kRemovedSlot;
        // The memory goes too: a large folder let go leaves nothing behind.
        std::string().swap(node.name);
        std::vector<uint32_t>().swap(node.children);
        node.inode = 0;
        state.freePlaces.push_back(index);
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
        if (!state.nodes[at].directory) return -ENOTDIR;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            at = state.nodes[at].parent;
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
    return path.back() == '/' && !state.nodes[at].directory ? -ENOTDIR : 0;
}

int TreeRemove(std::string_view path) {
    const Walked walked = Walk(kRoot, path);
    if (walked.error != 0) return walked.error;
    if (walked.node == kRoot) return -EBUSY;
    std::vector<Node>& nodes = state.nodes;
    Node& parent = nodes[nodes[walked.node].parent];
    std::erase(parent.children, walked.node);
    parent.changed = NextChange();
    FreeBelow(walked.node);
    return 0;
}

size_t TreeMostEntriesOfAKind(std::string_view path) {
    const Walked walked = Walk(kRoot, path);
    const std::vector<Node>& nodes = state.nodes;
    if (walked.error != 0 || !nodes[walked.node].directory) return 0;
    size_t most = 0;
    for (uint32_t index = 0; index < nodes.size(); ++index) {
        const Node& directory = nodes[index];
        if (directory.inode == 0 || !directory.directory || !IsAtOrBelow(index, walked.node)) {
            continue;
        }
        size_t folders = 0;
        for (const uint32_t child : directory.children) folders += nodes[child].directory ? 1 : 0;
        most = std::max(most, std::max(folders, directory.children.size() - folders));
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
        if (!state.nodes[handle->node].directory) return -ENOTDIR;
        start = handle->node;
    }
    const Walked walked = Walk(start, path);
    if (walked.error != 0) return walked.error;
    FillStat(state.nodes[walked.node], info);
    return 0;
}

int TreeFstat(int fd, struct stat& info) {
    const Handle* handle = HandleOf(fd);
    if (handle == nullptr) return -EBADF;
    if (!StillThere(*handle)) return -ENOENT;
    FillStat(state.nodes[handle->node], info);
    return 0;
}

int TreeOpen(std::string_view path, int flags) {
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0) return -EROFS;
    const Walked walked = Walk(kRoot, path);
    if (walked.error != 0) return walked.error;
    if ((flags & O_DIRECTORY) != 0 && !state.nodes[walked.node].directory) return -ENOTDIR;
    for (size_t slot = 0; slot < state.handles.size(); ++slot) {
        Handle& handle = state.handles[slot];
        if (handle.open) continue;
        handle = {true, walked.node, state.nodes[walked.node].inode, 0, flags};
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
    const std::vector<Node>& nodes = state.nodes;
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
    state = FreshTree(state.nextInode, state.lastChange);
}
