// Directory listings for the DOS layer.
//
// A listing holds the directory's entries in the order readdir
// gives them, as DOS reports a directory in its own order, unsorted. For an
// unchanged directory that order, and so every alias that depends on it, is
// the same on every reading. (Sorting 100 000 names would cost more than
// reading them.) Dot-files are left out. The directory flag
// comes from readdir's entry type; only symbolic links and entries of unknown
// type cost a stat, so a listing costs little more than the readdir loop
// itself. Sizes and times are not read at all: the program never looks at
// them, and a stat per entry would make a large directory several times
// slower to list. For the same reason the native names are kept back to back
// in one string and the DOS names in fixed-size fields: a listing makes a
// handful of allocations, not a few per entry.
//
// The file selector reads every directory twice in a row (its subdirectories,
// then its files), so the last few listings are kept and reused while the
// directory is unchanged: same device, inode and status-change time, and that
// time lies clearly before the listing was read, so a change made in the same
// clock tick as the reading cannot hide behind an unchanged time stamp. The
// status-change time, not the modification time: it moves with every change
// to the entries and also when the directory's mode changes, and a directory
// made unreadable must not go on being listed from what was kept.
//
// Directories are opened read-only; nothing here ever writes.
#include "platform/dos/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

namespace {

constexpr size_t kKeptListings = 4;

struct CachedListing {
    std::string nativePath;
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    timespec readStart{};
    std::shared_ptr<const DosListing> listing;
};

struct ListingState {
    std::vector<CachedListing> kept;  // most recently read last
};

ListingState state;

// Not every system that names the coarse clock has it: a web page's refuses
// it, and a reading start of 0 would leave every kept listing unsettled.
timespec CoarseNow() {
    timespec now{};
#ifdef CLOCK_REALTIME_COARSE
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0) return now;
#endif
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A file system with whole-second (or FAT's two-second) time stamps shows
// nanoseconds of 0; there only a time two seconds old is settled.
bool Settled(const timespec& modified, const timespec& readStart) {
    if (modified.tv_nsec == 0) return modified.tv_sec + 2 <= readStart.tv_sec;
    return Before(modified, readStart);
}

bool StillValid(const CachedListing& cached) {
    struct stat now {};
    if (stat(cached.nativePath.c_str(), &now) != 0) return false;
    return now.st_dev == cached.device && now.st_ino == cached.inode &&
           now.st_ctim.tv_sec == cached.changed.tv_sec &&
           now.st_ctim.tv_nsec == cached.changed.tv_nsec &&
           Settled(cached.changed, cached.readStart);
}

// An entry as readdir gives it; its name lies in the names read so far.
struct RawEntry {
    size_t nameAt = 0;
    size_t nameLength = 0;
    bool isDirectory = false;
};

bool IsDirectoryEntry(int directoryFd, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat target {};
    return fstatat(directoryFd, entry.d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
}

// Appends each name to names. False when reading stopped on an error rather
// than at the end.
bool ReadRawEntries(DIR* directory, std::string& names, std::vector<RawEntry>& raw) {
    int fd = dirfd(directory);
    for (;;) {
        errno = 0;
        dirent* entry = readdir(directory);
        if (entry == nullptr) return errno == 0;
        if (entry->d_name[0] == '.') continue;
        size_t length = std::strlen(entry->d_name);
        raw.push_back({names.size(), length, IsDirectoryEntry(fd, *entry)});
        names.append(entry->d_name, length);
    }
}

std::shared_ptr<const DosListing> BuildListing(std::string names,
                                               const std::vector<RawEntry>& raw) {
    auto listing = std::make_shared<DosListing>();
    listing->nativeNames = std::move(names);
    // Views taken only now: the names string no longer moves.
    std::string_view all = listing->nativeNames;
    std::vector<std::string_view> nativeNames;
    nativeNames.reserve(raw.size());
    for (const RawEntry& entry : raw) {
        nativeNames.push_back(all.substr(entry.nameAt, entry.nameLength));
    }
    std::vector<ShortName> dosNames = AssignShortNames(nativeNames);

    listing->entries.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        DosEntry& entry = listing->entries[i];
        entry.nativeName = nativeNames[i];
        entry.dosName = dosNames[i];
        entry.fcb = FcbFormOf(dosNames[i]);
        entry.attribute = raw[i].isDirectory ? kAttributeDirectory : kAttributeArchive;
    }
    return listing;
}

std::shared_ptr<const DosListing> ReadFresh(const std::string& nativePath) {
    CachedListing cached;
    cached.nativePath = nativePath;
    cached.readStart = CoarseNow();
    int fd = open(nativePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    DIR* directory = fstat(fd, &info) == 0 ? fdopendir(fd) : nullptr;
    if (directory == nullptr) {
        close(fd);
        return nullptr;
    }
    std::string names;
    std::vector<RawEntry> raw;
    bool complete = false;
    try {
        complete = ReadRawEntries(directory, names, raw);
    } catch (const std::bad_alloc&) {
        closedir(directory);  // the caller's DOS call fails; the directory is not left open
        throw;
    }
    closedir(directory);
    if (!complete) return nullptr;

    cached.device = info.st_dev;
    cached.inode = info.st_ino;
    cached.changed = info.st_ctim;
    cached.listing = BuildListing(std::move(names), raw);
    auto& kept = state.kept;
    if (kept.size() >= kKeptListings) kept.erase(kept.begin());
    kept.push_back(cached);
    return cached.listing;
}

}  // namespace

std::shared_ptr<const DosListing> ReadListing(const std::string& nativePath) {
    auto& kept = state.kept;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].nativePath != nativePath) continue;
        if (StillValid(kept[i])) return kept[i].listing;
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    return ReadFresh(nativePath);
}

const DosEntry* FindDosEntry(const DosListing& listing, std::string_view name) {
    std::string wanted = UpperAscii(name);
    for (const DosEntry& entry : listing.entries) {
        if (TextOf(entry.dosName) == wanted) return &entry;
    }
    return nullptr;
}

bool CanOpenDirectory(const std::string& nativePath) {
    DIR* directory = opendir(nativePath.c_str());
    if (directory == nullptr) return false;
    closedir(directory);
    return true;
}

void ForgetListings() {
    state.kept.clear();
}
