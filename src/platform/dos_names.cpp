// DOS names for host names.
//
// A host name that is already a valid 8.3 name once upper-cased is shown that
// way. Every other name, and a plain name that would collide with another
// entry's, gets a Windows-style alias: the first characters of its base, "~N"
// and the first three of its extension, with spaces and surplus dots dropped
// and characters DOS cannot take turned into '_' (one '_' for a whole UTF-8
// character). Collisions are checked in a hash set of the names taken, and a
// counter per alias stem remembers where the numbering stands, so naming a
// directory costs time linear in its size however many names share a stem.
//
// Who keeps the plain name when two host names upper-case to the same one:
// the host name that is spelled exactly that way (README.TXT before
// Readme.txt), otherwise the first in the directory's order.
#include "platform/dos_names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;
constexpr size_t kAliasStemLength = 6;

bool IsDosNameCharacter(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    static constexpr std::string_view kPunctuation = "!#$%&'()-@^_`{}~";
    return kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsValidPart(std::string_view part, size_t maxLength) {
    if (part.empty() || part.size() > maxLength) return false;
    for (char c : part) {
        if (!IsDosNameCharacter(static_cast<unsigned char>(UpperChar(c)))) return false;
    }
    return true;
}

// The characters of a host name part as DOS can take them.
std::string CleanPart(std::string_view part, bool dropDots) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
        auto c = static_cast<unsigned char>(part[i]);
        if (c == ' ' || (dropDots && c == '.')) continue;
        if (c >= 0xC0) {
            while (i + 1 < part.size() &&
                   (static_cast<unsigned char>(part[i + 1]) & 0xC0) == 0x80) {
                ++i;
            }
            out.push_back('_');
            continue;
        }
        char upper = UpperChar(static_cast<char>(c));
        out.push_back(IsDosNameCharacter(static_cast<unsigned char>(upper)) ? upper : '_');
    }
    return out;
}

struct AliasParts {
    std::string base;       // cleaned, not yet cut
    std::string extension;  // cleaned, at most three characters
};

AliasParts SplitForAlias(std::string_view hostName) {
    size_t start = hostName.find_first_not_of('.');
    std::string_view name = start == std::string_view::npos ? "" : hostName.substr(start);
    size_t dot = name.rfind('.');
    AliasParts parts;
    if (dot == std::string_view::npos) {
        parts.base = CleanPart(name, true);
    } else {
        parts.base = CleanPart(name.substr(0, dot), true);
        parts.extension = CleanPart(name.substr(dot + 1), true);
        if (parts.extension.size() > kExtensionLength) parts.extension.resize(kExtensionLength);
    }
    if (parts.base.empty()) parts.base.push_back('_');
    return parts;
}

std::string MakeAlias(const AliasParts& parts, int n) {
    std::string digits = std::to_string(n);
    size_t room = kBaseLength - 1 > digits.size() ? kBaseLength - 1 - digits.size() : 0;
    size_t keep = std::min({parts.base.size(), kAliasStemLength, room});
    std::string alias(parts.base, 0, keep);
    alias += '~';
    alias += digits;
    if (!parts.extension.empty()) {
        alias += '.';
        alias += parts.extension;
    }
    return alias;
}

void FillPart(std::string_view part, char* field, size_t length) {
    for (size_t i = 0; i < length; ++i) field[i] = ' ';
    for (size_t i = 0; i < part.size() && i < length; ++i) {
        if (part[i] == '*') {
            for (size_t j = i; j < length; ++j) field[j] = '?';
            return;
        }
        field[i] = UpperChar(part[i]);
    }
}

// The DOS names taken in one directory: an open-addressing hash set of names
// packed into 16 bytes (a DOS name has at most 12), so that checking and
// taking a name allocates nothing.
struct TakenNames {
    struct Packed {
        uint64_t low = 0;
        uint64_t high = 0;
        bool operator==(const Packed&) const = default;
    };
    std::vector<Packed> slots;
    size_t mask = 0;
    int shift = 0;

    explicit TakenNames(size_t expected) {
        size_t size = 16;
        shift = 64 - 4;
        while (size < expected * 2) {
            size *= 2;
            --shift;
        }
        slots.resize(size);
        mask = size - 1;
    }

    // Fibonacci hashing of a mixed key: the top bits of the product depend on
    // every byte of the name.
    size_t Home(const Packed& packed) const {
        uint64_t mixed = packed.low ^ (packed.high * 0xC2B2AE3D27D4EB4Full);
        mixed ^= mixed >> 31;
        return static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ull) >> shift);
    }

    static Packed Pack(std::string_view name) {
        char bytes[16] = {};
        std::memcpy(bytes, name.data(), std::min<size_t>(name.size(), sizeof bytes));
        Packed packed;
        std::memcpy(&packed.low, bytes, 8);
        std::memcpy(&packed.high, bytes + 8, 8);
        return packed;
    }

    // False when the name was taken already.
    bool Take(std::string_view name) {
        Packed packed = Pack(name);
        for (size_t at = Home(packed);; at = (at + 1) & mask) {
            if (slots[at] == packed) return false;
            if (slots[at] == Packed{}) {
                slots[at] = packed;
                return true;
            }
        }
    }
};

}  // namespace

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

std::string PlainDosName(std::string_view hostName) {
    size_t dot = hostName.find('.');
    if (dot == std::string_view::npos) {
        return IsValidPart(hostName, kBaseLength) ? UpperAscii(hostName) : std::string();
    }
    std::string_view base = hostName.substr(0, dot);
    std::string_view extension = hostName.substr(dot + 1);
    if (!IsValidPart(base, kBaseLength) || !IsValidPart(extension, kExtensionLength)) return {};
    return UpperAscii(hostName);
}

std::string AliasFor(std::string_view hostName, int n) {
    return MakeAlias(SplitForAlias(hostName), n);
}

std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& hostNames) {
    size_t count = hostNames.size();
    std::vector<std::string> names(count);
    std::vector<std::string> plain(count);
    TakenNames taken(count);
    for (size_t i = 0; i < count; ++i) {
        plain[i] = PlainDosName(hostNames[i]);
        if (!plain[i].empty() && plain[i] == hostNames[i] && taken.Take(plain[i])) {
            names[i] = plain[i];
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (names[i].empty() && !plain[i].empty() && taken.Take(plain[i])) {
            names[i] = plain[i];
        }
    }
    std::unordered_map<std::string, int> nextNumber;
    for (size_t i = 0; i < count; ++i) {
        if (!names[i].empty()) continue;
        AliasParts parts = SplitForAlias(hostNames[i]);
        std::string stem(parts.base, 0, kAliasStemLength);
        stem += '.';
        stem += parts.extension;
        int& n = nextNumber[stem];
        if (n == 0) n = 1;
        std::string alias = MakeAlias(parts, n);
        while (!taken.Take(alias)) alias = MakeAlias(parts, ++n);
        names[i] = alias;
        ++n;
    }
    return names;
}

FcbName FcbFormOf(std::string_view dosName) {
    FcbName form;
    form.fill(' ');
    size_t dot = dosName.find('.');
    if (dosName == "." || dosName == ".." || dot == std::string_view::npos) {
        FillPart(dosName, form.data(), kBaseLength);
        return form;
    }
    FillPart(dosName.substr(0, dot), form.data(), kBaseLength);
    FillPart(dosName.substr(dot + 1), form.data() + kBaseLength, kExtensionLength);
    return form;
}

bool FcbPatternOf(std::string_view pattern, FcbName& out) {
    if (pattern.empty()) return false;
    out.fill(' ');
    size_t dot = pattern.find('.');
    FillPart(pattern.substr(0, dot), out.data(), kBaseLength);
    if (dot != std::string_view::npos) {
        FillPart(pattern.substr(dot + 1), out.data() + kBaseLength, kExtensionLength);
    }
    return true;
}

bool FcbMatches(const FcbName& pattern, const FcbName& name) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}
