// The file selector: browses drives and directories and returns a file name
// that matches a pattern.
#pragma once

#include <string>

// Returns the accepted name (possibly empty, when Enter accepts an empty
// field) or the cancel marker, a string of length 255.
std::string SelectFile(const std::string& mask, const std::string& title);

// True for the cancel marker: only the length counts.
inline bool IsCancelMarker(const std::string& name) {
    return name.size() == 255;
}
