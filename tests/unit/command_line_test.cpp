// The machine's command line: which words run the program and with what, and
// which end at once with help, the version or a reason and exit code 2; then
// the machine started from a command line, its drives and window as asked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "host/script/script_host.h"
#include "platform/command_line.h"
#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "support/fixture_tree.h"
#include "support/machine.h"
#include "support/unprivileged.h"

namespace {

// "@" in a word stands for the fixture tree's path.
std::vector<std::string> WithTree(const std::vector<std::string>& words, const std::string& tree) {
    std::vector<std::string> out;
    for (std::string word : words) {
        if (const size_t at = word.find('@'); at != std::string::npos) word.replace(at, 1, tree);
        out.push_back(word);
    }
    return out;
}

CommandLineOutcome Read(const std::vector<std::string>& words) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    return ReadCommandLine(views);
}

struct EndingCase {
    std::vector<std::string> words;
    int exitCode;
    std::string stdoutHas;  // "" : stdout must be empty
    std::string stderrHas;  // "" : stderr must be empty
};

class CommandLineTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        tree.Dir("sub");
        tree.File("file.txt");
    }
    FixtureTree tree;
};

TEST_F(CommandLineTest, WordsThatEndAtOnceSayWhyWithTheirExitCode) {
    const std::string usage = "Try 'brindlewick --help'";
    const std::vector<EndingCase> cases = {
        {{"--help"}, 0, "--drive LETTER=PATH", ""},
        {{"-h"}, 0, "Usage: brindlewick", ""},
        {{"--version", "--help", "--fullscreen"}, 0, "--fullscreen", ""},
        {{"--bogus"}, 2, "", "brindlewick: unknown option '--bogus'\n" + usage},
        {{"--help", "-x"}, 2, "", "unknown option '-x'"},
        {{"--version", "notes.txt"}, 2, "", "unexpected argument 'notes.txt'"},
        {{"--drive"}, 2, "", "--drive needs LETTER=PATH"},
        {{"--drive", "E"}, 2, "", "--drive E: expected LETTER=PATH"},
        {{"--drive", "1=@"}, 2, "", "the drive letter must be one letter, A to Z"},
        {{"--drive", "EF=@"}, 2, "", "the drive letter must be one letter, A to Z"},
        {{"--drive", "=@"}, 2, "", "the drive letter must be one letter, A to Z"},
        {{"--drive", "E="}, 2, "", "--drive E=: no folder given"},
        {{"--drive", "E=@/missing"}, 2, "", "/missing: no such folder"},
        {{"--drive", "E=@/file.txt"}, 2, "", "/file.txt: not a folder"},
        {{"--drive=E=@/file.txt"}, 2, "", "/file.txt: not a folder"},
        {{"--drive", "E=@", "--drive", "e=@/sub"}, 2, "", "drive E: is given twice"},
        {{"--drive", "--fullscreen"}, 2, "", "--drive --fullscreen: expected LETTER=PATH"},
    };
    for (const EndingCase& c : cases) {
        const std::vector<std::string> words = WithTree(c.words, tree.Path());
        SCOPED_TRACE(::testing::PrintToString(words));
        const CommandLineOutcome outcome = Read(words);
        EXPECT_FALSE(outcome.run);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        if (c.stdoutHas.empty()) {
            EXPECT_EQ(outcome.toStdout, "");
        } else {
            EXPECT_NE(outcome.toStdout.find(c.stdoutHas), std::string::npos) << outcome.toStdout;
        }
        if (c.stderrHas.empty()) {
            EXPECT_EQ(outcome.toStderr, "");
        } else {
            EXPECT_NE(outcome.toStderr.find(c.stderrHas), std::string::npos) << outcome.toStderr;
            EXPECT_NE(outcome.toStderr.find(usage), std::string::npos) << outcome.toStderr;
        }
    }
}

TEST_F(CommandLineTest, HelpNamesEveryOptionAndVersionIsOneLine) {
    const std::string help = Read({"--help"}).toStdout;
    for (const char* option : {"--fullscreen", "--drive LETTER=PATH", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    const CommandLineOutcome version = Read({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.toStdout, VersionLine() + "\n");
    EXPECT_TRUE(
        std::regex_match(version.toStdout, std::regex("brindlewick [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.toStdout;
}

TEST_F(CommandLineTest, RunningWordsGiveTheMachinesOptions) {
    const CommandLineOutcome none = Read({});
    EXPECT_TRUE(none.run);
    EXPECT_FALSE(none.options.fullScreen);
    EXPECT_TRUE(none.options.drives.empty());
    EXPECT_EQ(none.toStdout + none.toStderr, "");

    const std::string root = tree.Path();
    const CommandLineOutcome asked =
        Read({"--drive", "e=" + root + "/", "--fullscreen", "--drive=Z=" + root + "/sub/../sub//"});
    ASSERT_TRUE(asked.run);
    EXPECT_TRUE(asked.options.fullScreen);
    ASSERT_EQ(asked.options.drives.size(), 2u);
    EXPECT_EQ(asked.options.drives[0].letter, 'E');
    EXPECT_EQ(asked.options.drives[0].nativeRoot, root);
    EXPECT_EQ(asked.options.drives[1].letter, 'Z');
    EXPECT_EQ(asked.options.drives[1].nativeRoot, root + "/sub");
    EXPECT_EQ(asked.toStdout + asked.toStderr, "");
}

TEST_F(CommandLineTest, ARelativeFolderIsTakenFromTheWorkingDirectory) {
    const CommandLineOutcome outcome = Read({"--drive", "E=."});
    ASSERT_TRUE(outcome.run) << outcome.toStderr;
    ASSERT_EQ(outcome.options.drives.size(), 1u);
    EXPECT_EQ(outcome.options.drives[0].nativeRoot, std::filesystem::current_path().string());
}

TEST_F(CommandLineTest, AFolderThatCannotBeReadIsRefused) {
    const std::string locked = tree.Path() + "/sub";
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    RunAsOrdinaryUser(tree.root, [&locked] {
        const CommandLineOutcome outcome = Read({"--drive", "E=" + locked});
        EXPECT_FALSE(outcome.run);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_NE(outcome.toStderr.find("the folder cannot be read"), std::string::npos)
            << outcome.toStderr;
    });
}

// ---- The machine started from a command line

struct SeenByProgram {
    bool ran = false;
    bool eMapped = false;
    std::string eDirectory;
    std::string cDirectory;
    int currentDrive = -1;
};
SeenByProgram seen;

void LookAround() {
    seen.ran = true;
    seen.eMapped = IsDriveMapped(4);
    seen.eDirectory = NativeCurrentDirectory('E');
    seen.cDirectory = NativeCurrentDirectory('C');
    seen.currentDrive = CurrentDriveNumber();
}

int Start(const std::vector<std::string>& words) {
    std::vector<std::string> all = {"brindlewick"};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : all) argv.push_back(word.data());
    seen = SeenByProgram{};
    return StartMachine(static_cast<int>(argv.size()), argv.data(), LookAround);
}

TEST_F(CommandLineTest, TheProgramRunsOnTheMachineTheWordsAskedFor) {
    ScriptCall(kFarFuture, [] {});
    EXPECT_EQ(Start({"--fullscreen", "--drive", "E=" + tree.Path()}), 0);
    ASSERT_TRUE(seen.ran);
    EXPECT_TRUE(ScriptOpenFullScreen());
    EXPECT_TRUE(seen.eMapped);
    EXPECT_EQ(seen.eDirectory, tree.Path());
    // The default drives stay: C: current, in the working directory.
    EXPECT_EQ(seen.currentDrive, 2);
    EXPECT_EQ(seen.cDirectory, std::filesystem::current_path().string());
}

TEST_F(CommandLineTest, WithoutWordsTheMachineIsAsAlways) {
    ScriptCall(kFarFuture, [] {});
    EXPECT_EQ(Start({}), 0);
    ASSERT_TRUE(seen.ran);
    EXPECT_FALSE(ScriptOpenFullScreen());
    EXPECT_FALSE(seen.eMapped);
    EXPECT_EQ(seen.currentDrive, 2);
}

TEST_F(CommandLineTest, WordsThatEndAtOnceRunNothing) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Start({"--version"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), VersionLine() + "\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Start({"--fullscreen", "--drive", "E=" + tree.Path(), "--nope"}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown option '--nope'"),
              std::string::npos);
    EXPECT_FALSE(seen.ran);
    EXPECT_FALSE(ScriptOpenFullScreen());
    EXPECT_FALSE(IsDriveMapped(4));
}

}  // namespace
