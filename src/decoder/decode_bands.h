#pragma once
// What Enter does: checks the painted bands, reports each faulty band in a
// box of its own, and shows the value and tolerance of a code that passes.
void DecodeBands();
