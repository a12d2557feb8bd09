#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <string>

#include "pc/ega_colour.h"

// The page's side lives in page/bridge.js as Module.webHost.
EM_ASYNC_JS(void, JsWaitForKey, (), { await Module.webHost.nextKey(); });
EM_ASYNC_JS(void, JsWaitMs, (int ms), { await Module.webHost.wait(ms); });
EM_JS(void, JsShowRows, (const std::uint8_t* rgba, int width, int height, int firstRow, int rowCount),
      { Module.webHost.showRows(HEAPU8.buffer, rgba, width, height, firstRow, rowCount); });
EM_JS(void, JsToneOn, (int frequencyHz), { Module.webHost.toneOn(frequencyHz); });
EM_JS(void, JsToneLength, (double lengthMs), { Module.webHost.toneLength(lengthMs); });
EM_JS(void, JsToneOff, (), { Module.webHost.toneOff(); });
EM_JS(void, JsKeyPressed, (), { Module.webHost.keyPressed(); });
EM_JS(void, JsConsoleLine, (const char* text), { Module.webHost.consoleLine(UTF8ToString(text)); });
EM_JS(void, JsAnnounce, (const char* text), { Module.webHost.announce(UTF8ToString(text)); });
EM_JS(void, JsSpeak, (const char* text), { Module.webHost.speak(UTF8ToString(text)); });
EM_JS(void, JsHelpLines, (const char* text), { Module.webHost.helpLines(UTF8ToString(text)); });

bool WebHost::OpenScreen(ScreenMode& best)
{
    best = kVgaMode;
    // The help panel's lines, for the page to offer as text.
    std::string help;
    for (const std::string& line : HelpPanelText()) help += line + '\n';
    JsHelpLines(help.c_str());
    return true;
}

void WebHost::Present(const Framebuffer& frame, const Palette& palette)
{
    shownWidth_ = frame.width;
    shownHeight_ = frame.height;
    // A key changes a few rows of the picture (the cursor, a band): only the
    // rows from the first to the last that changed are made and uploaded.
    const ChangedRows::Span changed = changedRows_.Take(frame, palette);
    if (changed.count == 0) return;
    if (rgba_.size() != frame.pixels.size()) rgba_.assign(frame.pixels.size(), 0);
    // 0xAARRGGBB to the bytes R, G, B, A in memory (a little-endian word).
    std::array<std::uint32_t, 16> rgbaOf{};
    const auto argb = PaletteToArgb(palette);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint32_t c = argb[i];
        rgbaOf[i] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
    const std::size_t width = static_cast<std::size_t>(frame.width);
    const std::size_t begin = static_cast<std::size_t>(changed.first) * width;
    const std::size_t end = static_cast<std::size_t>(changed.first + changed.count) * width;
    for (std::size_t i = begin; i < end; ++i) rgba_[i] = rgbaOf[frame.pixels[i] & 15];
    JsShowRows(reinterpret_cast<const std::uint8_t*>(rgba_.data()), frame.width, frame.height, changed.first, changed.count);
}

std::uint8_t WebHost::ReadKeyByte()
{
    // What the last keys did, once the program has done all that waits: a
    // tap that stands for several keys is one sentence.
    if (const std::string said = narrator_.Settled(keys_.Ready()); !said.empty()) JsSpeak(said.c_str());
    // A key that waits already is taken at once, with no trip through the page.
    while (!keys_.Ready()) JsWaitForKey();
    if (announced_) {
        // The key closes the box whose text was shown and read out.
        JsAnnounce("");
        announced_ = false;
    }
    const std::uint8_t byte = keys_.Pop();
    narrator_.KeyTaken(byte);
    return byte;
}

int WebHost::KeyDown(PcKey key, PcModifiers modifiers, bool autorepeat)
{
    const PcKeyBytes bytes = BytesForKey(key, modifiers);
    if (bytes.count == 0) return 0;
    keys_.Press(bytes, autorepeat);
    JsKeyPressed();
    return bytes.count;
}

std::optional<PicturePoint> WebHost::PictureAt(double x, double y, double width, double height) const
{
    if (shownWidth_ <= 0 || !(width > 0) || !(height > 0) || x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    // The canvas shows the picture scaled with nearest-neighbour pixels.
    return PicturePoint{static_cast<int>(std::floor(x * shownWidth_ / width)), static_cast<int>(std::floor(y * shownHeight_ / height))};
}

void WebHost::PointerDown(double x, double y, double width, double height)
{
    const auto point = PictureAt(x, y, width, height);
    if (!point) return;
    keys_.PressAt(*point);
    JsKeyPressed();
}

void WebHost::ControlDown(ControlPress press)
{
    keys_.PressControl(press);
    JsKeyPressed();
}

bool WebHost::PointerActive(double x, double y, double width, double height) const
{
    const auto point = PictureAt(x, y, width, height);
    return point && PointActive(*point);
}

// The page schedules the oscillator in audio time: its stop is set from the
// length the tone will have, so it is exact however late the timers fire.
void WebHost::ToneOn(std::uint16_t frequencyHz)
{
    narrator_.ToneOn(frequencyHz);
    JsToneOn(frequencyHz);
}
void WebHost::ToneLength(std::uint32_t lengthMs)
{
    narrator_.ToneLength(lengthMs);
    JsToneLength(lengthMs);
}
void WebHost::ToneOff() { JsToneOff(); }

void WebHost::DelayMs(std::uint16_t delayMs) { JsWaitMs(delayMs); }

void WebHost::CloseScreen() {}

void WebHost::WriteConsoleLine(std::string_view utf8) { JsConsoleLine(std::string(utf8).c_str()); }

void WebHost::Announce(std::string_view utf8Text)
{
    JsAnnounce(std::string(utf8Text).c_str());
    narrator_.BoxShown();
    announced_ = true;
}
