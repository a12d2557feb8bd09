#include "shell/shell.h"

#include "font/display_text.h"
#include "pc/graphics.h"
#include "pc/services.h"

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
