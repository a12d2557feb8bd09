// The program in a web page: the core on the web host.
#include <emscripten.h>

#include "platform/web/web_host.h"
#include "shell/main_routine.h"

EM_JS(void, JsProgramEnded, (int status), { Module.webHost.ended(status); });

int main()
{
    static WebHost host;
    const int status = RunProgram(host);
    JsProgramEnded(status);
    return status;
}
