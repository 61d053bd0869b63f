// peer_process: a test peer started as a child process on 127.0.0.1. The peer
// prints its port as the first line of its standard output; the process is
// terminated and reaped when the object goes.
#pragma once

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Declared so posix_spawn can hand the test's own environment to the peer.
extern char** environ;

namespace postvane::testing_support {

class PeerProcess {
public:
    // Spawns the peer with its stdout on a pipe and blocks until the first line, the port, has
    // been read. arguments is taken by value because argv needs non-const char* from data().
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    explicit PeerProcess(std::vector<std::string> arguments) {
        int channel[2];
        // If the pipe cannot be made, m_process stays -1 and the port stays 0.
        if (::pipe(channel) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdout becomes the pipe's write end, and the read end is closed in the
        // child.
        posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, channel[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&m_process, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_process = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(channel[1]);
        std::string line;
        char character = 0;
        // Reads one byte at a time up to the first newline, leaving the peer's later output
        // unread. When the spawn failed, nothing is read.
        while (m_process > 0 && ::read(channel[0], &character, 1) == 1 && character != '\n')
            line += character;
        ::close(channel[0]);
        // No line gives port 0. A line that is not a number makes std::stoi throw.
        m_port = line.empty() ? 0 : std::stoi(line);
    }
    // SIGTERM is followed by waitpid so the child is reaped before the object goes.
    ~PeerProcess() {
        if (m_process > 0) {
            ::kill(m_process, SIGTERM);
            ::waitpid(m_process, nullptr, 0);
        }
    }
    // Copying is deleted so exactly one object kills and reaps a given child.
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    int port() const { return m_port; }
    std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    pid_t m_process = -1;
    int m_port = 0;
};

#ifdef UPDATE_PEER_DIR
// The command is the Python interpreter at POSTVANE_PYTHON3, then the script in UPDATE_PEER_DIR,
// then any extra arguments. It exists only when UPDATE_PEER_DIR is defined.
inline std::vector<std::string> pythonPeer(const std::string& script,
                                           std::vector<std::string> arguments = {}) {
    std::vector<std::string> command = {POSTVANE_PYTHON3,
                                        std::string(UPDATE_PEER_DIR) + "/" + script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}
#endif

} // namespace postvane::testing_support
