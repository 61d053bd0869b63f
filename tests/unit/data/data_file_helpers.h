// Helpers shared by the data-file tests: a scratch folder, whole-file reading and
// writing, sample accounts, and a message box recorder.
#pragma once

#include "support/scratch_folder.h"

#include "data/account.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace postvane::testing {

using ::test_support::ScratchFolder;


// Reads in binary mode, so line ends come back untranslated. A file that cannot be opened gives
// nullopt, which keeps a missing file apart from an empty one.
inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates and writes the bytes exactly. Nothing reports a failed open or write.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Gives bare file names, not paths. They are sorted because directory_iterator's order is
// unspecified. A missing folder throws std::filesystem::filesystem_error.
inline std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An account with every kind of content, its texts derived from `name`.
inline Account sampleAccount(const std::string& name, std::size_t addressCount = 3,
                             std::size_t messageCount = 2, std::size_t headerCount = 2) {
    Account account;
    account.Name = name;
    account.Server = "smtp." + name + ".example:587";
    account.FromAddr = name + "@example.org";
    account.FromName = "Sender " + name;
    account.UserName = "user-" + name;
    account.Password = "secret-" + name;
    account.TestAddress = "test@" + name + ".example";
    account.Secure = 1;
    account.Auth = 3;
    // -1 marks "no message selected" when the account is built without messages.
    account.SelectedMessage = messageCount > 0 ? 0 : -1;
    for (std::size_t i = 0; i < addressCount; ++i)
        account.Addresses +=
            (i ? "," : "") + std::string("person") + std::to_string(i) + "@" + name + ".example";
    for (std::size_t i = 0; i < messageCount; ++i) {
        MailMessage message;
        message.Subject = "Subject " + std::to_string(i) + " of " + name;
        // Odd-numbered messages are HTML with two '|'-separated attachments. Even-numbered ones
        // are plain text with none.
        message.ContentType = i % 2 ? "text/html" : "text/plain";
        message.CharacterSet = "ISO-8859-1";
        // The day is 1 + i % 28, so it stays within 1..28 for any message count.
        message.LastSent = SystemTime{2026, 3, 2, std::uint16_t(1 + i % 28), 10, 20, 30, 400};
        message.Body = "Body of message " + std::to_string(i) + "\r\nsecond line";
        message.Attachments = i % 2 ? "/home/ann/a.pdf|/home/ann/b.png" : "";
        account.Messages.push_back(message);
    }
    for (std::size_t i = 0; i < headerCount; ++i)
        account.Headers.push_back({"X-Header-" + std::to_string(i), "value " + name});
    return account;
}

// Records every message box; answers with a fixed answer.
class MessageBoxRecorder {
public:
    // The handler captures this, so the recorder must outlive every message box shown while it
    // exists. Copying is deleted so no second object can share that handler. Each request is
    // appended in call order, and every box gets the same answer.
    explicit MessageBoxRecorder(MessageAnswer answer = MessageAnswer::Ok) {
        setMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
            requests.push_back(request);
            return answer;
        });
    }
    // Removes the handler so that later code never calls into a destroyed recorder.
    ~MessageBoxRecorder() { setMessageBoxHandler({}); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<MessageBoxRequest> requests;
};

// Field-by-field comparison with a readable failure.
inline void expectSameAccount(const Account& actual, const Account& expected) {
    // The string fields are compared through view(). Addresses, Body, Attachments and header parts
    // are compared directly.
    EXPECT_EQ(actual.Name.view(), expected.Name.view());
    EXPECT_EQ(actual.Server.view(), expected.Server.view());
    EXPECT_EQ(actual.FromAddr.view(), expected.FromAddr.view());
    EXPECT_EQ(actual.FromName.view(), expected.FromName.view());
    EXPECT_EQ(actual.UserName.view(), expected.UserName.view());
    EXPECT_EQ(actual.Password.view(), expected.Password.view());
    EXPECT_EQ(actual.TestAddress.view(), expected.TestAddress.view());
    EXPECT_EQ(actual.Secure, expected.Secure);
    EXPECT_EQ(actual.Auth, expected.Auth);
    EXPECT_EQ(actual.SelectedMessage, expected.SelectedMessage);
    EXPECT_EQ(actual.Addresses, expected.Addresses);
    // ASSERT_EQ returns from this helper on a size mismatch, so the loop below never indexes past
    // the shorter vector.
    ASSERT_EQ(actual.Messages.size(), expected.Messages.size());
    for (std::size_t i = 0; i < expected.Messages.size(); ++i) {
        const MailMessage& a = actual.Messages[i];
        const MailMessage& e = expected.Messages[i];
        EXPECT_EQ(a.Subject.view(), e.Subject.view()) << "message " << i;
        EXPECT_EQ(a.ContentType.view(), e.ContentType.view()) << "message " << i;
        EXPECT_EQ(a.CharacterSet.view(), e.CharacterSet.view()) << "message " << i;
        EXPECT_EQ(a.LastSent, e.LastSent) << "message " << i;
        EXPECT_EQ(a.Body, e.Body) << "message " << i;
        EXPECT_EQ(a.Attachments, e.Attachments) << "message " << i;
    }
    ASSERT_EQ(actual.Headers.size(), expected.Headers.size());
    for (std::size_t i = 0; i < expected.Headers.size(); ++i) {
        EXPECT_EQ(actual.Headers[i].Name, expected.Headers[i].Name) << "header " << i;
        EXPECT_EQ(actual.Headers[i].Value, expected.Headers[i].Value) << "header " << i;
    }
}

} // namespace postvane::testing
