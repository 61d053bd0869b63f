/*
 * Checks that a TlsClient with only the system trust store is ready, and that an unreadable CA
 * file leaves it not ready with a setup error naming the path.
 */
#include "platform/tls_client.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

TEST(TlsClient, SystemTrustAloneIsReady) {
    const TlsClient client;
    EXPECT_TRUE(client.ready()) << client.setupError();
}

TEST(TlsClient, UnreadableCaFileIsASetupErrorNamingTheFile) {
    const TlsClient client("/nonexistent/postvane-ca.pem");
    EXPECT_FALSE(client.ready());
    EXPECT_NE(client.setupError().find("/nonexistent/postvane-ca.pem"), std::string::npos);
}

} // namespace
} // namespace postvane
