// What the fuzz targets share: a failed property is an abort (libFuzzer then
// keeps the input), and a scratch folder of their own under the system's
// temporary directory.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

inline void Require(bool holds) {
    if (!holds) std::abort();
}

// A fresh, empty folder named prefix-XXXXXX under the temporary directory.
inline std::filesystem::path MakeScratchFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    Require(mkdtemp(pattern.data()) != nullptr);
    return pattern;
}
