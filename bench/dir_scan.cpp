// Directory scan: how much a listing through the DOS layer costs against a
// plain readdir loop over the same directory, measured in one run.
//
// Builds a directory of 100 000 empty files in /tmp (a few of them *.exe),
// then times (a) opendir/readdir/closedir over it and (b) what the file
// selector does: find first/next "*.*" with attribute 16, then "*.exe" with
// attribute 0, reading each name out of the disk transfer area. Each side is
// timed several times and the best run counts. The directory is removed
// afterwards. Target: ratio (b)/(a) at most 3.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/dos.h"

namespace {

constexpr int kFiles = 100000;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

bool MakeFiles(const std::string& directory) {
    for (int i = 0; i < kFiles; ++i) {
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

}  // namespace

int main() {
    char pattern[] = "/tmp/dir-scan-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string directory = pattern;
    std::printf("making %d files in %s\n", kFiles, directory.c_str());
    if (!MakeFiles(directory)) {
        std::perror("making files");
        nftw(directory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
        return 1;
    }
    ConfigureDrives({{'C', directory, ""}}, 'C');

    double plainBest = 1e30;
    double dosBest = 1e30;
    size_t plainCount = 0;
    size_t dirCount = 0;
    size_t fileCount = 0;
    for (int round = 0; round < kRounds; ++round) {
        Clock::time_point start = Clock::now();
        plainCount = ReaddirLoop(directory);
        Clock::time_point middle = Clock::now();
        dirCount = DosScan("*.*", 0x10);
        fileCount = DosScan("*.exe", 0);
        Clock::time_point end = Clock::now();
        plainBest = std::min(plainBest, Milliseconds(middle - start));
        dosBest = std::min(dosBest, Milliseconds(end - middle));
        ResetDos();
    }
    nftw(directory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);

    std::printf("readdir loop:        %8.2f ms  (%zu entries)\n", plainBest, plainCount);
    std::printf("DOS layer listing:   %8.2f ms  (%zu directories, %zu *.exe files)\n", dosBest,
                dirCount, fileCount);
    double ratio = dosBest / plainBest;
    std::printf("ratio: %.2f (target at most 3)\n", ratio);
    return 0;
}
