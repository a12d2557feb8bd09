// A display in front of a real X server that refuses its first client (the
// connection is closed before the server's answer, as a busy server now and
// then refuses one) and relays every later client to the real server.
//
//   refusing_display :N     prints the new display's name (":M") once it
//                           accepts clients, then relays until SIGTERM
//
// The number is taken as X servers take theirs: its lock file made first
// (/tmp/.XM-lock, with this process's id), so no server started meanwhile
// picks it too; both go when it ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string lockPath, socketPath;

std::string SocketOf(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

void CleanUp()
{
    if (!socketPath.empty()) unlink(socketPath.c_str());
    if (!lockPath.empty()) unlink(lockPath.c_str());
}

void EndOnSignal(int) { CleanUp(); _exit(0); }

sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

// A display number of our own, listening: its socket, or -1.
int Listen(int& number)
{
    for (number = 100; number < 1000; ++number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        const int lockFile = open(lock.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0444);
        if (lockFile < 0) continue;
        lockPath = lock;
        char pid[16];
        const int length = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
        const bool written = write(lockFile, pid, static_cast<std::size_t>(length)) == length;
        close(lockFile);
        const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = AddressOf(SocketOf(number));
        if (written && listener >= 0 && bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            socketPath = SocketOf(number);
            if (listen(listener, 16) == 0) return listener;
        }
        if (listener >= 0) close(listener);
        CleanUp();
        lockPath.clear();
        socketPath.clear();
    }
    return -1;
}

int ConnectTo(const std::string& path)
{
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(path);
    if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return server;
    if (server >= 0) close(server);
    return -1;
}

// Everything `from` has to `to`; false once either side has gone.
bool Relay(int from, int to)
{
    char buffer[65536];
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got <= 0) return false;
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = write(to, buffer + sent, static_cast<std::size_t>(got - sent));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] != ':') {
        std::fprintf(stderr, "usage: refusing_display :N\n");
        return 2;
    }
    const std::string real = SocketOf(std::atoi(argv[1] + 1));
    signal(SIGPIPE, SIG_IGN);
    signal(SIGTERM, &EndOnSignal);
    signal(SIGINT, &EndOnSignal);
    int number = 0;
    const int listener = Listen(number);
    if (listener < 0) {
        std::fprintf(stderr, "refusing_display: no free display number\n");
        return 1;
    }
    std::printf(":%d\n", number);
    std::fflush(stdout);

    bool refused = false;
    std::vector<pollfd> fds{{listener, POLLIN, 0}};  // then pairs: a client, its server
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 1; i < fds.size();) {
            const bool fromClient = fds[i].revents != 0, fromServer = fds[i + 1].revents != 0;
            if ((fromClient && !Relay(fds[i].fd, fds[i + 1].fd)) || (fromServer && !Relay(fds[i + 1].fd, fds[i].fd))) {
                close(fds[i].fd);
                close(fds[i + 1].fd);
                const auto pair = fds.begin() + static_cast<std::ptrdiff_t>(i);
                fds.erase(pair, pair + 2);
            } else {
                i += 2;
            }
        }
        if ((fds[0].revents & POLLIN) == 0) continue;
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        if (!refused) {
            refused = true;
            close(client);
            continue;
        }
        const int server = ConnectTo(real);
        if (server < 0) {
            close(client);
            continue;
        }
        fds.push_back({client, POLLIN, 0});
        fds.push_back({server, POLLIN, 0});
    }
    CleanUp();
    return 1;
}
