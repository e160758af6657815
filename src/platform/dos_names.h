// DOS 8.3 names for host names: which host names DOS can show as they are,
// the ~N aliases for the rest, and DOS wildcard matching on the result.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// An 8.3 name in the blank-padded 11-byte form DOS compares: 8 bytes of
// base, 3 of extension. A pattern holds '?' where any character fits.
using FcbName = std::array<char, 11>;

// The upper-cased name when the host name is already a valid 8.3 name
// (1-8 base characters, optionally a dot and 1-3 extension characters, all
// of them characters DOS allows); empty otherwise.
std::string PlainDosName(std::string_view hostName);

// The DOS names of one directory's entries, in the entries' order: plain
// names where they fit and do not collide, unique ~N aliases otherwise.
// Linear in the number of entries; the same input gives the same names.
std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& hostNames);

// The alias a host name gets with sequence number n, ignoring collisions.
std::string AliasFor(std::string_view hostName, int n);

// The 11-byte form of a DOS name ("." and ".." keep their dots in the base).
FcbName FcbFormOf(std::string_view dosName);

// The 11-byte form of a wildcard pattern: "*" fills the rest of its part
// with '?', letters are upper-cased, characters past the part's length are
// dropped. Returns false for an empty pattern.
bool FcbPatternOf(std::string_view pattern, FcbName& out);

// DOS matching: '?' matches any character, a blank included, so it also
// matches "nothing" at the end of a part.
bool FcbMatches(const FcbName& pattern, const FcbName& name);

// Upper-cases a-z only, as DOS does for names.
std::string UpperAscii(std::string_view text);
