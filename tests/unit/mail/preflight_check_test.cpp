// The pre-flight check before a mailout: counts, the errors that stop it and the
// warnings that go with the send question.
#include "mail/preflight_check.h"

#include "data/field_store.h"
#include "lang/program_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace postvane {
namespace {

// An account with only a display name and a sender address, the one value the tests vary.
Account account(const std::string& from) {
    Account result;
    result.Name = "News";
    result.FromAddr = from;
    return result;
}

MailMessage message(const std::string& subject, const std::string& body) {
    MailMessage result;
    result.Subject = subject;
    result.ContentType = "text/plain";
    result.Body = body;
    return result;
}

// A text of `key` is among `texts`: its words after the last placeholder are.
bool mentions(const std::vector<std::string>& texts, const char* key) {
    // The check fills in placeholders, so only the words after the last % are searched for; a text
    // without % is searched whole.
    const std::string text = ProgramText(key);
    const std::size_t last = text.rfind('%');
    const std::string wanted = last == std::string::npos ? text : text.substr(last + 1);
    return std::any_of(texts.begin(), texts.end(),
                       [&wanted](const std::string& text) { return text.find(wanted) != std::string::npos; });
}

TEST(PreflightCheck, CountsRepeatsInvalidAddressesAndMissingValues) {
    auto store = FieldStore::open(":memory:");
    ASSERT_TRUE(store);
    auto import = store->beginImport("News", {"first"});
    import->add("a@x.org", {"Ann"});
    import->add("b@x.org", {""});
    ASSERT_TRUE(import->commit());
    import.reset();
    const PreflightReport report =
        preflightCheck(account("news@sender.org"), message("Hi {{first}}", "Body"),
                       "a@x.org,b@x.org,A@X.org,nobody,c@x.org", &*store);
    EXPECT_TRUE(report.ok());
    // Every entry counts as a recipient, repeats and invalid ones included.
    EXPECT_EQ(report.recipients, 5u);
    EXPECT_EQ(report.repeated, 1u);
    EXPECT_EQ(report.invalid, 1u);
    EXPECT_EQ(report.lackingValues, 3u); // b (empty), nobody and c (no row)
    EXPECT_TRUE(mentions(report.warnings, "MSG_CHECKDUP"));
    EXPECT_TRUE(mentions(report.warnings, "MSG_CHECKINVALID"));
    EXPECT_TRUE(mentions(report.warnings, "MSG_CHECKNOVALUE"));
    // The unsubscribe warning is absent for this five-address list but expected for the
    // 120-address list below.
    EXPECT_FALSE(mentions(report.warnings, "MSG_CHECKNOUNSUB"));
}

TEST(PreflightCheck, ErrorsStopTheMailoutAndWarningsDoNot) {
    std::string large;
    // 120 addresses joined by commas, with a trailing comma left after the last.
    for (int index = 0; index < 120; ++index)
        large += "r" + std::to_string(index) + "@x.org,";
    struct Case {
        const char* name;
        std::string from;
        std::string subject;
        std::string list;
        const char* key;
        bool error;
    };
    const std::vector<Case> cases = {
        {"unknown placeholder", "n@sender.org", "Hi {{nosuch}}", "a@x.org", "ERR_SENDFIELD", true},
        {"no recipients", "n@sender.org", "Hi", "", "ERR_CHECKNONE", true},
        {"sender domain without a dot", "n@localhost", "Hi", "a@x.org", "ERR_CHECKFROM", true},
        {"sender domain with a bad label", "n@-x.org", "Hi", "a@x.org", "ERR_CHECKFROM", true},
        {"large list without unsubscribe", "n@sender.org", "Hi", large, "MSG_CHECKNOUNSUB", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const PreflightReport report =
            preflightCheck(account(test.from), message(test.subject, "Body"), test.list, nullptr);
        EXPECT_EQ(report.ok(), !test.error);
        EXPECT_TRUE(mentions(test.error ? report.errors : report.warnings, test.key));
        // The report text starts with the check-failed text exactly when there are errors.
        EXPECT_EQ(report.text().starts_with(ProgramText("ERR_CHECKFAILED")), test.error);
    }
    // A domain may hold UTF-8 letters and inner hyphens, but an empty label between two dots is
    // refused.
    EXPECT_TRUE(isDomainForm("m\xC3\xBCnchen.de"));
    EXPECT_TRUE(isDomainForm("a-b.example.org"));
    EXPECT_FALSE(isDomainForm("example..org"));
}

} // namespace
} // namespace postvane
