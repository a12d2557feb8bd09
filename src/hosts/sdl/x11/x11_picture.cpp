#include "hosts/sdl/x11/x11_picture.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "hosts/visual_pixels.h"
#include "hosts/sdl/x11/x11_library.h"
#include "hosts/sdl/x11/x11_window.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

const Xlib& Lib() { return X11Library(); }

// The largest colormap whose cells we read to find the nearest one.
constexpr int kLargestColormap = 4096;

// SDL's X error handler ends the process; a colormap we may not write is
// no reason for that. Errors of the calls made while one of these lives
// are noted instead.
bool errorNoted = false;
int NoteError(Display*, XErrorEvent*)
{
    errorNoted = true;
    return 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display)
    {
        Lib().Sync(display_, False);  // earlier requests' errors are not ours
        errorNoted = false;
        previous_ = Lib().SetErrorHandler(&NoteError);
    }
    ~ErrorTrap() { Lib().SetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool Failed()
    {
        Lib().Sync(display_, False);
        return errorNoted;
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

unsigned long DoFlagOf(int channel) { return channel == 0 ? DoRed : channel == 1 ? DoGreen : DoBlue; }

unsigned long MaskOf(const Visual* visual, int channel)
{
    return channel == 0 ? visual->red_mask : channel == 1 ? visual->green_mask : visual->blue_mask;
}

// A DirectColor window's colormap given an even ramp in each channel, where
// it is the window's own (SDL makes one with every cell writable). SDL's
// ramp is uneven where a channel has fewer values than the colormap has
// entries: a 16-bit visual's black came out #080008, an 8-bit one's blue
// never reached zero. True when the ramps are written.
bool StoreEvenRamps(Display* display, const XWindowAttributes& attributes)
{
    const Visual* visual = attributes.visual;
    if (visual->c_class != DirectColor || attributes.colormap == attributes.screen->cmap) return false;
    ErrorTrap trap(display);
    for (int c = 0; c < 3; ++c) {
        const Channel channel = LinearChannel(static_cast<std::uint32_t>(MaskOf(visual, c)));
        std::vector<XColor> ramp(channel.levels.size());
        for (std::size_t v = 0; v < ramp.size(); ++v) {
            ramp[v].pixel = static_cast<unsigned long>(v) << std::countr_zero(channel.mask);
            ramp[v].red = ramp[v].green = ramp[v].blue = channel.levels[v];
            ramp[v].flags = static_cast<char>(DoFlagOf(c));
        }
        Lib().StoreColors(display, attributes.colormap, ramp.data(), static_cast<int>(ramp.size()));
    }
    return !trap.Failed();
}

bool AttributesOf(SDL_Window* window, Display*& display, Window& x11Window, XWindowAttributes& attributes)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    if (!Lib().loaded) return false;
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return Lib().GetWindowAttributes(display, x11Window, &attributes) != 0;
}

}  // namespace

struct X11Picture::State {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = 0;
    unsigned long backgroundLast = 0;  // the serial of the background's last request
    bool decomposed = false;           // TrueColor, DirectColor: pixels made of channels
    Channel channels[3];               // red, green, blue
    std::vector<Rgb16> cells;          // the colormap's cells, read once if needed
    std::vector<std::pair<std::uint32_t, unsigned long>> known;  // 0xRRGGBB and its pixel value
    bool evenChannels = false;         // each channel's values evenly spaced (TrueColor, our ramps)
    GC gc = nullptr;
    XImage* image = nullptr;           // kStripRows rows at the window's width, its pixels in `strip`
    bool direct = false;               // the image's pixels are 0x..RRGGBB: the strip goes as painted
    std::vector<std::uint32_t> strip;  // the strip's colours, then its pixel values in the image's layout
    std::vector<std::uint32_t> row;    // one row's pixel values
    std::vector<std::uint32_t> previous;  // the colours of the row converted last

    ~State()
    {
        DropImage();
        if (gc != nullptr) Lib().FreeGC(display, gc);
    }

    void DropImage()
    {
        if (image == nullptr) return;
        image->data = nullptr;  // ours, not Xlib's to free
        image->f.destroy_image(image);  // what XDestroyImage does
        image = nullptr;
    }

    // TrueColor, and DirectColor with even ramps: evenly spaced levels;
    // DirectColor whose colormap we may not write: the levels it has.
    void SetUpChannels(const XWindowAttributes& attributes)
    {
        for (int c = 0; c < 3; ++c) channels[c] = LinearChannel(static_cast<std::uint32_t>(MaskOf(visual, c)));
        evenChannels = true;
        if (visual->c_class != DirectColor || StoreEvenRamps(display, attributes)) return;
        evenChannels = false;
        for (int c = 0; c < 3; ++c) {
            std::vector<XColor> ramp(channels[c].levels.size());
            for (std::size_t v = 0; v < ramp.size(); ++v) {
                ramp[v].pixel = static_cast<unsigned long>(v) << std::countr_zero(channels[c].mask);
            }
            ErrorTrap trap(display);
            Lib().QueryColors(display, colormap, ramp.data(), static_cast<int>(ramp.size()));
            if (trap.Failed()) continue;  // the even ramp is the best guess left
            for (std::size_t v = 0; v < ramp.size(); ++v) {
                channels[c].levels[v] = c == 0 ? ramp[v].red : c == 1 ? ramp[v].green : ramp[v].blue;
            }
        }
    }

    // The window's colormap for a visual of cells. A window of the screen's
    // own visual takes the screen's colormap, which is installed with or
    // without a window manager, so the colours are right either way.
    void SetUpCells(const XWindowAttributes& attributes)
    {
        if (visual == attributes.screen->root_visual && colormap != attributes.screen->cmap) {
            colormap = attributes.screen->cmap;
            Lib().SetWindowColormap(display, window, colormap);
        }
    }

    unsigned long PixelOf(std::uint32_t rgb)
    {
        // Channels take any colour at the cost of a few shifts; a sharp
        // picture's blends are too many colours for a list.
        if (decomposed) return DecomposedPixel(channels[0], channels[1], channels[2], rgb);
        for (const auto& [colour, pixel] : known) {
            if (colour == rgb) return pixel;
        }
        unsigned long pixel = 0;
        const Rgb16 wanted = Rgb16Of(rgb);
        XColor colour{};
        colour.red = wanted.red;
        colour.green = wanted.green;
        colour.blue = wanted.blue;
        colour.flags = DoRed | DoGreen | DoBlue;
        if (Lib().AllocColor(display, colormap, &colour) != 0) {
            pixel = colour.pixel;  // the nearest the static visuals have
        } else {
            // Every cell taken by others: the nearest of theirs.
            ReadCells();
            pixel = NearestCell(cells, wanted);
        }
        known.emplace_back(rgb, pixel);
        return pixel;
    }

    void ReadCells()
    {
        if (!cells.empty()) return;
        std::vector<XColor> all(static_cast<std::size_t>(std::min(visual->map_entries, kLargestColormap)));
        for (std::size_t i = 0; i < all.size(); ++i) all[i].pixel = i;
        Lib().QueryColors(display, colormap, all.data(), static_cast<int>(all.size()));
        for (const XColor& colour : all) cells.push_back({colour.red, colour.green, colour.blue});
    }

    // False when no image can be made.
    bool MakeImage(int width)
    {
        if (image != nullptr && image->width == width) return true;
        DropImage();
        image = Lib().CreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                  static_cast<unsigned>(width), static_cast<unsigned>(X11Picture::kStripRows), 32, 0);
        if (image == nullptr) return false;
        // A row of pixel values is never longer than a row of 0xAARRGGBB
        // colours (32 bits a pixel at most, padded to 32), so each row
        // converted in place stays clear of the rows after it.
        const auto rowBytes = static_cast<std::size_t>(image->bytes_per_line);
        if (rowBytes > static_cast<std::size_t>(width) * sizeof(std::uint32_t)) {
            DropImage();
            return false;
        }
        strip.assign(static_cast<std::size_t>(width) * X11Picture::kStripRows, 0);
        image->data = reinterpret_cast<char*>(strip.data());
        constexpr int kNativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        direct = decomposed && evenChannels && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                 visual->blue_mask == 0xFF && image->bits_per_pixel == 32 && image->byte_order == kNativeOrder &&
                 rowBytes == static_cast<std::size_t>(width) * sizeof(std::uint32_t);
        return true;
    }

    // The strip's first `rows` rows of colours made the visual's pixel
    // values, in the image's layout, in the same bytes.
    void ConvertStrip(int width, int rows)
    {
        const RowLayout layout{image->bits_per_pixel, image->byte_order == MSBFirst};
        const bool packed = CanPack(layout);
        const auto rowBytes = static_cast<std::size_t>(image->bytes_per_line);
        const auto w = static_cast<std::size_t>(width);
        row.resize(w);
        previous.resize(w);
        auto* bytes = reinterpret_cast<std::uint8_t*>(strip.data());
        for (int y = 0; y < rows; ++y) {
            const std::uint32_t* in = strip.data() + static_cast<std::size_t>(y) * w;
            std::uint8_t* out = bytes + static_cast<std::size_t>(y) * rowBytes;
            if (packed && y > 0 && std::memcmp(in, previous.data(), w * sizeof *in) == 0) {
                // A repeated frame row, as every row is at 2x: the row above already has it.
                std::memcpy(out, out - rowBytes, rowBytes);
                continue;
            }
            std::uint32_t lastColour = ~0u;
            unsigned long lastPixel = 0;
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t colour = in[x] & 0xFFFFFF;
                if (colour != lastColour) {
                    lastColour = colour;
                    lastPixel = PixelOf(colour);
                }
                row[x] = static_cast<std::uint32_t>(lastPixel);
            }
            if (packed) {
                std::memcpy(previous.data(), in, w * sizeof *in);  // before the pixel values overwrite it
                PackRow(row, layout, out);
            } else {
                for (int x = 0; x < width; ++x) image->f.put_pixel(image, x, y, row[static_cast<std::size_t>(x)]);
            }
        }
    }
};

void InstallColormapWhereNoWindowManager(SDL_Window* window)
{
    Display* display = nullptr;
    Window x11Window = 0;
    XWindowAttributes attributes{};
    if (!AttributesOf(window, display, x11Window, attributes)) return;
    // The screen's default map is installed from the start.
    if (attributes.colormap == None || attributes.colormap == attributes.screen->cmap) return;
    // With a window manager, installing is its business (ICCCM 4.1.8).
    if (X11Window(window).WindowManagerRuns()) return;
    Lib().InstallColormap(display, attributes.colormap);
    Lib().Flush(display);
}

std::unique_ptr<X11Picture> X11Picture::For(SDL_Window* window)
{
    auto state = std::make_unique<State>();
    XWindowAttributes attributes{};
    if (!AttributesOf(window, state->display, state->window, attributes)) return nullptr;
    state->visual = attributes.visual;
    state->depth = attributes.depth;
    state->colormap = attributes.colormap;
    switch (state->visual->c_class) {
    case TrueColor:
    case DirectColor:
        state->decomposed = true;
        state->SetUpChannels(attributes);
        break;
    case PseudoColor:
    case GrayScale:
        state->SetUpCells(attributes);
        break;
    case StaticColor:
    case StaticGray: break;
    default: return nullptr;
    }
    if (!state->MakeImage(1)) return nullptr;
    state->gc = Lib().CreateGC(state->display, state->window, 0, nullptr);
    if (state->gc == nullptr) return nullptr;
    return std::unique_ptr<X11Picture>(new X11Picture(std::move(state)));
}

X11Picture::X11Picture(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11Picture::~X11Picture() = default;

bool X11Picture::ShowsAnyColour() const { return state_->decomposed; }

void X11Picture::ForgetExposesBeforeWholePaint()
{
    XEvent event;
    while (Lib().CheckTypedWindowEvent(state_->display, state_->window, Expose, &event) != False) {
    }
}

void X11Picture::Show(const Framebuffer& frame, const Palette& palette, PicturePlace place, int windowW, int windowH,
                      WindowRows rows)
{
    SendRows(state_->window, frame, palette, place, windowW, windowH, rows);
    Lib().Flush(state_->display);
}

bool X11Picture::PaintIntoBackground(const Framebuffer& frame, const Palette& palette, PicturePlace place, int windowW,
                                     int windowH)
{
    State& s = *state_;
    // No strip to paint with, no background: a pixmap's first pixels are undefined.
    if (windowW <= 0 || windowH <= 0 || !s.MakeImage(windowW)) return false;
    // Forgiven from the start: a paint that allocates colour cells waits for
    // replies, and Xlib hands out the errors before them as it does.
    const unsigned long first = NextRequest(s.display);
    ForgiveX11Errors(s.display, first, ~0UL);
    const Pixmap pixmap = Lib().CreatePixmap(s.display, s.window, static_cast<unsigned>(windowW),
                                             static_cast<unsigned>(windowH), static_cast<unsigned>(s.depth));
    SendRows(pixmap, frame, palette, place, windowW, windowH, {0, windowH});
    Lib().SetWindowBackgroundPixmap(s.display, s.window, pixmap);
    Lib().FreePixmap(s.display, pixmap);
    s.backgroundLast = NextRequest(s.display) - 1;
    ForgiveX11Errors(s.display, first, s.backgroundLast);
    return true;
}

bool X11Picture::BackgroundShown() const
{
    // Xlib notes the last request the server has handled with each event,
    // reply or error it reads: past the background's, and none of its
    // errors among them, the server made it.
    return LastKnownRequestProcessed(state_->display) >= state_->backgroundLast && !X11ErrorForgiven();
}

void X11Picture::DropBackground()
{
    Lib().SetWindowBackgroundPixmap(state_->display, state_->window, None);
}

void X11Picture::SendRows(unsigned long target, const Framebuffer& frame, const Palette& palette, PicturePlace place,
                          int windowW, int windowH, WindowRows rows)
{
    State& s = *state_;
    if (windowW <= 0 || windowH <= 0 || !s.MakeImage(windowW)) return;
    const int top = std::clamp(rows.top, 0, windowH);
    const int bottom = std::clamp(rows.top + rows.count, top, windowH);
    for (int y = top; y < bottom; y += kStripRows) {
        const int count = std::min(kStripRows, bottom - y);
        const ArgbImage strip{s.strip.data(), windowW, count, windowW * static_cast<int>(sizeof(std::uint32_t))};
        PaintPictureStrip(frame, palette, place, {strip, y, windowH});
        if (!s.direct) s.ConvertStrip(windowW, count);
        Lib().PutImage(s.display, target, s.gc, s.image, 0, 0, 0, y, static_cast<unsigned>(windowW),
                       static_cast<unsigned>(count));
    }
}

#else  // an SDL built without X11: no window it cannot draw into is ours to draw

struct X11Picture::State {};
void InstallColormapWhereNoWindowManager(SDL_Window*) {}
std::unique_ptr<X11Picture> X11Picture::For(SDL_Window*) { return nullptr; }
X11Picture::X11Picture(std::unique_ptr<State> state) : state_(std::move(state)) {}
X11Picture::~X11Picture() = default;
bool X11Picture::ShowsAnyColour() const { return false; }
void X11Picture::ForgetExposesBeforeWholePaint() {}
void X11Picture::Show(const Framebuffer&, const Palette&, PicturePlace, int, int, WindowRows) {}
bool X11Picture::PaintIntoBackground(const Framebuffer&, const Palette&, PicturePlace, int, int) { return false; }
bool X11Picture::BackgroundShown() const { return false; }
void X11Picture::DropBackground() {}
void X11Picture::SendRows(unsigned long, const Framebuffer&, const Palette&, PicturePlace, int, int, WindowRows) {}

#endif
