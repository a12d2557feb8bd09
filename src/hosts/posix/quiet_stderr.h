#pragma once
// The program's only console output is its own line on stdout. Some
// libraries SDL loads print their own complaints on stderr while SDL probes
// them (alsa-lib without a sound card: "ALSA lib … cannot find card '0'";
// libwayland without XDG_RUNTIME_DIR), so stderr points at /dev/null while
// SDL starts a subsystem or opens a device, and comes back afterwards.
#include <fcntl.h>
#include <unistd.h>

class QuietStderr {
public:
    // The saved stderr is closed on exec: a program a library starts
    // meanwhile (a sound server it spawns) keeps no copy of it open.
    QuietStderr() : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0))
    {
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull >= 0) {
            dup2(devNull, STDERR_FILENO);
            close(devNull);
        }
    }
    ~QuietStderr()
    {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};
