#pragma once
// The seam between the program and whatever owns a screen, a keyboard, a
// speaker and a clock. Nothing above this header knows which host runs.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// One byte per pixel: a palette index 0-15.
struct Framebuffer {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Sixteen 6-bit EGA colour values.
using Palette = std::array<std::uint8_t, 16>;

struct ScreenMode {
    std::int16_t width = 0;
    std::int16_t height = 0;
};

// The best modes of the adapters a host can stand in for: VGA's, and EGA's.
constexpr ScreenMode kVgaMode{640, 480};
constexpr ScreenMode kEgaMode{640, 350};

class Host {
public:
    virtual ~Host() = default;
    // Fills in the best mode the host can show; false when there is no display.
    virtual bool OpenScreen(ScreenMode& best) = 0;
    // Called by the program just before it waits, with the latest frame.
    // Both are the graphics layer's own, and they stay valid at the same
    // address from the first Present until CloseScreen: a host may keep the
    // references and repaint from them (an expose, a resize) without a copy.
    // After CloseScreen they are gone. Between two Presents the program
    // draws into them, so they are read only on the program's thread, and a
    // repaint there shows the picture as it stands.
    virtual void Present(const Framebuffer& frame, const Palette& palette) = 0;
    virtual std::uint8_t ReadKeyByte() = 0;  // blocks
    // Tones. The services keep the tone rule for every host: a new tone
    // stops a sounding one first, and a tone lasts exactly the delays made
    // while it sounds. So ToneOn comes only while no tone sounds and ToneOff
    // only while one does. Before each delay made while a tone sounds the
    // host is told the length the tone will have at that delay's end,
    // counted from its ToneOn, so it can schedule the stop before it waits.
    virtual void ToneOn(std::uint16_t frequencyHz) = 0;
    virtual void ToneLength(std::uint32_t lengthMs) = 0;
    virtual void ToneOff() = 0;  // the tone's length is the last one told, 0 if none
    virtual void DelayMs(std::uint16_t delayMs) = 0;
    virtual void CloseScreen() = 0;
    // One line of the text console, already in UTF-8, without its line end.
    virtual void WriteConsoleLine(std::string_view utf8) = 0;
    // The text of a message box as it appears (its lines in UTF-8, joined by
    // line ends), for a host that speaks to a screen reader; others ignore it.
    virtual void Announce(std::string_view utf8Text) { static_cast<void>(utf8Text); }
};

// The host of the current run; set by the shell for the length of a run.
Host& CurrentHost();
void SetCurrentHost(Host* host);
