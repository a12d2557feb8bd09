#include "decoder/message_box.h"

#include <string>

#include "font/display_text.h"
#include "pc/graphics.h"
#include "pc/services.h"
#include "scene/layout.h"

bool messageShown = false;
std::int16_t boxTextColour = 0;
std::int16_t boxFillColour = 0;
bool boxOnScreen = false;

BoxRect MessageBoxRectangle()
{
    return {layout.halfBand, static_cast<std::int16_t>(2 * layout.unitY), static_cast<std::int16_t>(7 * layout.halfBand),
            static_cast<std::int16_t>(10 * layout.unitY)};
}

void ShowMessageBox(std::string_view firstLine, std::string_view secondLine, std::string_view thirdLine)
{
    // The box takes its lines by value, as display texts of up to 255 codes.
    DisplayText first, second, third;
    AssignCut(first, firstLine);
    AssignCut(second, secondLine);
    AssignCut(third, thirdLine);

    messageShown = true;
    const BoxRect r = MessageBoxRectangle();
    // The line style in force is the cursor's: solid and one pixel wide.
    SetFillStyle(SolidFill, boxFillColour);
    SetColor(boxTextColour);
    Bar3D(r.left, r.top, r.right, r.bottom, 0, false);
    OutTextXY(static_cast<std::int16_t>(r.left + 5), static_cast<std::int16_t>(r.top + layout.unitY), first);
    OutTextXY(r.left, static_cast<std::int16_t>(r.top + 3 * layout.unitY), second);
    OutTextXY(r.left, static_cast<std::int16_t>(r.top + 5 * layout.unitY), third);
    // The same lines for a screen reader, where the host has one.
    AnnounceText(first + '\n' + second + '\n' + third);
    boxOnScreen = true;
    ReadKeyByte();
    boxOnScreen = false;
    // The static scene leaves this corner in colour 0, so erasing gives the
    // picture back as it was.
    SetFillStyle(SolidFill, 0);
    SetColor(0);
    Bar3D(r.left, r.top, r.right, r.bottom, 0, false);
}

void ResetMessageBox()
{
    messageShown = boxOnScreen = false;
    boxTextColour = boxFillColour = 0;
}
