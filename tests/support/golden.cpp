// Golden-image comparison for the tests: exact, on palette numbers, with the
// first difference reported and the actual image kept for review. Relies on
// the PNG helpers and on BRINDLEWICK_GOLDEN_DIR and
// BRINDLEWICK_GOLDEN_ACTUAL_DIR, which the tests' build defines.
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string GoldenPath(const std::string& name) {
    return std::string(BRINDLEWICK_GOLDEN_DIR) + "/" + name + ".png";
}

bool Updating() {
    const char* update = std::getenv("BRINDLEWICK_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// Writes the actual image for review and says where.
std::string KeepActual(const std::string& name, const IndexedImage& actual) {
    std::filesystem::create_directories(BRINDLEWICK_GOLDEN_ACTUAL_DIR);
    std::string path = std::string(BRINDLEWICK_GOLDEN_ACTUAL_DIR) + "/" + name + ".png";
    std::string error = WriteIndexedPng(path, actual);
    return error.empty() ? "; actual image: " + path : "; " + error;
}

std::string FirstDifference(const IndexedImage& expected, const IndexedImage& actual) {
    if (expected.width != actual.width || expected.height != actual.height) {
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               ", golden is " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height);
    }
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (expected.pixels[i] == actual.pixels[i]) continue;
        size_t width = static_cast<size_t>(actual.width);
        return "first difference at (" + std::to_string(i % width) + ", " +
               std::to_string(i / width) + "): expected " + std::to_string(expected.pixels[i]) +
               ", actual " + std::to_string(actual.pixels[i]);
    }
    return "";
}

}  // namespace

::testing::AssertionResult MatchesGolden(const std::string& name, const IndexedImage& actual) {
    if (actual.pixels.empty()) return ::testing::AssertionFailure() << name << ": no frame";
    if (Updating()) {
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
    std::string difference = FirstDifference(expected, actual);
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << difference << KeepActual(name, actual);
}

::testing::AssertionResult MatchesGolden(const std::string& name) {
    return MatchesGolden(name, CaptureFrame());
}
