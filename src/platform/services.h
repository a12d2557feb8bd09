#pragma once
// Keyboard, speaker and delay, as the program sees them.
#include <cstdint>
#include <string_view>

// Waits for a key; an extended key (arrows, Del) gives 0, then its scan code.
std::uint8_t ReadKeyByte();
void ToneOn(std::uint16_t frequencyHz);
void ToneOff();
void DelayMs(std::uint16_t delayMs);
// A tone of frequencyHz for durationMs, then silence; blocks meanwhile.
void Beep(std::uint16_t frequencyHz, std::uint16_t durationMs);
// One line on the text console; the codes are display codes.
void WriteConsoleLine(std::string_view displayCodes);
