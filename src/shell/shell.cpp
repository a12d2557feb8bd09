#include "shell/shell.h"

#include "font/display_text.h"
#include "platform/graphics.h"
#include "platform/services.h"

namespace {
constexpr auto kGraphicsFailureText = " Ошибка инициализации графического режима !"_dt;
static_assert(kGraphicsFailureText.size() == 43);
}  // namespace

void OpenGraphics()
{
    if (RegisterBGIdriver() < 0) WriteConsoleLine(kGraphicsFailureText);
    std::int16_t driver = kDetectDriver;
    std::int16_t mode = 0;
    // The result of the start is not consulted: without a graphics mode the
    // first drawing stops the program.
    InitGraph(driver, mode, "");
}

void ClearArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour,
               std::int16_t background)
{
    SetViewPort(x1, y1, x2, y2, true);
    SetColor(colour);
    SetBkColor(background);
    ClearViewPort();
}
