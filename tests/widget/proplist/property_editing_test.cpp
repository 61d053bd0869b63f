// Display texts, editing, the keyboard and the mouse of the property list.
#include "proplist/property_choosers.h"
#include "proplist/property_editors.h"
#include "proplist/property_functions.h"
#include "proplist/property_list.h"
#include "proplist/user_callback.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace postvane;

namespace {

// One recorded notification, reduced to the three values the tests compare; keeping the whole
// sequence lets a test check both which notices came and in what order.
struct Notice {
    int code;
    int item;
    // The extra value of the notice as delivered: for PRPN_ENDEDIT the tests expect 1 when the
    // edit was accepted and 0 when it was cancelled, and for PRPN_ITEMCHANGED the mask of what
    // changed, such as PRPF_VALUE or PRPF_HEIGHT.
    std::intptr_t extra;
    // Defaulted equality compares code, item and extra member by member, which is what lets
    // QCOMPARE compare whole std::vector<Notice> sequences.
    bool operator==(const Notice&) const = default;
};

// Choosers that answer without a window.
struct ScriptedChoosers : PropertyChoosers {
    // An empty optional makes the matching chooser answer as if the user cancelled; a value is
    // returned as if it had been picked.
    std::optional<std::string> folder;
    std::optional<std::uint32_t> color;
    std::optional<FontDescription> font;
    // Counts every chooser call, whichever chooser it was and whatever it answered.
    int calls = 0;
    // The folder and file choosers both answer with the same folder field, so one setting scripts
    // either kind of path dialog.
    std::optional<std::string> chooseFolder(QWidget*, const std::string&,
                                            const std::string&) override {
        ++calls;
        return folder;
    }
    std::optional<std::string> chooseFile(QWidget*, const std::string&, bool,
                                          const std::string&) override {
        ++calls;
        return folder;
    }
    // The current font and the other arguments are ignored, so the answer depends only on what the
    // test put in font.
    std::optional<FontDescription> chooseFont(QWidget*, const std::optional<FontDescription>&, bool,
                                              int) override {
        ++calls;
        return font;
    }
    // The starting colour is ignored, so a cancelled choice returns nothing and leaves the item's
    // colour as it was.
    std::optional<std::uint32_t> chooseColor(QWidget*, std::uint32_t) override {
        ++calls;
        return color;
    }
};

// A mouse move without buttons, delivered straight to the widget.
void hover(QWidget* widget, const QPoint& position) {
    // The global position is mapped from the widget position, so the widget sees the event exactly
    // where a real pointer would be; sendEvent delivers it synchronously, so the cursor shape can
    // be checked on the very next line.
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A change made to a control while one of its rows is being edited.
using ListChange = std::function<void(PropertyList&)>;

} // namespace

// Registering the std::function type lets QTest::addColumn<ListChange> and QFETCH store a callable
// in a data row.
Q_DECLARE_METATYPE(ListChange)

class PropertyEditingTest : public QObject {
    Q_OBJECT

private:
    // The window owns the control through Qt parenthood, so resetting it in cleanup or in
    // makeControl also destroys the control; m_list is therefore valid only while m_window is
    // alive.
    std::unique_ptr<QWidget> m_window;
    PropertyList* m_list = nullptr;
    // Filled by the handler that makeControl installs; tests clear it just before the action they
    // check, so only that action's notices are compared.
    std::vector<Notice> m_notices;
    // Handed to setPropertyChoosers once by address, which is why init resets it by assignment
    // instead of creating a new object.
    ScriptedChoosers m_choosers;

    // Builds a fresh control of the given style filling a 300-pixel-high window; tests that need
    // another style call it again, and the previous window and control are destroyed first by the
    // make_unique assignment.
    void makeControl(const char* style, int width = 400) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, 300);
        m_list = PropertyList_Create(m_window.get(), 115, style, 0, 0, width, 300);
        // Selecting the control is what makes the later PropertyList_AddItem calls, which take no
        // control argument, add their items to this control.
        PropertyList_Select(m_list);
        m_notices.clear();
        m_list->setNotifyHandler([this](const PropertyNotify& notice) {
            // Display-text requests are not recorded, so repaints and valueDisplayText calls add
            // nothing to the sequences the tests compare.
            if (notice.code != PRPN_GETDISPTEXT)
                m_notices.push_back({notice.code, notice.item, notice.extra});
        });
        m_window->show();
        // QVERIFY in a void helper returns only from the helper when it fails; keyboard and focus
        // tests depend on the window really being active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_list->setFocus();
    }

    // Keeps the notices with the given code in the order they arrived, so .back() is the latest
    // one.
    std::vector<Notice> noticesOf(int code) const {
        std::vector<Notice> found;
        for (const Notice& notice : m_notices)
            if (notice.code == code)
                found.push_back(notice);
        return found;
    }

    // The stored text of the item in the model, not the text the list shows, so a password item
    // would still return its real characters here.
    std::string text(int item) { return m_list->model().item(item)->values.text; }

    // The point lies 30 pixels right of the divider, inside the value column, at the vertical
    // middle of the row; rowRect is relative to the client area, so its top-left corner is added
    // to get control coordinates.
    QPoint valuePoint(int row) {
        const PropertyRect rect = m_list->layout().rowRect(m_list->model(), row);
        return QPoint(m_list->divider() + 30, rect.top + rect.height() / 2) +
               m_list->clientArea().topLeft();
    }

private slots:
    // Runs once before every test, so every control in the run uses the scripted choosers and no
    // dialog ever opens.
    void initTestCase() { setPropertyChoosers(&m_choosers); }
    // Runs before each test function and each data row, so every row starts with unanswered
    // choosers and a control of style LTGS.
    void init() {
        m_choosers = ScriptedChoosers{};
        makeControl("LTGS");
    }
    // Destroys the window, and with it the control and any editor, after each test and each data
    // row.
    void cleanup() { m_window.reset(); }

    // Each row gives the item definition, its parameters, the stored value and the text the list
    // should show for it.
    void displayTexts_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("password") << "T/p//N"
                                  << "//1"
                                  << "abc"
                                  << "***";
        QTest::newRow("digits 2, 5") << "I/i//N"
                                     << "0/999/0/2"
                                     << "5"
                                     << "05";
        // With two digits, 123 shows as 23: only the last two digits are kept, while in the row
        // above 5 is padded to 05.
        QTest::newRow("digits 2, 123") << "I/i//N"
                                       << "0/999/0/2"
                                       << "123"
                                       << "23";
        QTest::newRow("no digits") << "I/i//N"
                                   << "-5/5"
                                   << "-3"
                                   << "-3";
        QTest::newRow("bool yes") << "B/b//N"
                                  << "yes"
                                  << "1"
                                  << "Yes";
        // Empty parameters give the True/False wording, where the row above with yes gives Yes/No.
        QTest::newRow("bool false") << "B/b//N"
                                    << ""
                                    << "0"
                                    << "False";
        QTest::newRow("font without face") << "F/f//N"
                                           << ""
                                           << ""
                                           << "(No selected font)";
        QTest::newRow("colour") << "C/c//N"
                                << ""
                                << "FF800000"
                                << "FF8000";
        // With the parameter 1 the colour item shows no text at all.
        QTest::newRow("colour hidden hex") << "C/c//N"
                                           << "1"
                                           << "FF800000"
                                           << "";
        // The value 3 shows c, the third entry, so list values count from 1.
        QTest::newRow("list") << "L/l//N"
                              << "a|b|c"
                              << "3"
                              << "c";
        QTest::newRow("folder") << "P/f//N"
                                << ""
                                << "/usr/share"
                                << "/usr/share";
    }
    // The item is expected to come back as index 1 because init gave every row an empty control.
    void displayTexts() {
        QFETCH(QString, definition);
        QFETCH(QString, parameters);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        // The toLatin1 buffers live until the end of the full expression, so the three pointers
        // stay valid during the call.
        QCOMPARE(PropertyList_AddItem(definition.toLatin1().constData(),
                                      parameters.toLatin1().constData(),
                                      value.toLatin1().constData()),
                 1);
        QCOMPARE(QString::fromStdString(m_list->valueDisplayText(1)), shown);
    }

    // Builds the item through the structure interface instead of the definition text, to reach
    // wording 3, which shows On and Off.
    void booleanWordingThree() {
        PropertyItem item;
        std::string label = "Switch";
        item.mask = PRPF_ALL;
        item.type = PRP_BOOL;
        // label is a mutable char pointer, so it points into a local string that outlives both
        // calls below.
        item.label = label.data();
        item.typeData.wording = 3;
        item.typeData.state = 1;
        QCOMPARE(m_list->insertItem(0, &item), 1);
        QCOMPARE(m_list->valueDisplayText(1), std::string("On"));
        item.typeData.state = 0;
        // With only PRPF_VALUE in the mask, the second call carries only the new state; the
        // expected Off shows the state was taken.
        item.mask = PRPF_VALUE;
        QCOMPARE(m_list->setItem(1, &item), 1);
        QCOMPARE(m_list->valueDisplayText(1), std::string("Off"));
    }

    // A text supplied by the handler in answer to PRPN_GETDISPTEXT is shown instead of the stored
    // value.
    void parentTextWinsOverTheValue() {
        QCOMPARE(PropertyList_AddItem("T/a//N", "", "value"), 1);
        // Replacing the handler also ends the recording into m_notices for the rest of this test.
        m_list->setNotifyHandler([](const PropertyNotify& notice) {
            if (notice.code == PRPN_GETDISPTEXT)
                std::strcpy(reinterpret_cast<char*>(notice.extra), "from parent");
        });
        QCOMPARE(m_list->valueDisplayText(1), std::string("from parent"));
    }

    // A user item takes its display text from the callback whose registration number is given as
    // the item's parameters.
    void userItemAsksItsCallbackForTheText() {
        const std::uint32_t number = registerUserCallback(
            [](PropertyList*, int item, int command, char* text, std::size_t size) -> long {
                if (command == kUserCommandDisplayText)
                    std::snprintf(text, size, "item %d", item);
                return 0;
            });
        const std::string parameters = std::to_string(number);
        QCOMPARE(PropertyList_AddItem("U/u//N", parameters.c_str(), ""), 1);
        QCOMPARE(m_list->valueDisplayText(1), std::string("item 1"));
        unregisterUserCallback(number);
    }

    // Five rows fit in the 300-pixel control, so no scroll bar part exists and the grid reaches
    // the right edge at 400; twenty-five rows no longer fit.
    void scrollBarOnlyWhenRowsDoNotFit() {
        for (int i = 0; i < 5; ++i)
            PropertyList_AddItem("T/row//", "", "");
        PropertyRect rect;
        QCOMPARE(m_list->partRect(kPartScrollBar, &rect), 0);
        QCOMPARE(m_list->partRect(kPartGrid, &rect), 1);
        QCOMPARE(rect.right, 400);
        for (int i = 0; i < 20; ++i)
            PropertyList_AddItem("T/row//", "", "");
        QCOMPARE(m_list->partRect(kPartScrollBar, &rect), 1);
        PropertyRect grid;
        m_list->partRect(kPartGrid, &grid);
        // Once the bar is shown, the grid ends exactly where the bar begins, with no gap and no
        // overlap.
        QCOMPARE(grid.right, rect.left);
    }

    // Covers both ways of ending an edit from the keyboard, ending one through PRPM_ENDEDIT, and
    // the exact notices each produces.
    void enterEscapeAndAcceptNotifications() {
        QCOMPARE(PropertyList_AddItem("T/a//A", "", "old"), 1);
        // The message path and editItem are expected to agree: PRPM_EDITITEM returns 1 and
        // PRPM_GETEDITITEM then reports item 1.
        QCOMPARE(m_list->send(PRPM_EDITITEM, 1, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETEDITITEM, 0, 0), 1);
        QLineEdit* editor = m_list->editors().textEditor();
        QVERIFY(editor->isVisible());
        // The editor opens with the whole value selected, so the typed text below replaces it
        // instead of being appended.
        QCOMPARE(editor->selectedText(), QString("old"));
        QTest::keyClicks(editor, "new");
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(text(1), std::string("old"));
        QVERIFY(!editor->isVisible());
        // Escape restores old, hides the editor and sends exactly one PRPN_ENDEDIT with extra 0
        // and no change notice.
        QCOMPARE(noticesOf(PRPN_ENDEDIT), (std::vector<Notice>{{PRPN_ENDEDIT, 1, 0}}));
        QVERIFY(noticesOf(PRPN_ITEMCHANGED).empty());
        // Accepting an unchanged value still reports a change.
        m_notices.clear();
        QCOMPARE(m_list->editItem(1), 1);
        QTest::keyClick(m_list->editors().textEditor(), Qt::Key_Return);
        QCOMPARE(text(1), std::string("old"));
        // The accepted edit yields this exact order: selection, begin, end with extra 1, then a
        // change of PRPF_VALUE.
        QCOMPARE(m_notices, (std::vector<Notice>{{PRPN_SELCHANGED, 1, 0},
                                                 {PRPN_BEGINEDIT, 1, 0},
                                                 {PRPN_ENDEDIT, 1, 1},
                                                 {PRPN_ITEMCHANGED, 1, PRPF_VALUE}}));
        m_list->editItem(1);
        // Because the value is selected when the editor opens, "typed" replaces old completely.
        QTest::keyClicks(m_list->editors().textEditor(), "typed");
        QCOMPARE(m_list->send(PRPM_ENDEDIT, 1, 0), 1);
        QCOMPARE(text(1), std::string("typed"));
        // A second PRPM_ENDEDIT returns 0 because no edit is open any more.
        QCOMPARE(m_list->send(PRPM_ENDEDIT, 1, 0), 0);
    }

    void longValuesSurviveAnAcceptedEdit_data() {
        QTest::addColumn<QString>("definition");
        QTest::newRow("text") << "T/a//A";
        QTest::newRow("folder") << "P/p//P";
        QTest::newRow("file") << "N/n//N";
    }
    // A 40000-character value is edited and accepted unchanged; the stored text must keep its full
    // length, for text, folder and file items alike.
    void longValuesSurviveAnAcceptedEdit() {
        QFETCH(QString, definition);
        const std::string value(40000, 'x');
        QCOMPARE(PropertyList_AddItem(qPrintable(definition), "", value.c_str()), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QCOMPARE(m_list->endEdit(true), 1);
        QCOMPARE(text(1).size(), value.size());
    }

    // The yes in the definition makes the item disabled, as the test name says: it can become the
    // selection, but neither the message, Enter nor a click opens an editor.
    void disabledItemsCanBeSelectedButNotEdited() {
        QCOMPARE(PropertyList_AddItem("T/a//A///yes", "", "x"), 1);
        // The call returns 0 yet still selects row 1, as the next check shows.
        QCOMPARE(m_list->send(PRPM_EDITITEM, 1, 0), 0);
        QCOMPARE(m_list->selection(), 1);
        QTest::keyClick(m_list, Qt::Key_Return);
        QCOMPARE(m_list->editedItem(), 0);
        QTest::mouseClick(m_list, Qt::LeftButton, {}, valuePoint(1));
        QCOMPARE(m_list->editedItem(), 0);
        QCOMPARE(m_list->selection(), 1);
    }

    // In the 400-pixel control the two dividers differ by one pixel, and that pixel decides
    // whether an editor opens: at 376 it is refused, at 375 it opens.
    void narrowValueColumnOpensNoEditor() {
        QCOMPARE(PropertyList_AddItem("T/a//A", "", "x"), 1);
        QCOMPARE(m_list->setDivider(400 - 24), 1);
        QCOMPARE(m_list->editItem(1), 0);
        QCOMPARE(m_list->setDivider(400 - 25), 1);
        QCOMPARE(m_list->editItem(1), 1);
    }

    // A trailing slash or backslash is dropped from a stored folder, but a lone / stays, so the
    // root is not emptied.
    void folderValueLosesItsTrailingSeparator_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing slash") << "/usr/share/"
                                        << "/usr/share";
        QTest::newRow("trailing backslash") << "/usr/share\\"
                                            << "/usr/share";
        QTest::newRow("root stays root") << "/"
                                         << "/";
        QTest::newRow("plain") << "/tmp"
                               << "/tmp";
    }
    // A folder item edits through a path box with a chooser button beside it; both must be visible
    // once the edit starts.
    void folderValueLosesItsTrailingSeparator() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(PropertyList_AddItem("P/Folder//Dir", "", ""), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QLineEdit* path = m_list->editors().pathEditor();
        QVERIFY(path->isVisible());
        QVERIFY(m_list->editors().button()->isVisible());
        // setText puts the whole path in at once, so no keystroke handling is involved until
        // Return.
        path->setText(typed);
        QTest::keyClick(path, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(text(1)), stored);
    }

    void tabInThePathBoxGoesToItsButton_data() {
        QTest::addColumn<bool>("backward");
        QTest::newRow("tab") << false;
        QTest::newRow("shift+tab") << true;
    }
    // Tab and Shift+Tab in the path box move the focus to its button while the edit stays on item
    // 1.
    void tabInThePathBoxGoesToItsButton() {
        QFETCH(bool, backward);
        QCOMPARE(PropertyList_AddItem("P/Folder//Dir", "", "/tmp"), 1);
        QCOMPARE(PropertyList_AddItem("T/a//A", "", "a"), 2);
        QCOMPARE(m_list->editItem(1), 1);
        QTest::keyClick(m_list->editors().pathEditor(), backward ? Qt::Key_Backtab : Qt::Key_Tab,
                        backward ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(m_list->editedItem(), 1);
        QVERIFY(m_list->editors().button()->hasFocus());
        // From the button, style T moves on to the next row.
        QTest::keyClick(m_list->editors().button(), Qt::Key_Tab);
        QCOMPARE(m_list->editedItem(), 2);
    }

    // Up and Down in an open editor move the edit to the neighbouring row and wrap around; in the
    // grid without an editor they move the selection and stop at the ends.
    void upAndDownMoveBetweenRowsAndWrap() {
        for (const char* name : {"A", "B", "C"}) {
            const std::string definition = std::string("T/") + name + "//" + name;
            PropertyList_AddItem(definition.c_str(), "", name);
        }
        QCOMPARE(m_list->editItem(1), 1);
        // Up from row 1 wraps to row 3, the last, and the editor opens there.
        QTest::keyClick(m_list->editors().textEditor(), Qt::Key_Up);
        QCOMPARE(m_list->editedItem(), 3);
        QCOMPARE(m_list->selection(), 3);
        QVERIFY(m_list->editors().textEditor()->isVisible());
        // Down from row 3 wraps back to row 1.
        QTest::keyClick(m_list->editors().textEditor(), Qt::Key_Down);
        QCOMPARE(m_list->editedItem(), 1);
        QTest::keyClick(m_list->editors().textEditor(), Qt::Key_Down);
        QCOMPARE(m_list->editedItem(), 2);
        QCOMPARE(noticesOf(PRPN_SELCHANGED).back(), (Notice{PRPN_SELCHANGED, 2, 0}));
        // In the grid itself the selection moves without wrapping.
        QTest::keyClick(m_list->editors().textEditor(), Qt::Key_Escape);
        QTest::keyClick(m_list, Qt::Key_Down);
        QTest::keyClick(m_list, Qt::Key_Down);
        QCOMPARE(m_list->selection(), 3);
        QTest::keyClick(m_list, Qt::Key_Home);
        QCOMPARE(m_list->selection(), 1);
        QTest::keyClick(m_list, Qt::Key_Up);
        QCOMPARE(m_list->selection(), 1);
        QTest::keyClick(m_list, Qt::Key_Tab); // style T: tab moves between rows
        QCOMPARE(m_list->selection(), 2);
        // Escape in the grid clears the selection to 0.
        QTest::keyClick(m_list, Qt::Key_Escape);
        QCOMPARE(m_list->selection(), 0);
        m_notices.clear();
        QTest::keyClick(m_list, Qt::Key_Return);
        // Return with nothing selected only reports NM_RETURN, with item 0.
        QCOMPARE(m_notices, (std::vector<Notice>{{NM_RETURN, 0, 0}}));
    }

    // In a memo, Up first moves the caret between lines and leaves the row only from the first
    // line, while Return inserts a line break.
    void memoUpMovesTheCaretBeforeLeavingTheRow() {
        PropertyList_AddItem("T/a//A", "", "a");
        QCOMPARE(PropertyList_AddItem("M/m//M//////60", "", "line one\r\nline two"), 2);
        QCOMPARE(m_list->editItem(2), 1);
        QPlainTextEdit* memo = m_list->editors().memoEditor();
        QTextCursor cursor = memo->textCursor();
        // The caret starts at the end of "line two", in block 1.
        cursor.movePosition(QTextCursor::End);
        memo->setTextCursor(cursor);
        QTest::keyClick(memo, Qt::Key_Up);
        QCOMPARE(m_list->editedItem(), 2);
        // Up from the end of "line two" lands at the end of "line one", in block 0, and the edit
        // stays on item 2.
        QCOMPARE(memo->textCursor().blockNumber(), 0);
        // The break goes in after "line one", which adds an empty line and leaves the caret in
        // block 1.
        QTest::keyClick(memo, Qt::Key_Return); // a line break, not the end of the edit
        QCOMPARE(m_list->editedItem(), 2);
        QTest::keyClick(memo, Qt::Key_Up);
        // The first Up goes back to block 0 and the second leaves the row for item 1, which
        // accepts the memo.
        QTest::keyClick(memo, Qt::Key_Up);
        QCOMPARE(m_list->editedItem(), 1);
        // Stored line breaks are CR LF, so the two breaks show up as two \r\n pairs.
        QCOMPARE(text(2), std::string("line one\r\n\r\nline two"));
    }

    // The limit counts stored bytes (a line break is CR LF); what does not fit is
    // never taken, so accepting keeps exactly what the box shows.
    void memoHoldsItsLimitWhileTyping() {
        // The parameters 10 are the byte limit for this memo.
        QCOMPARE(PropertyList_AddItem("M/m//M", "10", "abc"), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QPlainTextEdit* memo = m_list->editors().memoEditor();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "defghijklmn");
        // After abc only seven of the eleven letters fit: 3 + 7 = 10 bytes, so abcdefghij.
        QCOMPARE(memo->toPlainText(), QString("abcdefghij"));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "x");
        // Two Backspaces leave 8 bytes; the break counts 2 as CR LF, which makes 10, so the x is
        // refused.
        QCOMPARE(memo->toPlainText(), QString("abcdefgh\n"));
        // Pasted text is taken as far as it fits.
        QTest::keyClick(memo, Qt::Key_Backspace);
        memo->moveCursor(QTextCursor::Start);
        memo->insertPlainText("12345");
        // After the break is removed 8 bytes remain, so only "12" of the five pasted characters
        // fit at the start.
        QCOMPARE(memo->toPlainText(), QString("12abcdefgh"));
        QCOMPARE(m_list->endEdit(true), 1);
        QCOMPARE(text(1), std::string("12abcdefgh"));
    }

    // A 300-character line stays one block laid out as one line, and the view scrolls sideways to
    // follow the caret.
    void memoScrollsSidewaysInsteadOfWrapping() {
        QCOMPARE(PropertyList_AddItem("M/m//M", "", ""), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QPlainTextEdit* memo = m_list->editors().memoEditor();
        const QString line(300, QLatin1Char('w'));
        QTest::keyClicks(memo, line);
        QCOMPARE(memo->document()->blockCount(), 1);
        QCOMPARE(memo->document()->firstBlock().layout()->lineCount(), 1);
        // A value above 0 shows the view really scrolled sideways instead of wrapping the line.
        QVERIFY(memo->horizontalScrollBar()->value() > 0);
        QCOMPARE(m_list->endEdit(true), 1);
        QCOMPARE(text(1), line.toStdString());
    }

    // Word list 0 holds beta and alpha; typing a prefix completes a word, and the completed part
    // stays selected.
    void wordListCompletion() {
        QCOMPARE(m_list->setWordList(0, "beta alpha"), 1);
        QCOMPARE(PropertyList_AddItem("T/a//A", "0/1", "x "), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QLineEdit* editor = m_list->editors().textEditor();
        // end(false) moves the caret to the end without selecting, so "be" is appended after "x ".
        editor->end(false);
        QTest::keyClicks(editor, "be");
        QCOMPARE(editor->text(), QString("x beta"));
        // The completion adds "ta" and keeps it selected, so further typing or Backspace replaces
        // only that part.
        QCOMPARE(editor->selectedText(), QString("ta"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Backspace removes just the selected completion, leaving the letters that were typed.
        QCOMPARE(editor->text(), QString("x be"));
        QVERIFY(!editor->hasSelectedText());
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(text(1), std::string("x be"));
    }

    void keysAnEditorLeavesAloneKeepTheEdit_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << "T/a//A"
                              << ""
                              << "x";
        QTest::newRow("memo") << "M/m//M"
                              << ""
                              << "x";
        QTest::newRow("list") << "L/l//L"
                              << "one|two"
                              << "1";
        QTest::newRow("button") << "C/c//C"
                                << ""
                                << "00FF0000";
        QTest::newRow("spin") << "I/i//I"
                              << "0/9/1"
                              << "5";
    }
    // Pressing Shift, Control, Alt or F5 in any of the five editor kinds must neither end nor
    // cancel the edit.
    void keysAnEditorLeavesAloneKeepTheEdit() {
        QFETCH(QString, definition);
        QFETCH(QString, parameters);
        QFETCH(QString, value);
        // A new control with the style of the existing comment replaces the one init made.
        makeControl("LTGSC"); // lists stay closed, so the keys reach the combo box
        QCOMPARE(PropertyList_AddItem(qPrintable(definition), qPrintable(parameters),
                                      qPrintable(value)),
                 1);
        QCOMPARE(m_list->editItem(1), 1);
        // The focus widget is the editor that editItem opened, whichever kind it is, so the keys
        // are sent to it.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != nullptr && editor != m_list);
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_F5})
            QTest::keyClick(editor, key);
        QCOMPARE(m_list->editedItem(), 1);
        QVERIFY(noticesOf(PRPN_ENDEDIT).empty());
    }

    // Shift+A must type a capital, and Ctrl+End must only move the caret, so the stored value is
    // Ab.
    void capitalsTypedIntoATextEditor() {
        QCOMPARE(PropertyList_AddItem("T/a//A", "", ""), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QLineEdit* editor = m_list->editors().textEditor();
        QTest::keyClick(editor, 'A', Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor, 'b');
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(text(1), std::string("Ab"));
    }

    // The callback's return value decides the outcome: 0 cancels the edit, 1 accepts it.
    void userCallbackDecidesTheOutcome_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancelled") << 0;
        QTest::newRow("changed") << 1;
    }
    // Clicking the button of a user item passes the current value to the callback and ends the
    // edit however the callback answers.
    void userCallbackDecidesTheOutcome() {
        QFETCH(int, answer);
        std::string seen;
        const std::uint32_t number = registerUserCallback(
            [&](PropertyList*, int, int command, char* text, std::size_t size) -> long {
                if (command == kUserCommandButton)
                    seen.assign(text, size);
                return answer;
            });
        const std::string parameters = std::to_string(number);
        QCOMPARE(PropertyList_AddItem("U/Headers//Headers", parameters.c_str(), "X-A: 1"), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QPushButton* button = m_list->editors().button();
        QVERIFY(button->isVisible());
        m_notices.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(seen, std::string("X-A: 1"));
        QCOMPARE(m_list->editedItem(), 0);
        QCOMPARE(noticesOf(PRPN_ENDEDIT), (std::vector<Notice>{{PRPN_ENDEDIT, 1, answer}}));
        // The change-notice count equals answer: none when cancelled, one when changed.
        QCOMPARE(noticesOf(PRPN_ITEMCHANGED).size(), std::size_t(answer));
        unregisterUserCallback(number);
    }

    // Color, font and folder choosers driven by the scripted answers: a cancelled colour choice
    // leaves the value, a chosen one replaces it, and a folder choice only fills the path box.
    void choosersCancelledOrChosen() {
        QCOMPARE(PropertyList_AddItem("C/Tint//Tint", "", "00FF0000"), 1);
        QCOMPARE(PropertyList_AddItem("F/Font//Font", "1/1", ""), 2);
        QCOMPARE(PropertyList_AddItem("P/Dir//Dir", "", "/tmp"), 3);
        // Cancelled: the value stays and the edit ends cancelled.
        m_list->editItem(1);
        // init left the colour answer empty, so this chooser call is cancelled.
        QTest::mouseClick(m_list->editors().button(), Qt::LeftButton);
        QCOMPARE(m_list->model().item(1)->values.color, 0x0000FF00u);
        QCOMPARE(noticesOf(PRPN_ENDEDIT).back(), (Notice{PRPN_ENDEDIT, 1, 0}));
        // Chosen: the value changes and the edit ends accepted.
        m_choosers.color = 0x000000FFu;
        m_list->editItem(1);
        // Return on the button opens the chooser just as a click does.
        QTest::keyClick(m_list->editors().button(), Qt::Key_Return);
        QCOMPARE(m_list->model().item(1)->values.color, 0x000000FFu);
        QCOMPARE(noticesOf(PRPN_ENDEDIT).back(), (Notice{PRPN_ENDEDIT, 1, 1}));
        FontDescription font;
        font.face = "DejaVu Sans";
        font.height = -40;
        m_choosers.font = font;
        m_list->editItem(2);
        QTest::mouseClick(m_list->editors().button(), Qt::LeftButton);
        QCOMPARE(m_list->model().item(2)->values.font->face, std::string("DejaVu Sans"));
        // The tall font makes the row height be worked out again, so it ends up above 20.
        QVERIFY(m_list->model().item(2)->height > 20); // refitted
        // A folder chooser fills the edit box and the edit goes on.
        m_choosers.folder = std::string("/usr");
        m_list->editItem(3);
        QTest::mouseClick(m_list->editors().button(), Qt::LeftButton);
        // Unlike the colour and font choosers, a folder choice keeps the edit open on item 3.
        QCOMPARE(m_list->editedItem(), 3);
        QCOMPARE(m_list->editors().pathText(), QString("/usr"));
        m_choosers.folder.reset();
        QTest::mouseClick(m_list->editors().button(), Qt::LeftButton);
        // Cancelling the folder chooser again leaves the path box text as it was.
        QCOMPARE(m_list->editors().pathText(), QString("/usr"));
        QTest::keyClick(m_list->editors().pathEditor(), Qt::Key_Return);
        QCOMPARE(text(3), std::string("/usr"));
    }

    // Covers list, spin and integer-list editors in the click-edit style, so no list drops down by
    // itself.
    void listAndSpinEditors() {
        makeControl("LTGSC"); // click-edit: lists do not drop down by themselves
        QCOMPARE(PropertyList_AddItem("L/Auth//Auth", "Automatic|Never|LOGIN", "2"), 1);
        QCOMPARE(PropertyList_AddItem("I/Count//Count", "0/20/1", "5"), 2);
        QCOMPARE(PropertyList_AddItem("I/Pick//Pick", "3/9/0/2", "4"), 3);
        QCOMPARE(m_list->editItem(1), 1);
        QComboBox* combo = m_list->editors().choiceEditor();
        QCOMPARE(combo->count(), 3);
        // The stored value 2 selects combo index 1: list values count from 1, combo indexes from
        // 0.
        QCOMPARE(combo->currentIndex(), 1);
        combo->setCurrentIndex(2);
        QTest::keyClick(combo, Qt::Key_Return);
        // Index 2 is stored as choice 3.
        QCOMPARE(m_list->model().item(1)->values.choice, 3);
        QCOMPARE(m_list->editItem(2), 1);
        QWidget* spin = m_list->editors().upDown();
        QVERIFY(spin->isVisible());
        m_notices.clear();
        QTest::keyClick(spin, Qt::Key_Up); // lowers the value, no notification
        QCOMPARE(m_list->model().item(2)->values.number, 4);
        QVERIFY(noticesOf(PRPN_ITEMCHANGED).empty());
        // A click near the bottom edge of the spin control raises the value back to 5 and, unlike
        // the key, sends one change notice.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, spin->height() - 2));
        QCOMPARE(m_list->model().item(2)->values.number, 5);
        QCOMPARE(noticesOf(PRPN_ITEMCHANGED).size(), std::size_t(1));
        QCOMPARE(m_list->editItem(3), 1);
        // The range 3 to 9 with two digits gives entries 03 to 09, so entry index equals value
        // minus 3.
        QCOMPARE(combo->itemText(0), QString("03"));
        QCOMPARE(combo->currentText(), QString("04"));
        combo->setCurrentIndex(6);
        QCOMPARE(m_list->endEdit(true), 1);
        // Index 6 gives 3 + 6 = 9.
        QCOMPARE(m_list->model().item(3)->values.number, 9);
    }

    void integerListOverAHugeRangeKeepsTheValue_data() {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<int>("value");
        QTest::newRow("near the minimum") << "0/1000000" << 7;
        QTest::newRow("in the middle") << "0/1000000" << 500000;
        QTest::newRow("at the maximum") << "0/1000000" << 1000000;
        QTest::newRow("whole 32-bit range") << "-2147483648/2147483647" << -5;
    }
    // Over a range of a million or more the combo still shows the exact stored value and returns
    // it unchanged when accepted.
    void integerListOverAHugeRangeKeepsTheValue() {
        QFETCH(QString, parameters);
        QFETCH(int, value);
        makeControl("LTGSC");
        QCOMPARE(PropertyList_AddItem("I/Big//Big", qPrintable(parameters),
                                      std::to_string(value).c_str()),
                 1);
        QCOMPARE(m_list->editItem(1), 1);
        QComboBox* combo = m_list->editors().choiceEditor();
        QCOMPARE(combo->currentText(), QString::number(value));
        QCOMPARE(m_list->endEdit(true), 1);
        QCOMPARE(m_list->model().item(1)->values.number, value);
        // The entry after it is the next value.
        QCOMPARE(m_list->editItem(1), 1);
        // At the maximum the current entry is the last one, so there is no next value to check.
        if (combo->currentIndex() + 1 < combo->count()) {
            combo->setCurrentIndex(combo->currentIndex() + 1);
            QCOMPARE(m_list->endEdit(true), 1);
            QCOMPARE(m_list->model().item(1)->values.number, value + 1);
        }
    }

    // Deleting the edited item closes its editor, and a handler that empties the control as an
    // edit begins makes editItem fail cleanly.
    void itemsDeletedWhileBeingEdited() {
        PropertyList_AddItem("T/a//A", "", "a");
        PropertyList_AddItem("T/b//B", "", "b");
        QCOMPARE(m_list->editItem(2), 1);
        QCOMPARE(m_list->deleteItem(2), 1);
        QCOMPARE(m_list->editedItem(), 0);
        QVERIFY(!m_list->editors().textEditor()->isVisible());
        // A handler that empties the control as an edit begins.
        m_list->setNotifyHandler([this](const PropertyNotify& notice) {
            if (notice.code == PRPN_BEGINEDIT)
                m_list->deleteAll();
        });
        // The handler removes every item during PRPN_BEGINEDIT, so editItem returns 0 and nothing
        // is left being edited.
        QCOMPARE(m_list->editItem(1), 0);
        QCOMPARE(m_list->count(), 0);
        QCOMPARE(m_list->editedItem(), 0);
    }

    void handlersChangingTheControlAsAnEditEnds_data() {
        QTest::addColumn<int>("message");
        QTest::newRow("set the edited item") << int(PRPM_SETITEM);
        QTest::newRow("set the row height") << int(PRPM_SETROWHEIGHT);
        QTest::newRow("delete a section") << int(PRPM_DELETESECTION);
        QTest::newRow("rename a section") << int(PRPM_SETSECTIONINFO);
        QTest::newRow("change section") << int(PRPM_SETCURSECTION);
    }
    // Each message ends the open edit as part of its work, and the handler then empties the
    // control; the message must return 0 and leave a control that still paints.
    void handlersChangingTheControlAsAnEditEnds() {
        QFETCH(int, message);
        PropertyList_AddItem("T/a/One/A", "", "a");
        PropertyList_AddItem("T/b/Two/B", "", "b");
        QCOMPARE(m_list->editItem(2), 1);
        m_list->setNotifyHandler([this](const PropertyNotify& notice) {
            if (notice.code == PRPN_ENDEDIT) {
                m_list->deleteAll();
                // Section 1 is removed again and again until none is left.
                while (m_list->sectionCount() > 0)
                    m_list->deleteSection(1, false);
            }
        });
        std::string label = "x";
        PropertyItem request;
        request.mask = PRPF_LABEL;
        request.label = label.data();
        PropertySection section;
        section.name = "Three";
        std::intptr_t lParam = 0;
        // 2 is the default target, meaning item 2 or section 2 depending on the message.
        std::uintptr_t wParam = 2;
        if (message == PRPM_SETITEM)
            lParam = reinterpret_cast<std::intptr_t>(&request);
        else if (message == PRPM_SETROWHEIGHT)
            lParam = 30;
        else if (message == PRPM_SETSECTIONINFO)
            lParam = reinterpret_cast<std::intptr_t>(&section);
        else if (message == PRPM_DELETESECTION)
            lParam = 1;
        else if (message == PRPM_SETCURSECTION)
            wParam = 1; // editing item 2 made section 2 current
        QCOMPARE(m_list->send(static_cast<unsigned>(message), wParam, lParam), 0);
        QCOMPARE(m_list->count(), 0);
        QCOMPARE(m_list->editedItem(), 0);
        // grab() paints the whole control, showing it can still draw with no items and no
        // sections.
        QVERIFY(!m_list->grab().isNull());
    }

    void layoutChangesCancelAnOpenEdit_data() {
        QTest::addColumn<ListChange>("change");
        QTest::addColumn<bool>("cancels");
        // Builds a change that sends PRPM_SETMETRIC with the given values; which metric each
        // number selects is taken from the row names.
        const auto metric = [](long long which, std::intptr_t value) {
            // The lambda captures by value, so the stored change is still valid after this data
            // function returns.
            return ListChange([=](PropertyList& list) { list.send(PRPM_SETMETRIC, which, value); });
        };
        QTest::newRow("status height") << metric(2, 40) << true;
        QTest::newRow("section bar width") << metric(3, 80) << true;
        QTest::newRow("grid height changed") << metric(1, 100) << true;
        // Setting the grid height to 0 leaves it unchanged, so the edit stays open.
        QTest::newRow("grid height unchanged") << metric(1, 0) << false;
        QTest::newRow("image-box image") << ListChange([](PropertyList& list) {
            // The image lives only during the send call, which is all the change needs.
            const PropertyImage image{kImageIcon, 0, 50, 10};
            list.send(PRPM_SETMETRIC, 5, reinterpret_cast<std::intptr_t>(&image));
        }) << true;
        QTest::newRow("style") << ListChange([](PropertyList& list) {
            list.setListStyle(PRPS_LIST | PRPS_GRIDLINES);
        }) << true;
        QTest::newRow("size") << ListChange([](PropertyList& list) { list.resize(380, 280); })
                              << true;
        QTest::newRow("another item set") << ListChange([](PropertyList& list) {
            std::string label = "relabelled";
            PropertyItem request;
            request.mask = PRPF_LABEL;
            request.label = label.data();
            // A failing QCOMPARE here returns only from the lambda, not from the test.
            QCOMPARE(list.setItem(1, &request), 1);
        }) << true;
    }
    // Any change that alters the layout must cancel an open edit with exactly one PRPN_ENDEDIT
    // carrying extra 0; a change that alters nothing must leave the editor alone.
    void layoutChangesCancelAnOpenEdit() {
        QFETCH(ListChange, change);
        QFETCH(bool, cancels);
        // Thirty rows exceed the 300-pixel grid, so editing row 30 makes the grid scroll.
        for (int i = 1; i <= 30; ++i)
            QCOMPARE(PropertyList_AddItem(qPrintable(QString("T/row//R%1").arg(i)), "", "x"), i);
        QCOMPARE(m_list->editItem(30), 1); // the grid is scrolled to the last row
        m_notices.clear();
        change(*m_list);
        QCOMPARE(m_list->editedItem(), cancels ? 0 : 30);
        QCOMPARE(m_list->editors().textEditor()->isVisible(), !cancels);
        std::vector<Notice> ended;
        if (cancels)
            ended.push_back({PRPN_ENDEDIT, 30, 0});
        QCOMPARE(noticesOf(PRPN_ENDEDIT), ended);
    }

    // A first click on a text value only selects it and a second one edits it, while a colour item
    // opens its button at the first click.
    void clickSelectsThenEdits() {
        PropertyList_AddItem("T/a//A", "", "a");
        PropertyList_AddItem("C/c//C", "", "");
        QTest::mouseClick(m_list, Qt::LeftButton, {}, valuePoint(1));
        QCOMPARE(m_list->selection(), 1);
        QCOMPARE(m_list->editedItem(), 0);
        QTest::mouseClick(m_list, Qt::LeftButton, {}, valuePoint(1));
        QCOMPARE(m_list->editedItem(), 1);
        // A colour item opens its button at the first click.
        QTest::mouseClick(m_list, Qt::LeftButton, {}, valuePoint(2));
        QCOMPARE(m_list->editedItem(), 2);
        // Each of the three clicks on a row sends NM_CLICK.
        QCOMPARE(noticesOf(NM_CLICK).size(), std::size_t(3));
        // A click below the last row changes nothing.
        QTest::mouseClick(m_list, Qt::LeftButton, {}, QPoint(200, 200));
        QCOMPARE(m_list->selection(), 2);
    }

    // With style V the divider can be dragged, and a double-click on it sizes the label column to
    // fit the longest label.
    void dividerDragAndAutoSize() {
        makeControl("LTGSV");
        PropertyList_AddItem("T/Short//A", "", "a");
        PropertyList_AddItem("T/A rather long label text//B", "", "b");
        // The divider starts at 135; the next test checks that it stays there when it cannot be
        // dragged.
        const QPoint divider(135, 10);
        hover(m_list, divider);
        QCOMPARE(m_list->cursor().shape(), Qt::SizeHorCursor);
        QTest::mousePress(m_list, Qt::LeftButton, {}, divider);
        QTest::mouseMove(m_list, QPoint(200, 10));
        QCOMPARE(m_list->divider(), 200); // follows the mouse while dragging
        QTest::mouseRelease(m_list, Qt::LeftButton, {}, QPoint(200, 10));
        QTest::mouseDClick(m_list, Qt::LeftButton, {}, QPoint(200, 10));
        const int fitted = m_list->divider();
        QVERIFY(fitted != 200);
        // The fitted divider must be wider than the longest label in the control font.
        QVERIFY(fitted > QFontMetrics(m_list->controlFont())
                             .horizontalAdvance(QStringLiteral("A rather long label text")));
    }

    // Without V neither the divider nor a sizable row shows a resize cursor, and a drag leaves the
    // divider at 135.
    void noResizeCursorWithoutStyleV() {
        makeControl("LTGS"); // no V
        QCOMPARE(PropertyList::styleFromText("LTGS") & PRPS_SIZEDIVIDER, 0);
        QCOMPARE(PropertyList_AddItem("T/a//A/////yes", "", "a"), 1); // sizable
        hover(m_list, QPoint(135, 10));
        QVERIFY(m_list->cursor().shape() != Qt::SizeHorCursor);
        // y 19 is the bottom edge of row 1, where the next test finds the vertical resize cursor.
        hover(m_list, QPoint(50, 19));
        QVERIFY(m_list->cursor().shape() != Qt::SizeVerCursor);
        QTest::mousePress(m_list, Qt::LeftButton, {}, QPoint(135, 10));
        QTest::mouseMove(m_list, QPoint(250, 10));
        QTest::mouseRelease(m_list, Qt::LeftButton, {}, QPoint(250, 10));
        QCOMPARE(m_list->divider(), 135);
    }

    // With V, dragging the bottom edge of a sizable row sets its height, and Shift+Down on the
    // selected row grows it.
    void sizableRowsWithStyleV() {
        makeControl("LTGSV");
        QCOMPARE(PropertyList_AddItem("T/a//A/////yes", "", "a"), 1);
        hover(m_list, QPoint(50, 19));
        QCOMPARE(m_list->cursor().shape(), Qt::SizeVerCursor);
        m_notices.clear();
        QTest::mousePress(m_list, Qt::LeftButton, {}, QPoint(50, 19));
        QTest::mouseMove(m_list, QPoint(50, 45));
        QTest::mouseRelease(m_list, Qt::LeftButton, {}, QPoint(50, 45));
        // Dragging the edge from y 19 to y 45 sets the height to 45.
        QCOMPARE(m_list->rowHeight(1), 45);
        QVERIFY(!noticesOf(PRPN_ITEMCHANGED).empty());
        QCOMPARE(noticesOf(PRPN_ITEMCHANGED).back(), (Notice{PRPN_ITEMCHANGED, 1, PRPF_HEIGHT}));
        m_list->selectItem(1);
        QTest::keyClick(m_list, Qt::Key_Down, Qt::ShiftModifier);
        // Shift+Down adds 5 pixels: 45 becomes 50.
        QCOMPARE(m_list->rowHeight(1), 50);
    }

    // Section buttons can be chosen by click or by key, and Right moves from the bar into the
    // grid.
    void sectionBarButtonsAndKeys() {
        makeControl("LBS");
        for (const char* section : {"General", "Sending", "Logging"}) {
            PropertySection record;
            record.name = section;
            QVERIFY(m_list->insertSection(0, &record) != 0);
        }
        PropertyList_AddItem("T/a/General/A", "", "a");
        PropertyList_AddItem("T/b/Sending/B", "", "b");
        QCOMPARE(m_list->currentSection(), 1);
        // The second button lies 76 pixels below the first.
        QTest::mouseClick(m_list, Qt::LeftButton, {}, QPoint(50, 16 + 76 + 30));
        QCOMPARE(m_list->currentSection(), 2);
        // Only item 2, the Sending item, is shown in section 2.
        QCOMPARE(m_list->model().rows(), std::vector<int>{2});
        QTest::keyClick(m_list, Qt::Key_Down); // the section bar has the focus
        QCOMPARE(m_list->currentSection(), 3);
        QTest::keyClick(m_list, Qt::Key_Home);
        QCOMPARE(m_list->currentSection(), 1);
        QTest::keyClick(m_list, Qt::Key_Right); // to the grid, selecting its first row
        QCOMPARE(m_list->selection(), 1);
    }

    // Hovering a button marks it and a Leave event clears the mark; when the buttons do not fit,
    // the down arrow and the choice of section scroll the bar.
    void sectionBarHoverAndAutoScroll() {
        makeControl("LBS");
        // The control is made 200 pixels high, so five 76-pixel buttons no longer fit.
        m_window->resize(400, 200);
        m_list->resize(400, 200);
        for (const char* name : {"One", "Two", "Three", "Four", "Five"}) {
            PropertySection record;
            record.name = name;
            record.description = "About this section";
            QVERIFY(m_list->insertSection(0, &record) != 0);
        }
        // y 46 is 30 pixels into the first button, which starts at 16.
        hover(m_list, QPoint(50, 16 + 30));
        QCOMPARE(m_list->hoveredSection(), 1);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_list, &leave);
        QCOMPARE(m_list->hoveredSection(), 0);
        // The bar holds five buttons in 200 pixels: the down arrow scrolls it.
        const int maximum = m_list->layout().sectionBarMaximum(m_list->model());
        // Five buttons end at 16 + 380 = 396, so the largest offset is 396 - 200 = 196.
        QCOMPARE(maximum, 16 + 5 * 76 - 200);
        // The press at y 195 is near the bottom of the 200-pixel bar, where the down arrow lies.
        QTest::mousePress(m_list, Qt::LeftButton, {}, QPoint(50, 195));
        QVERIFY(m_list->layout().sectionBarOffset() > 0);
        QTest::mouseRelease(m_list, Qt::LeftButton, {}, QPoint(50, 195));
        // Making the last section current scrolls its button into view.
        QCOMPARE(m_list->setCurrentSection(5), 1);
        // Making section 5 current scrolls its button into view, which takes the largest offset.
        QCOMPARE(m_list->layout().sectionBarOffset(), maximum);
    }

    // Without style C a yes/no item's list drops down on its own as the edit starts, and ending
    // the edit closes the drop-down.
    void booleanListDropsDownWithoutStyleC() {
        QCOMPARE(PropertyList_AddItem("B/Flag//Flag", "yes", "0"), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QComboBox* combo = m_list->editors().choiceEditor();
        QCOMPARE(combo->itemText(0), QString("No"));
        QCOMPARE(combo->itemText(1), QString("Yes"));
        // The drop-down may open after the call returns, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(combo->view()->isVisible());
        combo->setCurrentIndex(1);
        QCOMPARE(m_list->endEdit(true), 1);
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(m_list->model().item(1)->values.state, 1);
    }

    // Keys typed while the drop-down is open reach its pop-up list first: the
    // first Enter or Escape there ends the edit.
    void enterAndEscapeInAnOpenDropDown_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored");
        // afterDown is the value expected once one Down has moved the open list one entry on.
        const struct {
            const char* name;
            const char* definition;
            const char* parameters;
            const char* value;
            const char* afterDown;
        } items[] = {
            {"list", "L/Auth//Auth", "Automatic|Never|LOGIN", "1", "2"},
            {"yes/no", "B/Flag//Flag", "yes", "0", "1"},
            {"integer list", "I/Pick//Pick", "3/9/0/2", "4", "5"},
        };
        // The two styles hold the same letters in a different order, so each case runs under both.
        for (const char* style : {"LTGES", "LTGSE"})
            for (const auto& item : items) {
                QTest::addRow("%s %s Enter", style, item.name)
                    << style << item.definition << item.parameters << item.value
                    << int(Qt::Key_Return) << item.afterDown;
                QTest::addRow("%s %s Escape", style, item.name)
                    << style << item.definition << item.parameters << item.value
                    << int(Qt::Key_Escape) << item.value;
            }
    }
    void enterAndEscapeInAnOpenDropDown() {
        QFETCH(QString, style);
        QFETCH(QString, definition);
        QFETCH(QString, parameters);
        QFETCH(QString, value);
        QFETCH(int, key);
        QFETCH(QString, stored);
        // The control is rebuilt with the style of the current row.
        makeControl(qPrintable(style));
        QCOMPARE(PropertyList_AddItem(qPrintable(definition), qPrintable(parameters),
                                      qPrintable(value)),
                 1);
        QCOMPARE(m_list->editItem(1), 1);
        QComboBox* combo = m_list->editors().choiceEditor();
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(QApplication::activePopupWidget() != nullptr);
        m_notices.clear();
        // No widget given: the keys go where the keyboard goes, the open pop-up.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Down);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key));
        QCOMPARE(m_list->editedItem(), 0);
        QVERIFY(!combo->view()->isVisible());
        const int accepted = key == Qt::Key_Return ? 1 : 0;
        QCOMPARE(noticesOf(PRPN_ENDEDIT), (std::vector<Notice>{{PRPN_ENDEDIT, 1, accepted}}));
        const ItemTypeValues& values = m_list->model().item(1)->values;
        // The first letter of the definition picks the field that holds this item's value.
        const int kept = definition.startsWith('L')   ? values.choice
                         : definition.startsWith('B') ? values.state
                                                      : values.number;
        // Enter stores the entry reached by Down; Escape keeps the value the item had.
        QCOMPARE(QString::number(kept), stored);
    }

    // Moving the focus to another widget accepts the edit, just as Return would.
    void focusLeavingAcceptsTheEdit() {
        // The window owns the line edit through its parent, so cleanup destroys it too.
        auto* other = new QLineEdit(m_window.get());
        other->setGeometry(0, 280, 100, 20);
        other->show();
        QCOMPARE(PropertyList_AddItem("T/a//A", "", "a"), 1);
        QCOMPARE(m_list->editItem(1), 1);
        QTest::keyClicks(m_list->editors().textEditor(), "bc");
        m_notices.clear();
        other->setFocus();
        QCOMPARE(m_list->editedItem(), 0);
        // The value a was selected when the edit opened, so the typed "bc" replaced it.
        QCOMPARE(text(1), std::string("bc"));
        QCOMPARE(noticesOf(NM_KILLFOCUS).size(), std::size_t(1));
        QCOMPARE(noticesOf(PRPN_ENDEDIT), (std::vector<Notice>{{PRPN_ENDEDIT, 1, 1}}));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PropertyEditingTest)
#include "property_editing_test.moc"
