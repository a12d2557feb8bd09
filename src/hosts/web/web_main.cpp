// The program in a web page: the core on the web host. The page hands every
// key press to WebKeyDown with its W3C KeyboardEvent.code name.
#include <emscripten.h>

#include "hosts/web/web_host.h"
#include "shell/main_routine.h"

namespace {

WebHost host;
// The page writes a key's code name here (ASCII, NUL-terminated) before it
// calls WebKeyDown, so no call needs the program's stack while it waits.
char keyCode[32];

}  // namespace

EM_JS(void, JsProgramEnded, (int status), { Module.webHost.ended(status); });

extern "C" {

EMSCRIPTEN_KEEPALIVE char* WebKeyCodeBuffer() { return keyCode; }
EMSCRIPTEN_KEEPALIVE int WebKeyCodeBufferSize() { return sizeof keyCode; }

// The number of bytes the key gives (0: none, the page leaves it to the
// browser). The page's modifier bits are kPcModifierBits: the build writes
// its modifier_bits.js from them.
EMSCRIPTEN_KEEPALIVE int WebKeyDown(int modifierBits, int autorepeat)
{
    keyCode[sizeof keyCode - 1] = '\0';
    const PcModifiers modifiers = PcModifiersFromState(static_cast<std::uint32_t>(modifierBits), kPcModifierBits);
    return host.KeyDown(PcKeyFromCode(keyCode), modifiers, autorepeat != 0);
}

// A press on the canvas and the question the pointer's shape asks; CSS
// pixels from the canvas's top left corner and the canvas's CSS size.
EMSCRIPTEN_KEEPALIVE void WebPointerDown(double x, double y, double width, double height)
{
    host.PointerDown(x, y, width, height);
}
EMSCRIPTEN_KEEPALIVE int WebPointerActive(double x, double y, double width, double height)
{
    return host.PointerActive(x, y, width, height) ? 1 : 0;
}

}  // extern "C"

int main()
{
    const int status = RunProgram(host);
    JsProgramEnded(status);
    return status;
}
