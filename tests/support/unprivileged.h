// Running a test's checks as an ordinary user. Root enters and lists every
// directory whatever its mode, and the tests run as root in CI, so a test of
// an unreadable directory runs its checks, when the process is root, in a
// forked child that has given up root's rights for user and group 65534.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

// For an ordinary user, runs checks here. As root: makes fixtureRoot (a
// temporary directory, made 0700) enterable and listable by others, gives the
// paths in `owned` to the ordinary user (for checks that change their mode),
// and runs checks in a forked child without root's rights; a check failing
// there fails the test. Skips the test when root's rights cannot be given up
// or the ordinary user cannot reach fixtureRoot. Returns whether the checks
// ran: after a skip the test goes on, and should check nothing more.
bool RunAsOrdinaryUser(const std::filesystem::path& fixtureRoot,
                       const std::function<void()>& checks,
                       const std::vector<std::filesystem::path>& owned = {});
