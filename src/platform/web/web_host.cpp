/*
 * Runs the host interface on a web page by passing each call to a JavaScript object. Key reads and
 * delays suspend the program until a promise resolves, while the other calls return at once.
 * Frames are converted from palette indexes to RGBA in a reused buffer, and a tone's length is
 * held from ToneLength until ToneOff hands it over.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <string>

#include "platform/ega_colour.h"

// The page's side lives in web/index.html as Module.webHost.
EM_ASYNC_JS(int, JsWaitKeyByte, (), { return await Module.webHost.nextKeyByte(); });
EM_ASYNC_JS(void, JsWaitMs, (int ms), { await new Promise((resolve) => setTimeout(resolve, ms)); });
// The pointer is a byte offset into the heap, and subarray makes a view of it, not a copy.
EM_JS(void, JsShowFrame, (const std::uint8_t* rgba, int width, int height),
      { Module.webHost.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, JsToneOn, (int frequencyHz), { Module.webHost.toneOn(frequencyHz); });
EM_JS(void, JsToneOff, (int lengthMs), { Module.webHost.toneOff(lengthMs); });
EM_JS(void, JsConsoleLine, (const char* text), { Module.webHost.consoleLine(UTF8ToString(text)); });

bool WebHost::OpenScreen(ScreenMode& best)
{
    best = {640, 480};
    return true;
}

void WebHost::Present(const Framebuffer& frame, const Palette& palette)
{
    const auto argb = PaletteToArgb(palette);
    rgba_.resize(frame.pixels.size());
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        // The mask keeps the index in 0-15. A colour 0xFFAA5500 becomes 0xFF0055AA, stored low
        // byte first as AA, 55, 00, FF.
        const std::uint32_t c = argb[frame.pixels[i] & 15];
        // 0xAARRGGBB to the bytes R, G, B, A in memory.
        rgba_[i] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
    JsShowFrame(reinterpret_cast<const std::uint8_t*>(rgba_.data()), frame.width, frame.height);
}

std::uint8_t WebHost::ReadKeyByte() { return static_cast<std::uint8_t>(JsWaitKeyByte()); }

void WebHost::ToneOn(std::uint16_t frequencyHz)
{
    JsToneOn(frequencyHz);
    // Clears the previous tone's length, so a tone that is told none stops with length 0.
    toneLengthMs_ = 0;
}

void WebHost::ToneLength(std::uint32_t lengthMs) { toneLengthMs_ = lengthMs; }

void WebHost::ToneOff()
{
    // The oscillator stops exactly the delays made while it sounded after it
    // started, however late the timers fired.
    JsToneOff(static_cast<int>(toneLengthMs_));
}

void WebHost::DelayMs(std::uint16_t delayMs) { JsWaitMs(delayMs); }

void WebHost::CloseScreen() {}

// The copy adds the terminating zero that UTF8ToString looks for; a string_view need not have one.
void WebHost::WriteConsoleLine(std::string_view utf8) { JsConsoleLine(std::string(utf8).c_str()); }
