#pragma once
// The window's icon: the program's icon as 8-bit RGBA pixels, rows top to
// bottom, made at build time from the same picture as the installed icons.
struct WindowIcon {
    int width = 0, height = 0;  // 0 when built without libpng: no icon
    const unsigned char* rgba = nullptr;
};

extern const WindowIcon kWindowIcon;
