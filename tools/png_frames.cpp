/*
 * Converts an indexed frame to packed RGB and moves such images to and from PNG files through
 * libpng. The three functions share one layout, 3 bytes a pixel with no padding between rows, so
 * what FrameToRgb builds can be written as it stands and compared with what ReadPng returns.
 */
#include "png_frames.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "pc/ega_colour.h"

RgbImage FrameToRgb(const Framebuffer& frame, const Palette& palette)
{
    RgbImage image{frame.width, frame.height, {}};
    image.rgb.reserve(frame.pixels.size() * 3);
    for (const std::uint8_t index : frame.pixels) {
        // The low four bits select one of 16 palette entries, so 0x1F reads entry 15.
        const Rgb rgb = EgaToRgb(palette[index & 15]);
        image.rgb.insert(image.rgb.end(), {rgb.r, rgb.g, rgb.b});
    }
    return image;
}

bool WritePng(const std::string& path, const RgbImage& image)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this must be set before the first write
    // call; the file closes itself on either return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, &image.rgb[static_cast<std::size_t>(y) * image.width * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadPng(const std::string& path, RgbImage& image)
{
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&read, path.c_str()) == 0) return false;
    // Must come before PNG_IMAGE_SIZE, which works out the buffer size from the format. A failure
    // after this leaves `image` already resized.
    read.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(read.width);
    image.height = static_cast<int>(read.height);
    image.rgb.assign(PNG_IMAGE_SIZE(read), 0);
    if (png_image_finish_read(&read, nullptr, image.rgb.data(), 0, nullptr) == 0) return false;
    return true;
}
