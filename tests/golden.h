#pragma once
// Golden PNGs of key screens, committed under golden/ and compared exactly.
// Regenerate them with ./scripts/golden after a deliberate change of the picture.
#include <string>

#include "hosts/headless/headless_host.h"

// Empty when the frame, through its palette, equals the golden file.
std::string GoldenDifference(const ShownFrame& shown, const std::string& name);
