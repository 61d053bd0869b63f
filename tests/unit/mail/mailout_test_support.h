// mailout_test_support: what the mailout and command-mode tests share - a
// scratch folder, whole files, the log lines without their time stamps, an
// account that is ready to send, and an observer that records what a main
// window would have been told.
#pragma once

#include "support/scratch_folder.h"

#include "data/account.h"
#include "mail/mailout_observer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace postvane::test {

using ::test_support::ScratchFolder;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

// The texts of the log lines ("dd-MM-yyyy HH:mm:ss " cut off; "" for an empty line).
inline std::vector<std::string> logTexts(const std::string& path) {
    const std::string bytes = readFile(path);
    std::vector<std::string> texts;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
        const std::string line = bytes.substr(begin, end - begin);
        texts.push_back(line.size() >= 20 ? line.substr(20) : line);
    }
    return texts;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line == text)
            return true;
    return false;
}

inline Account readyAccount(const std::string& server, const std::string& addresses) {
    Account account;
    account.Name = "Newsletter";
    account.Server = server;
    account.FromAddr = "ann@example.org";
    account.FromName = "Ann Example";
    account.Addresses = addresses;
    MailMessage message;
    message.Subject = "Spring news";
    message.ContentType = "text/plain";
    message.CharacterSet = "ISO-8859-1";
    message.Body = "Hello,\r\n.hidden line\r\nBye\r\n";
    account.Messages.push_back(message);
    account.SelectedMessage = 0;
    return account;
}

// What a main window would have been told, in order.
class RecordingObserver : public MailoutObserver {
public:
    bool hasMainWindow() const override { return true; }
    void showStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void showProgress(int percent) override { progress.push_back(percent); }
    void setStatusParts(int parts) override { events.push_back("parts " + std::to_string(parts)); }
    void setMailoutControlsEnabled(bool enabled) override {
        events.push_back(enabled ? "enable" : "disable");
    }
    void redrawMessageList() override { events.push_back("redraw"); }
    int messageIndexForRow(const Account&, int row) const override { return rowToMessage(row); }
    void showErrorsDialog(const std::string& errorText, std::int64_t) override { dialogs.push_back(errorText); }

    int (*rowToMessage)(int) = [](int row) { return row; };
    std::vector<std::string> statusTexts;
    std::vector<int> progress;
    std::vector<std::string> events;
    std::vector<std::string> dialogs;
};

} // namespace postvane::test
