/*
 * Starts child processes with their error output on /dev/null and ends them with SIGTERM, then
 * SIGKILL. It also runs an Xvfb that reports its own display number through a pipe.
 */
#include "PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

pid_t SpawnQuietly(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn does no PATH search, so command[0] must be a full path; the child inherits this
    // process's environment.
    if (posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void EndChild(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    // Up to 200 checks 10 ms apart, about two seconds, before SIGKILL; the blocking waitpid then
    // reaps the child.
    for (int waited = 0; waited < 200; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

PrivateXServer::PrivateXServer()
{
    int ends[2];
    if (pipe(ends) != 0)
        return;
    // With -displayfd, Xvfb picks a free display number and writes it to the pipe's write end,
    // which the child inherits.
    m_pid = SpawnQuietly({"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x900x24",
                          "-nolisten", "tcp"});
    // The parent closes its write end, so a read sees end-of-file rather than blocking if Xvfb
    // exits without writing.
    close(ends[1]);
    char number[16] = {};
    pollfd watch{ends[0], POLLIN, 0};
    // Waits at most 10 s; on time-out or a failed read m_display stays empty. The number arrives
    // as text: "99\n" gives ":99".
    if (poll(&watch, 1, 10000) == 1 && read(ends[0], number, sizeof number - 1) > 0) {
        char display[24];
        std::snprintf(display, sizeof display, ":%d", std::atoi(number));
        m_display = display;
    }
    close(ends[0]);
}

PrivateXServer::~PrivateXServer()
{
    EndChild(m_pid);
}
