/*
 * Builds and runs the modal custom headers dialog. The account's first kHeaderDialogLines headers
 * are formatted into one text item each on a property list. OK reads every item back and lets
 * readHeaderLines sort the texts into accepted and refused lines. Refused lines are listed while
 * the dialog stays open; accepted ones go to replaceShownHeaders. Items are found by a "/N" key,
 * so itemKey, itemDefinition and itemLabel must agree on the one-based line number, and
 * m_lineLength is both each item's length limit and the size of the buffer it is read back into.
 */
#include "pages/custom_headers_dialog.h"

#include "data/header_lines.h"
#include "lang/program_text.h"
#include "proplist/property_functions.h"
#include "proplist/property_list.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_property_list.h"
#include "ui/dialog_units.h"
#include "ui/gui_text.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace postvane {
namespace {

constexpr int kListId = 300;
constexpr int kDivider = 115;
constexpr int kWidthUnits = 300;
constexpr int kHeightUnits = 262;

// Item keys are "/" plus the one-based line number, e.g. "/3" for the third header line; itemTexts
// reads the items back by this key.
std::string itemKey(std::size_t line) {
    return "/" + std::to_string(line);
}

std::string itemDefinition(std::size_t line, const std::string& label, const std::string& tip) {
    return "T/" + label + "//" + std::to_string(line) + "/" + tip;
}

std::string itemLabel(std::size_t line) {
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", line);
    return ProgramText("UI_HEADER") + " #" + number;
}

// The text starts with ERR_HDRLINES and adds one CRLF-separated line per refused header: its list
// label, a colon and the problem text.
std::string refusedLinesText(const std::vector<RefusedHeaderLine>& refused) {
    std::string text = ProgramText("ERR_HDRLINES");
    for (const RefusedHeaderLine& line : refused)
        text += "\r\n" + itemLabel(line.line) + ": " + headerProblemText(line.problem);
    return text;
}

class CustomHeadersDialog final : public QDialog {
public:
    CustomHeadersDialog(QWidget* owner, Account& account) : QDialog(owner), m_account(account) {
        setObjectName("customHeadersDialog");
        const DialogUnits units(font());
        setUpDialogFrame(*this, units, kWidthUnits, kHeightUnits);
        setWindowTitle(toQString(ProgramText("DLG_HEADERS")));

        m_ok = addDialogButton(*this, "UI_OK", "TIP_OK", "okButton");
        m_ok->setDefault(true);
        m_cancel = addDialogButton(*this, "UI_CANCEL", "TIP_CANCEL", "cancelButton");
        m_cancel->setAutoDefault(false);
        placeInDialogUnits(*m_ok, units, kWidthUnits - 111, kHeightUnits - 22, 50, 15);
        placeInDialogUnits(*m_cancel, units, kWidthUnits - 56, kHeightUnits - 22, 50, 15);
        connect(m_ok, &QPushButton::clicked, this, &CustomHeadersDialog::accept);
        connect(m_cancel, &QPushButton::clicked, this, &CustomHeadersDialog::reject);

        m_list = PropertyList_Create(this, kListId, "LTGSE", units.x(7), units.y(7),
                                     units.x(kWidthUnits - 14), units.y(158));
        m_list->setObjectName("headersList");
        m_scope.select(m_list);
        closeOnEscape(*this, *m_list);
        addItems();
        m_list->send(PRPM_SELECTITEM, 1, 0);
        setFittingDivider(*m_list, kDivider);

        m_note = new QLabel(this);
        m_note->setObjectName("headersNote");
        m_note->setTextFormat(Qt::PlainText);
        m_note->hide();
        placeInDialogUnits(*m_note, units, 7, 168, kWidthUnits - 14, 10);
        m_errors = makeErrorBox();
        placeInDialogUnits(*m_errors, units, 7, 180, kWidthUnits - 14, 56);
        // The note shows only when the account holds more headers than the dialog has lines;
        // moreHeadersText gets that surplus, e.g. 2 when there are two more.
        if (m_account.Headers.size() > kHeaderDialogLines) {
            m_note->setText(
                toDisplayText(moreHeadersText(m_account.Headers.size() - kHeaderDialogLines)));
            m_note->show();
        }

        setTabOrder(m_list, m_ok);
        setTabOrder(m_ok, m_cancel);
        m_list->setFocus();
    }

    void accept() override {
        // An edit still open in the list is taken into its item first; otherwise the last typed
        // line would be read back unchanged.
        finishEditing(*m_list);
        HeaderLines lines = readHeaderLines(itemTexts());
        // With any refused line, nothing in the account changes: the reasons fill the error box,
        // the first refused line is selected and the dialog stays open.
        if (!lines.refused.empty()) {
            m_errors->setPlainText(toDisplayText(refusedLinesText(lines.refused)));
            m_errors->show();
            m_list->send(PRPM_SELECTITEM, lines.refused.front().line, 0);
            m_list->setFocus();
            return;
        }
        // Only the headers the dialog shows are replaced; those beyond kHeaderDialogLines are left
        // to replaceShownHeaders to keep.
        replaceShownHeaders(m_account.Headers, kHeaderDialogLines, std::move(lines.accepted));
        QDialog::accept();
    }

private:
    // Reads like a label in dark red, but scrolls when many lines were refused.
    QPlainTextEdit* makeErrorBox() {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName("headersErrors");
        box->setReadOnly(true);
        box->setFrameShape(QFrame::NoFrame);
        box->setFocusPolicy(Qt::NoFocus);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, colours.color(QPalette::Window));
        colours.setColor(QPalette::Text, QColor(160, 0, 0));
        box->setPalette(colours);
        box->hide();
        return box;
    }

    void addItems() {
        const std::string tip = ProgramText("TIP_EDITHEADERS");
        // Lines with no stored header start empty; every item gets the same length limit, the
        // longest formatted header or kHeaderLineLength, whichever is more.
        std::vector<std::string> values(kHeaderDialogLines);
        for (std::size_t i = 0; i < values.size() && i < m_account.Headers.size(); ++i) {
            values[i] = formatHeaderLine(m_account.Headers[i]);
            // A longer header read from the accounts file is shown whole, never cut.
            m_lineLength = std::max(m_lineLength, values[i].size());
        }
        for (std::size_t line = 1; line <= kHeaderDialogLines; ++line) {
            const std::string label = itemLabel(line);
            addDialogItem(itemDefinition(line, label, tip), label, tip,
                          std::to_string(m_lineLength), values[line - 1]);
        }
    }

    std::vector<std::string> itemTexts() const {
        std::vector<std::string> texts;
        for (std::size_t line = 1; line <= kHeaderDialogLines; ++line) {
            // One byte more than the item limit, all zero, so even a full-length text still ends
            // in a zero byte when the C string is read.
            std::vector<char> value(m_lineLength + 1, '\0');
            PropertyList_GetItem(itemKey(line).c_str(), nullptr, 0, value.data(),
                                 int(value.size()));
            // The string stops at the first zero byte, so an empty item gives an empty string; the
            // result always holds kHeaderDialogLines texts in line order.
            texts.emplace_back(value.data());
        }
        return texts;
    }

    Account& m_account;
    // Starts at kHeaderLineLength and is raised only by addItems, before any item exists.
    std::size_t m_lineLength = kHeaderLineLength;
    PropertyListScope m_scope;
    PropertyList* m_list = nullptr;
    QLabel* m_note = nullptr;
    QPlainTextEdit* m_errors = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace

// True only when accept passed every line and replaced the headers; Cancel, Escape and the close
// box leave the account as it was.
bool runCustomHeadersDialog(QWidget* owner, Account& account) {
    CustomHeadersDialog dialog(owner, account);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace postvane
