// The single-instance channel: the first copy listens, a later copy hands over,
// stale sockets are replaced, and foreign or malformed requests do nothing.
#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace postvane {
namespace {

// Each test gets its own temporary folder and a socket path in it; recorder collects every request
// the listener delivers, in order.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pv-si-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        m_socket = m_folder + "/postvane.socket";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The handler captures this, so the fixture must outlive the listener that calls it.
    InstanceRequestHandler recorder() {
        return [this](InstanceRequest request) { m_received.push_back(request); };
    }

    std::string m_folder;
    std::string m_socket;
    std::vector<InstanceRequest> m_received;
};

TEST_F(SingleInstanceTest, FirstCopyListensAndLaterCopiesHandOver) {
    InstanceClaim first = claimSingleInstance(m_socket, InstanceRequest::Activate, recorder());
    ASSERT_EQ(first.outcome, ClaimOutcome::Listening);
    ASSERT_TRUE(first.listener);
    struct stat info {};
    ASSERT_EQ(::stat(m_socket.c_str(), &info), 0);
    // The socket file must have no group or other permission bits.
    EXPECT_EQ(info.st_mode & 077, 0u);

    // The second copy passes its own Activate to the first; it never listens, so it needs no
    // handler.
    InstanceClaim second = claimSingleInstance(m_socket, InstanceRequest::Activate, {});
    EXPECT_EQ(second.outcome, ClaimOutcome::HandedOver);
    EXPECT_FALSE(second.listener);
    EXPECT_TRUE(sendToRunningCopy(m_socket, InstanceRequest::Close));

    // Requests wait until processPendingRequests runs; here Activate from the second claim comes
    // before Close.
    first.listener->processPendingRequests();
    EXPECT_EQ(m_received,
              (std::vector<InstanceRequest>{InstanceRequest::Activate, InstanceRequest::Close}));
    // A second call delivers nothing: each request arrives once.
    first.listener->processPendingRequests();
    EXPECT_EQ(m_received.size(), 2u);
}

TEST_F(SingleInstanceTest, NobodyListensWithoutARunningCopy) {
    EXPECT_FALSE(sendToRunningCopy(m_socket, InstanceRequest::Close));
    {
        // Ending the claim removes the socket file, so a later send finds nobody.
        InstanceClaim claim = claimSingleInstance(m_socket, InstanceRequest::Activate, {});
        ASSERT_EQ(claim.outcome, ClaimOutcome::Listening);
    }
    // The copy has ended: its socket is gone and the next copy starts afresh.
    EXPECT_FALSE(std::filesystem::exists(m_socket));
    EXPECT_FALSE(sendToRunningCopy(m_socket, InstanceRequest::Close));
}

TEST_F(SingleInstanceTest, StaleSocketOfACrashedCopyIsReplaced) {
    {
        // A socket that was bound but never listened refuses connections, so the claim must take
        // over the path instead of handing over.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, m_socket.c_str());
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(stale); // bound, never listened: what a crash leaves behind
    }
    ASSERT_TRUE(std::filesystem::exists(m_socket));
    InstanceClaim claim = claimSingleInstance(m_socket, InstanceRequest::Activate, recorder());
    ASSERT_EQ(claim.outcome, ClaimOutcome::Listening);
    EXPECT_TRUE(sendToRunningCopy(m_socket, InstanceRequest::Activate));
    claim.listener->processPendingRequests();
    EXPECT_EQ(m_received, std::vector<InstanceRequest>{InstanceRequest::Activate});
}

TEST_F(SingleInstanceTest, MalformedAndSilentConnectionsAreIgnored) {
    InstanceClaim claim = claimSingleInstance(m_socket, InstanceRequest::Activate, recorder());
    ASSERT_TRUE(claim.listener);
    // No bytes, an unknown word, an over-long line and a near match of a request word; none may
    // reach the handler.
    const std::vector<std::string> texts = {"", "DELETE\n", std::string(200, 'A') + "\n",
                                            "CLOSEX\n"};
    for (const std::string& text : texts) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, m_socket.c_str());
        ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (!text.empty()) {
            // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the test.
            ASSERT_GT(::send(client, text.data(), text.size(), MSG_NOSIGNAL), 0);
        }
        ::shutdown(client, SHUT_WR);
        claim.listener->processPendingRequests();
        ::close(client);
    }
    EXPECT_TRUE(m_received.empty());
}

TEST_F(SingleInstanceTest, SocketPathsThatDoNotFitAreUnavailable) {
    // The folder plus 200 characters is longer than sun_path can hold, so both claiming and
    // sending fail.
    const std::string tooLong = m_folder + "/" + std::string(200, 's');
    EXPECT_EQ(claimSingleInstance(tooLong, InstanceRequest::Activate, {}).outcome,
              ClaimOutcome::Unavailable);
    EXPECT_FALSE(sendToRunningCopy(tooLong, InstanceRequest::Close));
}

TEST_F(SingleInstanceTest, OnlyPrivateFoldersHoldTheSocket) {
    const std::string created = m_folder + "/created";
    // A new folder is made with mode 0700.
    EXPECT_TRUE(ensurePrivateFolder(created));
    struct stat info {};
    ASSERT_EQ(::stat(created.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string open = m_folder + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    // An existing folder with group or other access is refused.
    EXPECT_FALSE(ensurePrivateFolder(open));

    const std::string link = m_folder + "/link";
    std::filesystem::create_directory_symlink(created, link);
    // A symbolic link is refused even when it points to a private folder.
    EXPECT_FALSE(ensurePrivateFolder(link));
}

TEST_F(SingleInstanceTest, RuntimeFolderComesFromTheEnvironment) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    ASSERT_EQ(::chmod(m_folder.c_str(), 0700), 0);
    ::setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    EXPECT_EQ(instanceSocketPath(), m_folder + "/postvane.socket");
    // The variable is restored, or unset if it was unset, so later tests see the same environment.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace postvane
