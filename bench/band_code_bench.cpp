// The band code's work as the command line and the page ask for it: a
// decode with every check after it, and a typed value to colours. Each
// iteration takes the next of many inputs, so no single one is measured
// warm.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>
#include <vector>

#include "decoder/band_code.h"
#include "decoder/letter_code.h"
#include "decoder/value_to_bands.h"

namespace {

// Every five-band code, first band first; or only the valid ones, whose
// checks all run.
std::vector<std::array<std::uint8_t, 5>> AllFiveBandCodes(bool validOnly)
{
    std::vector<std::array<std::uint8_t, 5>> codes;
    for (int index = 0; index < 12 * 12 * 12 * 12 * 12; ++index) {
        std::array<std::uint8_t, 5> code{};
        for (int band = 4, rest = index; band >= 0; --band, rest /= 12) code[band] = static_cast<std::uint8_t>(rest % 12 + 1);
        if (!validOnly || DecodeBandCode(code).Valid()) codes.push_back(code);
    }
    return codes;
}

void BM_DecodeWithAllChecks(benchmark::State& state)
{
    const auto codes = AllFiveBandCodes(true);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& code = codes[next];
        next = next + 1 == codes.size() ? 0 : next + 1;
        const CodeReport report = ReportOnCode(code);
        benchmark::DoNotOptimize(report);
        const Decimal ohms = report.code.ohms, tolerance = report.code.tolerancePercent;
        benchmark::DoNotOptimize(LetterCode(ohms, tolerance, LetterScript::Latin));
        benchmark::DoNotOptimize(LetterCode(ohms, tolerance, LetterScript::Cyrillic));
    }
}
BENCHMARK(BM_DecodeWithAllChecks);

void BM_DecodeOnly(benchmark::State& state)
{
    const auto codes = AllFiveBandCodes(false);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeBandCode(codes[next]));
        next = next + 1 == codes.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_DecodeOnly);

constexpr std::array<std::string_view, 12> kSpellings = {
    "4k7", "4,7 кОм", "470RK", "1М5", "4.75k 1%", "R47", "4700 Ω", "4K7J", "10 kOhm", "2G2", "0,47 Ом", "±0.5 %",
};

void BM_TextToColours(benchmark::State& state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColoursForText(kSpellings[next]));
        next = next + 1 == kSpellings.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_TextToColours);

void BM_ValueToColours(benchmark::State& state)
{
    constexpr std::array<Decimal, 6> kValues = {{{47, 2}, {475, 1}, {47, -2}, {15, 5}, {999, 9}, {1, 1}}};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColoursForValue(kValues[next]));
        next = next + 1 == kValues.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_ValueToColours);

}  // namespace

BENCHMARK_MAIN();
