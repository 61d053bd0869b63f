// input_box: the one-line input dialog.
//
//   inputBox(owner, prompt, title, initialText, maximumLength)
//        shows the dialog modally and returns the entered text (UTF-8); when
//        maximumLength is positive the box takes at most that many bytes of UTF-8
//        (proplist/utf8_limit.h) and an initial text longer than that is cut to it
//        without splitting a character; empty when cancelled (Cancel, Escape
//        or the close box). An empty title shows the "Input Text" text. Line breaks
//        in the prompt (CR LF) are shown as lines of the prompt.
//   InputBox   the dialog itself, for callers and tests that drive it directly:
//        enteredText() is what inputBox returns once the dialog has ended
#pragma once

#include <QDialog>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace postvane {

class InputBox : public QDialog {
public:
    InputBox(QWidget* owner, std::string_view prompt, std::string_view title,
             std::string_view initialText, int maximumLength);

    std::string enteredText() const;
    QLabel* promptLabel() const { return m_prompt; }
    QLineEdit* edit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_prompt = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_maximumLength = 0;
};

std::string inputBox(QWidget* owner, std::string_view prompt, std::string_view title,
                     std::string_view initialText, int maximumLength);

} // namespace postvane
