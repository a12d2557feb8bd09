// Turns an RGBA PNG (the icon tool's) into C++ source holding its pixels, so
// the desktop program can set its window icon without reading a file or
// linking libpng.
//
//   embed_icon IN.png OUT.cpp
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: embed_icon IN.png OUT.cpp\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, argv[1]) == 0) {
        std::fprintf(stderr, "embed_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "embed_icon: cannot decode %s\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) return 1;
    std::fprintf(out, "// Made by embed_icon from the icon tool's picture at build time.\n");
    std::fprintf(out, "#include \"hosts/sdl/window_icon.h\"\n\nnamespace {\n\nconst unsigned char kPixels[] = {");
    for (std::size_t i = 0; i < rgba.size(); ++i) std::fprintf(out, "%s%u,", i % 16 == 0 ? "\n    " : "", rgba[i]);
    std::fprintf(out, "\n};\n\n}  // namespace\n\nconst WindowIcon kWindowIcon{%u, %u, kPixels};\n", image.width, image.height);
    return std::fclose(out) == 0 ? 0 : 1;
}
