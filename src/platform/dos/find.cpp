// Finding directory entries, as DOS functions 4Eh and 4Fh do.
//
// The 43-byte find data that DOS leaves in the disk transfer area:
//   0       drive (1 = A:)        21      attribute
//   1..11   pattern, 8 + 3         22..23  time  (0: not looked up)
//   12      search attributes      24..25  date  (0: not looked up)
//   13..16  search number          26..29  size  (0: not looked up)
//   17..20  next position          30..42  name, NUL-terminated
// Bytes 0 to 20 are DOS's own. Here the search number picks one of the last
// few searches kept in this module, each holding the listing it walks, so a
// scan sees one consistent listing even while the directory changes.
//
// Entries come in listing order, after "." and ".." in a subdirectory: DOS
// reports those first, whatever order readdir gives them in.
// Search attributes: ordinary files always match; directories only when the
// directory bit (10h) is asked for. There are no hidden or system entries:
// dot-files are left out of every listing.
#include "platform/dos/find.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/listing.h"
#include "platform/dos/memory.h"

namespace {

constexpr size_t kFindDataSize = 43;
constexpr size_t kNameOffset = 30;
constexpr size_t kNameField = 13;
constexpr size_t kKeptSearches = 16;

struct Search {
    uint32_t number = 0;
    int drive = 0;
    std::shared_ptr<const DosListing> listing;
    FcbName pattern{};
    uint8_t attributes = 0;
    bool withDots = false;
};

struct FindState {
    std::vector<Search> searches;  // most recent last
    uint32_t nextNumber = 1;
};

FindState state;

using FindData = std::array<uint8_t, kFindDataSize>;

void PutWord(FindData& data, size_t at, uint32_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) data[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetWord(const FindData& data, size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    return value;
}

const DosEntry& DotEntry(size_t which) {
    static const DosEntry kDots[2] = {
        {".", ShortNameOf("."), FcbFormOf("."), kAttributeDirectory},
        {"..", ShortNameOf(".."), FcbFormOf(".."), kAttributeDirectory},
    };
    return kDots[which];
}

size_t EntryCount(const Search& search) {
    return search.listing->entries.size() + (search.withDots ? 2 : 0);
}

const DosEntry& EntryAt(const Search& search, size_t position) {
    if (!search.withDots) return search.listing->entries[position];
    return position < 2 ? DotEntry(position) : search.listing->entries[position - 2];
}

bool Accepts(const Search& search, const DosEntry& entry) {
    if ((entry.attribute & kAttributeDirectory) && !(search.attributes & kAttributeDirectory)) {
        return false;
    }
    return FcbMatches(search.pattern, entry.fcb);
}

void FillFindData(FindData& data, const Search& search, size_t nextPosition,
                  const DosEntry& entry) {
    data.fill(0);
    data[0] = static_cast<uint8_t>(search.drive + 1);
    std::memcpy(&data[1], search.pattern.data(), search.pattern.size());
    data[12] = search.attributes;
    PutWord(data, 13, search.number, 4);
    PutWord(data, 17, static_cast<uint32_t>(nextPosition), 4);
    data[21] = entry.attribute;
    std::string_view name = TextOf(entry.dosName).substr(0, kNameField - 1);
    std::memcpy(&data[kNameOffset], name.data(), name.size());
}

uint16_t FindFrom(const Search& search, size_t position, FarAddress dta) {
    size_t count = EntryCount(search);
    for (; position < count; ++position) {
        const DosEntry& entry = EntryAt(search, position);
        if (!Accepts(search, entry)) continue;
        FindData data;
        FillFindData(data, search, position + 1, entry);
        CopyToFar(dta, data.data(), data.size());
        return 0;
    }
    return kDosNoMoreFiles;
}

const Search* FindSearch(uint32_t number) {
    for (const Search& search : state.searches) {
        if (search.number == number) return &search;
    }
    return nullptr;
}

const Search& KeepSearch(Search search) {
    if (state.searches.size() >= kKeptSearches) state.searches.erase(state.searches.begin());
    search.number = state.nextNumber++;
    if (state.nextNumber == 0) state.nextNumber = 1;
    state.searches.push_back(std::move(search));
    return state.searches.back();
}

// Splits "C:\DIR\*.EXE" into the directory part ("C:\DIR\") and the name.
size_t NameStart(std::string_view pattern) {
    size_t start = pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0;
    size_t separator = pattern.find_last_of("\\/");
    if (separator != std::string_view::npos && separator + 1 > start) start = separator + 1;
    return start;
}

}  // namespace

uint16_t FindFirst(std::string_view pattern, uint8_t attributes, FarAddress dta) {
    size_t nameStart = NameStart(pattern);
    DosDirectory directory;
    if (nameStart == 0) {
        directory = CurrentDirectoryOf(CurrentDriveNumber());
    } else if (!ResolveDirectory(pattern.substr(0, nameStart), directory)) {
        return kDosPathNotFound;
    }
    Search search;
    search.drive = directory.drive;
    search.attributes = attributes;
    search.withDots = !directory.steps.empty();
    if (!FcbPatternOf(pattern.substr(nameStart), search.pattern)) return kDosFileNotFound;
    if (!IsDriveMapped(directory.drive)) return kDosPathNotFound;
    search.listing = ReadListing(NativePathOf(directory));
    if (!search.listing) return kDosPathNotFound;
    return FindFrom(KeepSearch(std::move(search)), 0, dta);
}

uint16_t FindNext(FarAddress dta) {
    FindData data;
    CopyFromFar(data.data(), dta, data.size());
    const Search* search = FindSearch(GetWord(data, 13, 4));
    if (search == nullptr) return kDosNoMoreFiles;
    return FindFrom(*search, GetWord(data, 17, 4), dta);
}

// The numbering runs on, so find data left from before cannot pick up a
// search made afterwards.
void ForgetSearches() {
    state.searches.clear();
}
