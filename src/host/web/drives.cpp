// The web host's drives, handed to the program as drive maps when a run opens
// its display (the program starts each run with the machine's default map): C: is a small built-in
// tree of sample names, made in the in-memory file system from the list the build compiled in; D:
// is the folder the user chose on the page (only its names, see page.js), and an empty directory
// until one is chosen.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "host/event_queue.h"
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

// Makes every directory on the way to path, and path itself.
void MakeDirectories(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
    }
    mkdir(path.c_str(), 0755);
}

void MakeEntry(std::string_view relative) {
    const std::string path = std::string(kBuiltInRoot) + "/" + std::string(relative);
    if (path.back() == '/') {
        MakeDirectories(path.substr(0, path.size() - 1));
        return;
    }
    MakeDirectories(path.substr(0, path.rfind('/')));
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) close(fd);
}

void MakeDrives() {
    if (state.made) return;
    state.made = true;
    MakeDirectories(kBuiltInRoot);
    MakeDirectories(kNoFolderRoot);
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
