/*
 * Starts a child process, optionally with its output and errors piped back, and gathers both while
 * waiting for its exit. Wait drives Collect, which drains the pipes. The destructor kills a child
 * whose exit has not been seen.
 */
#include "engine/system/Process.h"

#include "engine/system/Error.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace vessen::inline engine {

Process::Process(const ProcessStartInfo& startInfo, bool captureOutput) {
    std::vector<char*> arguments{const_cast<char*>(startInfo.Program.c_str())};
    for (const std::string& argument : startInfo.Arguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end in a null pointer.
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::vector<int> writeEnds;
    // Close-on-exec keeps the pipe's own descriptors out of the child, which gets only the
    // duplicates: stream 0 as standard output, stream 1 as standard error.
    for (int stream = 0, ends[2]; captureOutput && stream < 2 && ::pipe2(ends, O_CLOEXEC) == 0; ++stream) {
        pipes[stream] = ends[0];
        posix_spawn_file_actions_adddup2(&actions, writeEnds.emplace_back(ends[1]), STDOUT_FILENO + stream);
    }
    const int failure = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While a write end stayed open here, the reader would never see the end of the stream.
    for (const int end : writeEnds)
        ::close(end);
    if (failure) {
        ClosePipes();
        throw Error("No process was started.");
    }
}

Process::~Process() {
    Kill();
    Wait(500);
    ClosePipes();
}

bool Process::Wait(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!result.ExitCode && std::chrono::steady_clock::now() < deadline) {
        // Output comes first, so that a child blocked on a full pipe can go on; its exit is
        // checked only when nothing arrived within 5 ms.
        if (int status = 0; !Collect(5) && ::waitpid(id, &status, WNOHANG) == id)
            result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Picks up what the child left in the pipes.
    while (result.ExitCode && Collect(0)) {
    }
    return result.ExitCode.has_value();
}

void Process::Kill() {
    // Once the exit is collected, the system may give the id to another process.
    if (!result.ExitCode)
        ::kill(id, SIGKILL);
}

bool Process::Collect(int timeoutMs) {
    pollfd watched[] = {{pipes[0], POLLIN, 0}, {pipes[1], POLLIN, 0}};
    // Closed streams are -1, which poll ignores.
    if (::poll(watched, 2, timeoutMs) <= 0)
        return false;
    for (int stream = 0; stream < 2; ++stream) {
        if (!watched[stream].revents)
            continue;
        char block[16384];
        if (const ssize_t count = ::read(pipes[stream], block, sizeof block); count > 0)
            (stream == 0 ? result.Output : result.Errors).append(block, static_cast<size_t>(count));
        else
            ::close(std::exchange(pipes[stream], -1));
    }
    return true;
}

void Process::ClosePipes() {
    for (int& pipe : pipes)
        if (pipe >= 0)
            ::close(std::exchange(pipe, -1));
}

}
