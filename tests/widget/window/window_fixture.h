// window_fixture: what the main window tests share - a private data folder, the
// sample accounts of examples/ written as an accounts file, scripted answers to
// message boxes, and a main window loaded from that folder.
//
//   sampleAccounts()          the accounts the examples describe (the newsletter of
//                             examples/newsletter-job.txt with its body and
//                             attachment, a club with German texts, a long name)
//   writeAccounts(accounts)   the accounts file of the data folder holding them
//   MessageBoxScript          answers the next boxes in order (Ok when it runs
//                             out) and records each text asked
//   settle()                  lets pending events (layout, posted commands) run
//   prepareWindowTests()      once per program: the waiting loop's hooks and the
//                             shipped language files
//   useFreshDataFolder(path)  before each test: `path` emptied and made the data
//                             folder, English chosen, the sample accounts written
#pragma once

#include "data/account.h"
#include "data/account_table.h"
#include "data/accounts_file.h"
#include "data/settings.h"
#include "lang/language_choice.h"
#include "platform/message_box.h"
#include "ui/event_hooks.h"

#include <QCoreApplication>
#include <QTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace window_test {

using namespace postvane;

inline std::string readSourceFile(const std::string& relative) {
    std::ifstream file(std::string(POSTVANE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline Account account(const char* name, const char* server, const char* fromAddr,
                       const char* fromName, std::string addresses) {
    Account record;
    record.Name = name;
    record.Server = server;
    record.FromAddr = fromAddr;
    record.FromName = fromName;
    record.Addresses = std::move(addresses);
    record.SelectedMessage = -1;
    return record;
}

inline MailMessage message(const char* subject, std::string body, std::string attachments) {
    MailMessage mail;
    mail.Subject = subject;
    mail.ContentType = "text/plain";
    mail.CharacterSet = "ISO-8859-1";
    mail.Body = std::move(body);
    mail.Attachments = std::move(attachments);
    return mail;
}

inline std::vector<Account> sampleAccounts() {
    std::vector<Account> accounts;
    Account newsletter = account("Spring newsletter", "127.0.0.1:2525", "news@postvane.example",
                                 "PostVane Demo",
                                 "ann@example.org,bob@example.net,carla@example.com");
    MailMessage spring =
        message("Spring price list", readSourceFile("examples/newsletter-body.txt"),
                std::string(POSTVANE_SOURCE_DIR) + "/examples/price-list.csv");
    spring.LastSent = {2026, 3, 2, 17, 9, 30, 0, 0};
    newsletter.Messages.push_back(spring);
    newsletter.Messages.push_back(message("Summer opening hours", "We open at nine.", ""));
    newsletter.SelectedMessage = 0;
    newsletter.Headers = {{"List-Unsubscribe", "<mailto:leave@postvane.example>"}};
    accounts.push_back(newsletter);

    Account club = account("Chorverein S\xC3\xBC" "dstadt", "mail.example.net:587",
                           "vorstand@chor.example", "Chorverein", "alt@chor.example");
    club.UserName = "vorstand";
    club.Password = "geheim";
    club.Auth = 2;
    club.Messages.push_back(message("Probe am Donnerstag", "Liebe S\xE4nger,", ""));
    club.SelectedMessage = 0;
    accounts.push_back(club);

    accounts.push_back(account("Customers of the northern region and their associated "
                               "partner companies (quarterly mailing)",
                               "smtp.example.com", "sales@example.com", "Sales", ""));
    return accounts;
}

// Writes the accounts file of the current data folder with `accounts` as 1..N.
inline void writeAccounts(const std::vector<Account>& accounts) {
    resetAccountTable();
    for (const Account& each : accounts)
        AccountTable.push_back(each);
    (void)saveAccounts(accountsFilePath());
    resetAccountTable();
    CurrentAccount = 0;
}

class MessageBoxScript {
public:
    MessageBoxScript() {
        setMessageBoxHandler([this](const MessageBoxRequest& request) {
            asked.push_back(request.text);
            if (answers.empty())
                return MessageAnswer::Ok;
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~MessageBoxScript() { setMessageBoxHandler({}); }
    std::deque<MessageAnswer> answers;
    std::vector<std::string> asked;
};

inline void settle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline void prepareWindowTests() {
    installWaitHooks();
    setLanguagesFolder(POSTVANE_SOURCE_DIR "/res/Languages");
    loadLanguageTable();
}

inline void useFreshDataFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setDataFolder(folder.string());
    setCurrentLanguageCode("");
    writeAccounts(sampleAccounts());
}

} // namespace window_test
