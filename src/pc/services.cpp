/*
 * Passes key, tone, delay and text calls to the current host, showing a changed frame before each
 * wait and tracking the sounding tone in two variables shared by ToneOn, DelayMs and ToneOff.
 */
#include "pc/services.h"

#include "pc/code_page.h"
#include "pc/graphics.h"
#include "pc/host.h"

namespace {
// The tone rule, the same for every host.
bool toneSounding = false;
std::uint32_t toneLengthMs = 0;  // the delays made while the tone sounds
}  // namespace

void ResetServices()
{
    toneSounding = false;
    toneLengthMs = 0;
}

std::uint8_t ReadKeyByte()
{
    PresentIfChanged();
    return CurrentHost().ReadKeyByte();
}

void ToneOn(std::uint16_t frequencyHz)
{
    if (toneSounding) ToneOff();
    toneSounding = true;
    toneLengthMs = 0;
    CurrentHost().ToneOn(frequencyHz);
}

void ToneOff()
{
    // A stop with no tone sounding ends here and never reaches the host.
    if (!toneSounding) return;
    toneSounding = false;
    CurrentHost().ToneOff();
}

void DelayMs(std::uint16_t delayMs)
{
    PresentIfChanged();
    if (toneSounding) {
        // The total is cumulative: delays of 50 and 30 ms within one tone report 50, then 80.
        toneLengthMs += delayMs;
        CurrentHost().ToneLength(toneLengthMs);
    }
    CurrentHost().DelayMs(delayMs);
}

void Beep(std::uint16_t frequencyHz, std::uint16_t durationMs)
{
    ToneOn(frequencyHz);
    DelayMs(durationMs);
    ToneOff();
}

void WriteConsoleLine(std::string_view displayCodes) { CurrentHost().WriteConsoleLine(DisplayCodesToUtf8(displayCodes)); }

void AnnounceText(std::string_view displayCodes) { CurrentHost().Announce(DisplayCodesToUtf8(displayCodes)); }
