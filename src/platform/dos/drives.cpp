// Drives of the emulated machine over native directories.
//
// Each mapped letter has a native root and a current directory below it, kept
// as a list of steps (native name and DOS name). Paths are resolved lexically
// over those steps: ".." drops the last step and fails at the root, so no
// path ever leaves its drive, whatever symbolic links lie below it, and a
// symbolic-link loop only ends in a failed open (ELOOP) one level further.
// The process's own working directory is never changed.
//
// The default map: C: is the file system's root with the process's working directory
// current; D: is the user's home directory (from the password database).
// Drives that are not configured are unmapped; selecting one changes nothing.
// One drive can be mapped, remapped or unmapped while the program runs
// (MapDrive): only that drive changes. Open searches keep the listings they
// hold; the next search reads the drive's directory afresh.
//
// Function 47h gives at most 63 characters and the NUL. A deeper path keeps
// as many of its trailing directory names as fit after a leading "...\", so
// the user still sees where they are.
#include "platform/dos/drives.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <memory>
#include <new>

#include "platform/dos/listing.h"

namespace {

constexpr int kDriveLetters = 26;
constexpr int kMinimumDriveCount = 5;
constexpr size_t kMaxDirectoryText = 63;

struct Drive {
    bool mapped = false;
    std::string nativeRoot;
    std::vector<PathStep> startSteps;
    std::vector<PathStep> steps;
};

struct DriveState {
    bool configured = false;
    std::vector<DriveMapping> mappings;
    char startDrive = 'C';
    std::array<Drive, kDriveLetters> drives{};
    int current = 2;
};

DriveState state;

int DriveNumberOf(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return -1;
}

std::string JoinNative(const std::string& root, const std::vector<PathStep>& steps) {
    std::string path = root;
    for (const PathStep& step : steps) {
        if (path.empty() || path.back() != '/') path += '/';
        path += step.nativeName;
    }
    return path;
}

std::string NormalizedRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root.empty() ? "/" : root;
}

// The DOS name a native directory shows under in its parent. One that is not
// in the parent's listing (a hidden start folder, ".secret", or one gone) gets
// a name no entry of that listing has: its plain name or the first free alias,
// so that "SECRET~1" cannot stand for both it and a real "secret~1" beside it.
// Without the parent's listing (unreadable, or no memory to read it) the
// first alias is all there is to go on.
std::string DosNameIn(const std::string& parentNativePath, const std::string& nativeName) {
    std::shared_ptr<const DosListing> listing;
    try {
        listing = ReadListing(parentNativePath);
    } catch (const std::bad_alloc&) {
        listing = nullptr;
    }
    if (listing) {
        for (const DosEntry& entry : listing->entries) {
            if (entry.nativeName == nativeName) return std::string(TextOf(entry.dosName));
        }
    }
    const auto taken = [&listing](const std::string& name) {
        return listing && FindDosEntry(*listing, name) != nullptr;
    };
    std::string name = PlainDosName(nativeName);
    for (int n = 1; name.empty() || taken(name); ++n) name = AliasFor(nativeName, n);
    return name;
}

std::vector<PathStep> StepsFromNativePath(const std::string& root, std::string_view relative) {
    std::vector<PathStep> steps;
    size_t at = 0;
    while (at <= relative.size()) {
        size_t slash = relative.find('/', at);
        if (slash == std::string_view::npos) slash = relative.size();
        std::string name(relative.substr(at, slash - at));
        at = slash + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!steps.empty()) steps.pop_back();
            continue;
        }
        steps.push_back({name, DosNameIn(JoinNative(root, steps), name)});
    }
    return steps;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Applies one DOS path component to a directory; false when it leads nowhere.
bool Descend(DosDirectory& directory, const std::string& root, std::string_view name) {
    if (name == ".") return true;
    if (name == "..") {
        if (directory.steps.empty()) return false;
        directory.steps.pop_back();
        return true;
    }
    auto listing = ReadListing(JoinNative(root, directory.steps));
    if (!listing) return false;
    const DosEntry* entry = FindDosEntry(*listing, name);
    if (entry == nullptr || (entry->attribute & kAttributeDirectory) == 0) return false;
    directory.steps.push_back(
        {std::string(entry->nativeName), std::string(TextOf(entry->dosName))});
    return true;
}

// A working directory the system cannot name (deleted, or deeper than
// PATH_MAX) leaves C: at its root.
std::string WorkingDirectory() {
    std::array<char, PATH_MAX> buffer{};
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
    return buffer.data();
}

std::string HomeDirectory() {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr) return {};
    std::string home = NormalizedRoot(entry->pw_dir);
    struct stat info {};
    if (home == "/" || stat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return home;
}

std::vector<DriveMapping> DefaultMappings() {
    std::vector<DriveMapping> drives = {{'C', "/", WorkingDirectory()}};
    std::string home = HomeDirectory();
    if (!home.empty()) drives.push_back({'D', home, ""});
    return drives;
}

void ForgetMapping(char letter) {
    std::vector<DriveMapping>& mappings = state.mappings;
    std::erase_if(mappings, [letter](const DriveMapping& m) {
        return DriveNumberOf(m.letter) == DriveNumberOf(letter);
    });
}

void ApplyMappings() {
    state.drives = {};
    for (const DriveMapping& mapping : state.mappings) {
        int number = DriveNumberOf(mapping.letter);
        if (number < 0) continue;
        Drive& drive = state.drives[number];
        drive.mapped = true;
        drive.nativeRoot = NormalizedRoot(mapping.nativeRoot);
        drive.startSteps = StepsFromNativePath(drive.nativeRoot, mapping.startDir);
        drive.steps = drive.startSteps;
    }
    int start = DriveNumberOf(state.startDrive);
    state.current = start >= 0 ? start : 2;
}

}  // namespace

void ConfigureDrives(const std::vector<DriveMapping>& drives, char currentDrive) {
    state.configured = true;
    state.mappings = drives;
    state.startDrive = currentDrive;
    ResetDrives();
}

void ConfigureDefaultDrives() {
    ConfigureDrives(DefaultMappings(), 'C');
}

void EnsureDrivesConfigured() {
    if (!state.configured) ConfigureDefaultDrives();
}

void MapDrive(int drive, const std::string& nativeRoot) {
    if (drive < 0 || drive >= kDriveLetters) return;
    if (!state.configured) {
        // The default map, without the reset that configuring makes: the
        // program is running, and its memory and searches stay.
        state.configured = true;
        state.mappings = DefaultMappings();
        state.startDrive = 'C';
        ApplyMappings();
    }
    const auto letter = static_cast<char>('A' + drive);
    ForgetMapping(letter);
    Drive& mapped = state.drives[drive];
    mapped = Drive{};
    if (!nativeRoot.empty()) {
        state.mappings.push_back({letter, nativeRoot, ""});
        mapped.mapped = true;
        mapped.nativeRoot = NormalizedRoot(nativeRoot);
    }
    // The drive is to be read afresh: kept listings are dropped rather than
    // trusted to notice from time stamps that a folder is another one now.
    ForgetListings();
}

void ResetDrives() {
    ForgetListings();
    ApplyMappings();
}

std::string NativeCurrentDirectory(char driveLetter) {
    int number = DriveNumberOf(driveLetter);
    if (number < 0 || !state.drives[number].mapped) return {};
    const Drive& drive = state.drives[number];
    return JoinNative(drive.nativeRoot, drive.steps);
}

int CurrentDriveNumber() {
    return state.current;
}

bool IsDriveMapped(int drive) {
    return drive >= 0 && drive < kDriveLetters && state.drives[drive].mapped;
}

void SelectDrive(int drive) {
    if (IsDriveMapped(drive)) state.current = drive;
}

int LogicalDriveCount() {
    int count = kMinimumDriveCount;
    for (int i = 0; i < kDriveLetters; ++i) {
        if (state.drives[i].mapped) count = std::max(count, i + 1);
    }
    return count;
}

DosDirectory CurrentDirectoryOf(int drive) {
    DosDirectory directory;
    directory.drive = drive;
    if (IsDriveMapped(drive)) directory.steps = state.drives[drive].steps;
    return directory;
}

std::string NativePathOf(const DosDirectory& directory) {
    return JoinNative(state.drives[directory.drive].nativeRoot, directory.steps);
}

bool ResolveDirectory(std::string_view dosPath, DosDirectory& out) {
    int drive = state.current;
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
        drive = DriveNumberOf(dosPath[0]);
        dosPath.remove_prefix(2);
    }
    if (!IsDriveMapped(drive)) return false;
    DosDirectory directory = CurrentDirectoryOf(drive);
    if (!dosPath.empty() && IsSeparator(dosPath.front())) directory.steps.clear();
    const std::string& root = state.drives[drive].nativeRoot;
    size_t at = 0;
    while (at < dosPath.size()) {
        size_t end = at;
        while (end < dosPath.size() && !IsSeparator(dosPath[end])) ++end;
        std::string_view name = dosPath.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        if (!Descend(directory, root, name)) return false;
    }
    if (!CanOpenDirectory(NativePathOf(directory))) return false;
    out = directory;
    return true;
}

bool ChangeDirectory(std::string_view dosPath) {
    if (dosPath.empty()) return false;
    DosDirectory directory;
    if (!ResolveDirectory(dosPath, directory)) return false;
    // Moved, not copied: a copy could run out of memory half-way.
    state.drives[directory.drive].steps = std::move(directory.steps);
    return true;
}

std::string DosCurrentDirectoryText(int drive) {
    const std::vector<PathStep>& steps = state.drives[drive].steps;
    std::string text;
    for (const PathStep& step : steps) {
        if (!text.empty()) text += '\\';
        text += step.dosName;
    }
    if (text.size() <= kMaxDirectoryText) return text;
    std::string tail;
    for (size_t i = steps.size(); i-- > 0;) {
        std::string longer = steps[i].dosName + (tail.empty() ? "" : "\\" + tail);
        if (4 + longer.size() > kMaxDirectoryText) break;
        tail = longer;
    }
    return "...\\" + tail;
}
