/*
 * Builds the Send Errors dialog: a read-only, always-scrollable box for the error text above a row
 * of four buttons, laid out in dialog units. View log and Save as CSV are enabled only when their
 * callbacks are non-empty, and Retry only when canRetry is set. widenToCaptions then stretches the
 * row and the dialog when a translated caption does not fit. Retry ends the dialog with
 * kRetryFailed, which showSendErrorsDialog turns into true, and Close rejects.
 */
#include "ui/send_errors_dialog.h"

#include "lang/program_text.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_units.h"
#include "ui/gui_text.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace postvane {
namespace {

// Captions longer than the design's buttons (German) would be cut: when one is,
// the row is laid out again from its first button, each as wide as its caption
// needs, and the dialog and the error box widen until the row fits.
void widenToCaptions(QDialog& dialog, QPlainTextEdit& box, const DialogUnits& units,
                     std::initializer_list<QPushButton*> row) {
    const bool cut = std::any_of(row.begin(), row.end(), [](const QPushButton* button) {
        return button->sizeHint().width() > button->width();
    });
    if (!cut)
        return;
    // The relaid row starts at its first button's x, keeping the design's left edge.
    int left = (*row.begin())->x();
    for (QPushButton* button : row) {
        const int width = std::max(button->width(), button->sizeHint().width());
        button->setGeometry(left, button->y(), width, button->height());
        // With units.x(5) = 8 px, buttons of width 100 and 60 starting at x 10 get lefts 10 and
        // 118, and left ends at 186.
        left += width + units.x(5);
    }
    // left carries one gap too many after the loop, so it is taken off before the 7-unit right
    // margin is added; the dialog never gets narrower.
    const int dialogWidth = std::max(dialog.width(), left - units.x(5) + units.x(7));
    dialog.setFixedSize(dialogWidth, dialog.height());
    // The error box keeps its left edge and a 5-unit right margin inside the new width.
    box.resize(dialogWidth - box.x() - units.x(5), box.height());
}

} // namespace

SendErrorsDialog::SendErrorsDialog(QWidget* owner, std::string_view errorText,
                                   std::function<void()> viewLog,
                                   MailoutRecordActions recordActions)
    : QDialog(owner) {
    const DialogUnits units(font());
    setUpDialogFrame(*this, units, 300, 143);
    setWindowTitle(toQString(ProgramText("DLG_ERRORS")));

    m_errors = new QPlainTextEdit(toDisplayText(errorText), this);
    m_errors->setReadOnly(true);
    m_errors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_errors->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_errors->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    placeInDialogUnits(*m_errors, units, 5, 5, 290, 115);

    m_retry = new QPushButton(toQString(ProgramText("UI_RETRYFAILED")), this);
    m_retry->setAutoDefault(false);
    m_retry->setEnabled(recordActions.canRetry);
    placeInDialogUnits(*m_retry, units, 5, 123, 85, 15);
    m_saveCsv = new QPushButton(toQString(ProgramText("UI_SAVECSV")), this);
    m_saveCsv->setAutoDefault(false);
    m_saveCsv->setEnabled(static_cast<bool>(recordActions.saveCsv));
    placeInDialogUnits(*m_saveCsv, units, 95, 123, 85, 15);

    m_viewLog = new QPushButton(toQString(ProgramText("UI_VIEWLOG")), this);
    m_viewLog->setAutoDefault(false);
    m_viewLog->setEnabled(static_cast<bool>(viewLog));
    placeInDialogUnits(*m_viewLog, units, 188, 123, 50, 15);
    m_close = new QPushButton(toQString(ProgramText("UI_CLOSE")), this);
    m_close->setDefault(true);
    placeInDialogUnits(*m_close, units, 243, 123, 50, 15);
    widenToCaptions(*this, *m_errors, units, {m_retry, m_saveCsv, m_viewLog, m_close});

    // Each callback is connected only when it is non-empty, matching the enabled state set above.
    if (viewLog)
        connect(m_viewLog, &QPushButton::clicked, this, std::move(viewLog));
    if (recordActions.saveCsv)
        connect(m_saveCsv, &QPushButton::clicked, this, std::move(recordActions.saveCsv));
    // kRetryFailed (2) differs from Rejected (0) and Accepted (1), so exec's result tells a retry
    // apart from every other close.
    connect(m_retry, &QPushButton::clicked, this, [this] { done(kRetryFailed); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_errors, m_retry);
    setTabOrder(m_retry, m_saveCsv);
    setTabOrder(m_saveCsv, m_viewLog);
    setTabOrder(m_viewLog, m_close);
    // Focus starts on Close, which is also the default button.
    m_close->setFocus();
}

bool showSendErrorsDialog(QWidget* owner, std::string_view errorText,
                          const std::function<void()>& viewLog,
                          MailoutRecordActions recordActions) {
    SendErrorsDialog dialog(owner, errorText, viewLog, std::move(recordActions));
    return dialog.exec() == SendErrorsDialog::kRetryFailed;
}

} // namespace postvane
