// Directory scan: how much a listing through the DOS layer costs against a
// plain readdir loop over the same directory, measured in one run.
//
// Fills a directory in /tmp with empty files (one in a hundred *.exe, the
// rest *.txt, none of them with a plain 8.3 name) to 25 000, 50 000 and
// 100 000 entries, and at each size times (a) opendir/readdir/closedir over
// it and (b) what the file selector does: find first/next "*.*" with
// attribute 16, then "*.exe" with attribute 0, reading each name out of the
// disk transfer area. Each side is timed several times and the best run
// counts. The first scan reads and names the directory; the second should
// reuse that listing, so it is shown apart: were it read again, the second
// scan would cost as much as the first. The time per entry of (b) shows
// whether the cost grows linearly. The directory is removed afterwards.
// Target: ratio (b)/(a) at most 3 at every size.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/interrupts.h"

namespace {

constexpr int kSizes[] = {25000, 50000, 100000};
constexpr int kRounds = 7;
constexpr double kTargetRatio = 3.0;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// Adds files from..to-1 of the numbered series.
bool MakeFiles(const std::string& directory, int from, int to) {
    for (int i = from; i < to; ++i) {
        std::string name =
            directory + "/File number " + std::to_string(i) + (i % 100 == 0 ? ".exe" : ".txt");
        int fd = open(name.c_str(), O_CREAT | O_WRONLY | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        close(fd);
    }
    return true;
}

size_t ReaddirLoop(const std::string& directory) {
    size_t count = 0;
    DIR* handle = opendir(directory.c_str());
    if (handle == nullptr) return 0;
    while (dirent* entry = readdir(handle)) count += entry->d_name[0] != 0;
    closedir(handle);
    return count;
}

// One scan as the file selector makes it; returns the number of names taken.
size_t DosScan(const char* pattern, uint8_t attribute) {
    Registers regs;
    regs.ax = 0x2F00;
    MsDos(regs);
    FarAddress dta{regs.es, regs.bx};
    FarAddress data = ProgramDataArea();
    for (size_t i = 0; i == 0 || pattern[i - 1] != 0; ++i) {
        *FarPointer(data.segment, static_cast<uint16_t>(data.offset + i)) =
            static_cast<uint8_t>(pattern[i]);
    }
    regs = {};
    regs.ax = 0x4E00;
    regs.cx = attribute;
    regs.ds = data.segment;
    regs.dx = data.offset;
    MsDos(regs);
    size_t count = 0;
    char name[13];
    while (LowByte(regs.ax) == 0) {
        uint8_t found = *FarPointer(dta.segment, static_cast<uint16_t>(dta.offset + 21));
        if (attribute == 0 || (found & attribute) != 0) {
            for (uint16_t i = 0; i < 12; ++i) {
                name[i] = static_cast<char>(
                    *FarPointer(dta.segment, static_cast<uint16_t>(dta.offset + 30 + i)));
                if (name[i] < 32) break;
            }
            ++count;
        }
        regs.ax = 0x4F00;
        MsDos(regs);
    }
    return count;
}

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
    return remove(path);
}

struct Timing {
    double readdirMs = 1e30;
    double firstScanMs = 1e30;   // "*.*", attribute 16: reads the directory
    double secondScanMs = 1e30;  // "*.exe", attribute 0: reuses the listing
    double dosMs = 1e30;         // both scans, best single round
    size_t entries = 0;
    size_t directories = 0;
    size_t exeFiles = 0;
};

Timing TimeDirectory(const std::string& directory) {
    Timing timing;
    for (int round = 0; round < kRounds; ++round) {
        ResetDos();  // forgets the listing: every round reads the directory afresh
        Clock::time_point start = Clock::now();
        timing.entries = ReaddirLoop(directory);
        Clock::time_point middle = Clock::now();
        timing.directories = DosScan("*.*", 0x10);
        Clock::time_point between = Clock::now();
        timing.exeFiles = DosScan("*.exe", 0);
        Clock::time_point end = Clock::now();
        timing.readdirMs = std::min(timing.readdirMs, Milliseconds(middle - start));
        timing.firstScanMs = std::min(timing.firstScanMs, Milliseconds(between - middle));
        timing.secondScanMs = std::min(timing.secondScanMs, Milliseconds(end - between));
        timing.dosMs = std::min(timing.dosMs, Milliseconds(end - middle));
    }
    return timing;
}

void PrintTiming(int files, const Timing& timing) {
    double ratio = timing.dosMs / timing.readdirMs;
    std::printf(
        "%7d files: readdir %7.2f ms | DOS %7.2f ms (*.* %6.2f + *.exe %5.2f), "
        "%4.0f ns/entry | ratio %.2f%s\n",
        files, timing.readdirMs, timing.dosMs, timing.firstScanMs, timing.secondScanMs,
        timing.dosMs * 1e6 / files, ratio, ratio <= kTargetRatio ? "" : "  OVER TARGET");
}

}  // namespace

int main() {
    char pattern[] = "/tmp/dir-scan-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string directory = pattern;
    std::printf("directory scans in %s, target ratio at most %.0f\n", directory.c_str(),
                kTargetRatio);
    ConfigureDrives({{'C', directory, ""}}, 'C');

    int made = 0;
    for (int files : kSizes) {
        if (!MakeFiles(directory, made, files)) {
            std::perror("making files");
            nftw(directory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
            return 1;
        }
        made = files;
        Timing timing = TimeDirectory(directory);
        PrintTiming(files, timing);
        if (timing.entries != static_cast<size_t>(files) + 2 || timing.directories != 0 ||
            timing.exeFiles != static_cast<size_t>(files) / 100) {
            std::printf("  unexpected counts: %zu entries, %zu directories, %zu *.exe\n",
                        timing.entries, timing.directories, timing.exeFiles);
        }
    }
    nftw(directory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return 0;
}
