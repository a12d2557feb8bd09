// The program's own work, measured on a host that costs nothing: presenting,
// tones and delays are free, so what remains is drawing and logic; and what
// the hosts' shared scaler costs them when they present.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <vector>

#include "decoder/decode_bands.h"
#include "editor/band_editor.h"
#include "editor/band_registers.h"
#include "font/upper_font_hook.h"
#include "hosts/changed_rows.h"
#include "hosts/picture_scaler.h"
#include "pc/graphics.h"
#include "shell/main_routine.h"

namespace {

class FreeHost : public Host {
public:
    std::function<std::uint8_t()> nextKey = [] { return std::uint8_t{27}; };
    bool OpenScreen(ScreenMode& best) override
    {
        best = {640, 480};
        return true;
    }
    void Present(const Framebuffer&, const Palette&) override {}
    std::uint8_t ReadKeyByte() override { return nextKey(); }
    void ToneOn(std::uint16_t) override {}
    void ToneLength(std::uint32_t) override {}
    void ToneOff() override {}
    void DelayMs(std::uint16_t) override {}
    void CloseScreen() override {}
    void WriteConsoleLine(std::string_view) override {}
};

void Prepare(FreeHost& host)
{
    ResetProgramState();
    SetCurrentHost(&host);
    HookUpperFont(kInstallUpperFont);
    OpenGraphicsAndDrawScene();
}

void BM_MemsetFrame(benchmark::State& state)
{
    std::vector<std::uint8_t> frame(640 * 480);
    for (auto _ : state) {
        std::memset(frame.data(), static_cast<int>(state.iterations() & 15), frame.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetFrame);

void BM_DrawStartScreen(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    for (auto _ : state) {
        OpenGraphicsAndDrawScene();
        benchmark::DoNotOptimize(ScreenFramebuffer().pixels.data());
    }
}
BENCHMARK(BM_DrawStartScreen);

// Runs the band editor on a key stream; each call of `key` with `first`
// set starts one iteration.
void RunEditor(benchmark::State& state, FreeHost& host, std::function<std::uint8_t(bool& done)> key)
{
    host.nextKey = [&] {
        bool done = false;
        const std::uint8_t byte = key(done);
        return done ? std::uint8_t{27} : byte;
    };
    EditBands();
    (void)state;
}

void BM_CursorMove(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    int phase = 0;
    // ↓ and ↑ in turn: 0 then the scan code, one move an iteration.
    RunEditor(state, host, [&](bool& done) -> std::uint8_t {
        const int at = phase++ % 4;
        if (at == 0 || at == 2) {
            done = !state.KeepRunning();
            return 0;
        }
        return at == 1 ? 80 : 72;
    });
}
BENCHMARK(BM_CursorMove);

void BM_CommitBand(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    // Space on band 1, always accepted: paint, store, cursor update.
    RunEditor(state, host, [&](bool& done) -> std::uint8_t {
        done = !state.KeepRunning();
        return 32;
    });
}
BENCHMARK(BM_CommitBand);

void BM_DecodeWithResultBox(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    ResetBandCounters();
    for (std::uint8_t band = 1; band <= 4; ++band) CommitBand(band, band == 4 ? 2 : 7);  // yellow ×3, gold
    int phase = 0;
    // Enter, then one key for the box.
    RunEditor(state, host, [&](bool& done) -> std::uint8_t {
        if (phase++ % 2 == 0) {
            done = !state.KeepRunning();
            return 13;
        }
        return 'x';
    });
}
BENCHMARK(BM_DecodeWithResultBox);

// What a host does with the frame when the window lost its pixels: the
// whole window, at 1x and at 2x (full screen on 1080p).
void BM_ScaleFrameToWindow(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    const int w = 640 * static_cast<int>(state.range(0)), h = 480 * static_cast<int>(state.range(0));
    std::vector<std::uint32_t> window(static_cast<std::size_t>(w) * h);
    for (auto _ : state) {
        ScaleFrameToArgb(ScreenFramebuffer(), ScreenPalette(), {0, 0, w, h}, {window.data(), w, h, w * 4});
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_ScaleFrameToWindow)->Arg(1)->Arg(2);

// What it does at a key's present: the rows that changed found (a cursor's
// twenty) and only they painted, at 1x.
void BM_PresentChangedRows(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    Framebuffer frames[2] = {ScreenFramebuffer(), ScreenFramebuffer()};
    for (int y = 229; y < 249; ++y) {
        for (int x = 100; x < 200; ++x) frames[1].pixels[static_cast<std::size_t>(y) * 640 + x] ^= 15;
    }
    ChangedRows changedRows;
    std::vector<std::uint32_t> window(640 * 480);
    std::size_t i = 0;
    for (auto _ : state) {
        const Framebuffer& frame = frames[i++ & 1];
        const ChangedRows::Span changed = changedRows.Take(frame, ScreenPalette());
        benchmark::DoNotOptimize(ScaleFrameRowsToArgb(frame, ScreenPalette(), {0, 0, 640, 480},
                                                      {window.data(), 640, 480, 640 * 4}, changed.first, changed.count));
    }
}
BENCHMARK(BM_PresentChangedRows);

// Sharp scaling where no whole multiple fills the screen well: full screen
// on 1366x768, the picture 1024x768. The whole window, as after a resize,
// and a key's changed rows (the cursor's twenty) found and painted.
constexpr int kLaptopW = 1366, kLaptopH = 768;

void BM_SharpWholeWindow(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    const PicturePlace place = PlacePicture(kLaptopW, kLaptopH, Scaling::Sharp);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(kLaptopW) * kLaptopH);
    for (auto _ : state) {
        PaintPicture(ScreenFramebuffer(), ScreenPalette(), place, {window.data(), kLaptopW, kLaptopH, kLaptopW * 4});
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_SharpWholeWindow);

void BM_SharpChangedRows(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    Framebuffer frames[2] = {ScreenFramebuffer(), ScreenFramebuffer()};
    for (int y = 229; y < 249; ++y) {
        for (int x = 100; x < 200; ++x) frames[1].pixels[static_cast<std::size_t>(y) * 640 + x] ^= 15;
    }
    const PicturePlace place = PlacePicture(kLaptopW, kLaptopH, Scaling::Sharp);
    ChangedRows changedRows;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(kLaptopW) * kLaptopH);
    std::size_t i = 0;
    for (auto _ : state) {
        const Framebuffer& frame = frames[i++ & 1];
        const ChangedRows::Span changed = changedRows.Take(frame, ScreenPalette());
        benchmark::DoNotOptimize(PaintPictureRows(frame, ScreenPalette(), place, {window.data(), kLaptopW, kLaptopH, kLaptopW * 4},
                                                  changed.first, changed.count));
    }
}
BENCHMARK(BM_SharpChangedRows);

}  // namespace

BENCHMARK_MAIN();
