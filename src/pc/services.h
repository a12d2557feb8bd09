#pragma once
// Keyboard, speaker and delay, as the program sees them.
#include <cstdint>
#include <string_view>

// Waits for a key; an extended key (arrows, Del) gives 0, then its scan code.
std::uint8_t ReadKeyByte();
// A new tone stops a sounding one; a tone lasts exactly the delays made
// while it sounds.
void ToneOn(std::uint16_t frequencyHz);
void ToneOff();
void DelayMs(std::uint16_t delayMs);
// A tone of frequencyHz for durationMs, then silence; blocks meanwhile.
void Beep(std::uint16_t frequencyHz, std::uint16_t durationMs);
// One line on the text console; the codes are display codes.
void WriteConsoleLine(std::string_view displayCodes);
// Tells the host what a message box says, for a screen reader.
void AnnounceText(std::string_view displayCodes);

// Puts the services back as they are when the program starts.
void ResetServices();
