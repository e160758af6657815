// Golden images: the current frame compared exactly, palette number by palette
// number, with tests/golden/NAME.png.
//
//     EXPECT_TRUE(MatchesGolden("menu_screen"));
//
// On a difference the result names the first differing pixel (x, y, expected,
// actual) and the actual frame is written to golden-actual/NAME.png in the
// tests' build directory, for review; a match removes that file again, so a
// green run leaves none behind.
//
// To make or refresh goldens, run the tests with BRINDLEWICK_UPDATE_GOLDEN=1:
//
//     BRINDLEWICK_UPDATE_GOLDEN=1 ctest --test-dir build/<dir> -R <test name>
//
// Each compared frame is then written to tests/golden/NAME.png and the check
// passes. Look at every changed golden before committing it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/png.h"

::testing::AssertionResult MatchesGolden(const std::string& name);

// True when BRINDLEWICK_UPDATE_GOLDEN is exactly "1": the checks then write
// their images instead of comparing them.
bool UpdatingGoldens();

// Where a failing check keeps the actual image called name.
std::string GoldenActualPath(const std::string& name);

// The same comparison for any image, e.g. a frame the script host captured.
::testing::AssertionResult MatchesGolden(const std::string& name, const IndexedImage& actual);
