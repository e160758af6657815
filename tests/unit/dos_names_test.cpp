// DOS names for native names: which names stay plain, the ~N aliases, their
// uniqueness and stability, and DOS wildcard matching on 8.3 names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/dos/names.h"

namespace {

std::vector<std::string> Assign(const std::vector<std::string>& nativeNames) {
    std::vector<std::string_view> views(nativeNames.begin(), nativeNames.end());
    return AssignDosNames(views);
}

bool IsWellFormed83(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (dot != std::string::npos && extension.empty()) return false;
    for (char c : base + extension) {
        bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && std::string("!#$%&'()-@^_`{}~").find(c) == std::string::npos) {
            return false;
        }
    }
    return true;
}

TEST(DosNames, NamesThatFitStayPlainUpperCased) {
    struct Case {
        const char* native;
        const char* shown;  // "" = needs an alias
    };
    const Case cases[] = {
        {"readme.txt", "README.TXT"},
        {"README.TXT", "README.TXT"},
        {"a", "A"},
        {"abcdefgh.ijk", "ABCDEFGH.IJK"},
        {"x-1_(2)", "X-1_(2)"},
        {"abcdefghi", ""},
        {"file.html", ""},
        {"a.b.c", ""},
        {"trail.", ""},
        {"my file", ""},
        {"plus+one", ""},
        {"caf\xC3\xA9", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainDosName(c.native), c.shown) << c.native;
    }
}

TEST(DosNames, AliasesFollowTheTildeScheme) {
    struct Case {
        const char* native;
        const char* alias;
    };
    const Case cases[] = {
        {"LongFileName.exe", "LONGFI~1.EXE"},
        {"my file.txt", "MYFILE~1.TXT"},
        {"a b.txt", "AB~1.TXT"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"page.html", "PAGE~1.HTM"},
        {"caf\xC3\xA9.exe", "CAF_~1.EXE"},
        {"tab\tname.exe", "TAB_NA~1.EXE"},
        {"a+b,c;d=e[f]", "A_B_C_~1"},
        {"   .txt", "_~1.TXT"},
        {"no extension at all", "NOEXTE~1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AliasFor(c.native, 1), c.alias) << c.native;
    }
}

TEST(DosNames, NumbersPastNineShortenTheBase) {
    EXPECT_EQ(AliasFor("LongFileName.exe", 9), "LONGFI~9.EXE");
    EXPECT_EQ(AliasFor("LongFileName.exe", 10), "LONGF~10.EXE");
    EXPECT_EQ(AliasFor("LongFileName.exe", 100), "LONG~100.EXE");
    EXPECT_EQ(AliasFor("LongFileName.exe", 1234567), "~1234567.EXE");
}

TEST(DosNames, NamesDifferingOnlyInCaseGetDistinctNames) {
    std::vector<std::string> names = Assign({"Readme.txt", "README.TXT", "readme.txt"});
    // The native name spelled exactly as the plain name keeps it.
    EXPECT_EQ(names[1], "README.TXT");
    EXPECT_EQ(names[0], "README~1.TXT");
    EXPECT_EQ(names[2], "README~2.TXT");
}

TEST(DosNames, APlainNameThatLooksLikeAnAliasIsRespected) {
    std::vector<std::string> names = Assign({"LongFileName.exe", "LONGFI~1.EXE"});
    EXPECT_EQ(names[1], "LONGFI~1.EXE");
    EXPECT_EQ(names[0], "LONGFI~2.EXE");
}

TEST(DosNames, ManySimilarNamesGetUniqueWellFormedStableAliases) {
    std::vector<std::string> nativeNames;
    for (int i = 0; i < 3000; ++i)
        nativeNames.push_back("Long File Name " + std::to_string(i) + ".text");
    nativeNames.push_back("LONGFI~5.TEX");
    nativeNames.push_back("longfi~7.tex");
    std::vector<std::string> names = Assign(nativeNames);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const std::string& name : names) EXPECT_TRUE(IsWellFormed83(name)) << name;
    EXPECT_EQ(names[0], "LONGFI~1.TEX");
    EXPECT_EQ(names[3000], "LONGFI~5.TEX");
    EXPECT_EQ(Assign(nativeNames), names);
}

TEST(DosNames, WildcardsMatchBaseAndExtensionSeparately) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "README.TXT", true},
        {"*.*", "NOEXT", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.exe", "FOO.EXE", true},
        {"*.EXE", "FOO.EXE", true},
        {"*.exe", "FOO.EX", false},
        {"*.ex", "FOO.EXE", false},
        {"*.exe", "EXE", false},
        {"*.exe", "..", false},
        {"*", "NOEXT", true},
        {"*", "FOO.EXE", false},
        {"f?o.*", "FOO.C", true},
        {"f?o.*", "FO.C", false},
        {"foo?.*", "FOO.C", true},
        {"foo??.*", "FOO1.C", true},
        {"foo.?", "FOO", true},
        {"foo.?", "FOO.C", true},
        {"foo.?", "FOO.CC", false},
        {"a*z.txt", "ABC.TXT", true},
        {"readme.*", "README.TXT", true},
        {"readme.*", "README1.TXT", false},
        {"longfi~1.exe", "LONGFI~1.EXE", true},
    };
    for (const Case& c : cases) {
        FcbName pattern;
        ASSERT_TRUE(FcbPatternOf(c.pattern, pattern)) << c.pattern;
        EXPECT_EQ(FcbMatches(pattern, FcbFormOf(c.name)), c.matches)
            << c.pattern << " against " << c.name;
    }
    FcbName empty;
    EXPECT_FALSE(FcbPatternOf("", empty));
}

}  // namespace
