// Running a test's checks as an ordinary user: a forked child that drops to
// user and group 65534 with no supplementary groups, run as a GoogleTest
// death test that must exit with 0. Relies on POSIX fork, setuid and chown.
#include "support/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;

// In a child only: there is no way back.
bool DropRootRights() {
    return setgroups(0, nullptr) == 0 && setgid(kOrdinaryGroup) == 0 &&
           setuid(kOrdinaryUser) == 0 && geteuid() == kOrdinaryUser;
}

// Empty when a child without root's rights can enter and list root;
// otherwise why it cannot.
std::string WhyNoOrdinaryUser(const std::filesystem::path& root) {
    enum { kReaches, kCannotDrop, kCannotReach };
    const pid_t child = fork();
    if (child < 0) return "cannot fork a child to give up root's rights in";
    if (child == 0) {
        if (!DropRootRights()) _exit(kCannotDrop);
        _exit(access(root.c_str(), R_OK | X_OK) == 0 ? kReaches : kCannotReach);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return "the child giving up root's rights did not end normally";
    }
    switch (WEXITSTATUS(status)) {
        case kReaches:
            return "";
        case kCannotDrop:
            return "cannot give up root's rights for user 65534";
        default:
            return "user 65534 cannot reach " + root.string();
    }
}

std::string WhyNotOwned(const std::vector<std::filesystem::path>& owned) {
    for (const std::filesystem::path& path : owned) {
        if (lchown(path.c_str(), kOrdinaryUser, kOrdinaryGroup) != 0) {
            return "cannot give " + path.string() + " to user 65534";
        }
    }
    return "";
}

// The death test's statement. Checks failing in the child are recorded in
// the child only: they go to stderr, and the exit code carries the verdict.
[[noreturn]] void RunChecksAndExit(const std::function<void()>& checks, int partsBefore) {
    if (!DropRootRights()) {
        std::fputs("cannot give up root's rights\n", stderr);
        _exit(2);
    }
    checks();
    const ::testing::TestResult& result =
        *::testing::UnitTest::GetInstance()->current_test_info()->result();
    bool failed = false;
    for (int i = partsBefore; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (!part.failed()) continue;
        failed = true;
        std::fprintf(stderr, "%s:%d: %s\n", part.file_name() != nullptr ? part.file_name() : "?",
                     part.line_number(), part.summary());
    }
    std::fflush(nullptr);
    // _exit: the child runs no exit handlers or destructors of its parent's state.
    _exit(failed ? 1 : 0);
}

}  // namespace

bool RunAsOrdinaryUser(const std::filesystem::path& fixtureRoot,
                       const std::function<void()>& checks,
                       const std::vector<std::filesystem::path>& owned) {
    if (geteuid() != 0) {
        checks();
        return true;
    }
    std::error_code error;
    std::filesystem::permissions(
        fixtureRoot,
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec,
        error);
    std::string why = WhyNotOwned(owned);
    if (why.empty()) why = WhyNoOrdinaryUser(fixtureRoot);
    if (!why.empty()) {
        [&why] { GTEST_SKIP() << why; }();
        return false;
    }

    const int partsBefore =
        ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    // The child must work on this process's fixture tree: a "threadsafe"
    // child would run the test again from the start, on a tree of its own,
    // and leave that tree behind.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(RunChecksAndExit(checks, partsBefore), ::testing::ExitedWithCode(0), "")
        << "the checks failed as user 65534 (their failures are above)";
    GTEST_FLAG_SET(death_test_style, style);
    return true;
}
