// The program's icon, drawn from its own picture: the resistor of the start
// screen with a five-band 4.7 kΩ ± 1 % code painted on it,
// taken from the frame the headless host shows and scaled down onto a
// square of the program's dark blue background.
//
//   icon SIZE OUT.png            one icon, SIZE×SIZE pixels, a palette PNG
//   icon --maskable SIZE OUT.png the same for a launcher that masks it
//   icon --ico OUT.ico SIZE…     the same sizes in one Windows icon file
//   icon --screen [KEYS] OUT.png the screen after a key script (key_script.h),
//                                the start screen without one
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "key_script.h"
#include "pc/ega_colour.h"
#include "scene/layout.h"
#include "shell/main_routine.h"

namespace {

// Yellow, violet, black, brown, brown: 4.7 kΩ ± 1 %. The cursor stays below
// the body, out of the picture taken.
constexpr const char* kPaintScript = "DDDDDDSR DDDSR UUUUUUUSR DSR S";

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The resistor, caps to caps, as the screen shows it.
Picture ResistorFromScreen()
{
    std::vector<std::uint8_t> bytes;
    ParseKeyScript(kPaintScript, bytes);
    HeadlessHost host(bytes);
    RunProgram(host);
    const ShownFrame& shown = host.framesAtKeyWaits.at(bytes.size());
    ComputeLayout(639, 479);
    const int left = layout.bodyX1, right = layout.bodyX4, top = layout.capTop, bottom = layout.capBottom;
    Picture resistor{right - left + 1, bottom - top + 1, {}};
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const Rgb c = EgaToRgb(shown.palette[shown.frame.At(x, y) & 15]);
            resistor.pixels.push_back({c.r / 255.0, c.g / 255.0, c.b / 255.0, 1});
        }
    }
    return resistor;
}

// Area-weighted scaling, so the dither patterns of the body blend into their
// colours instead of aliasing.
void Blit(const Picture& source, Picture& target, double x0, double y0, double w, double h)
{
    for (int ty = 0; ty < target.height; ++ty) {
        for (int tx = 0; tx < target.width; ++tx) {
            const double ax = std::max(tx - x0, 0.0), bx = std::min(tx + 1 - x0, w);
            const double ay = std::max(ty - y0, 0.0), by = std::min(ty + 1 - y0, h);
            if (ax >= bx || ay >= by) continue;
            const double sx = source.width / w, sy = source.height / h;
            Rgba sum;
            double weight = 0;
            for (int y = static_cast<int>(ay * sy); y < std::min(source.height, static_cast<int>(by * sy) + 1); ++y) {
                const double oy = std::min(by * sy, y + 1.0) - std::max(ay * sy, static_cast<double>(y));
                for (int x = static_cast<int>(ax * sx); x < std::min(source.width, static_cast<int>(bx * sx) + 1); ++x) {
                    const double ox = std::min(bx * sx, x + 1.0) - std::max(ax * sx, static_cast<double>(x));
                    if (ox <= 0 || oy <= 0) continue;
                    const Rgba& p = source.pixels[static_cast<std::size_t>(y) * source.width + x];
                    sum.r += p.r * ox * oy;
                    sum.g += p.g * ox * oy;
                    sum.b += p.b * ox * oy;
                    weight += ox * oy;
                }
            }
            if (weight <= 0) continue;
            const double cover = (bx - ax) * (by - ay);  // of the target pixel
            Rgba& out = target.At(tx, ty);
            out.r = out.r * (1 - cover) + sum.r / weight * cover;
            out.g = out.g * (1 - cover) + sum.g / weight * cover;
            out.b = out.b * (1 - cover) + sum.b / weight * cover;
            out.a = out.a * (1 - cover) + cover;
        }
    }
}

void FillRect(Picture& target, double x0, double y0, double w, double h, Rgba colour)
{
    Picture one{1, 1, {colour}};
    Blit(one, target, x0, y0, w, h);
}

Picture DrawIcon(int size)
{
    const Picture resistor = ResistorFromScreen();
    Picture icon{size, size, std::vector<Rgba>(static_cast<std::size_t>(size) * size)};
    const double s = size;
    // A rounded tile of the screen's dark blue: a bar across and one down.
    const double corner = s / 8;
    const Rgba blue{0, 0, 85 / 255.0, 1};
    FillRect(icon, 0, corner, s, s - 2 * corner, blue);
    FillRect(icon, corner, 0, s - 2 * corner, s, blue);
    for (const double cx : {corner, s - corner}) {
        for (const double cy : {corner, s - corner}) {
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                    if (dx * dx + dy * dy <= corner * corner) icon.At(x, y) = blue;
                }
            }
        }
    }
    // The leads, grey as on the screen, then the body over them; the body is
    // squeezed a little across so its bands stay readable at small sizes.
    const double bodyW = s * 0.78, bodyH = s * 0.5;
    FillRect(icon, 0, (s - s * 0.08) / 2, s, std::max(1.0, s * 0.08), {170 / 255.0, 170 / 255.0, 170 / 255.0, 1});
    Blit(resistor, icon, (s - bodyW) / 2, (s - bodyH) / 2, bodyW, bodyH);
    return icon;
}

std::vector<std::uint8_t> ToBytes(const Picture& picture)
{
    std::vector<std::uint8_t> bytes;
    for (const Rgba& p : picture.pixels) {
        auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v * 255 + 0.5, 0.0, 255.0)); };
        // Colour is stored as it shows, not premultiplied.
        const double a = p.a > 0 ? p.a : 1;
        bytes.insert(bytes.end(), {byte(p.r / a), byte(p.g / a), byte(p.b / a), byte(p.a)});
    }
    return bytes;
}

// An 8-bit palette PNG: the picture's colours, their precision lowered a bit
// at a time until at most 256 are left (an icon has few: the screen's
// colours and their blends at the edges), each pixel its colour's index.
std::vector<std::uint8_t> EncodePalettePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> indexes(rgba.size() / 4);
    std::vector<std::uint8_t> colourMap;
    for (int dropBits = 0; dropBits < 8; ++dropBits) {
        const std::uint8_t keep = static_cast<std::uint8_t>(0xFF << dropBits);
        const std::uint8_t half = static_cast<std::uint8_t>(dropBits > 0 ? 1 << (dropBits - 1) : 0);
        std::map<std::uint32_t, std::uint8_t> indexOf;
        colourMap.clear();
        bool fits = true;
        for (std::size_t i = 0; i < indexes.size() && fits; ++i) {
            std::uint8_t c[4];
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t v = rgba[i * 4 + k];
                // Fully opaque and fully clear stay exact.
                c[k] = (k == 3 && (v == 0 || v == 255)) ? v : static_cast<std::uint8_t>((v & keep) | (v & keep ? half : 0));
            }
            const std::uint32_t key = std::uint32_t{c[0]} << 24 | std::uint32_t{c[1]} << 16 | std::uint32_t{c[2]} << 8 | c[3];
            auto found = indexOf.find(key);
            if (found == indexOf.end()) {
                if (indexOf.size() == 256) {
                    fits = false;
                    break;
                }
                found = indexOf.emplace(key, static_cast<std::uint8_t>(indexOf.size())).first;
                colourMap.insert(colourMap.end(), c, c + 4);
            }
            indexes[i] = found->second;
        }
        if (fits) break;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 4);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, indexes.data(), 0, colourMap.data());
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, indexes.data(), 0, colourMap.data()) == 0) return {};
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> EncodePng(const Picture& picture)
{
    return EncodePalettePng(picture.width, picture.height, ToBytes(picture));
}

// Truecolour with alpha, for the images inside an .ico, which Windows reads
// as 32-bit ones.
std::vector<std::uint8_t> EncodeRgbaPng(const Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    const std::vector<std::uint8_t> rgba = ToBytes(picture);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr) == 0) return {};
    out.resize(size);
    return out;
}

// A maskable icon: the tile fills the square and the resistor keeps to the
// middle, inside the circle a launcher's mask always shows.
Picture DrawMaskableIcon(int size)
{
    const Picture resistor = ResistorFromScreen();
    Picture icon{size, size, std::vector<Rgba>(static_cast<std::size_t>(size) * size)};
    const double s = size;
    FillRect(icon, 0, 0, s, s, {0, 0, 85 / 255.0, 1});
    const double bodyW = s * 0.62, bodyH = s * 0.38;
    FillRect(icon, s * 0.1, (s - s * 0.06) / 2, s * 0.8, std::max(1.0, s * 0.06), {170 / 255.0, 170 / 255.0, 170 / 255.0, 1});
    Blit(resistor, icon, (s - bodyW) / 2, (s - bodyH) / 2, bodyW, bodyH);
    return icon;
}

// The screen after a key script, as a palette PNG of its sixteen colours.
std::vector<std::uint8_t> EncodeScreen(const char* script)
{
    std::vector<std::uint8_t> bytes;
    if (!ParseKeyScript(script, bytes)) return {};
    HeadlessHost host(bytes);
    RunProgram(host);
    const ShownFrame& shown = host.framesAtKeyWaits.at(bytes.size());
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < shown.frame.height; ++y) {
        for (int x = 0; x < shown.frame.width; ++x) {
            const Rgb c = EgaToRgb(shown.palette[shown.frame.At(x, y) & 15]);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
        }
    }
    return EncodePalettePng(shown.frame.width, shown.frame.height, rgba);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    return file && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An .ico file with one PNG-compressed image per size (Windows Vista and
// later read those at every size).
std::vector<std::uint8_t> EncodeIco(const std::vector<int>& sizes)
{
    std::vector<std::vector<std::uint8_t>> images;
    for (const int size : sizes) images.push_back(EncodeRgbaPng(DrawIcon(size)));
    std::vector<std::uint8_t> out;
    PutLe(out, 0, 2);
    PutLe(out, 1, 2);  // an icon
    PutLe(out, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));  // 0 stands for 256
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        out.push_back(0);  // no palette
        out.push_back(0);
        PutLe(out, 1, 2);   // colour planes
        PutLe(out, 32, 2);  // bits a pixel
        PutLe(out, static_cast<std::uint32_t>(images[i].size()), 4);
        PutLe(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

int Usage()
{
    std::fprintf(stderr, "usage: icon SIZE OUT.png | icon --maskable SIZE OUT.png | icon --ico OUT.ico SIZE... | "
                         "icon --screen [KEYS] OUT.png\n");
    return 2;
}

int ParseSize(const char* text)
{
    const int size = std::atoi(text);
    return size >= 8 && size <= 1024 ? size : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::string(argv[1]) == "--ico") {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i) {
            const int size = ParseSize(argv[i]);
            if (size == 0 || size > 256) return Usage();
            sizes.push_back(size);
        }
        return WriteFile(argv[2], EncodeIco(sizes)) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--screen") return WriteFile(argv[2], EncodeScreen("")) ? 0 : 1;
    if (argc == 4 && std::string(argv[1]) == "--screen") return WriteFile(argv[3], EncodeScreen(argv[2])) ? 0 : 1;
    if (argc == 4 && std::string(argv[1]) == "--maskable") {
        const int size = ParseSize(argv[2]);
        if (size == 0) return Usage();
        return WriteFile(argv[3], EncodePng(DrawMaskableIcon(size))) ? 0 : 1;
    }
    if (argc != 3) return Usage();
    const int size = ParseSize(argv[1]);
    if (size == 0) return Usage();
    return WriteFile(argv[2], EncodePng(DrawIcon(size))) ? 0 : 1;
}
