#pragma once

// Children of a benchmark: started quietly, ended as a logout ends them; and
// an X server (Xvfb) of the benchmark's own, so that the programs it times
// draw on a real one whatever the desktop the benchmark runs from.

#include <sys/types.h>

#include <string>
#include <vector>

// Starts `command` (its first word a path) with its error output discarded;
// -1 when it could not be started.
pid_t SpawnQuietly(const std::vector<std::string>& command);

// Sends SIGTERM, so that the child can close what it holds (a port's lock
// file left behind would cost the next start a stale-lock check), and kills
// it if it has not ended within two seconds.
void EndChild(pid_t pid);

// Xvfb on the display number it picks itself, ended with the object; Display
// is empty when it could not be started.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};
