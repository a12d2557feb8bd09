// Built without libpng there is no icon tool, and the window keeps the
// desktop's default icon.
#include "hosts/sdl/window_icon.h"

const WindowIcon kWindowIcon{};
