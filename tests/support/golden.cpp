// Golden-image comparison for the tests: exact, on palette numbers, with the
// first difference reported and the actual image kept for review. Relies on
// the PNG helpers, the snapshots' difference report and on
// BRINDLEWICK_GOLDEN_DIR and BRINDLEWICK_GOLDEN_ACTUAL_DIR, which the tests'
// build defines.
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>

#include "support/scenario.h"

namespace {

std::string GoldenPath(const std::string& name) {
    return std::string(BRINDLEWICK_GOLDEN_DIR) + "/" + name + ".png";
}

// Writes the actual image for review and says where.
std::string KeepActual(const std::string& name, const IndexedImage& actual) {
    std::filesystem::create_directories(BRINDLEWICK_GOLDEN_ACTUAL_DIR);
    const std::string path = GoldenActualPath(name);
    std::string error = WriteIndexedPng(path, actual);
    return error.empty() ? "; actual image: " + path : "; " + error;
}

// A match removes what an earlier failing run kept, so that the folder holds
// only the images of checks that fail now.
void DropActual(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(GoldenActualPath(name), ignored);
}

Snapshot AsSnapshot(const IndexedImage& image) {
    return {image.width, image.height, static_cast<int>(image.palette.size()), image.pixels};
}

}  // namespace

bool UpdatingGoldens() {
    const char* update = std::getenv("BRINDLEWICK_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

std::string GoldenActualPath(const std::string& name) {
    return std::string(BRINDLEWICK_GOLDEN_ACTUAL_DIR) + "/" + name + ".png";
}

::testing::AssertionResult MatchesGolden(const std::string& name, const IndexedImage& actual) {
    if (actual.pixels.empty()) return ::testing::AssertionFailure() << name << ": no frame";
    if (UpdatingGoldens()) {
        DropActual(name);
        std::string error = WriteIndexedPng(GoldenPath(name), actual);
        if (!error.empty()) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "wrote " << GoldenPath(name);
    }
    IndexedImage expected;
    std::string error = ReadIndexedPng(GoldenPath(name), expected);
    if (!error.empty()) {
        return ::testing::AssertionFailure() << name << ": " << error << KeepActual(name, actual)
                                             << " (BRINDLEWICK_UPDATE_GOLDEN=1 writes the golden)";
    }
    const std::string difference = FirstDifference(AsSnapshot(expected), AsSnapshot(actual));
    if (difference.empty()) {
        DropActual(name);
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << name << ": " << difference << KeepActual(name, actual);
}

::testing::AssertionResult MatchesGolden(const std::string& name) {
    return MatchesGolden(name, CaptureFrame());
}
