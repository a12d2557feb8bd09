// The quiet stderr the desktop holds while SDL probes its libraries: what is
// written to stderr meanwhile goes nowhere, what comes after goes where
// stderr went before, and a program a library starts meanwhile (a sound
// server it spawns) is handed no copy of the real stderr to keep open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/posix/quiet_stderr.h"

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(QuietStderr, SilencesStderrWhileItStandsAndHandsAChildNoCopyOfIt)
{
    const std::string folder = std::filesystem::temp_directory_path() / ("quiet_stderr_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string stderrPath = folder + "/stderr", childFds = folder + "/child_fds";
    const int file = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    const int realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    ASSERT_GE(realStderr, 0);
    dup2(file, STDERR_FILENO);
    close(file);

    int childStatus = -1;
    {
        const QuietStderr quiet;
        EXPECT_EQ(write(STDERR_FILENO, "hidden\n", 7), 7);
        // Every file a child started now holds open, by name (the listing's
        // own descriptor is gone by the time it is read).
        const std::string command =
            "for fd in /proc/$$/fd/*; do readlink \"$fd\" || :; done > '" + childFds + "' 2>/dev/null";
        childStatus = system(command.c_str());
    }
    EXPECT_EQ(write(STDERR_FILENO, "shown\n", 6), 6);
    dup2(realStderr, STDERR_FILENO);
    close(realStderr);

    EXPECT_EQ(childStatus, 0);
    EXPECT_EQ(Contents(stderrPath), "shown\n");
    const std::string fds = Contents(childFds);
    EXPECT_NE(fds.find("/dev/null"), std::string::npos) << fds;  // its stderr, as the quiet one
    EXPECT_EQ(fds.find(stderrPath), std::string::npos) << "the child holds the real stderr open:\n" << fds;
    std::filesystem::remove_all(folder);
}

}  // namespace
