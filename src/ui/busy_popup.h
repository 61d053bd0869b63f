// busy_popup: the busy and progress popup - a small window showing a label or a
// scrolling list of lines, an optional icon, a painted progress bar with its
// text and an optional cancel button, for long operations on the GUI thread.
// What it does is chosen by the PopupStyle flags (data/progress_popup_model.h).
//
//   openBusyPopup(request)    makes and shows the popup; a null handle when a flag's
//                             condition on the owner fails. With PopupStyle::Modal it
//                             returns only when the popup has closed (null handle).
//   updateBusyPopup(popup, text, iconName, position, maximum)
//                             1, or 0 when the popup is gone (closed or destroyed).
//                             A text of only ESC (code 27) clears the label or list,
//                             another non-empty text replaces the label or is appended
//                             to the list, an empty text leaves it; a positive maximum
//                             replaces the stored one; the position is clipped to the
//                             maximum; the bar is repainted only when it changed. With
//                             PopupStyle::ProcessEvents one round of pending events is
//                             handled (or a 1 ms pause taken).
//   closeBusyPopup(popup)     1, or 0 when it is gone: gives the owner back (enabled or
//                             shown again and brought to the front, as the style says),
//                             then destroys the popup.
// From opening to closing, a popup holds the program's command gate
// (command_gate_owner.h): the work it shows handles events inside itself.
// The cancel button sends a BusyPopupCancelEvent to the owner first (NotifyOwner),
// emits cancelled() and closes the popup; the close box presses the cancel button
// and is ignored without one. GUI thread only.
#pragma once

#include "data/progress_popup_model.h"

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QListWidget;
class QPushButton;

namespace postvane {

struct BusyPopupRequest {
    QWidget* owner = nullptr;
    std::string title;              // code-page texts, as everywhere in the program
    std::string text;               // lines separated by CR LF
    std::string buttonText;         // a cancel button when not empty
    std::string iconName;           // a program icon (ui_resources), 32 x 32
    std::optional<QRect> rectangle; // pixels; none: 380 x 100 centred in the work area
    std::int64_t maximum = 100;
    QColor barColour = QColor(0, 196, 0); // used with PopupStyle::OwnColour
    std::uint32_t style = 0;
};

// What the owner receives when the cancel button is pressed under NotifyOwner.
class BusyPopupCancelEvent : public QEvent {
public:
    static QEvent::Type eventType() {
        return static_cast<QEvent::Type>(QEvent::User + kPopupCancelMessage);
    }
    BusyPopupCancelEvent() : QEvent(eventType()) {}
};

class BusyPopup : public QWidget {
    Q_OBJECT
public:
    explicit BusyPopup(const BusyPopupRequest& request, std::uint32_t style);
    ~BusyPopup() override;

    bool updateProgress(std::string_view text, const std::string& iconName, std::int64_t position,
                        std::int64_t maximum);
    void closePopup();
    bool isClosed() const { return m_closed; }
    void takeOwner(); // hides or disables the owner as the style says (once)

    std::uint32_t style() const { return m_style; }
    const ProgressBarState& progress() const { return m_progress; }
    QRect barRect() const;
    QString barText() const;
    QColor barColour() const;
    QLabel* textLabel() const { return m_label; }
    QListWidget* lineList() const { return m_list; }
    QLabel* iconLabel() const { return m_icon; }
    QPushButton* cancelButton() const { return m_button; }

signals:
    void cancelled();
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls(const BusyPopupRequest& request);
    void setText(std::string_view text);
    bool setIcon(const std::string& iconName);
    void placeControls();
    void giveOwnerBack();
    void pressCancel();
    void releaseGate();

    QPointer<QWidget> m_owner;
    std::uint32_t m_style = 0;
    ProgressBarState m_progress;
    QColor m_barColour;
    PopupLayout m_layout;
    QLabel* m_label = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_icon = nullptr;
    QPushButton* m_button = nullptr;
    bool m_ownerTaken = false;
    bool m_closed = false;
    bool m_holdsGate = false;
};

using BusyPopupHandle = QPointer<BusyPopup>;

BusyPopupHandle openBusyPopup(const BusyPopupRequest& request);
int updateBusyPopup(const BusyPopupHandle& popup, std::string_view text,
                    const std::string& iconName, std::int64_t position, std::int64_t maximum);
int closeBusyPopup(const BusyPopupHandle& popup);

} // namespace postvane
