// One native directory as DOS sees it: its visible entries with their DOS
// names and attributes, in the order the layer reports them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/names.h"

constexpr uint8_t kAttributeReadOnly = 0x01;
constexpr uint8_t kAttributeDirectory = 0x10;
constexpr uint8_t kAttributeArchive = 0x20;

struct DosEntry {
    std::string_view nativeName;  // points into the listing's nativeNames
    ShortName dosName;
    FcbName fcb{};
    uint8_t attribute = 0;
};

// All native names sit back to back in one string rather than one allocation
// each. The entries point into it, so a listing is never copied or moved: it
// lives where it was built, behind its shared_ptr.
struct DosListing {
    DosListing() = default;
    DosListing(const DosListing&) = delete;
    DosListing& operator=(const DosListing&) = delete;

    std::string nativeNames;
    std::vector<DosEntry> entries;
};

// The listing of a native directory, or nullptr when it cannot be opened and
// read. A listing of an unchanged directory is reused.
std::shared_ptr<const DosListing> ReadListing(const std::string& nativePath);

// The entry whose DOS name is name, compared case-insensitively; nullptr when
// there is none.
const DosEntry* FindDosEntry(const DosListing& listing, std::string_view name);

// Whether a native directory can be opened for reading.
bool CanOpenDirectory(const std::string& nativePath);

void ForgetListings();
