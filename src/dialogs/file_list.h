// The file selector's state and the two services that fill it: the scan of a
// directory into its subdirectories and its files matching the selector's
// pattern, and the read of the current directory's text.
//
// Only one selector is open at a time, so the state is one module-level
// record, FileSelector, shared by the selector's window and its actions. It
// lives on between openings; each opening sets it up again.
//
// Names keep the DOS find call's quirks on purpose: a name shorter than 12
// characters keeps the NUL that ended it (text output stops there, so it is
// never seen), and a 12-character name has none.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "mouse/mouse.h"

// A name as the scan copied it: at most 12 characters, plus its NUL when it
// is shorter.
using EntryName = std::string;
constexpr size_t kEntryNameLength = 13;

// Each list holds this many names; a scan stops storing when one is full.
constexpr int16_t kMaxEntries = 200;
using EntryList = std::array<EntryName, kMaxEntries>;

struct DialogPoint {
    int16_t x;
    int16_t y;
};

constexpr size_t kFileZoneCount = 7;
using FileZoneTable = std::array<HotZone, kFileZoneCount>;

struct FileSelectorState {
    std::string FileMask;     // the pattern of the open selector
    std::string CurrentName;  // the name field, and the selector's result
    EntryList DirNames;       // subdirectories, in the order DOS reports them
    EntryList FileNames;      // matching files, in the order DOS reports them
    int16_t DirCount;
    int16_t FileCount;
    int16_t ListTop;           // entries scrolled past the top of the list area
    bool DriveListMode;        // the list shows drive letters
    bool SelectionIsDir;       // opening CurrentName enters a directory
    int16_t CurrentDrive;      // 0 = A
    int16_t LastDrive;         // the highest drive that the drive list shows
    DialogPoint DialogOrigin;  // top-left corner of the window
    FileZoneTable FileZones;   // the window's controls, in screen coordinates
    uint16_t FieldColor;       // background of the path line, list and name field
};
extern FileSelectorState FileSelector;

// The cancel marker: only its length counts.
constexpr size_t kCancelMarkerLength = 255;
// Short-string limit of CurrentName.
constexpr size_t kMaxNameLength = 255;

// Fills names with the entries matching pattern: every one for attribute 0,
// otherwise those whose attribute byte shares a bit with attribute. Stops
// storing after kMaxEntries names.
void ScanDirectory(const std::string& pattern, EntryList& names, int16_t& count,
                   uint16_t attribute);

// The two scans that make a listing: subdirectories, then matching files.
void ListCurrentDirectory();

// The current directory of CurrentDrive, without drive and leading
// backslash, up to and including the character below 32 that ends it: a
// single NUL at the root, and also when DOS reports an error.
std::string ReadCurrentDirectory();

// The combined list: directories first (1 to DirCount), then files.
int16_t EntryTotal();
bool EntryIsDirectory(int16_t k);
// Entry k, 1 <= k <= EntryTotal(); any other k is run-time error 201.
const EntryName& EntryAt(int16_t k);
