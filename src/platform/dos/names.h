// DOS 8.3 names for native names: which native names DOS can show as they are,
// the ~N aliases for the rest, and DOS wildcard matching on the result.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An 8.3 name in the blank-padded 11-byte form DOS compares: 8 bytes of
// base, 3 of extension. A pattern holds '?' where any character fits.
using FcbName = std::array<char, 11>;

// A DOS name (at most 12 characters) held in place, so that naming a large
// directory makes no allocation per entry. Empty: length 0. Bytes past the
// length stay zero, so that two names compare and hash as their 12 bytes.
// Aligned to 8 so that it moves as two machine words.
struct alignas(8) ShortName {
    std::array<char, 12> chars{};
    uint8_t length = 0;
};

std::string_view TextOf(const ShortName& name);
// The first 12 characters of text as a ShortName.
ShortName ShortNameOf(std::string_view text);

// The upper-cased name when the native name is already a valid 8.3 name
// (1-8 base characters, optionally a dot and 1-3 extension characters, all
// of them characters DOS allows); empty otherwise.
std::string PlainDosName(std::string_view nativeName);

// The DOS names of one directory's entries, in the entries' order: plain
// names where they fit and do not collide, unique ~N aliases otherwise.
// Linear in the number of entries; the same input gives the same names.
std::vector<ShortName> AssignShortNames(const std::vector<std::string_view>& nativeNames);
// The same names as strings.
std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& nativeNames);

// The alias a native name gets with sequence number n, ignoring collisions.
std::string AliasFor(std::string_view nativeName, int n);

// The 11-byte form of a DOS name ("." and ".." keep their dots in the base).
FcbName FcbFormOf(std::string_view dosName);
// The same for a name AssignShortNames gave, which is upper case already and
// has no wildcards: a plain copy, as every entry of a listing needs one.
FcbName FcbFormOf(const ShortName& dosName);

// The 11-byte form of a wildcard pattern: "*" fills the rest of its part
// with '?', letters are upper-cased, characters past the part's length are
// dropped. Returns false for an empty pattern.
bool FcbPatternOf(std::string_view pattern, FcbName& out);

// DOS matching: '?' matches any character, a blank included, so it also
// matches "nothing" at the end of a part.
bool FcbMatches(const FcbName& pattern, const FcbName& name);

// Upper-cases a-z only, as DOS does for names.
std::string UpperAscii(std::string_view text);
