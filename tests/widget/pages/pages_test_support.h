// pages_test_support: what the page and dialog tests share - a private data
// folder with the program settings reset, an account table with one account,
// a message box recorder, and message and file helpers.
#pragma once

#include "data/account_table.h"
#include "data/settings.h"
#include "platform/message_box.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace postvane::test {

// A data folder of its own for one test, an account table holding entry 0 and
// account 1 (shown), the default settings, and every message box recorded and
// answered with `answer`.
class PagesFixture {
public:
    PagesFixture() {
        setDataFolder(m_folder.path().toStdString());
        programSettings() = ProgramSettings{};
        AccountTable.assign(2, Account{});
        AccountTable[1].Name = "Newsletter";
        CurrentAccount = 1;
        setMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    ~PagesFixture() {
        setMessageBoxHandler({});
        AccountTable.clear();
        CurrentAccount = 0;
    }
    PagesFixture(const PagesFixture&) = delete;
    PagesFixture& operator=(const PagesFixture&) = delete;

    Account& account() { return AccountTable[1]; }
    std::string path(const std::string& name) const {
        return m_folder.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        QFile file(QString::fromStdString(path(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), qint64(bytes.size()));
        return path(name);
    }

    std::vector<MessageBoxRequest> boxes;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    QTemporaryDir m_folder;
};

inline MailMessage makeMessage(const std::string& subject, const std::string& body,
                               const std::string& characterSet = "ISO-8859-1") {
    MailMessage message;
    message.Subject = subject;
    message.Body = body;
    message.ContentType = "text/plain";
    message.CharacterSet = characterSet;
    return message;
}

inline SystemTime sentAt(int year, int month, int day, int hour, int minute) {
    SystemTime time;
    time.year = std::uint16_t(year);
    time.month = std::uint16_t(month);
    time.day = std::uint16_t(day);
    time.hour = std::uint16_t(hour);
    time.minute = std::uint16_t(minute);
    return time;
}

} // namespace postvane::test
