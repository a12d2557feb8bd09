#pragma once
// The host in a web page: the frame on a <canvas> through the palette, keys
// from the page's key events through the PC key table into the byte stream,
// tones as a Web Audio square wave, box texts as page text and into a live
// region for screen readers, and after each key the editor took a sentence
// of what it did (the band and colour under the cursor, a band painted or
// cleared, a key refused). ReadKeyByte and DelayMs block as everywhere else:
// ASYNCIFY turns them into awaits on a promise, so a waiting page costs no
// CPU.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/host.h"
#include "hosts/editor_narrator.h"
#include "hosts/row_painter.h"
#include "hosts/key_queue.h"
#include "hosts/pc_keyboard.h"
#include "hosts/pointer.h"

class WebHost : public Host {
public:
    bool OpenScreen(ScreenMode& best) override;
    void Present(const Framebuffer& frame, const Palette& palette) override;
    std::uint8_t ReadKeyByte() override;
    void ToneOn(std::uint16_t frequencyHz) override;
    void ToneLength(std::uint32_t lengthMs) override;
    void ToneOff() override;
    void DelayMs(std::uint16_t delayMs) override;
    void CloseScreen() override;
    void WriteConsoleLine(std::string_view utf8) override;
    void Announce(std::string_view utf8Text) override;

    // A key pressed on the page (keyboard or on-screen key); the number of
    // bytes it gives, 0 when the PC keyboard gives none for it.
    int KeyDown(PcKey key, PcModifiers modifiers, bool autorepeat);
    // A press (finger, pen or mouse) at a point of the canvas, given in CSS
    // pixels from its top left corner with the canvas's size in CSS pixels;
    // the picture fills the canvas, so the point maps straight to a pixel.
    void PointerDown(double x, double y, double width, double height);
    // Whether a press there would act: the page shows a hand over it.
    bool PointerActive(double x, double y, double width, double height) const;
    // A press on one of the page's controls; a colour paints the chosen band
    // and then chooses the next one, if the paint was taken.
    void ControlDown(ControlPress press);
    // The page laid the canvas out anew: the picture painted again at the
    // size it asks for now.
    void Repaint();

private:
    std::optional<PicturePoint> PictureAt(double x, double y, double width, double height) const;

    KeyQueue keys_;
    EditorNarrator narrator_;
    bool announced_ = false;  // a box's text stands on the page
    void Paint(RowPainter::Scope scope);

    // The canvas's bytes (R, G, B, A per pixel), at the frame's size or, where
    // the page asks for the picture scaled sharp, at the canvas's size in
    // device pixels; only rows that changed since they were last shown are
    // made again.
    std::vector<std::uint32_t> rgba_;
    RowPainter painter_;
    const Framebuffer* shownFrame_ = nullptr;  // the graphics layer's, for repaints
    const Palette* shownPalette_ = nullptr;
    std::int16_t shownWidth_ = 0;  // the frame's size, for the pointer
    std::int16_t shownHeight_ = 0;
};
