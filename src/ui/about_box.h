// about_box: the about box - logo (a banner bitmap, or an icon beside the text),
// the title line, the release date, the web link, the description with the legal
// warning, and the Donate, System Info and Close buttons.
//
//   showAboutBox(owner, info)   shows it modally; returns 1
//   programAboutInfo()          what the main window's About command shows
//   AboutBox                    the dialog itself; topMargin()/leftMargin() are the
//                               dialog-unit margins its logo made room for (65 above
//                               a banner, 25 beside an icon, 0 without a logo)
// A logo name that names neither a bitmap nor an icon lays the box out without one.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace postvane {

struct AboutBoxInfo {
    std::string productName; // code-page texts
    std::string version;
    std::string description;
    std::string copyright;
    std::string webAddress;  // no link line when empty
    std::string releaseDate; // no release line when empty
    std::string logoName;    // "#100": the program's bitmap 100; or an icon name
};

class AboutBox : public QDialog {
public:
    AboutBox(QWidget* owner, const AboutBoxInfo& info);

    int topMargin() const { return m_topMargin; }
    int leftMargin() const { return m_leftMargin; }
    QLabel* picture() const { return m_picture; } // the banner, or nullptr
    QLabel* icon() const { return m_icon; }       // the icon, or nullptr
    QLabel* titleLine() const { return m_title; }
    QLabel* releaseLine() const { return m_release; } // nullptr without a date
    QLabel* linkLine() const { return m_link; }       // nullptr without an address
    QPlainTextEdit* descriptionBox() const { return m_description; }
    QPushButton* donateButton() const { return m_donate; }
    QPushButton* systemInfoButton() const { return m_systemInfo; }
    QPushButton* closeButton() const { return m_close; }

private:
    void createLogo(const std::string& logoName);
    void createTexts(const AboutBoxInfo& info);
    void createButtons();

    QLabel* m_picture = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_release = nullptr;
    QLabel* m_link = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_donate = nullptr;
    QPushButton* m_systemInfo = nullptr;
    QPushButton* m_close = nullptr;
    int m_topMargin = 0;
    int m_leftMargin = 0;
};

int showAboutBox(QWidget* owner, const AboutBoxInfo& info);
AboutBoxInfo programAboutInfo();

} // namespace postvane
