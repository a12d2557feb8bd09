#pragma once
// The keys the band editor acts on and the tones it answers them with. Only
// constants, so that whoever reads the program from outside (the hosts'
// pointer and narrator, through the program's view) names them from here.
#include <cstdint>

// Scan codes and characters the editor acts on.
enum KeyCode : std::uint8_t {
    kKeyEnter = 13,
    kKeyEsc = 27,
    kKeySpace = 32,
    kKeyUp = 72,
    kKeyLeft = 75,
    kKeyRight = 77,
    kKeyDown = 80,
    kKeyDel = 83,
};

// The editor's answers, told apart by their pitch.
constexpr std::uint16_t kMovedHz = 1000;    // the cursor moved
constexpr std::uint16_t kRefusedHz = 1000;  // a band that may not be painted or cleared yet
constexpr std::uint16_t kPaintedHz = 5000;  // a band painted
constexpr std::uint16_t kClearedHz = 500;   // band 5 cleared
