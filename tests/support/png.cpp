// Indexed PNG files through libpng: write at 2, 4 or 8 bits a pixel, read back
// unpacked to one byte a pixel. Relies on libpng and the graphics layer's frame
// and palettes.
#include "support/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/graphics/palette.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

int BitDepthFor(size_t colors) {
    return colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
}

std::vector<png_bytep> RowPointers(std::vector<uint8_t>& pixels, int width, int height) {
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * width;
    return rows;
}

// The second step of a read; destroys the reader either way.
bool ReadPixels(png_structp png, png_infop info, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

IndexedImage CaptureFrame() {
    FrameView frame = CurrentFrame();
    IndexedImage image;
    if (frame.pixels == nullptr) return image;
    image.width = frame.width;
    image.height = frame.height;
    image.pixels.assign(frame.pixels,
                        frame.pixels + static_cast<size_t>(frame.width) * frame.height);
    const uint32_t* palette = DisplayPalette(frame.colors);
    image.palette.assign(palette, palette + frame.colors);
    return image;
}

// libpng reports errors by longjmp back to the setjmp in the function that set
// it up; every object with a destructor is made before that point, so the
// jump skips none.
std::string WriteIndexedPng(const std::string& path, const IndexedImage& image) {
    if (image.palette.empty() || image.palette.size() > 256)
        return "palette must have 1 to 256 colours";
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return "bad image size";
    std::vector<png_color> colors;
    for (uint32_t rgb : image.palette) {
        colors.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                          static_cast<png_byte>(rgb)});
    }
    std::vector<uint8_t> pixels = image.pixels;
    std::vector<png_bytep> rows = RowPointers(pixels, image.width, image.height);
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "libpng failed writing " + path;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), BitDepthFor(image.palette.size()),
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    png_write_info(png, info);
    png_set_packing(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return "";
}

// Reading takes two steps, each with its own setjmp: the header first, then
// the pixels into a buffer sized from it.
std::string ReadIndexedPng(const std::string& path, IndexedImage& image) {
    File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return "cannot open " + path;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return "libpng failed reading " + path;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return path + " is not an indexed PNG";
    }
    png_set_packing(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colors = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colors, &count);
    image.palette.clear();
    for (int i = 0; i < count; ++i) {
        image.palette.push_back(static_cast<uint32_t>(colors[i].red) << 16 |
                                static_cast<uint32_t>(colors[i].green) << 8 | colors[i].blue);
    }
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    std::vector<png_bytep> rows = RowPointers(image.pixels, image.width, image.height);
    return ReadPixels(png, info, rows) ? "" : "libpng failed reading " + path;
}
