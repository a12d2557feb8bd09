// SDL sets the priority of its own threads through setpriority: its audio
// back ends' device watch (ALSA's "SDLHotplugALSA") asks for the lowest,
// nice 19. A thread that low runs only now and then on a machine whose cores
// are all busy, and a process ends only once each of its threads has run
// its own end: a signal's end of the program then took up to 2.3 s, and the
// end in order, which waits for that thread to stop, longer than its 600 ms.
// The desktop program defines setpriority itself, so the calls SDL makes
// (and any other library's) come here: a thread keeps the priority the
// program started with, and a raise, which an ordinary user may not make
// anyway, goes to the system as asked.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int setpriority(__priority_which_t which, id_t who, int prio) noexcept
{
    if (prio > 0) return 0;
    return static_cast<int>(syscall(SYS_setpriority, static_cast<int>(which), who, prio));
}
