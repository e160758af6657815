// Indexed PNG files for the tests: write a frame (one palette number a pixel)
// with its palette, and read one back as palette numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;    // width * height palette numbers, row by row
    std::vector<uint32_t> palette;  // 0xRRGGBB, at most 256 entries
};

// The current frame with the palette the display shows it in (empty when
// graphics is not active).
IndexedImage CaptureFrame();

// Writes an indexed PNG at the smallest bit depth the palette fits (2, 4 or
// 8). Returns an error message, or "" on success.
std::string WriteIndexedPng(const std::string& path, const IndexedImage& image);

// Reads an indexed PNG. Returns an error message, or "" on success.
std::string ReadIndexedPng(const std::string& path, IndexedImage& image);
