// The program's own work, measured on a host that costs nothing: presenting,
// tones and delays are free, so what remains is drawing and logic.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <vector>

#include "decoder/decode_bands.h"
#include "editor/band_editor.h"
#include "editor/band_registers.h"
#include "font/upper_font_hook.h"
#include "pc/ega_colour.h"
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

void BM_ConvertFrameForPresenting(benchmark::State& state)
{
    FreeHost host;
    Prepare(host);
    std::vector<std::uint32_t> argb(640 * 480);
    for (auto _ : state) {
        ConvertFrameToArgb(ScreenFramebuffer(), ScreenPalette(), argb.data(), 640 * 4);
        benchmark::DoNotOptimize(argb.data());
    }
}
BENCHMARK(BM_ConvertFrameForPresenting);

}  // namespace

BENCHMARK_MAIN();
