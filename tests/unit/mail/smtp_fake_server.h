// smtp_fake_server: an in-process SMTP peer for byte-level tests. It listens on
// 127.0.0.1 (a free port), accepts one connection and plays a script on its own
// thread: send bytes, read a command line, read message content up to ".",
// pause, close. After the script it keeps reading until the client closes.
// Every wait is bounded (kPeerWaitMs), so a broken client never hangs a test.
//
//   FakeSmtpServer server({send("220 x ESMTP\r\n"), reply("250 ok\r\n"), ...});
//   server.address()        "127.0.0.1:<port>"
//   server.receivedLines()  waits for the script's end, then every line the client
//                           sent, without its CR LF
//   server.receivedBytes()  the same as raw bytes
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace postvane::smtptest {

inline constexpr int kPeerWaitMs = 5000;

struct ScriptStep {
    enum class Kind { Send, ReadLine, Reply, ReadData, Pause, Close };
    Kind kind;
    std::string bytes;
    int milliseconds = 0;
};

ScriptStep send(std::string bytes);
ScriptStep readLine();
ScriptStep reply(std::string bytes); // reads one command line, then sends the bytes
ScriptStep readData();               // reads content lines up to the "." line
ScriptStep pause(int milliseconds);
ScriptStep closeConnection();

class FakeSmtpServer {
public:
    explicit FakeSmtpServer(std::vector<ScriptStep> script);
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer&) = delete;
    FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

    int port() const { return m_port; }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::vector<std::string> receivedLines();
    std::string receivedBytes();

private:
    void run(std::vector<ScriptStep> script);
    bool receiveLine(std::string& line);
    bool receiveMore();

    int m_listener = -1;
    int m_peer = -1;
    int m_port = 0;
    std::string m_received; // everything the client sent
    std::size_t m_consumed = 0;
    std::thread m_thread;
};

// A 127.0.0.1 port on which nothing listens (connections are refused).
int closedPort();

} // namespace postvane::smtptest
