/*
 * Forwards key, tone, delay and console calls to one host object, which SetCurrentHost must supply
 * before any of them because the pointer starts null. Key waits and delays first call
 * PresentIfChanged, so pending drawing is handled before the program blocks.
 */
#include "platform/services.h"

#include "font/display_text.h"
#include "platform/graphics.h"
#include "platform/host.h"

namespace {
Host* currentHost = nullptr;
}

Host& CurrentHost() { return *currentHost; }
void SetCurrentHost(Host* host) { currentHost = host; }

std::uint8_t ReadKeyByte()
{
    PresentIfChanged();
    return CurrentHost().ReadKeyByte();
}

void ToneOn(std::uint16_t frequencyHz) { CurrentHost().ToneOn(frequencyHz); }
void ToneOff() { CurrentHost().ToneOff(); }

void DelayMs(std::uint16_t delayMs)
{
    PresentIfChanged();
    CurrentHost().DelayMs(delayMs);
}

void Beep(std::uint16_t frequencyHz, std::uint16_t durationMs)
{
    ToneOn(frequencyHz);
    DelayMs(durationMs);
    ToneOff();
}

void WriteConsoleLine(std::string_view displayCodes) { CurrentHost().WriteConsoleLine(DisplayCodesToUtf8(displayCodes)); }
