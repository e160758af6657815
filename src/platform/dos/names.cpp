// DOS names for native names.
//
// A native name that is already a valid 8.3 name once upper-cased is shown that
// way. Every other name, and a plain name that would collide with another
// entry's, gets a Windows-style alias: the first characters of its base, "~N"
// and the first three of its extension, with spaces and surplus dots dropped
// and characters DOS cannot take turned into '_' (one '_' for a whole UTF-8
// character). Collisions are checked in a hash set of the names taken, and a
// counter per alias stem remembers where the numbering stands, so naming a
// directory costs time linear in its size however many names share a stem.
//
// Naming runs over every entry each time a directory is listed, so it works
// in fixed-size buffers: names, alias parts and hash keys all fit in a few
// machine words, and naming a directory allocates only its few tables.
//
// Who keeps the plain name when two native names upper-case to the same one:
// the native name that is spelled exactly that way (README.TXT before
// Readme.txt), otherwise the first in the directory's order.
#include "platform/dos/names.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;
constexpr size_t kAliasStemLength = 6;

constexpr std::string_view kDosPunctuation = "!#$%&'()-@^_`{}~";

constexpr bool IsDosNameCharacter(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return kDosPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

constexpr char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// What each byte of a native name shows as in a DOS name: itself upper-cased,
// or 0 where DOS has no such character. Every byte of every name passes
// through here, so it is one look-up.
constexpr std::array<char, 256> kDosCharacterOf = [] {
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        char upper = UpperChar(static_cast<char>(byte));
        if (IsDosNameCharacter(static_cast<unsigned char>(upper))) table[byte] = upper;
    }
    return table;
}();

// What each byte of a native name becomes in an alias: its DOS character, '_'
// where DOS has none, 0 where it is left out (spaces and dots).
constexpr std::array<char, 256> kAliasCharacterOf = [] {
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = kDosCharacterOf[byte] != 0 ? kDosCharacterOf[byte] : '_';
    }
    table[' '] = 0;
    table['.'] = 0;
    return table;
}();

char DosCharacterOf(char c) {
    return kDosCharacterOf[static_cast<unsigned char>(c)];
}

bool IsValidPart(std::string_view part, size_t maxLength) {
    if (part.empty() || part.size() > maxLength) return false;
    for (char c : part) {
        if (DosCharacterOf(c) == 0) return false;
    }
    return true;
}

// Appends what fits of text.
void Append(ShortName& name, std::string_view text) {
    size_t length = name.length;
    for (char c : text) {
        if (length == name.chars.size()) break;
        name.chars[length++] = c;
    }
    name.length = static_cast<uint8_t>(length);
}

void Append(ShortName& name, char c) {
    Append(name, std::string_view(&c, 1));
}

ShortName PlainShortName(std::string_view nativeName) {
    size_t dot = nativeName.find('.');
    std::string_view base = nativeName.substr(0, dot);
    if (!IsValidPart(base, kBaseLength)) return {};
    if (dot != std::string_view::npos &&
        !IsValidPart(nativeName.substr(dot + 1), kExtensionLength)) {
        return {};
    }
    ShortName plain;
    for (char c : nativeName) plain.chars[plain.length++] = UpperChar(c);
    return plain;
}

// The first `limit` characters of a native name part as DOS can take them:
// spaces and dots dropped, the rest upper-cased or turned into '_'. Only
// that many are ever shown, so cleaning stops there.
ShortName CleanPart(std::string_view part, size_t limit) {
    ShortName out;
    size_t length = 0;
    for (size_t i = 0; i < part.size() && length < limit; ++i) {
        auto c = static_cast<unsigned char>(part[i]);
        if (c >= 0xC0) {
            // A UTF-8 character, whatever its length, becomes one '_'.
            while (i + 1 < part.size() &&
                   (static_cast<unsigned char>(part[i + 1]) & 0xC0) == 0x80) {
                ++i;
            }
            out.chars[length++] = '_';
            continue;
        }
        char shown = kAliasCharacterOf[c];
        if (shown != 0) out.chars[length++] = shown;
    }
    out.length = static_cast<uint8_t>(length);
    return out;
}

struct AliasParts {
    ShortName base;       // cleaned, at most the stem's six characters
    ShortName extension;  // cleaned, at most three characters
};

AliasParts SplitForAlias(std::string_view nativeName) {
    size_t start = nativeName.find_first_not_of('.');
    std::string_view name = start == std::string_view::npos ? "" : nativeName.substr(start);
    size_t dot = name.rfind('.');
    AliasParts parts;
    parts.base = CleanPart(name.substr(0, dot), kAliasStemLength);
    if (dot != std::string_view::npos) {
        parts.extension = CleanPart(name.substr(dot + 1), kExtensionLength);
    }
    if (parts.base.length == 0) Append(parts.base, '_');
    return parts;
}

// Names that share a stem share one numbering: "FILENU.TXT".
ShortName StemOf(const AliasParts& parts) {
    ShortName stem = parts.base;
    Append(stem, '.');
    Append(stem, TextOf(parts.extension));
    return stem;
}

// An eight-digit number (ten million names on one stem) would not fit in 12
// characters; no directory comes near that.
ShortName MakeAlias(const AliasParts& parts, int n) {
    char digits[12];
    char* end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    std::string_view number(digits, static_cast<size_t>(end - digits));
    size_t room = kBaseLength - 1 > number.size() ? kBaseLength - 1 - number.size() : 0;
    size_t keep = std::min<size_t>({parts.base.length, kAliasStemLength, room});
    ShortName alias;
    Append(alias, TextOf(parts.base).substr(0, keep));
    Append(alias, '~');
    Append(alias, number);
    if (parts.extension.length > 0) {
        Append(alias, '.');
        Append(alias, TextOf(parts.extension));
    }
    return alias;
}

// Into a field the caller has blanked.
void FillPart(std::string_view part, char* field, size_t length) {
    for (size_t i = 0; i < part.size() && i < length; ++i) {
        if (part[i] == '*') {
            for (size_t j = i; j < length; ++j) field[j] = '?';
            return;
        }
        field[i] = UpperChar(part[i]);
    }
}

// A DOS name or alias stem packed into two words, so that the hash tables
// below hold and compare names without allocating. No name is empty, so all
// zeroes marks a free slot.
struct PackedName {
    uint64_t low = 0;
    uint64_t high = 0;
    bool operator==(const PackedName&) const = default;
};

PackedName Pack(const ShortName& name) {
    PackedName packed;
    std::memcpy(&packed.low, name.chars.data(), 8);
    std::memcpy(&packed.high, name.chars.data() + 8, 4);
    return packed;
}

// A hash of a packed name: the key mixed, then multiplied by 2^64 / phi
// (Fibonacci hashing), so that the top bits depend on every byte of the name.
uint64_t HashOf(const PackedName& packed) {
    uint64_t mixed = packed.low ^ (packed.high * 0xC2B2AE3D27D4EB4Full);
    mixed ^= mixed >> 31;
    return mixed * 0x9E3779B97F4A7C15ull;
}

// The slot, out of 2^bits, where a search for the name starts.
size_t HomeSlot(uint64_t hash, int bits) {
    return static_cast<size_t>(hash >> (64 - bits));
}

// The names given so far to one directory's entries, with a hash set over
// them to find a name taken already. The set is open-addressing and at most
// half full; a slot holds 32 bits of the name's hash and the entry that has
// the name, and that entry's name settles a matching hash. At eight bytes a
// slot, the set of a large directory stays largely in cache: every entry
// looks into it at a place of its own.
struct GivenNames {
    struct Slot {
        uint32_t hash = 0;
        uint32_t entry = 0;  // the entry's index + 1; 0 = free
    };
    std::vector<ShortName> names;  // length 0 where none given yet
    std::vector<Slot> slots;
    int bits = 4;

    explicit GivenNames(size_t count) : names(count) {
        while ((size_t{1} << bits) < count * 2) ++bits;
        slots.resize(size_t{1} << bits);
    }

    bool IsNamed(size_t entry) const { return names[entry].length > 0; }

    // Gives the entry the name unless another entry has it; false then.
    bool Give(size_t entry, const ShortName& name) {
        uint64_t hash = HashOf(Pack(name));
        auto shortHash = static_cast<uint32_t>(hash);
        size_t mask = slots.size() - 1;
        for (size_t at = HomeSlot(hash, bits);; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.entry == 0) {
                slot = {shortHash, static_cast<uint32_t>(entry + 1)};
                names[entry] = name;
                return true;
            }
            if (slot.hash == shortHash && TextOf(names[slot.entry - 1]) == TextOf(name)) {
                return false;
            }
        }
    }
};

// Where the numbering of each alias stem stands. Most directories have a
// handful of stems, a few have one per entry, so the table starts small and
// doubles whenever it gets half full.
struct StemCounters {
    struct Slot {
        PackedName stem;
        int next = 1;
    };
    std::vector<Slot> slots = std::vector<Slot>(16);
    int bits = 4;
    size_t used = 0;

    Slot& SlotFor(const PackedName& stem) {
        size_t mask = slots.size() - 1;
        for (size_t at = HomeSlot(HashOf(stem), bits);; at = (at + 1) & mask) {
            if (slots[at].stem == stem || slots[at].stem == PackedName{}) return slots[at];
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots);
        slots = std::vector<Slot>(old.size() * 2);
        ++bits;
        for (const Slot& slot : old) {
            if (slot.stem != PackedName{}) SlotFor(slot.stem) = slot;
        }
    }

    // The next number for the stem, 1 for a new one. The reference holds
    // until the next call.
    int& NextFor(const ShortName& stem) {
        if (2 * (used + 1) > slots.size()) Grow();
        PackedName packed = Pack(stem);
        Slot& slot = SlotFor(packed);
        if (slot.stem == PackedName{}) {
            slot.stem = packed;
            ++used;
        }
        return slot.next;
    }
};

// Gives the entry the first free alias on its native name's stem.
void GiveAlias(size_t entry, std::string_view nativeName, StemCounters& counters,
               GivenNames& given) {
    AliasParts parts = SplitForAlias(nativeName);
    int& n = counters.NextFor(StemOf(parts));
    while (!given.Give(entry, MakeAlias(parts, n))) ++n;
    ++n;
}

}  // namespace

std::string_view TextOf(const ShortName& name) {
    return {name.chars.data(), name.length};
}

ShortName ShortNameOf(std::string_view text) {
    ShortName name;
    Append(name, text);
    return name;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

std::string PlainDosName(std::string_view nativeName) {
    return std::string(TextOf(PlainShortName(nativeName)));
}

std::string AliasFor(std::string_view nativeName, int n) {
    return std::string(TextOf(MakeAlias(SplitForAlias(nativeName), n)));
}

std::vector<ShortName> AssignShortNames(const std::vector<std::string_view>& nativeNames) {
    size_t count = nativeNames.size();
    GivenNames given(count);
    std::vector<ShortName> plain(count);
    for (size_t i = 0; i < count; ++i) {
        plain[i] = PlainShortName(nativeNames[i]);
        if (plain[i].length > 0 && TextOf(plain[i]) == nativeNames[i]) given.Give(i, plain[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        if (!given.IsNamed(i) && plain[i].length > 0) given.Give(i, plain[i]);
    }
    StemCounters counters;
    for (size_t i = 0; i < count; ++i) {
        if (!given.IsNamed(i)) GiveAlias(i, nativeNames[i], counters, given);
    }
    return std::move(given.names);
}

std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& nativeNames) {
    std::vector<std::string> names;
    names.reserve(nativeNames.size());
    for (const ShortName& name : AssignShortNames(nativeNames)) names.emplace_back(TextOf(name));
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

FcbName FcbFormOf(const ShortName& dosName) {
    FcbName form;
    form.fill(' ');
    std::string_view text = TextOf(dosName);
    size_t dot = std::min(text.find('.'), text.size());
    std::string_view base = text.substr(0, std::min(dot, kBaseLength));
    std::string_view extension = text.substr(std::min(dot + 1, text.size()));
    std::copy(base.begin(), base.end(), form.begin());
    std::copy_n(extension.begin(), std::min(extension.size(), kExtensionLength),
                form.begin() + kBaseLength);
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
