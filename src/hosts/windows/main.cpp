// The Windows program: the core on the Windows API host, one window.
#include "hosts/windows/window_memory.h"
#include "hosts/windows/windows_host.h"
#include "shell/main_routine.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    WindowsHost host(WindowRecordPath());
    return RunProgram(host);
}
