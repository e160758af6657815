// The file selector's state and directory scan.
#include "dialogs/file_list.h"

#include "dialogs/file_dos.h"
#include "platform/runtime/runtime.h"

FileSelectorState FileSelector{};

namespace {

// Where the find calls put the entry's attribute and name.
constexpr uint16_t kFoundAttribute = 21;
constexpr uint16_t kFoundName = 30;
constexpr size_t kFoundNameLength = 12;

// Copies characters up to and including the first one below 32, at most 12.
// A name shorter than 12 thus keeps its ending NUL: that is what the
// program has always handed back.
EntryName CopyFoundName(FarAddress found) {
    EntryName name;
    for (uint16_t i = 0; i < kFoundNameLength; ++i) {
        const auto c = static_cast<char>(FarByte(found, static_cast<uint16_t>(kFoundName + i)));
        name += c;
        if (static_cast<unsigned char>(c) < 32) break;
    }
    return name.substr(0, kEntryNameLength);
}

// DOS reports plain files for a directory search too; only a shared
// attribute bit lets an entry in.
bool Accepted(FarAddress found, uint16_t attribute) {
    return attribute == 0 || (FarByte(found, kFoundAttribute) & attribute) != 0;
}

}  // namespace

void ScanDirectory(const std::string& pattern, EntryList& names, int16_t& count,
                   uint16_t attribute) {
    count = 0;
    const FarAddress found = DosTransferArea();
    for (bool more = DosFindFirst(pattern, attribute); more; more = DosFindNext()) {
        if (!Accepted(found, attribute)) continue;
        // The lists have room for kMaxEntries names; further ones are left
        // out rather than written past the end.
        if (count == kMaxEntries) break;
        names[static_cast<size_t>(count)] = CopyFoundName(found);
        ++count;
    }
}

void ListCurrentDirectory() {
    ScanDirectory("*.*", FileSelector.DirNames, FileSelector.DirCount, kDirectoryAttribute);
    ScanDirectory(FileSelector.FileMask, FileSelector.FileNames, FileSelector.FileCount, 0);
}

std::string ReadCurrentDirectory() {
    DirectoryBuffer buffer{};
    // A drive DOS refuses gives no text; it is shown like a root.
    if (!DosCurrentDirectory(static_cast<int16_t>(FileSelector.CurrentDrive + 1), buffer)) {
        return std::string(1, '\0');
    }
    std::string text;
    for (const uint8_t byte : buffer) {
        text += static_cast<char>(byte);
        if (byte < 32) break;
    }
    return text;
}

int16_t EntryTotal() {
    return static_cast<int16_t>(FileSelector.DirCount + FileSelector.FileCount);
}

bool EntryIsDirectory(int16_t k) {
    return k <= FileSelector.DirCount;
}

const EntryName& EntryAt(int16_t k) {
    // An entry outside the list is the caller's fault: range check error 201.
    if (k < 1 || k > EntryTotal()) RunError(kRangeCheckError);
    if (EntryIsDirectory(k)) return FileSelector.DirNames[static_cast<size_t>(k - 1)];
    return FileSelector.FileNames[static_cast<size_t>(k - FileSelector.DirCount - 1)];
}
