/*
 * Builds, shows, updates and closes the busy popup. openBusyPopup checks the owner condition,
 * completes the style flags, constructs a BusyPopup, takes the owner and shows it; under Modal it
 * runs a local event loop until closed() fires. The constructor creates only the controls the
 * style asks for, sets the geometry, lays the controls out through layoutPopup and holds the
 * command gate. updateProgress feeds in text, icon and bar position. closePopup can be reached
 * from closeBusyPopup, the cancel button, the close box or the owner's destruction; it gives the
 * owner back, schedules deletion, releases the gate and emits closed(), and m_closed and
 * m_holdsGate make each of these happen only once.
 */
#include "ui/busy_popup.h"

#include "ui/command_gate_owner.h"

#include "ui/event_hooks.h"
#include "ui/gui_text.h"
#include "ui/ui_resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace postvane {
namespace {

constexpr int kIconSize = 32;
const QColor kBarBackground(128, 128, 128); // the gray stock brush
const QColor kBarGreen(0, 196, 0);

QRect toQRect(const PixelRect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

// An empty name gives a null pixmap without asking the resources; openBusyPopup uses a null result
// to tell completeStyle that no icon loaded.
QPixmap popupIcon(const std::string& iconName) {
    return iconName.empty() ? QPixmap() : programIconPixmap(toQString(iconName), kIconSize);
}

// A child popup is a plain widget inside its owner and gets no window flags. Otherwise it is a
// tool or normal window: a caption adds the title bar, and with neither caption nor resizing it is
// frameless. The close box and window menu come only with a cancel button, because closeEvent
// turns the close box into Cancel.
Qt::WindowFlags popupWindowFlags(std::uint32_t style) {
    if (style & PopupStyle::Child)
        return Qt::Widget;
    Qt::WindowFlags flags = (style & PopupStyle::ToolWindow) ? Qt::Tool : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if (style & PopupStyle::Caption)
        flags |= Qt::WindowTitleHint;
    else if (!(style & PopupStyle::Resizable))
        flags |= Qt::FramelessWindowHint;
    if (style & PopupStyle::ToolWindow)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & PopupStyle::CancelButton)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// A child popup is centred on the owner's own rectangle, which is in the owner's coordinates.
// Otherwise it is centred on the available area of the owner's screen, then of the primary screen;
// with no screen at all the area is the default-sized rectangle at the origin, so the popup stays
// at (0, 0).
QRect defaultRectangle(const QWidget* owner, std::uint32_t style) {
    const QSize size(kDefaultPopupWidth, kDefaultPopupHeight);
    QRect area;
    if ((style & PopupStyle::Child) && owner != nullptr) {
        area = owner->rect();
    } else {
        const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        area = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    }
    QRect rectangle(QPoint(0, 0), size);
    rectangle.moveCenter(area.center());
    return rectangle;
}

// Each LF in the converted text starts a new list line.
QStringList linesOf(std::string_view text) {
    return toDisplayText(text).split(QLatin1Char('\n'));
}

} // namespace

// Only a child popup is parented to the owner; any other has no parent and is tied to the owner's
// window below. The request's bar colour is used only with OwnColour.
BusyPopup::BusyPopup(const BusyPopupRequest& request, std::uint32_t style)
    : QWidget((style & PopupStyle::Child) ? request.owner : nullptr, popupWindowFlags(style)),
      m_owner(request.owner), m_style(style), m_progress(request.maximum),
      m_barColour((style & PopupStyle::OwnColour) ? request.barColour : kBarGreen) {
    // The popup deletes itself only through closePopup's deleteLater, so Qt's own deletion on
    // close stays off.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(toQString(request.title));
    createControls(request);
    // An explicit rectangle wins. defaultRectangle is computed even then, because value_or takes
    // its argument eagerly.
    setGeometry(request.rectangle.value_or(defaultRectangle(request.owner, style)));
    // The size is frozen unless the popup is resizable or a child, so the user cannot drag the
    // frame.
    if (!(style & (PopupStyle::Resizable | PopupStyle::Child)))
        setFixedSize(size());
    if (!(style & PopupStyle::Child) && m_owner != nullptr) {
        // Owned, not parented: a parent would be disabled or hidden along with it.
        winId();
        if (QWindow* ownerWindow = m_owner->window()->windowHandle())
            windowHandle()->setTransientParent(ownerWindow);
        // If the owner is destroyed first, the popup closes itself; m_owner is a QPointer, so it
        // is already null and giveOwnerBack skips the owner.
        connect(m_owner, &QObject::destroyed, this, &BusyPopup::closePopup);
    }
    placeControls();
    // The gate is held last, once the popup is fully built; m_holdsGate lets releaseGate give it
    // back exactly once, from closePopup or from the destructor.
    commandGate().hold();
    m_holdsGate = true;
}

// This covers a popup deleted without closePopup: the owner is restored and the gate released.
// Both steps do nothing when closePopup already ran.
BusyPopup::~BusyPopup() {
    giveOwnerBack();
    releaseGate();
}

// The work behind the popup has ended (or been cancelled): commands the gate kept
// back may run again.
void BusyPopup::releaseGate() {
    if (!m_holdsGate)
        return;
    m_holdsGate = false;
    commandGate().release();
}

// ListMode wins over Label when both are set. The icon label exists before setIcon is called, so a
// loaded icon shows at once. The initial text goes into whichever text control exists.
void BusyPopup::createControls(const BusyPopupRequest& request) {
    if (m_style & PopupStyle::CancelButton) {
        m_button = new QPushButton(toQString(request.buttonText), this);
        m_button->setDefault(true);
        connect(m_button, &QPushButton::clicked, this, &BusyPopup::pressCancel);
    }
    if (m_style & PopupStyle::ListMode) {
        m_list = new QListWidget(this);
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
    } else if (m_style & PopupStyle::Label) {
        m_label = new QLabel(this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (m_style & PopupStyle::Icon) {
        m_icon = new QLabel(this);
        m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setIcon(request.iconName);
    }
    if (m_list != nullptr) {
        // An empty text adds no empty line, but the list still scrolls to its end.
        if (!request.text.empty())
            m_list->addItems(linesOf(request.text));
        m_list->scrollToBottom();
    } else if (m_label != nullptr) {
        m_label->setText(toDisplayText(request.text));
    }
}

void BusyPopup::setText(std::string_view text) {
    if (text.empty())
        return;
    // A text of only ESC empties the list or the label instead of being shown.
    const bool clear = text == "\x1b";
    if (m_list != nullptr) {
        if (clear) {
            m_list->clear();
            return;
        }
        m_list->addItems(linesOf(text));
        m_list->scrollToBottom();
    } else if (m_label != nullptr) {
        m_label->setText(clear ? QString() : toDisplayText(text));
    }
}

// Returns false without an icon control, or when the name yields no pixmap; in both cases the
// previous icon stays.
bool BusyPopup::setIcon(const std::string& iconName) {
    const QPixmap pixmap = popupIcon(iconName);
    if (m_icon == nullptr || pixmap.isNull())
        return false;
    m_icon->setPixmap(pixmap);
    return true;
}

bool BusyPopup::updateProgress(std::string_view text, const std::string& iconName,
                               std::int64_t position, std::int64_t maximum) {
    // A closed popup ignores updates; updateBusyPopup turns this false into 0.
    if (m_closed)
        return false;
    setText(text);
    if (!iconName.empty())
        setIcon(iconName);
    // Only the bar's area is repainted, and only when ProgressBarState::update reports a change
    // and a bar is drawn, so repeated calls with the same position paint nothing.
    if (m_progress.update(position, maximum) && !(m_style & PopupStyle::NoBar))
        update(barRect());
    if (m_style & PopupStyle::ProcessEvents)
        processPendingEventsOnce();
    return true;
}

// m_closed is set first, so a re-entry through the signals or the destroyed connection returns at
// once. Deletion is deferred to the event loop so that callers still on the stack, such as
// pressCancel, can finish. closed() is emitted last, and it ends a Modal popup's local loop.
void BusyPopup::closePopup() {
    if (m_closed)
        return;
    m_closed = true;
    giveOwnerBack();
    hide();
    deleteLater();
    releaseGate();
    emit closed();
}

QRect BusyPopup::barRect() const {
    return toQRect(m_layout.bar);
}

QString BusyPopup::barText() const {
    return QString::fromStdString(m_progress.barText(m_style));
}

QColor BusyPopup::barColour() const {
    return m_barColour;
}

// Recomputes the layout from the style and the current pixel size; it runs at construction and on
// every resize. The list and the label share the text rectangle, and only one of them exists.
void BusyPopup::placeControls() {
    m_layout = layoutPopup(m_style, width(), height());
    if (m_button != nullptr)
        m_button->setGeometry(toQRect(m_layout.button));
    if (m_icon != nullptr)
        m_icon->setGeometry(toQRect(m_layout.icon));
    if (m_list != nullptr)
        m_list->setGeometry(toQRect(m_layout.text));
    if (m_label != nullptr)
        m_label->setGeometry(toQRect(m_layout.text));
}

// Acts once per popup and only with an owner; m_ownerTaken tells giveOwnerBack whether there is
// anything to undo.
void BusyPopup::takeOwner() {
    if (m_owner == nullptr || m_ownerTaken)
        return;
    m_ownerTaken = true;
    if (m_style & PopupStyle::HideOwner)
        m_owner->hide();
    if (m_style & PopupStyle::DisableOwner)
        m_owner->setEnabled(false);
}

// m_ownerTaken is cleared before the owner is touched, so the undo runs only once. An owner
// already destroyed is skipped. Its window is raised and activated only when it was hidden or
// disabled.
void BusyPopup::giveOwnerBack() {
    if (!m_ownerTaken)
        return;
    m_ownerTaken = false;
    if (m_owner == nullptr)
        return;
    if (m_style & PopupStyle::DisableOwner)
        m_owner->setEnabled(true);
    if (m_style & PopupStyle::HideOwner)
        m_owner->show();
    if (m_style & (PopupStyle::DisableOwner | PopupStyle::HideOwner)) {
        m_owner->window()->raise();
        m_owner->window()->activateWindow();
    }
}

// The owner receives the cancel event synchronously through sendEvent, then cancelled() is
// emitted, then the popup closes. If a handler closes the popup in between, closePopup returns at
// once.
void BusyPopup::pressCancel() {
    if (m_closed)
        return;
    if ((m_style & PopupStyle::NotifyOwner) && m_owner != nullptr) {
        BusyPopupCancelEvent event;
        QCoreApplication::sendEvent(m_owner, &event);
    }
    emit cancelled();
    closePopup();
}

void BusyPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!(m_style & (PopupStyle::Child | PopupStyle::Caption | PopupStyle::Resizable))) {
        // A window without any frame still needs an outline to stand apart.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (m_style & PopupStyle::NoBar)
        return;
    const QRect bar = barRect();
    if (bar.isEmpty())
        return;
    painter.fillRect(bar, kBarBackground);
    // m_progress scales the current position to the bar's pixel width, and only a positive width
    // is filled.
    const int filled = m_progress.filledWidth(bar.width());
    if (filled > 0)
        painter.fillRect(QRect(bar.left(), bar.top(), filled, bar.height()), m_barColour);
    const QString text = barText();
    if (!text.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    // A sunken outer edge: dark above and left, light below and right.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(bar.topLeft(), bar.topRight());
    painter.drawLine(bar.topLeft(), bar.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawLine(bar.topRight(), bar.bottomRight());
}

void BusyPopup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void BusyPopup::closeEvent(QCloseEvent* event) {
    // The close box stands for the cancel button; without one it does nothing.
    event->ignore();
    if (m_button != nullptr)
        pressCancel();
}

// Minimising a tool-window popup minimises the owner's window along with it.
void BusyPopup::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (m_style & PopupStyle::ToolWindow) &&
        isMinimized() && m_owner != nullptr)
        m_owner->window()->showMinimized();
}

// Returns null without building anything when ownerAllows rejects the style for the owner given.
// The icon is loaded here only to tell completeStyle whether it exists; setIcon loads it again.
BusyPopupHandle openBusyPopup(const BusyPopupRequest& request) {
    if (!ownerAllows(request.style, request.owner != nullptr))
        return nullptr;
    const bool iconLoaded = !popupIcon(request.iconName).isNull();
    const std::uint32_t style =
        completeStyle(request.style, request.title, request.text, request.buttonText, iconLoaded);
    BusyPopupHandle popup = new BusyPopup(request, style);
    popup->takeOwner();
    if (style & PopupStyle::Modal)
        popup->setWindowModality(Qt::ApplicationModal);
    popup->show();
    if (!(style & PopupStyle::Child)) {
        popup->raise();
        popup->activateWindow();
    }
    // The check before exec covers a popup that closed while it was being shown: its closed() has
    // already fired and would never end the loop. The returned handle is null because the popup is
    // being deleted.
    if (style & PopupStyle::Modal) {
        QEventLoop loop;
        QObject::connect(popup, &BusyPopup::closed, &loop, &QEventLoop::quit);
        if (!popup.isNull() && !popup->isClosed())
            loop.exec();
        return nullptr;
    }
    return popup;
}

int updateBusyPopup(const BusyPopupHandle& popup, std::string_view text,
                    const std::string& iconName, std::int64_t position, std::int64_t maximum) {
    // 0 for a null handle, for a popup already deleted (the QPointer has turned null) and for one
    // closed but not yet deleted.
    if (popup == nullptr || popup->isClosed())
        return 0;
    return popup->updateProgress(text, iconName, position, maximum) ? 1 : 0;
}

int closeBusyPopup(const BusyPopupHandle& popup) {
    if (popup == nullptr || popup->isClosed())
        return 0;
    popup->closePopup();
    return 1;
}

} // namespace postvane
