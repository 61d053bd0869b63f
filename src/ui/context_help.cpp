/*
 * Shows one context-help popup at a time. showContextHelp closes any popup that g_shown still
 * tracks, then, for a non-empty text, creates a ContextHelpPopup offset from the cursor. The popup
 * is a Qt::Popup label that deletes itself on close, so g_shown, a QPointer, turns null by itself.
 */
#include "ui/context_help.h"

#include "ui/gui_text.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace postvane {
namespace {

constexpr int kOffset = 25;
constexpr int kMaximumWidth = 420;

class ContextHelpPopup : public QLabel {
public:
    ContextHelpPopup(QWidget* owner, const QString& text)
        : QLabel(text, owner, Qt::Popup | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_DeleteOnClose);
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setMargin(6);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 224));
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
        setMaximumWidth(kMaximumWidth);
        adjustSize();
    }

protected:
    // A key or a click inside the popup closes it; Qt closes a Qt::Popup window on its own when
    // the user clicks outside it.
    void keyPressEvent(QKeyEvent*) override { close(); }
    void mousePressEvent(QMouseEvent*) override { close(); }
};

QPointer<ContextHelpPopup> g_shown;

} // namespace

QWidget* showContextHelp(QWidget* owner, std::string_view text) {
    if (g_shown != nullptr)
        g_shown->close();
    if (text.empty())
        return nullptr;
    g_shown = new ContextHelpPopup(owner, toDisplayText(text));
    g_shown->move(QCursor::pos() + QPoint(kOffset, kOffset));
    g_shown->show();
    return g_shown;
}

} // namespace postvane
