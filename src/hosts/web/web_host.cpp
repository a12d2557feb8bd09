#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <cmath>
#include <string>

// The page's side lives in page/bridge.js as Module.webHost.
EM_ASYNC_JS(void, JsWaitForKey, (), { await Module.webHost.nextKey(); });
EM_ASYNC_JS(void, JsWaitMs, (int ms), { await Module.webHost.wait(ms); });
EM_JS(void, JsShowRows, (const std::uint8_t* rgba, int width, int height, int firstRow, int rowCount),
      { Module.webHost.showRows(HEAPU8.buffer, rgba, width, height, firstRow, rowCount); });
EM_JS(int, JsPictureWidth, (), { return Module.webHost.pictureWidth(); });
EM_JS(int, JsPictureHeight, (), { return Module.webHost.pictureHeight(); });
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
    // Both stay valid until CloseScreen (host.h): a repaint after the page's
    // layout changed goes back to them.
    shownFrame_ = &frame;
    shownPalette_ = &palette;
    shownWidth_ = frame.width;
    shownHeight_ = frame.height;
    Paint(RowPainter::Scope::ChangedRows);
}

void WebHost::Repaint()
{
    if (shownFrame_ != nullptr) Paint(RowPainter::Scope::Whole);
}

void WebHost::Paint(RowPainter::Scope scope)
{
    // Where a whole multiple fills the page well, the canvas holds the frame
    // pixel for pixel and the browser scales it in whole pixels; elsewhere
    // the page asks for the canvas's size in device pixels and the picture
    // is painted sharp at that size, as on the desktop.
    const int width = JsPictureWidth(), height = JsPictureHeight();
    const bool sharp = width >= shownFrame_->width && height >= shownFrame_->height &&
                       (width != shownFrame_->width || height != shownFrame_->height);
    const PicturePlace place = sharp ? PicturePlace{{0, 0, width, height}, PictureFilter::Sharp}
                                     : PicturePlace{{0, 0, shownFrame_->width, shownFrame_->height}, PictureFilter::Nearest};
    const std::size_t size = static_cast<std::size_t>(place.rect.w) * place.rect.h;
    if (rgba_.size() != size) rgba_.assign(size, 0);
    const WindowRows rows = painter_.Paint(shownFrame_, shownPalette_, place,
                                           {rgba_.data(), place.rect.w, place.rect.h, place.rect.w * 4}, scope);
    if (rows.count == 0) return;
    // The rows painted, 0xAARRGGBB, to the bytes R, G, B, A in memory (a
    // little-endian word), where they stand.
    std::uint32_t* row = &rgba_[static_cast<std::size_t>(rows.top) * place.rect.w];
    for (std::uint32_t* end = row + static_cast<std::size_t>(rows.count) * place.rect.w; row < end; ++row) {
        const std::uint32_t c = *row;
        *row = (c & 0xFF00FF00u) | (c & 0xFF) << 16 | (c >> 16 & 0xFF);
    }
    JsShowRows(reinterpret_cast<const std::uint8_t*>(rgba_.data()), place.rect.w, place.rect.h, rows.top, rows.count);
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
