// The program in a web page: the core on the web host. The page hands every
// key press to WebKeyDown with its W3C KeyboardEvent.code name.
#include <emscripten.h>

#include "hosts/web/web_host.h"
#include "shell/main_routine.h"
#include "shell/program_view.h"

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
// its host_constants.js from them.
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

// The page's own controls: a band 1-5 chosen (control 0), a colour 1-12
// painted on the chosen band (1), Enter (3) and Del (4), each turned into
// keys as a press on the picture is.
EMSCRIPTEN_KEEPALIVE void WebControlDown(int control, int number)
{
    const bool known = (control == 0 && number >= 1 && number <= program::BandCount()) ||
                       (control == 1 && number >= 1 && number <= program::ColourCount()) || control == 3 || control == 4;
    if (!known) return;
    host.ControlDown({static_cast<Control>(control), number});
}

// What the page shows beside the picture, read from the program as it stands:
// the colour band 1-5 shows (0: empty), the band chosen, a box waiting.
EMSCRIPTEN_KEEPALIVE int WebBandColour(int band) { return program::BandColour(band); }
EMSCRIPTEN_KEEPALIVE int WebChosenBand() { return program::CursorBand(); }
EMSCRIPTEN_KEEPALIVE int WebBoxOnScreen() { return program::BoxOnScreen() ? 1 : 0; }

// The page laid the canvas out anew (a resize, a turn of the screen).
EMSCRIPTEN_KEEPALIVE void WebRepaint() { host.Repaint(); }

}  // extern "C"

int main()
{
    const int status = RunProgram(host);
    JsProgramEnded(status);
    return status;
}
