// status_bar: see status_bar.h.
#include "window/status_bar.h"

#include "lang/program_text.h"
#include "ui/gui_text.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

#include <algorithm>

namespace postvane {
namespace {

// The longest text part 0 shows; setText cuts anything longer.
constexpr int kStatusTextLimit = 255;

} // namespace

ProgressPart::ProgressPart(QWidget* parent) : QWidget(parent) {
    setObjectName("progressPart");
    setFixedWidth(kProgressPartWidth);
}

void ProgressPart::setPercent(int percent) {
    // The value is clamped first, so 150 shows as 100 and -5 as 0; an unchanged value skips the
    // repaint.
    percent = std::clamp(percent, 0, 100);
    if (percent == m_percent)
        return;
    m_percent = percent;
    update();
}

QSize ProgressPart::sizeHint() const {
    // Tall enough for one line of text plus 4 pixels.
    return {kProgressPartWidth, fontMetrics().height() + 4};
}

void ProgressPart::paintEvent(QPaintEvent*) {
    // Drawn off screen first, then copied, so the bar never flickers.
    QPixmap picture(size() * devicePixelRatioF());
    // The pixmap is sized in device pixels and tagged with the ratio, so painting in logical
    // coordinates stays sharp on scaled screens.
    picture.setDevicePixelRatio(devicePixelRatioF());
    const QRect part(QPoint(0, 0), size());
    {
        QPainter painter(&picture);
        painter.fillRect(part, palette().color(QPalette::Dark));
        // Uses integer arithmetic: 37% of a 150-pixel part gives 5550 / 100 = 55 pixels.
        const int barWidth = m_percent * part.width() / 100;
        painter.fillRect(QRect(0, 0, barWidth, part.height()),
                         palette().color(QPalette::Highlight));
        painter.setFont(QApplication::font());
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(part, Qt::AlignCenter | Qt::TextSingleLine,
                         QString::number(m_percent) + QLatin1Char('%'));
        // The sunken edge is drawn last so it lies over the fill, the bar and the text.
        qDrawShadePanel(&painter, part, palette(), true, 1);
    }
    QPainter(this).drawPixmap(0, 0, picture);
}

WindowStatusBar::WindowStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("statusBar");
    setSizeGripEnabled(true);
    // Removes the frame Qt draws around each status-bar item.
    setStyleSheet(QStringLiteral("QStatusBar::item { border: 0px; }"));
    m_text = new QLabel(this);
    m_text->setObjectName("statusText");
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(1);
    m_text->setIndent(3);
    // An ignored horizontal policy lets a long text be clipped instead of widening the window.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_progress = new ProgressPart(this);
    addWidget(m_text, 1);
    addPermanentWidget(m_progress);
    // The progress part starts hidden; setParts(2) shows it.
    m_progress->hide();
    // Starts out showing the default hint, with m_showsHint set.
    setText({});
}

void WindowStatusBar::setText(const QString& text) {
    QString shown = text.left(kStatusTextLimit);
    const QString hint = toQString(ProgramText("TIP_DEFAULT"));
    // The hint asked for by name counts as the hint, so a change of language renews it.
    m_showsHint = shown.isEmpty() || shown == hint;
    // An empty text is shown as the hint.
    if (shown.isEmpty())
        shown = hint;
    m_text->setText(shown);
}

QString WindowStatusBar::text() const {
    return m_text->text();
}

void WindowStatusBar::refreshHint() {
    // Only the hint is renewed; any other text stays in the language it was set in.
    if (m_showsHint)
        setText({});
}

void WindowStatusBar::setParts(int parts) {
    // Any value other than 2 means one part, so 0 or 3 both give 1.
    m_parts = parts == 2 ? 2 : 1;
    m_progress->setVisible(m_parts == 2);
}

void WindowStatusBar::setProgress(int percent) {
    m_progress->setPercent(percent);
}

int WindowStatusBar::progress() const {
    return m_progress->percent();
}

} // namespace postvane
