/*
 * Builds and runs the program's About dialog: a banner or an icon when the logo name resolves, a
 * bold title line, an optional release date and web link, a read-only description followed by a
 * legal notice, and Donate, System info and Close buttons. The constructor calls createLogo first
 * because that call sets the top or left margin. createTexts and createButtons then offset every
 * control by that margin. All placement is in dialog units derived from the dialog font.
 * programAboutInfo fills an AboutBoxInfo from the program constants, and showAboutBox runs the
 * dialog modally.
 */
#include "ui/about_box.h"

#include "platform/codepage.h"
#include "platform/program_info.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_texts.h"
#include "ui/dialog_units.h"
#include "ui/gui_text.h"
#include "ui/shell_open.h"
#include "ui/system_info_dialog.h"
#include "ui/ui_resources.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace postvane {
namespace {

// Top margin in dialog units taken by a banner; the texts, the buttons and the dialog height (130
// + margin) all move down by it.
constexpr int kBannerMargin = 65;
// Left margin in dialog units taken by an icon shown in place of a banner; the text column moves
// right and narrows by it.
constexpr int kIconMargin = 25;
// Icon side in device pixels, not dialog units.
constexpr int kIconPixels = 32;
constexpr std::size_t kDescriptionLength = 2047;

// A line of text that opens something when clicked, with a hand cursor over it.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick)) {
        // Plain text, so characters in an address are shown as they are and not read as markup.
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
        setPalette(colours);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Fires only when the left button is released inside the label, so pressing and then
        // dragging out of it cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

std::string donationAddress() {
    return std::string(kWebAddress) + "/donate.html";
}

} // namespace

AboutBox::AboutBox(QWidget* owner, const AboutBoxInfo& info) : QDialog(owner) {
    createLogo(info.logoName);
    const DialogUnits units(font());
    // The height uses m_topMargin, so createLogo must already have run.
    setUpDialogFrame(*this, units, 285, 130 + m_topMargin);
    setWindowTitle(toQString("About " + info.productName));
    if (m_picture != nullptr) {
        placeInDialogUnits(*m_picture, units, 7, 7, 270, 65);
        // A small dialog font makes the frame smaller than the banner: fit it in.
        const QSize room = m_picture->contentsRect().size();
        const QPixmap banner = m_picture->pixmap();
        // The banner is only ever shrunk, keeping its aspect ratio; one that fits the frame is
        // shown at its own size.
        if (banner.width() > room.width() || banner.height() > room.height())
            m_picture->setPixmap(
                banner.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The icon sits beside the title, 13 units below the top margin, at a fixed pixel size.
    if (m_icon != nullptr)
        m_icon->setGeometry(
            QRect(QPoint(units.x(7), units.y(m_topMargin + 13)), QSize(kIconPixels, kIconPixels)));
    createTexts(info);
    createButtons();
}

void AboutBox::createLogo(const std::string& logoName) {
    if (logoName.empty())
        return;
    const QString name = toQString(logoName);
    // A banner is tried first and an icon only when the name gives no bitmap, so at most one of
    // m_picture and m_icon is created.
    if (const QPixmap banner = programBitmap(name); !banner.isNull()) {
        m_topMargin = kBannerMargin;
        m_picture = new QLabel(this);
        m_picture->setPixmap(banner);
        m_picture->setAlignment(Qt::AlignCenter);
        m_picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_picture->setLineWidth(1);
        m_picture->setAutoFillBackground(true);
        QPalette white = m_picture->palette();
        white.setColor(QPalette::Window, Qt::white);
        m_picture->setPalette(white);
        return;
    }
    if (const QPixmap icon = programIconPixmap(name, kIconPixels); !icon.isNull()) {
        m_leftMargin = kIconMargin;
        m_icon = new QLabel(this);
        m_icon->setPixmap(icon);
    }
}

void AboutBox::createTexts(const AboutBoxInfo& info) {
    const DialogUnits units(font());
    // Example: with an icon, left is 25 + 7 = 32 units and the title width is 270 - 25 = 245
    // units; with a banner, left is 7 and everything starts 65 units lower.
    const int left = m_leftMargin + 7;
    const int top = m_topMargin;

    m_title =
        new QLabel(toQString(info.productName + " v" + info.version + ", " + info.copyright), this);
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    m_title->setFont(bold);
    placeInDialogUnits(*m_title, units, left, top + 15, 270 - m_leftMargin, 10);

    if (!info.releaseDate.empty()) {
        m_release = new QLabel(
            toQString(dialogText(DialogText::ReleaseDate) + ": " + info.releaseDate), this);
        m_release->setTextFormat(Qt::PlainText);
        placeInDialogUnits(*m_release, units, left, top + 26, 270 - m_leftMargin, 10);
    }
    if (!info.webAddress.empty()) {
        // The lambda holds its own copy of the address, so a click does not depend on info, which
        // belongs to the caller.
        const std::string address = info.webAddress;
        m_link = new LinkLabel(
            toQString(address), [this, address] { openWithShellOrReport(this, address); }, this);
        m_link->move(units.x(left), units.y(top + 36));
        // The label is sized to its text, so only the text itself takes clicks.
        m_link->adjustSize();
    }

    m_description = new QPlainTextEdit(this);
    m_description->setReadOnly(true);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_description->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    const std::string text = info.description + "\r\n\r\n" + dialogText(DialogText::LegalWarning);
    // The cut applies to the combined text, so when the description is long, the legal notice at
    // its end is what gets cut first.
    m_description->setPlainText(toDisplayText(codepage::cut(text, kDescriptionLength)));
    placeInDialogUnits(*m_description, units, 7, top + 49, 270, 50);
}

void AboutBox::createButtons() {
    const DialogUnits units(font());
    // The buttons sit in one row 104 units below the top margin: Donate on the left, and System
    // info and Close on the right edge of the 270-unit content width.
    const int top = m_topMargin + 104;
    m_donate = new QPushButton(toQString(dialogText(DialogText::Donate)), this);
    placeInDialogUnits(*m_donate, units, 7, top, 65, 20);
    m_systemInfo = new QPushButton(toQString(dialogText(DialogText::SystemInfo)), this);
    placeInDialogUnits(*m_systemInfo, units, 142, top, 65, 20);
    m_close = new QPushButton(toQString(dialogText(DialogText::Close)), this);
    placeInDialogUnits(*m_close, units, 212, top, 65, 20);
    // These two are not auto-default, so Enter goes to Close even while one of them has focus.
    for (QPushButton* button : {m_donate, m_systemInfo})
        button->setAutoDefault(false);
    m_close->setDefault(true);
    m_close->setFocus();

    connect(m_donate, &QPushButton::clicked, this,
            [this] { openWithShellOrReport(this, donationAddress()); });
    connect(m_systemInfo, &QPushButton::clicked, this, [this] { showSystemInfo(this); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

int showAboutBox(QWidget* owner, const AboutBoxInfo& info) {
    AboutBox box(owner, info);
    box.exec();
    // Returns 1 whatever way the dialog was closed.
    return 1;
}

AboutBoxInfo programAboutInfo() {
    AboutBoxInfo info;
    info.productName = kProgramName;
    info.version = kProgramVersion;
    info.description = std::string(kProgramName) + ": Mass e-mailing application for Linux";
    info.copyright = kCopyright;
    info.webAddress = kWebAddress;
    info.releaseDate = kReleaseDate;
    info.logoName = "#100";
    return info;
}

} // namespace postvane
