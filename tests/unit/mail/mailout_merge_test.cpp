// A recipient's body: the values are written in the message's character set, the
// same bytes whether or not a value needs converting.
#include "mail/mailout_merge.h"

#include "mail/mime_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

TEST(MailoutMerge, BodyValuesAreWrittenInTheMessagesCharacterSet) {
    struct Case {
        const char* characterSet;
        std::string value;
        std::string expected; // the filled body
    };
    const Case cases[] = {
        {"UTF-8", "Ann\tBo", "Dear Ann\tBo at ann@x.org"},
        {"ISO-8859-1", "J\xC3\xBCrgen", "Dear J\xFCrgen at ann@x.org"},
        {"ISO-8859-1", "Ann", "Dear Ann at ann@x.org"},
        {"", "Ann", "Dear Ann at ann@x.org"},
        // Sets that do not keep ASCII as it is convert every value.
        {"UTF-7", "a+b", "Dear a+-b at ann+AEA-x.org"},
        {"UTF-16", "Ann", "Dear " + inCharacterSet("Ann", "UTF-16") + " at " +
                              inCharacterSet("ann@x.org", "UTF-16")},
    };
    for (const Case& test : cases) {
        Account account;
        MailMessage message;
        message.CharacterSet = test.characterSet;
        message.Body = "Dear {{first}} at {{email}}";
        const MailoutMerge merge(account, message, {"first"});
        PersonalCopy copy;
        const std::vector<std::string> values{test.value};
        merge.fillFor("ann@x.org", &values, copy);
        EXPECT_EQ(copy.message.Body, test.expected) << test.characterSet << " " << test.value;
    }
}

} // namespace
} // namespace postvane
