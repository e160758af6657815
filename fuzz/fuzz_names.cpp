// Fuzzes the 8.3 names: the input is one directory's native names (split at
// NUL bytes), and whatever they are the names the directory shows must hold:
//   - one DOS name per native name, 1 to 12 characters, a valid 8.3 name of
//     characters DOS allows, its 11-byte form matching "*.*" and itself;
//   - no two alike, compared as DOS compares them (upper case);
//   - a native name that is a valid 8.3 name already keeps it unless another
//     entry took it first or spelled it exactly;
//   - the same names again for the same input (the order is all they depend on).
// Names a directory cannot hold (empty, with a slash, twice) and dot-files are
// dropped first. The tail of the input after the last NUL is also tried as a search pattern.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/names.h"

#include "fuzz/fuzz_support.h"

namespace {

bool IsDosCharacter(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// 1-8 base characters, optionally a dot and 1-3 extension characters.
bool IsEightThree(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (dot != std::string_view::npos && extension.empty()) return false;
    for (char c : base) {
        if (!IsDosCharacter(c)) return false;
    }
    for (char c : extension) {
        if (!IsDosCharacter(c)) return false;
    }
    return true;
}

std::vector<std::string_view> SplitNames(std::string_view all, std::string_view& tail) {
    std::vector<std::string_view> names;
    std::set<std::string_view> seen;
    size_t at = 0;
    for (;;) {
        const size_t end = all.find('\0', at);
        if (end == std::string_view::npos) break;
        const std::string_view name = all.substr(at, end - at);
        at = end + 1;
        // Only what a directory can hold, and only once: the listing leaves out
        // dot-files.
        if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos)
            continue;
        if (!seen.insert(name).second) continue;
        names.push_back(name);
    }
    tail = all.substr(at);
    return names;
}

void CheckNames(const std::vector<std::string_view>& natives) {
    const std::vector<ShortName> shown = AssignShortNames(natives);
    Require(shown.size() == natives.size());
    std::set<std::string> taken;
    std::set<std::string> exactPlain;  // plain names some entry spells exactly
    for (std::string_view native : natives) {
        const std::string plain = PlainDosName(native);
        if (!plain.empty() && plain == native) exactPlain.insert(plain);
    }
    FcbName any{};
    Require(FcbPatternOf("*.*", any));
    for (size_t i = 0; i < natives.size(); ++i) {
        const std::string text(TextOf(shown[i]));
        Require(IsEightThree(text));
        Require(taken.insert(UpperAscii(text)).second);
        const FcbName fcb = FcbFormOf(shown[i]);
        Require(fcb == FcbFormOf(text));
        Require(FcbMatches(any, fcb));
        FcbName self{};
        Require(FcbPatternOf(text, self) && FcbMatches(self, fcb));
        // A plain name is kept when nobody before took it and nobody spells it exactly.
        const std::string plain = PlainDosName(natives[i]);
        if (!plain.empty() && plain == natives[i]) Require(text == plain);
    }
    const std::vector<ShortName> again = AssignShortNames(natives);
    for (size_t i = 0; i < natives.size(); ++i) Require(TextOf(again[i]) == TextOf(shown[i]));
    const std::vector<std::string> asStrings = AssignDosNames(natives);
    for (size_t i = 0; i < natives.size(); ++i) Require(asStrings[i] == TextOf(shown[i]));
}

void CheckPattern(std::string_view pattern, const std::vector<std::string_view>& natives) {
    FcbName fcb{};
    if (!FcbPatternOf(pattern, fcb)) {
        Require(pattern.empty());
        return;
    }
    for (char c : fcb) Require(c != 0 && (c < 'a' || c > 'z'));
    for (std::string_view native : natives) {
        (void)FcbMatches(fcb, FcbFormOf(ShortNameOf(UpperAscii(native))));
        Require(AliasFor(native, 1).size() <= 12);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::string_view tail;
    const std::vector<std::string_view> natives = SplitNames(all, tail);
    CheckNames(natives);
    CheckPattern(tail, natives);
    return 0;
}
