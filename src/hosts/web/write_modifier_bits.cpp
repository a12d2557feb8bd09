// Writes the page's modifier bits, modifier_bits.js, from the masks the web
// host reads a key press's state word with (kPcModifierBits), so the page
// and the program cannot disagree on a bit. Built with emscripten and run
// under Node.js at build time.
//   write_modifier_bits OUTPUT.js
#include <cstdio>

#include "hosts/pc_keyboard.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_modifier_bits OUTPUT.js\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const PcModifierMasks& bits = kPcModifierBits;
    std::fprintf(out,
                 "export const modifierBit = { shift: %u, ctrl: %u, alt: %u, numLock: %u, capsLock: %u };\n",
                 static_cast<unsigned>(bits.shift), static_cast<unsigned>(bits.ctrl), static_cast<unsigned>(bits.alt),
                 static_cast<unsigned>(bits.numLock), static_cast<unsigned>(bits.capsLock));
    return std::fclose(out) == 0 ? 0 : 1;
}
