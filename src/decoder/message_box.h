#pragma once
// A filled box with three lines of text over the top left of the screen; it
// waits for one key byte and erases itself.
#include <cstdint>
#include <string_view>

extern bool messageShown;
extern std::int16_t boxTextColour;  // outline and text of the next box
extern std::int16_t boxFillColour;  // inside of the next box
// True while a box stands on the screen and waits for its key.
extern bool boxOnScreen;

struct BoxRect {
    std::int16_t left, top, right, bottom;
};
BoxRect MessageBoxRectangle();

void ResetMessageBox();

void ShowMessageBox(std::string_view firstLine, std::string_view secondLine, std::string_view thirdLine);
