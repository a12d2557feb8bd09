#pragma once
// A small emulation of the real-mode interrupt vector table, enough for the
// one vector the program uses: 1Fh, the pointer to the 8x8 glyphs of the
// codes 0x80-0xFF, stored at linear address 0x7C as offset word, then
// segment word.
#include <cstddef>
#include <cstdint>
#include <vector>

struct FarPointer {
    std::uint16_t offset = 0;
    std::uint16_t segment = 0;
    bool operator==(const FarPointer&) const = default;
};

constexpr std::uint16_t kUpperGlyphVectorAddress = 0x1F * 4;

std::uint16_t ReadVectorWord(std::uint16_t linearAddress);
void WriteVectorWord(std::uint16_t linearAddress, std::uint16_t value);

// Maskable interrupts: the emulation counts the stores made while they are
// disabled, so a test can see that a vector was changed in one piece.
void DisableInterrupts();
void EnableInterrupts();
bool InterruptsEnabled();

// Far memory the program has put at a known address, so a far pointer read
// from a vector can be turned into something the renderer can read.
void MapFarBlock(FarPointer where, const std::uint8_t* data);
const std::uint8_t* ResolveFarPointer(FarPointer where);

FarPointer ReadUpperGlyphVector();

// The latest stores into the table (at most kVectorStoresKept), in order,
// for tests of how a vector is changed.
struct VectorStore {
    std::uint16_t linearAddress;
    std::uint16_t value;
    bool interruptsEnabled;
};
constexpr std::size_t kVectorStoresKept = 64;
const std::vector<VectorStore>& VectorStores();
void ForgetVectorStores();

// What a program run changes besides the vectors themselves: the store log
// and the interrupt flag. The table keeps its values, as a PC's does from
// one program to the next.
void ResetBiosVectorLog();
