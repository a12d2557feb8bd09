// Writes the page's picture rule, picture_rule.js, from the hosts' own
// (hosts/draw_rect.h): the share of the largest 4:3 fit at which a whole
// multiple fills the space well, so the page picks whole or sharp exactly
// where the desktop and Windows do. Built with emscripten and run under
// Node.js at build time, as write_modifier_bits is.
//   write_picture_rule OUTPUT.js
#include <cstdio>

#include "hosts/draw_rect.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_picture_rule OUTPUT.js\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    // FillsWell's comparison, in the page's terms, with the hosts' number.
    std::fprintf(out,
                 "export const wellFilledPercent = %d;\n"
                 "export function fillsWell(wholeWidth, fitWidth) { return wholeWidth * 100 >= fitWidth * wellFilledPercent; }\n",
                 kWellFilledPercent);
    return std::fclose(out) == 0 ? 0 : 1;
}
