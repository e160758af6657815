// The emulated machine's drives: which native directory each letter stands
// for, the current drive, and each drive's current directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One directory level below a drive's root: its native name and the
// DOS name it was entered by.
struct PathStep {
    std::string nativeName;
    std::string dosName;
};

struct DosDirectory {
    int drive = 0;  // 0 = A:
    std::vector<PathStep> steps;
};

// Drive numbers are 0 for A: to 25 for Z:.
int CurrentDriveNumber();
// Makes drive current when it is mapped; otherwise nothing changes.
void SelectDrive(int drive);
// What function 0Eh reports: at least 5 (A: to E:), more when a higher
// letter is mapped.
int LogicalDriveCount();
bool IsDriveMapped(int drive);

// Resolves a DOS directory path ("SUB", "..", "C:\GAMES\SUB", "/x/y") from
// the current directory of the drive it names, checking every level.
// Succeeds only for a directory that exists and can be read.
bool ResolveDirectory(std::string_view dosPath, DosDirectory& out);
// The current directory of a drive as a resolved directory.
DosDirectory CurrentDirectoryOf(int drive);
std::string NativePathOf(const DosDirectory& directory);

// Changes the current directory of the drive the path names (not the
// current drive). False, with nothing changed, when the path does not lead
// to a readable directory.
bool ChangeDirectory(std::string_view dosPath);

// The current directory of a mapped drive as function 47h gives it: no drive,
// no leading backslash, at most 63 characters (see the .cpp for long paths).
std::string DosCurrentDirectoryText(int drive);

// ---- The machine's configuration: which native directory each letter is.

struct DriveMapping {
    char letter;             // 'A' to 'Z'
    std::string nativeRoot;  // the native directory that is this drive's root
    std::string startDir;    // its current directory at start, relative to nativeRoot ("" = root)
};
// Replaces the drive map, each drive starting in its startDir, and makes
// currentDrive the current drive. Searches and memory are the DOS reset's
// business (ResetDos), which a run's start makes.
void ConfigureDrives(const std::vector<DriveMapping>& drives, char currentDrive);
// The default map: C: is the file system's root, current on C: is the process's
// working directory.
void ConfigureDefaultDrives();
// Maps drive (0 = A:) onto the native directory nativeRoot while the program
// runs, its current directory back at its root; an empty nativeRoot unmaps it.
// The other drives, memory and open searches are left as they are, and the
// drive's directories are read afresh from the next search on. The configured
// map takes the change too, so a reset keeps it.
void MapDrive(int drive, const std::string& nativeRoot);

// The native path of a drive's current directory, for tests.
std::string NativeCurrentDirectory(char driveLetter);

// Applies the default drive map unless a map has been configured already.
void EnsureDrivesConfigured();
// Back to the configured map's start: current drive and directories.
void ResetDrives();
