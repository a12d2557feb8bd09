/*
 * Spawns the binary with its stdout and stderr sent to files, waits for it to end, then reads the
 * files back. With files in place of pipes, the child cannot block on a full pipe while the parent
 * sits in waitpid. The process id in the file names keeps test processes apart, but runs within
 * one process share the names and must follow one another.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string TemporaryPath(const char* name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/resistor-code-" +
           std::to_string(getpid()) + "-" + name;
}

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

ToolRun RunResistorCode(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                        const char* stdoutPath)
{
    const std::string outPath = stdoutPath != nullptr ? stdoutPath : TemporaryPath("out");
    const std::string errPath = TemporaryPath("err");
    // The arrays hold pointers into the caller's strings, which outlive the call; both must end in
    // a null pointer.
    std::vector<char*> argv{const_cast<char*>(RESISTOR_CODE_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ToolRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, RESISTOR_CODE_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // A path given by the caller is neither read nor removed, as it may be a device.
    if (stdoutPath == nullptr) {
        run.out = Contents(outPath);
        unlink(outPath.c_str());
    }
    run.err = Contents(errPath);
    unlink(errPath.c_str());
    return run;
}
