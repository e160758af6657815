// The web host's drives, handed to the program as drive maps when a run opens
// its display (the program starts each run with the machine's default map): C: is a small built-in
// tree of sample names, made in the page's tree of names (file_tree.h) from the list the build
// compiled in; D: is the folder the user chose on the page (only its names, see page.js), and an
// empty directory until one is chosen. The page puts the chosen folder's names into the tree
// through the functions at the end, and lets the last folder's go.
#include <emscripten.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "host/event_queue.h"
#include "host/web/file_tree.h"
#include "host/web/page.h"
#include "host/web/web_drive_c.h"

namespace {

constexpr int kDriveC = 2;
constexpr int kDriveD = 3;
constexpr const char* kBuiltInRoot = "/drives/c";
constexpr const char* kNoFolderRoot = "/drives/none";

struct DriveState {
    bool made = false;
    bool mappedThisRun = false;
    std::string folder;  // the chosen folder's copy of names, or empty
};

DriveState state;

void MakeEntry(std::string_view relative) {
    // A path that ends in a slash is a directory.
    TreeMake(std::string(kBuiltInRoot) + "/" + std::string(relative), false);
}

void MakeDrives() {
    if (state.made) return;
    state.made = true;
    TreeMake(kBuiltInRoot, true);
    TreeMake(kNoFolderRoot, true);
    for (const char* entry : kWebDriveC) MakeEntry(entry);
}

void QueueDriveMap(int drive, const std::string& path) {
    QueueHostEvent(HostEvent::DriveMapped(drive, path));
}

}  // namespace

void MapDrivesForRun() {
    if (state.mappedThisRun) return;
    state.mappedThisRun = true;
    MakeDrives();
    QueueDriveMap(kDriveC, kBuiltInRoot);
    QueueDriveMap(kDriveD, state.folder.empty() ? kNoFolderRoot : state.folder);
}

void DrivesRunEnded() {
    state.mappedThisRun = false;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebFolderChosen(const char* root) {
    state.folder = root;
    QueueDriveMap(kDriveD, state.folder);
}

// The page's folder, name by name: path (the folder's root in the tree, then
// the name's own path below it) and every directory on the way. 0; 1 when a
// name is too long for a directory entry and is left out; or -errno.
extern "C" EMSCRIPTEN_KEEPALIVE int WebTreeMake(const char* path, int directory) {
    const int result = TreeMake(path, directory != 0);
    return result == -ENAMETOOLONG ? 1 : result;
}

// A folder no longer wanted, or one whose taking was overtaken by a newer
// one. 0 (also when it is gone already), or -errno.
extern "C" EMSCRIPTEN_KEEPALIVE int WebTreeRemove(const char* path) {
    const int result = TreeRemove(path);
    return result == -ENOENT ? 0 : result;
}

// For the page's note on folders larger than the selector's lists.
extern "C" EMSCRIPTEN_KEEPALIVE int WebTreeMostEntries(const char* path) {
    return static_cast<int>(TreeMostEntriesOfAKind(path));
}
