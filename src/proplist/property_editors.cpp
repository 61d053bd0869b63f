/*
 * Owns the in-place editors shown over a row of the property list control. These are a line edit
 * for text, a plain-text box for memos, a path line edit with a file-system completer and a "..."
 * button for folders and files, a combo box for lists, booleans and listed integers, and an
 * up-down control for spin integers. open() first closes any previous editor, then places, styles
 * and focuses the one the item's type needs. It returns true when the host handles the value
 * itself (spin integers and the button-only types). takeValue() writes the edited value back into
 * the item, and close() clears and hides everything. One event filter on every editor and on the
 * drop-down's list turns Enter, Escape, arrows and Tab into EditorHost calls, and key releases in
 * the text editors drive word completion. Memo length is enforced on every document change by
 * limitMemoText.
 */
#include "proplist/property_editors.h"

#include "data/file_dialog_rules.h"
#include "data/text_list.h"
#include "platform/codepage.h"
#include "proplist/display_text.h"
#include "proplist/qt_values.h"
#include "proplist/utf8_limit.h"
#include "proplist/word_completion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace postvane {

namespace {

// A line edit's own default limit would cut longer values; without a maximum
// length the editors take any text.
constexpr int kNoTextLimit = std::numeric_limits<int>::max();

// The most values the drop-down list of an I item holds.
constexpr long long kMaximumListedValues = 100000;

bool isSpin(const StoredItem& item) {
    // Only integer items with the spin flag use the up-down control; other integers get a
    // drop-down list.
    return item.type == PRP_INTEGER && item.values.spin != 0;
}

} // namespace

// The up-down control of spin I items: two arrow halves; the upper one lowers the
// value, the lower one raises it (the list of values reads downwards).
class UpDownControl : public QWidget {
public:
    UpDownControl(QWidget* parent, EditorHost& host) : QWidget(parent), m_host(host) {
        // Strong focus lets open() give it the keyboard, so Up and Down reach handleKey through
        // the event filter.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect upper(0, 0, width(), height() / 2);
        // The lower half takes the odd pixel: a height of 21 splits into 10 above and 11 below.
        const QRect lower(0, height() / 2, width(), height() - height() / 2);
        for (const QRect& half : {upper, lower}) {
            painter.fillRect(half, palette().color(QPalette::Button));
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(half.adjusted(0, 0, -1, -1));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::ButtonText));
        const QPoint a = upper.center();
        const QPoint b = lower.center();
        painter.drawPolygon(QPolygon{a + QPoint(-3, 1), a + QPoint(3, 1), a + QPoint(0, -2)});
        painter.drawPolygon(QPolygon{b + QPoint(-3, -1), b + QPoint(3, -1), b + QPoint(0, 2)});
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The second argument is true for a click here and false when handleKey sends the same
        // step from an arrow key.
        m_host.editorSpin(event->position().y() < height() / 2 ? -1 : 1, true);
    }

private:
    EditorHost& m_host;
};

PropertyEditors::PropertyEditors(QWidget* control, EditorHost& host)
    : QObject(control), m_control(control), m_host(host), m_text(new QLineEdit(control)),
      m_memo(new QPlainTextEdit(control)), m_path(new QLineEdit(control)),
      m_choice(new QComboBox(control)), m_button(new QPushButton(QStringLiteral("..."), control)),
      m_upDown(new UpDownControl(control, host)) {
    m_text->setObjectName(QStringLiteral("editor101"));
    m_memo->setObjectName(QStringLiteral("editor102"));
    m_path->setObjectName(QStringLiteral("editor103"));
    m_choice->setObjectName(QStringLiteral("editor104"));
    m_button->setObjectName(QStringLiteral("editor106"));
    m_upDown->setObjectName(QStringLiteral("editor107"));
    // Frames and margins are removed so the text sits in the row at the same place as the row's
    // own text.
    for (QLineEdit* edit : {m_text, m_path}) {
        edit->setFrame(false);
        edit->setTextMargins(0, 0, 0, 0);
    }
    // The text editor gets its limit per item in open(); the path editor is never limited.
    m_path->setMaxLength(kNoTextLimit);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Long lines do not wrap: the box scrolls sideways with the caret.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every edit reports where it happened and how many characters it added, which limitMemoText
    // needs to trim only the new text.
    connect(m_memo->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { limitMemoText(position, added); });
    m_memo->document()->setDocumentMargin(0);
    auto* model = new QFileSystemModel(this);
    // An empty root path lets the completer offer paths from the top of the file system.
    model->setRootPath(QString());
    auto* completer = new QCompleter(model, this);
    m_path->setCompleter(completer);
    connect(m_button, &QPushButton::clicked, this, [this] { m_host.editorButton(); });
    // The drop-down's pop-up is made now, before any filter watches the combo box.
    m_choiceView = m_choice->view();
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_text, m_memo, m_path, m_choice, m_button, m_upDown}) {
        editor->hide();
        // All editors start hidden, and the filter ignores events for hidden editors.
        editor->installEventFilter(this);
    }
    // While the drop-down is open its list has the keys; this filter comes after
    // the pop-up's own, so it runs first.
    m_choiceView->installEventFilter(this);
}

QWidget* PropertyEditors::upDown() const {
    return m_upDown;
}

bool PropertyEditors::owns(const QWidget* widget) const {
    // A widget is owned when the control is itself or one of its ancestors. Otherwise it still
    // counts when it is the combo box's list view or lies inside it.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w == m_control)
            return true;
    return widget != nullptr && m_choice->view() != nullptr &&
           (widget == m_choice->view() || m_choice->view()->isAncestorOf(widget));
}

void PropertyEditors::styleEditor(QWidget* editor, const QFont& font, const QColor& text,
                                  const QColor& background) const {
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    editor->setPalette(palette);
    editor->setFont(font);
}

bool PropertyEditors::open(const StoredItem& item, const EditorGeometry& g, std::uint8_t style,
                           const QFont& font, const QColor& text, const QColor& background) {
    close();
    m_type = item.type;
    // For listed integers this is replaced below by the first listed value.
    m_minimum = std::min(item.values.minimum, item.values.maximum);
    m_wordList = item.values.wordList;
    m_suppressCompletion = false;
    for (QWidget* editor : std::initializer_list<QWidget*>{m_text, m_memo, m_path, m_choice})
        styleEditor(editor, font, text, background);
    const int textHeight = QFontMetrics(font).height();
    // The line editors are never taller than the row.
    const int lineHeight = std::min(g.height, textHeight + 1);
    // The button is 20 pixels wide, ends one pixel inside the grid's right edge and is inset one
    // pixel from the row's top and bottom.
    const QRect buttonRect(g.gridRight - 21, g.top + 1, 20, std::max(1, g.height - 2));
    const auto centredLine = [&](int width) {
        // This centres the line vertically: top 100, row height 20 and line height 17 give y = 100
        // + 10 - 8 = 102.
        return QRect(g.x0 + 3, g.top + g.height / 2 - lineHeight / 2, std::max(1, width),
                     lineHeight);
    };
    const auto showChoices = [&](const QStringList& entries, int current, int dropHeight) {
        m_choice->addItems(entries);
        // The drop-down shows as many entries as fit its height (120 pixels unless set).
        const int entryHeight = std::max(1, QFontMetrics(font).height() + 4);
        m_choice->setMaxVisibleItems(
            std::max(1, (dropHeight > 0 ? dropHeight : 120) / entryHeight));
        // An out-of-range current entry shows the first or last entry instead; an empty list gets
        // index 0.
        m_choice->setCurrentIndex(std::clamp(current, 0, std::max(0, int(entries.size()) - 1)));
        const int height = m_choice->sizeHint().height();
        m_choice->setGeometry(g.x0, g.top + g.height / 2 - height / 2, g.width, height);
        m_choice->show();
        m_choice->setFocus();
        // Without PRPS_CLICKEDIT the list opens at once, so a single click both opens the editor
        // and shows the choices.
        if ((style & PRPS_CLICKEDIT) == 0)
            m_choice->showPopup();
    };
    switch (item.type) {
    case PRP_TEXT:
        m_text->setEchoMode(item.values.password != 0 ? QLineEdit::Password : QLineEdit::Normal);
        // A maximum length that is not positive, or not below kNoTextLimit, is passed as 0.
        limitUtf8Bytes(*m_text, item.values.maxLength > 0 && item.values.maxLength < kNoTextLimit
                                    ? item.values.maxLength
                                    : 0);
        m_text->setText(qtText(item.values.text));
        m_text->setGeometry(centredLine(g.width - 4));
        m_text->show();
        m_text->selectAll();
        m_text->setFocus();
        // The starting text is remembered so that completeWords does nothing until the text
        // actually changes.
        m_savedText = m_text->text();
        m_hasSavedText = true;
        // False tells the host the editor itself holds the value until takeValue.
        return false;
    case PRP_MEMO:
        // With the limit at 0, the change signal from setPlainText returns early in limitMemoText,
        // so a stored value longer than the limit is not cut on opening.
        m_memoLimit = 0; // the stored value is shown as it is
        m_memo->setPlainText(qtText(item.values.text));
        m_memoLimit = item.values.maxLength;
        m_memo->setGeometry(g.x0 + 3, g.top + 2, std::max(1, g.width - 4),
                            std::max(1, g.height - 4));
        m_memo->show();
        m_memo->setFocus();
        m_savedText = m_memo->toPlainText();
        m_hasSavedText = true;
        return false;
    case PRP_LIST: {
        QStringList entries;
        forEachItem(item.values.choices, '|',
                    [&](std::string_view choice) { entries << qtText(choice); });
        // The stored choice counts from 1, and the combo index from 0. Choice 1 shows entry 0, and
        // takeValue adds the 1 back.
        showChoices(entries, item.values.choice - 1, item.values.dropHeight);
        return false;
    }
    case PRP_BOOL: {
        const auto words = booleanWords(item.values.wording);
        // The false word is entry 0 and the true word entry 1, so state 0 or 1 selects its word
        // directly.
        showChoices({qtText(words.first), qtText(words.second)}, item.values.state, 0);
        return false;
    }
    case PRP_INTEGER: {
        if (isSpin(item)) {
            const QString shown =
                qtText(formatIntegerValue(item.values.number, item.values.digits));
            // The up-down sits right of the width of one more '9' than the shown text has
            // characters: "123" reserves the width of "9999".
            const int x = g.x0 + QFontMetrics(font).horizontalAdvance(
                                     QString(shown.size() + 1, QLatin1Char('9')));
            m_upDown->setGeometry(x, g.top + 1, 20, std::max(1, g.height - 2));
            m_upDown->show();
            m_upDown->setFocus();
            // True leaves the value to the host, which changes it through editorSpin.
            return true;
        }
        // A range too large to list whole is listed around the value, so that the
        // entry shown (and taken back on accepting) is the value itself.
        QStringList entries;
        const long long low = std::min(item.values.minimum, item.values.maximum);
        const long long high = std::max(item.values.minimum, item.values.maximum);
        // For minimum 0, maximum 1000000 and value 700000, first = clamp(650000, 0, 900001) =
        // 650000. That lists 650000..749999 with the value at index 50000. For minimum 1 and
        // maximum 10 the upper bound is max(1, -99989) = 1, so the list starts at 1.
        const long long first =
            std::clamp<long long>(item.values.number - kMaximumListedValues / 2, low,
                                  std::max(low, high - kMaximumListedValues + 1));
        // takeValue turns the chosen index back into a value as m_minimum + index, so this must be
        // the first listed value.
        m_minimum = static_cast<std::int32_t>(first);
        for (long long value = first; value <= high && entries.size() < kMaximumListedValues;
             ++value)
            entries << qtText(formatIntegerValue(value, item.values.digits));
        // A value outside the range gives an index that showChoices clamps to the first or last
        // entry.
        showChoices(entries, static_cast<int>(item.values.number - first), 0);
        return false;
    }
    case PRP_FOLDER:
    case PRP_FILE:
        m_path->setText(qtPath(item.values.text));
        m_path->setGeometry(centredLine(g.width - 24));
        m_button->setGeometry(buttonRect);
        m_path->show();
        m_button->show();
        m_path->selectAll();
        m_path->setFocus();
        return false;
    default: // U, F, C
        m_button->setGeometry(buttonRect);
        m_button->show();
        m_button->setFocus();
        // Only the button is shown; its click reaches the host through editorButton.
        return true;
    }
}

void PropertyEditors::takeValue(StoredItem& item) const {
    ItemTypeValues& values = item.values;
    switch (item.type) {
    case PRP_TEXT:
        values.text = utf8Text(m_text->text());
        break;
    case PRP_MEMO: {
        QString text = m_memo->toPlainText();
        // Memo line breaks are stored as CR LF, matching the extra byte per line that
        // memoStoredLength counts.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        values.text = utf8Text(text);
        break;
    }
    case PRP_LIST:
        values.choice = m_choice->currentIndex() + 1;
        break;
    case PRP_BOOL:
        values.state = m_choice->currentIndex() == 1 ? 1 : 0;
        break;
    case PRP_INTEGER:
        if (!isSpin(item))
            values.number =
                static_cast<std::int32_t>(m_minimum + std::max(0, m_choice->currentIndex()));
        break;
    case PRP_FOLDER:
        // Folders pass through chosenFolder, as the folder dialog's result does.
        values.text = chosenFolder(postvane::pathText(m_path->text()));
        break;
    case PRP_FILE:
        values.text = postvane::pathText(m_path->text());
        break;
    default:
        break;
    }
    // The M editor holds the limit while typing; a value stored longer than it
    // is kept as it is rather than cut in silence.
    if (item.type == PRP_TEXT && values.maxLength > 0)
        values.text = codepage::cut(values.text, values.maxLength);
}

void PropertyEditors::close() {
    // The pop-up is closed before the entries are cleared so an open list does not stay on screen.
    m_choice->hidePopup();
    m_choice->clear();
    m_text->clear();
    m_memo->clear();
    m_path->clear();
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_text, m_memo, m_path, m_choice, m_button, m_upDown})
        editor->hide();
    // Forgetting the saved text lets the next open() set it afresh for completeWords.
    m_savedText.clear();
    m_hasSavedText = false;
}

// The value is not used; the control is only repainted.
void PropertyEditors::setSpinValue(int) {
    m_upDown->update();
}

void PropertyEditors::focusPath() {
    m_path->setFocus();
}
QString PropertyEditors::pathText() const {
    return m_path->text();
}
void PropertyEditors::setPathText(const QString& text) {
    m_path->setText(text);
}

namespace {

// The bytes a memo text is stored with: code-page text, each line break CR LF.
std::size_t memoStoredLength(const QString& text) {
    // "ab\ncd" counts 5 bytes plus 1 for the CR each line break gains when stored, so 6.
    return utf8Text(text).size() + std::size_t(text.count(QLatin1Char('\n')));
}

} // namespace

bool PropertyEditors::memoFits(const QString& text) const {
    // A limit of 0 means no limit.
    return m_memoLimit == 0 || memoStoredLength(text) <= m_memoLimit;
}

// Typing or pasting past the item's limit keeps only as much of the new text as
// fits (as a single-line box with a maximum length does) and beeps.
void PropertyEditors::limitMemoText(int position, int added) {
    // Deletions and the loading in open() (limit 0) are never trimmed. The removal below reports
    // no added text, so it does not call this again.
    if (m_memoLimit == 0 || added <= 0)
        return;
    const QString text = m_memo->toPlainText();
    if (memoFits(text))
        return;
    // Clamping keeps the split inside the text even if the reported range reaches past its end.
    position = std::clamp(position, 0, int(text.size()));
    added = std::min(added, int(text.size()) - position);
    const QString before = text.left(position);
    const QString inserted = text.mid(position, added);
    const QString after = text.mid(position + added);
    int low = 0; // fits
    int high = added; // does not fit
    // This keeps only the longest prefix of the insertion that fits. For example, with a limit of
    // 10, 8 bytes around the insertion and 5 ASCII characters inserted: middle 2 fits (10), so low
    // = 2; middle 3 fails (11), so high = 3; 2 characters are kept. If even the text without the
    // insertion is too long, low stays 0 and the whole insertion is removed.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (memoFits(before + inserted.left(middle) + after) ? low : high) = middle;
    }
    // Dropping a lone high surrogate keeps the kept text from ending halfway through a character.
    if (low > 0 && inserted.at(low - 1).isHighSurrogate())
        --low;
    QTextCursor cursor(m_memo->document());
    // Only the part of the insertion that does not fit is selected and removed, and the caret is
    // left where the kept text ends.
    cursor.setPosition(position + low);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_memo->setTextCursor(cursor);
    QApplication::beep();
}

bool PropertyEditors::atFirstOrLast(QWidget* editor, bool first) const {
    if (editor == m_memo) {
        QTextCursor cursor = m_memo->textCursor();
        // movePosition on a copy fails when there is no line above or below, so the memo's own
        // caret does not move.
        return !cursor.movePosition(first ? QTextCursor::Up : QTextCursor::Down);
    }
    if (editor == m_choice)
        return m_choice->currentIndex() == (first ? 0 : m_choice->count() - 1);
    // Editors other than the memo and the combo box always count as at the edge, so Up and Down
    // move to another row.
    return true;
}

bool PropertyEditors::handleKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers) {
    const bool textEditor = editor == m_text || editor == m_memo;
    // After Backspace or Delete no completion is offered, so deleting a completed tail does not
    // bring it back at once.
    if (textEditor)
        m_suppressCompletion = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (editor == m_button) {
            m_button->click();
            return true;
        }
        // Enter in the memo is not taken, so the box inserts a line break.
        if (editor == m_memo)
            return false;
        m_host.editorAccept();
        return true;
    case Qt::Key_Escape:
        m_host.editorCancel();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = key == Qt::Key_Up;
        if (editor == m_upDown) {
            m_host.editorSpin(up ? -1 : 1, false);
            return true;
        }
        // Arrows stay inside the memo or list until they reach its first or last line or entry;
        // only then do they move rows.
        if (!atFirstOrLast(editor, up))
            return false;
        m_host.editorMove(up ? -1 : 1);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab from the path editor first goes to its "..." button; Tab from the button reaches the
        // host.
        if (editor == m_path) {
            m_button->setFocus();
            return true;
        }
        m_host.editorTab(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) != 0);
        return true;
    default:
        return false;
    }
}

void PropertyEditors::completeWords(QWidget* editor) {
    // Completion needs a word list number from the item and at least one word from the host for
    // it.
    if (m_wordList == 0)
        return;
    const QStringList words = m_host.editorWords(m_wordList);
    if (words.isEmpty())
        return;
    const bool line = editor == m_text;
    const QString text = line ? m_text->text() : m_memo->toPlainText();
    // An emptied editor forgets its saved text, so the first character typed again can be
    // completed.
    if (text.isEmpty())
        m_hasSavedText = false;
    const bool selected = line ? m_text->hasSelectedText() : m_memo->textCursor().hasSelection();
    // No completion when the text is unchanged since the last release (for example after an arrow
    // key), while text is selected (such as a tail just completed), or after a deletion.
    if ((m_hasSavedText && text == m_savedText) || selected || m_suppressCompletion) {
        m_savedText = text;
        m_hasSavedText = true;
        return;
    }
    const int caret = line ? m_text->cursorPosition() : m_memo->textCursor().position();
    if (const std::optional<WordCompletion> completion = completeWord(text, caret, words)) {
        // The flag stays set until the next key press in a text editor resets it.
        m_suppressCompletion = true;
        if (line) {
            m_text->setText(completion->text);
            m_text->setSelection(completion->selectionStart,
                                 completion->selectionEnd - completion->selectionStart);
        } else if (memoFits(completion->text)) {
            m_memo->setPlainText(completion->text);
            QTextCursor cursor = m_memo->textCursor();
            cursor.setPosition(completion->selectionStart);
            cursor.setPosition(completion->selectionEnd, QTextCursor::KeepAnchor);
            m_memo->setTextCursor(cursor);
            m_memo->ensureCursorVisible();
        }
    }
    // The text after any completion becomes the saved text, so the next release without a change
    // does nothing.
    m_savedText = line ? m_text->text() : m_memo->toPlainText();
    m_hasSavedText = true;
}

bool PropertyEditors::handlePopupKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape)
        return false;
    event->accept();
    // Accepting ShortcutOverride makes Qt deliver the key as a key press instead of firing a
    // shortcut; the action waits for that press.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    if (enter) {
        // The highlighted entry is the choice, as a click on it would make it.
        const QModelIndex highlighted = m_choiceView->currentIndex();
        if (highlighted.isValid())
            m_choice->setCurrentIndex(highlighted.row());
        m_host.editorAccept();
    } else {
        m_host.editorCancel();
    }
    return true;
}

bool PropertyEditors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_choiceView)
        return m_choice->isVisible() && handlePopupKey(event);
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor == nullptr || !editor->isVisible())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return handleKey(editor, key->key(), key->modifiers());
    }
    // Completion runs on release, after the editor has applied the key, and the event still passes
    // on.
    if (event->type() == QEvent::KeyRelease && (editor == m_text || editor == m_memo)) {
        completeWords(editor);
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Claiming these keys from shortcuts makes them arrive as key presses in handleKey.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return false;
}

} // namespace postvane
