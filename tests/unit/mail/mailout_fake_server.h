// mailout_fake_server: an SMTP server inside the test process, on 127.0.0.1,
// for the byte-level cases of the mailout (refusals, SIZE, a server that hangs
// up in the middle of a message). It serves one connection at a time, which is
// how a mailout over one connection uses it - or, with `concurrent`, each
// connection on a thread of its own - and records every command line and every
// message.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace postvane::test {

class FakeSmtpServer {
public:
    struct Behaviour {
        std::string greeting = "220 fake.test ESMTP ready";
        std::string ehloReply = "250-fake.test greets you\r\n250 8BITMIME";
        std::set<std::string> refusedRecipients; // RCPT TO for these gets 550
        bool refuseSender = false;                // MAIL FROM gets 550
        bool concurrent = false;                  // serve connections at the same time
        std::string quitReply = "221 bye";
        int closeInMessage = 0; // hang up after the first content line of this message (1-based)
        // Temporary refusals: the address gets this many 450 replies to RCPT TO, or
        // 451 replies after its "." (the message then counts as not delivered).
        std::map<std::string, int> deferRecipient;
        std::map<std::string, int> deferAfterData;
        // A crash of the client at one step of one transaction: `onKill` runs (on the
        // server's thread) when message number `killMessage` (1-based, counted over
        // every connection) reaches `killStep`, before the server answers that step
        // (after the answer for KillStep::AfterReply).
        enum class KillStep { None, BeforeMail, AfterRcpt, AfterDot, AfterReply };
        KillStep killStep = KillStep::None;
        int killMessage = 0;
        std::function<void()> onKill;
    };
    struct Connection {
        std::vector<std::string> commands; // lines outside DATA, as received
        std::vector<std::string> messages; // content between DATA and ".", lines joined by CR LF
        std::vector<std::string> deliveredTo; // the recipient of each message the server kept
    };

    FakeSmtpServer() : FakeSmtpServer(Behaviour()) {}
    explicit FakeSmtpServer(Behaviour behaviour) : m_behaviour(std::move(behaviour)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeSmtpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    int port() const { return m_port; }
    std::string serverText() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::vector<Connection> connections() const {
        std::lock_guard guard(m_lock);
        return m_connections;
    }

private:
    bool waitReadable(int descriptor) const {
        pollfd entry{descriptor, POLLIN, 0};
        while (!m_stop)
            if (::poll(&entry, 1, 20) > 0)
                return true;
        return false;
    }

    void serve() {
        std::vector<std::thread> sessions;
        while (waitReadable(m_listener)) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            std::size_t slot = 0;
            {
                std::lock_guard guard(m_lock);
                m_connections.emplace_back();
                slot = m_connections.size() - 1;
            }
            const auto session = [this, client, slot] {
                converse(client, slot);
                ::close(client);
            };
            if (m_behaviour.concurrent)
                sessions.emplace_back(session);
            else
                session();
        }
        for (std::thread& session : sessions)
            session.join();
    }

    static void send(int client, const std::string& reply) {
        const std::string bytes = reply + "\r\n";
        (void)!::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    // Lines of the connection, one at a time; false at its end.
    bool readLine(int client, std::string& buffer, std::string& line) {
        for (;;) {
            const std::size_t end = buffer.find("\r\n");
            if (end != std::string::npos) {
                line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                return true;
            }
            if (!waitReadable(client))
                return false;
            char chunk[65536];
            const ssize_t received = ::recv(client, chunk, sizeof chunk, 0);
            if (received <= 0)
                return false;
            buffer.append(chunk, std::size_t(received));
        }
    }

    // Under m_lock: the vector grows while other connections are served.
    Connection& at(std::size_t slot) { return m_connections[slot]; }

    // The client "crashes" here when the kill point says so: true when it did.
    bool killsAt(Behaviour::KillStep step, int message) {
        if (m_behaviour.killStep != step || m_behaviour.killMessage != message || m_killed)
            return false;
        m_killed = true;
        if (m_behaviour.onKill)
            m_behaviour.onKill();
        return true;
    }

    static std::string addressOf(const std::string& line) {
        const std::size_t open = line.find('<');
        const std::size_t close = line.find('>', open);
        return open == std::string::npos || close == std::string::npos
                   ? std::string()
                   : line.substr(open + 1, close - open - 1);
    }

    // One more refusal for the address in the table; false when none is left.
    bool takeRefusal(std::map<std::string, int>& table, const std::string& address) {
        std::lock_guard guard(m_lock);
        const auto found = table.find(address);
        if (found == table.end() || found->second <= 0)
            return false;
        --found->second;
        return true;
    }

    void converse(int client, std::size_t slot) {
        send(client, m_behaviour.greeting);
        std::string buffer;
        std::string line;
        std::string recipient;
        bool senderAccepted = false;
        while (readLine(client, buffer, line)) {
            {
                std::lock_guard guard(m_lock);
                at(slot).commands.push_back(line);
            }
            const std::string verb = line.substr(0, 4);
            if (verb == "MAIL" && killsAt(Behaviour::KillStep::BeforeMail, m_messageCount + 1))
                return;
            if (verb == "MAIL" || verb == "RSET") {
                recipient.clear(); // a new transaction has no recipient yet
                senderAccepted = verb == "MAIL" && !m_behaviour.refuseSender;
            }
            if (verb == "EHLO" || verb == "HELO")
                send(client, m_behaviour.ehloReply);
            else if (verb == "MAIL" && m_behaviour.refuseSender)
                send(client, "550 sender refused");
            else if (verb == "RCPT" && !senderAccepted)
                send(client, "503 need MAIL command");
            else if (verb == "RCPT" && refused(line))
                send(client, "550 no such user here");
            else if (verb == "RCPT" && takeRefusal(m_behaviour.deferRecipient, addressOf(line)))
                send(client, "450 4.2.0 greylisted, try again later");
            else if (verb == "RCPT") {
                recipient = addressOf(line);
                send(client, "250 ok");
            } else if (verb == "DATA") {
                if (killsAt(Behaviour::KillStep::AfterRcpt, m_messageCount + 1))
                    return;
                if (recipient.empty()) {
                    send(client, "554 no valid recipients");
                    continue;
                }
                send(client, "354 go ahead");
                if (!receiveMessage(client, buffer, slot))
                    return;
                if (takeRefusal(m_behaviour.deferAfterData, recipient)) {
                    send(client, "451 4.3.0 try again later");
                    continue;
                }
                {
                    std::lock_guard guard(m_lock);
                    at(slot).deliveredTo.push_back(recipient);
                }
                // The worst case: the server keeps the message, its answer never arrives.
                if (killsAt(Behaviour::KillStep::AfterDot, m_messageCount))
                    return;
                send(client, "250 2.0.0 Ok: queued as Q" + std::to_string(m_messageCount));
                if (killsAt(Behaviour::KillStep::AfterReply, m_messageCount))
                    return;
            } else if (verb == "QUIT") {
                send(client, m_behaviour.quitReply);
                if (m_behaviour.quitReply.starts_with("2"))
                    return;
            } else
                send(client, "250 ok");
        }
    }

    bool refused(const std::string& line) const {
        for (const std::string& address : m_behaviour.refusedRecipients)
            if (line.find("<" + address + ">") != std::string::npos)
                return true;
        return false;
    }

    bool receiveMessage(int client, std::string& buffer, std::size_t slot) {
        const int number = ++m_messageCount;
        std::string message;
        std::string line;
        bool first = true;
        while (readLine(client, buffer, line)) {
            if (line == ".") {
                std::lock_guard guard(m_lock);
                at(slot).messages.push_back(message);
                return true;
            }
            if (number == m_behaviour.closeInMessage)
                return false;
            message += first ? line : "\r\n" + line;
            first = false;
        }
        return false;
    }

    Behaviour m_behaviour;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_messageCount{0};
    bool m_killed = false;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<Connection> m_connections;
    std::thread m_thread;
};

} // namespace postvane::test
