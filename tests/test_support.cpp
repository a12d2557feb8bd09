/*
 * Turns short key scripts into bytes, runs the program on them and checks the frames that come
 * out. A run keeps its host, so a test can look at frames, tones and console lines after the
 * program has ended. The frame checks return text instead of failing themselves: an empty string
 * is a match, and anything else names the first wrong pixel for the caller's assertion to print.
 * ProgramGraphicsGuard serves tests that draw for themselves, with the program's state set up but
 * its main routine not run.
 */
#include "test_support.h"

#include "key_script.h"

#include "font/upper_font_hook.h"
#include "pc/graphics.h"
#include "scene/bands_cursor.h"
#include "scene/layout.h"
#include "shell/main_routine.h"
#include "shell/shell.h"

KeyBytes Keys(std::string_view script)
{
    KeyBytes bytes;
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller still receives
    // whatever bytes are there.
    if (!ParseKeyScript(script, bytes)) ADD_FAILURE() << "not a key script: " << script;
    return bytes;
}

// The chosen colour carries over from band to band, so `current` follows it and only the
// difference is keyed. Colours {3, 1} give "DDSR" and then "UUSR".
KeyBytes PaintCode(const std::vector<int>& colours)
{
    std::string script;
    int current = 1;
    for (const int colour : colours) {
        for (; current < colour; ++current) script += 'D';
        for (; current > colour; --current) script += 'U';
        script += "SR";
    }
    return Keys(script);
}

KeyBytes operator+(KeyBytes a, const KeyBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ProgramRun RunProgramWith(const KeyBytes& keys, ScreenMode mode)
{
    ProgramRun run{HeadlessHost(keys, mode)};
    run.status = RunProgram(run.host);
    return run;
}

Rgb PixelRgb(const ShownFrame& shown, int x, int y) { return EgaToRgb(shown.palette[shown.frame.At(x, y)]); }
std::uint8_t PixelIndex(const ShownFrame& shown, int x, int y) { return shown.frame.At(x, y); }

std::string FirstDifference(const Framebuffer& a, const Framebuffer& b)
{
    // Sizes come first because the loops below use the bounds of `a` to read both frames.
    if (a.width != b.width || a.height != b.height) {
        return "sizes differ: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                       std::to_string(a.At(x, y)) + " and " + std::to_string(b.At(x, y));
            }
        }
    }
    return "";
}

// Whether band `band` shows `pattern` in `colour` inside a one-pixel white outline.
std::string BandLookProblem(const Framebuffer& frame, int band, std::int16_t pattern, std::int16_t colour)
{
    // Indexed by fill style, one byte a row. Only these three styles have rows; another style
    // below 11 would be expected as plain background, so add its rows before testing it.
    static constexpr std::array<std::array<std::uint8_t, 8>, 11> kRows = [] {
        std::array<std::array<std::uint8_t, 8>, 11> rows{};
        rows[SolidFill].fill(0xFF);
        rows[InterleaveFill] = {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33};
        rows[WideDotFill] = {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};
        return rows;
    }();
    const BandRect r = BandRectangle(static_cast<std::uint8_t>(band));
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            const bool edge = x == r.left || x == r.right || y == r.top || y == r.bottom;
            // The pattern is anchored to the screen, not to the band, and the top bit is the
            // leftmost pixel. A row of 0xCC sets the pixels where x & 7 is 0, 1, 4 or 5.
            const bool set = (kRows[pattern][y & 7] >> (7 - (x & 7))) & 1;
            const int expected = edge ? 15 : set ? colour : 0;
            if (frame.At(x, y) != expected) {
                return "band " + std::to_string(band) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") shows " + std::to_string(frame.At(x, y)) + ", expected " + std::to_string(expected);
            }
        }
    }
    return "";
}


// The order matters: old state is cleared before anything is set up, the host is current before
// graphics open on it, and the layout is computed from the size of the open screen. The guard only
// borrows the host, which must outlive it.
ProgramGraphicsGuard::ProgramGraphicsGuard(HeadlessHost& host)
{
    ResetProgramState();
    SetCurrentHost(&host);
    HookUpperFont(kInstallUpperFont);
    OpenGraphics();
    ComputeLayout(GetMaxX(), GetMaxY());
}

// The host is let go last, so it is still current while the vector is put back and the modules are
// reset.
ProgramGraphicsGuard::~ProgramGraphicsGuard()
{
    HookUpperFont(kRestoreUpperFont);
    ResetProgramState();
    SetCurrentHost(nullptr);
}
