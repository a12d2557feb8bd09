/*
 * Keeps the vector table as 1024 plain bytes, read and written as little-endian words, and logs
 * each write with the interrupt flag it was made under. A far pointer read from the table becomes
 * readable memory only if MapFarBlock has registered that exact address before. The log and the
 * flag can be reset on their own; the table keeps its values.
 */
#include "pc/bios_vectors.h"

#include <array>

namespace {
std::array<std::uint8_t, 1024> vectorTable{};
bool interruptsEnabled = true;

struct MappedBlock {
    FarPointer where;
    const std::uint8_t* data = nullptr;
};
std::array<MappedBlock, 4> mappedBlocks{};
std::vector<VectorStore> stores;
}  // namespace

std::uint16_t ReadVectorWord(std::uint16_t linearAddress)
{
    return static_cast<std::uint16_t>(vectorTable[linearAddress % 1024] | vectorTable[(linearAddress + 1) % 1024] << 8);
}

void WriteVectorWord(std::uint16_t linearAddress, std::uint16_t value)
{
    // The oldest store makes room for the new one, so the log stays within its limit.
    if (stores.size() >= kVectorStoresKept) stores.erase(stores.begin());
    stores.push_back({linearAddress, value, interruptsEnabled});
    vectorTable[linearAddress % 1024] = static_cast<std::uint8_t>(value & 0xFF);
    vectorTable[(linearAddress + 1) % 1024] = static_cast<std::uint8_t>(value >> 8);
}

void DisableInterrupts() { interruptsEnabled = false; }
void EnableInterrupts() { interruptsEnabled = true; }
bool InterruptsEnabled() { return interruptsEnabled; }

void MapFarBlock(FarPointer where, const std::uint8_t* data)
{
    for (auto& block : mappedBlocks) {
        // Mapping an address again replaces its block; a fifth different address is ignored.
        if (block.data == nullptr || block.where == where) {
            block = {where, data};
            return;
        }
    }
}

const std::uint8_t* ResolveFarPointer(FarPointer where)
{
    if (where == FarPointer{}) return nullptr;
    for (const auto& block : mappedBlocks) {
        if (block.data != nullptr && block.where == where) return block.data;
    }
    return nullptr;  // nothing of ours lives there
}

FarPointer ReadUpperGlyphVector()
{
    return {ReadVectorWord(kUpperGlyphVectorAddress), ReadVectorWord(kUpperGlyphVectorAddress + 2)};
}

const std::vector<VectorStore>& VectorStores() { return stores; }
void ForgetVectorStores() { stores.clear(); }

void ResetBiosVectorLog()
{
    stores.clear();
    interruptsEnabled = true;
}
