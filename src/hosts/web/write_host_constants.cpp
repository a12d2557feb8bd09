// Writes what the page takes from the hosts' C++, host_constants.js: the
// modifier bits the web host reads a key press's state word with
// (kPcModifierBits), and the share of the largest 4:3 fit at which a whole
// multiple fills the space well (hosts/draw_rect.h), so the page and the
// program cannot disagree on a bit, nor the page and the other hosts on
// where the picture turns sharp. Built with emscripten and run under
// Node.js at build time.
//   write_host_constants OUTPUT.js
#include <cstdio>

#include "hosts/draw_rect.h"
#include "hosts/pc_keyboard.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_host_constants OUTPUT.js\n", stderr);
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
    // FillsWell's comparison, in the page's terms, with the hosts' number.
    std::fprintf(out,
                 "export function fillsWell(wholeWidth, fitWidth) { return wholeWidth * 100 >= fitWidth * %d; }\n",
                 kWellFilledPercent);
    return std::fclose(out) == 0 ? 0 : 1;
}
