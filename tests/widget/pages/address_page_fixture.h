// address_page_fixture: what the address page tests share - accounts in the
// account table, recorded message boxes with queued answers, and the modal
// input box and file dialogs answered from inside their own event loops.
#pragma once

#include "../ui/modal_helper.h"

#include "data/account_table.h"
#include "data/settings.h"
#include "platform/message_box.h"
#include "ui/input_box.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace postvane::test {

// AccountTable holds entry 0 and one account per list; the first is shown.
inline void setAccounts(const std::vector<std::string>& lists) {
    resetAccountTable();
    for (std::size_t index = 0; index < lists.size(); ++index) {
        Account account;
        account.Name = "Club " + std::to_string(index + 1);
        account.Addresses = lists[index];
        AccountTable.push_back(std::move(account));
    }
    CurrentAccount = lists.empty() ? 0 : 1;
}

inline std::string& shownAddresses() {
    return AccountTable[std::size_t(CurrentAccount)].Addresses;
}

// Records every message box; answers with the queued answers, then with Ok.
class MessageBoxes {
public:
    MessageBoxes() {
        setMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_shown.push_back(request);
            if (m_answers.empty())
                return MessageAnswer::Ok;
            const MessageAnswer answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~MessageBoxes() { setMessageBoxHandler({}); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    void answer(MessageAnswer next) { m_answers.push_back(next); }
    const std::vector<MessageBoxRequest>& shown() const { return m_shown; }
    std::vector<std::string> texts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : m_shown)
            texts.push_back(request.text);
        return texts;
    }
    void clear() { m_shown.clear(); }

private:
    std::vector<MessageBoxRequest> m_shown;
    std::deque<MessageAnswer> m_answers;
};

// The next input box gets `text` and OK (Cancel when `text` is empty); its title
// and initial text are kept for the test to check.
struct InputBoxAnswer {
    QString title;
    QString initialText;
    bool shown = false;
};

inline void answerInputBox(InputBoxAnswer& seen, const QString& text) {
    whenModalAppears<QDialog>([&seen, text](QDialog* dialog) {
        auto* box = dynamic_cast<InputBox*>(dialog);
        if (box == nullptr) {
            dialog->reject();
            return;
        }
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.initialText = box->edit()->text();
        if (text.isEmpty()) {
            box->cancelButton()->click();
            return;
        }
        box->edit()->setText(text);
        box->okButton()->click();
    });
}

// The next input boxes get `texts` in turn, each with OK (Cancel for an empty
// text); every box's title and initial text are kept in `seen`.
inline void answerInputBoxesInTurn(std::shared_ptr<std::vector<InputBoxAnswer>> seen,
                                   QStringList texts) {
    if (texts.isEmpty())
        return;
    whenModalAppears<QDialog>([seen, texts](QDialog* dialog) mutable {
        auto* box = dynamic_cast<InputBox*>(dialog);
        if (box == nullptr) {
            dialog->reject();
            return;
        }
        seen->push_back({box->windowTitle(), box->edit()->text(), true});
        const QString text = texts.takeFirst();
        if (text.isEmpty()) {
            box->cancelButton()->click();
        } else {
            box->edit()->setText(text);
            box->okButton()->click();
        }
        answerInputBoxesInTurn(seen, texts);
    });
}

enum class Overwrite { No, Yes };

// The next file dialog chooses `path`; with Overwrite::Yes the save dialog's
// question about replacing the existing file is answered Yes.
inline void answerFileDialog(const QString& path, Overwrite overwrite = Overwrite::No) {
    whenModalAppears<QFileDialog>([path, overwrite](QFileDialog* dialog) {
        dialog->selectFile(path);
        if (overwrite == Overwrite::Yes)
            whenModalAppears<QMessageBox>([](QMessageBox* question) {
                question->button(QMessageBox::Yes)->click();
            });
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible())
            dialog->reject(); // refused: end instead of waiting forever
    });
}

} // namespace postvane::test
