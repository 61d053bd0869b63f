// The message editor driven through its real widgets: OK and Cancel on new and
// existing messages, the template, the character sets, Import, Save As, the
// attachments and the placement.
#include "pages/message_editor.h"

#include "data/message_editing.h"
#include "data/settings.h"
#include "lang/language_choice.h"
#include "pages/attachments_dialog.h"
#include "pages_test_support.h"
#include "widget/ui/modal_helper.h"
#include "widget/ui/typing_helper.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace postvane;
using postvane::test::makeMessage;
using postvane::test::PagesFixture;
using postvane::test::whenModalAppears;

namespace {

// Accepts as the dialog's own button would; a dialog that refuses is cancelled.
void acceptOrCancel(QDialog* dialog) {
    dialog->accept();
    if (dialog->isVisible())
        dialog->reject();
}

// Registers a handler for the next file dialog; it must be called before the click that opens that
// dialog.
void chooseFileWhenAsked(const std::string& path) {
    whenModalAppears<QFileDialog>([path](QFileDialog* dialog) {
        dialog->selectFile(QString::fromStdString(path));
        acceptOrCancel(dialog);
    });
}

QString bodyShown(const MessageEditor& editor) {
    return editor.bodyEdit()->toPlainText();
}

// Inserts the text in one piece without key events, so control characters and any script reach the
// body exactly.
void typeAtEnd(MessageEditor& editor, const QString& text) {
    editor.bodyEdit()->moveCursor(QTextCursor::End);
    editor.bodyEdit()->insertPlainText(text);
}

// Looks up a set by its shown name, which depends on the language and on showIso, and fails the
// test if the name is absent.
void chooseSet(MessageEditor& editor, const QString& shown) {
    const int index = editor.characterSetList()->findText(shown);
    QVERIFY2(index >= 0, qPrintable(shown));
    editor.characterSetList()->setCurrentIndex(index);
}

// Returns "(unreadable)" when the file cannot be opened, so a failed comparison shows why.
std::string fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

class MessageEditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PagesFixture> m_data;

private slots:
    // Each test gets a fresh fixture.
    void init() { m_data = std::make_unique<PagesFixture>(); }
    void cleanup() { m_data.reset(); }

    // The template is read as the new body. The shown text turns CRLF into LF, yet the stored body
    // keeps the template's exact bytes because it was never edited. Content type 2 is shown as
    // HTML.
    void aNewMessageStartsFromTheTemplate() {
        const std::string html = "<html>\r\n<body><p>Dear reader,</p></body>\r\n</html>\r\n";
        programSettings().messageTemplate = m_data->write("template.htm", html);
        programSettings().contentType = 2;
        programSettings().characterSet = "UTF-8";
        QString shownBody;
        QString shownType;
        QString shownSet;
        whenModalAppears<MessageEditor>([&](MessageEditor* editor) {
            shownBody = bodyShown(*editor);
            shownType = editor->contentTypeList()->currentText();
            shownSet = editor->characterSetList()->currentText();
            QCOMPARE(editor->subjectEdit()->text(), QString());
            QCOMPARE(editor->bodyEdit()->textCursor().position(), 0);
            QVERIFY(!editor->bodyEdit()->textCursor().hasSelection());
            QTest::keyClicks(editor->subjectEdit(), "Spring offers");
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        // runMessageEditor returns the stored message's position plus one, 1 here for index 0, and
        // 0 when cancelled.
        QCOMPARE(runMessageEditor(nullptr, m_data->account(), std::nullopt), 1);
        QCOMPARE(shownBody, QString("<html>\n<body><p>Dear reader,</p></body>\n</html>\n"));
        QCOMPARE(shownType, QString("HTML"));
        QCOMPARE(shownSet, QString("Unicode (UTF-8)"));
        const MailMessage& stored = m_data->account().Messages.at(0);
        QCOMPARE(stored.Subject.view(), std::string_view("Spring offers"));
        QCOMPARE(stored.Body, html); // not edited: the template's bytes
        QCOMPARE(stored.ContentType.view(), std::string_view("text/html"));
        QCOMPARE(stored.CharacterSet.view(), std::string_view("UTF-8"));
        QVERIFY(stored.LastSent.isZero());
    }

    // A missing template gives an empty body with no message box. The content type and set come
    // from the fixture's settings.
    void aMissingTemplateGivesAnEmptyBody() {
        programSettings().messageTemplate = m_data->path("no-such-template.htm");
        QString shownBody = "(not shown)";
        whenModalAppears<MessageEditor>([&](MessageEditor* editor) {
            shownBody = bodyShown(*editor);
            QCOMPARE(editor->contentTypeList()->currentText(), QString("Plain Text"));
            QCOMPARE(editor->characterSetList()->currentText(), QString("Western European (ISO)"));
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        QCOMPARE(runMessageEditor(nullptr, m_data->account(), std::nullopt), 1);
        QCOMPARE(shownBody, QString());
        QCOMPARE(m_data->account().Messages.at(0).Body, std::string());
        QVERIFY(m_data->boxes.empty());
    }

    void cancelLeavesNewAndExistingMessagesAlone() {
        whenModalAppears<MessageEditor>([](MessageEditor* editor) {
            QTest::keyClicks(editor->subjectEdit(), "Never stored");
            QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
        });
        QCOMPARE(runMessageEditor(nullptr, m_data->account(), std::nullopt), 0);
        // A new message cancelled is never added.
        QVERIFY(m_data->account().Messages.empty());

        MailMessage old = makeMessage("Old", "old body");
        old.Attachments = "/srv/a.pdf|/srv/b.pdf";
        m_data->account().Messages = {old};
        // Attachments changed and accepted in their dialog, then the editor cancelled.
        whenModalAppears<MessageEditor>([](MessageEditor* editor) {
            editor->subjectEdit()->setText("New");
            editor->bodyEdit()->setPlainText("new body");
            whenModalAppears<AttachmentsDialog>([editor](AttachmentsDialog* dialog) {
                dialog->removeSelected();
                QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
            });
            QTest::mouseClick(editor->attachmentsButton(), Qt::LeftButton);
        });
        QCOMPARE(runMessageEditor(nullptr, m_data->account(), 0), 0);
        const MailMessage& kept = m_data->account().Messages.at(0);
        QCOMPARE(kept.Subject.view(), std::string_view("Old"));
        QCOMPARE(kept.Body, std::string("old body"));
        QCOMPARE(kept.Attachments, std::string("/srv/a.pdf|/srv/b.pdf"));
    }

    // text/enriched is shown as Plain Text and stored as text/plain. The existing CRLFs are kept
    // and the typed line is appended after them. The last sending time and the other messages stay
    // as they were.
    void okStoresAnExistingMessageAndKeepsItsSendingTime() {
        MailMessage old = makeMessage("Old", "line 1\r\nline 2\r\n");
        old.ContentType = "text/enriched"; // shown and stored as plain text
        old.LastSent.year = 2024;
        old.LastSent.month = 3;
        old.Attachments = "/srv/a.pdf|/srv/b.pdf|/srv/c.pdf";
        m_data->account().Messages = {makeMessage("First", "x"), old};
        whenModalAppears<MessageEditor>([](MessageEditor* editor) {
            QCOMPARE(editor->contentTypeList()->currentText(), QString("Plain Text"));
            editor->subjectEdit()->selectAll();
            QTest::keyClicks(editor->subjectEdit(), "Renamed");
            editor->bodyEdit()->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor->bodyEdit(), "line 3");
            // Cancel in the attachments dialog, then OK in the editor: old list kept.
            whenModalAppears<AttachmentsDialog>([editor](AttachmentsDialog* dialog) {
                dialog->removeSelected();
                QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                QTest::mouseClick(editor->okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(editor->attachmentsButton(), Qt::LeftButton);
        });
        QCOMPARE(runMessageEditor(nullptr, m_data->account(), 1), 2);
        const MailMessage& stored = m_data->account().Messages.at(1);
        QCOMPARE(stored.Subject.view(), std::string_view("Renamed"));
        QCOMPARE(stored.Body, std::string("line 1\r\nline 2\r\nline 3"));
        QCOMPARE(stored.ContentType.view(), std::string_view("text/plain"));
        QCOMPARE(stored.Attachments, std::string("/srv/a.pdf|/srv/b.pdf|/srv/c.pdf"));
        QCOMPARE(stored.LastSent.year, std::uint16_t(2024));
        QCOMPARE(m_data->account().Messages.at(0).Subject.view(), std::string_view("First"));
    }

    void theMessagesSetIsSelectedWhateverTheListShows() {
        // With showIso 0 the list shows translated names, with 1 the codes. In both cases it has
        // 19 entries, and the message's set is the one selected and stored.
        for (const std::uint8_t showIso : {std::uint8_t(0), std::uint8_t(1)}) {
            programSettings().showIso = showIso;
            MessageEditor editor(nullptr, makeMessage("s", "b", "ISO-8859-13"));
            QCOMPARE(editor.characterSetList()->currentText(),
                     QString(showIso ? "ISO-8859-13" : "Lithuanian (ISO)"));
            QCOMPARE(editor.characterSetList()->count(), 19);
            QCOMPARE(editor.chosenCharacterSet(), std::string("ISO-8859-13"));
            editor.accept();
            QCOMPARE(editor.edited().CharacterSet.view(), std::string_view("ISO-8859-13"));
        }
        // An unknown set falls back to the first entry.
        MessageEditor unknown(nullptr, makeMessage("s", "b", "x-unknown"));
        QCOMPARE(unknown.characterSetList()->currentIndex(), 0);
    }

    // The names speak the chosen language; the message keeps the set's code.
    void characterSetNamesAreTranslatedCodesAreStored() {
        // Loads the German table; the last three steps restore the defaults so later tests see
        // English names.
        setLanguagesFolder(POSTVANE_SOURCE_DIR "/res/Languages");
        loadLanguageTable();
        setCurrentLanguageCode("de");
        MessageEditor editor(nullptr, makeMessage("s", "b", "ISO-8859-1"));
        QCOMPARE(editor.characterSetList()->currentText(),
                 QString::fromUtf8("Westeurop\xC3\xA4isch (ISO)"));
        QVERIFY(editor.characterSetList()->findText("Unicode (UTF-8)") >= 0);
        QCOMPARE(editor.characterSetList()->findText("Western European (ISO)"), -1);
        chooseSet(editor, QString::fromUtf8("Mitteleurop\xC3\xA4isch (ISO)"));
        editor.accept();
        QCOMPARE(editor.edited().CharacterSet.view(), std::string_view("ISO-8859-2"));
        programSettings().showIso = 1;
        MessageEditor codes(nullptr, makeMessage("s", "b", "ISO-8859-1"));
        QCOMPARE(codes.characterSetList()->currentText(), QString("ISO-8859-1"));
        setCurrentLanguageCode("");
        releaseLanguageTable();
        setLanguagesFolder("");
    }

    void bodiesAreShownAndStoredInTheirOwnSet() {
        // Each case gives bytes stored in the set, the same text as shown, text to type, and the
        // bytes expected after OK. Stored text is kept, the typed text is encoded in the same set,
        // and CRLF shown as LF is written back as CRLF.
        const struct {
            const char* set;
            std::string stored;
            QString shown;
            QString typed;
            std::string result;
        } cases[] = {
            {"ISO-8859-1", "Caf\xE9\r\n", QString::fromUtf8("Caf\xC3\xA9\n"), QString::fromUtf8("\xC3\xA0 bient\xC3\xB4t"),
             "Caf\xE9\r\n\xE0 bient\xF4t"},
            {"ISO-8859-2", "Za\xBF\xF3\xB3\xE6", QString::fromUtf8("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"),
             QString::fromUtf8(" g\xC4\x99\xC5\x9Bl\xC4\x85"), "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1"},
            {"Shift_JIS", "\x93\xFA\x96\x7B", QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"),
             QString::fromUtf8("\xE8\xAA\x9E"), "\x93\xFA\x96\x7B\x8C\xEA"},
            {"UTF-8", "\xE2\x82\xAC 5", QString::fromUtf8("\xE2\x82\xAC 5"),
             QString::fromUtf8("\xF0\x9F\x98\x80"), "\xE2\x82\xAC 5\xF0\x9F\x98\x80"},
        };
        for (const auto& test : cases) {
            MessageEditor editor(nullptr, makeMessage("s", test.stored, test.set));
            QCOMPARE(bodyShown(editor), test.shown);
            typeAtEnd(editor, test.typed);
            editor.accept();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
            QCOMPARE(editor.edited().Body, test.result);
            QCOMPARE(editor.edited().CharacterSet.view(), std::string_view(test.set));
            // No case may raise a message box, since every typed character fits its set.
            QVERIFY(m_data->boxes.empty());
        }
    }

    // Bytes UTF-8 does not define are shown as U+FFFD. Because only the subject changed, the
    // body's original bytes, lone line feeds included, are stored untouched.
    void aBodyNeitherEditedNorRelabelledKeepsItsBytes() {
        // Bytes UTF-8 does not define, and lone line feeds.
        const std::string stored = "broken \xC3( line\nnext\n";
        MessageEditor editor(nullptr, makeMessage("s", stored, "UTF-8"));
        QVERIFY(bodyShown(editor).contains(QChar(0xFFFD)));
        editor.subjectEdit()->setText("Only the subject changed");
        editor.accept();
        QCOMPARE(editor.edited().Body, stored);

        // Relabelled without an edit: the text shown is written in the new set.
        MessageEditor relabelled(nullptr, makeMessage("s", "Caf\xE9", "ISO-8859-1"));
        chooseSet(relabelled, "Unicode (UTF-8)");
        relabelled.accept();
        QCOMPARE(relabelled.edited().Body, std::string("Caf\xC3\xA9"));
        QCOMPARE(relabelled.edited().CharacterSet.view(), std::string_view("UTF-8"));
    }

    // ISO-8859-2 cannot hold the typed characters. OK asks an OK/Cancel question naming the set
    // and each character with its code point.
    void anUnrepresentableCharacterIsNamedAndUtf8Offered() {
        MessageEditor editor(nullptr, makeMessage("s", "Cena: ", "ISO-8859-2"));
        editor.show();
        typeAtEnd(editor, QString::fromUtf8("5 \xE2\x82\xAC \xE2\x89\xA0 6 \xE2\x82\xAC"));
        m_data->answer = MessageAnswer::Cancel;
        QTest::mouseClick(editor.okButton(), Qt::LeftButton);
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        const MessageBoxRequest& question = m_data->boxes[0];
        QCOMPARE(question.buttons, MessageButtons::OkCancel);
        QCOMPARE(question.icon, MessageIcon::Question);
        QVERIFY2(question.text.find("Central European (ISO)") != std::string::npos,
                 question.text.c_str());
        QVERIFY2(question.text.find("\"\xE2\x82\xAC\" (U+20AC), \"\xE2\x89\xA0\" (U+2260)") !=
                     std::string::npos,
                 question.text.c_str());
        // Cancel returns to the text with the set unchanged.
        QVERIFY(editor.isVisible()); // back to the text, nothing stored
        QCOMPARE(editor.chosenCharacterSet(), std::string("ISO-8859-2"));

        // Answering OK switches the message to UTF-8 and stores the whole body in it.
        m_data->answer = MessageAnswer::Ok;
        QTest::mouseClick(editor.okButton(), Qt::LeftButton);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(editor.edited().CharacterSet.view(), std::string_view("UTF-8"));
        QCOMPARE(editor.edited().Body,
                 std::string("Cena: 5 \xE2\x82\xAC \xE2\x89\xA0 6 \xE2\x82\xAC"));
    }

    // A subject typed in any script is kept: one its message's set cannot hold is
    // offered the way out of the body (the message becomes UTF-8); the subject's
    // 127 bytes are counted in UTF-8 and typing stops before a character is cut.
    void aTypedSubjectIsKeptAndOffersUtf8WhenItsSetCannotHoldIt() {
        // A subject ISO-8859-1 cannot hold raises the same question, naming the first character's
        // code point. OK turns the message into UTF-8 and re-encodes the body as well.
        const QString greek = QString::fromUtf8("\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1");
        MessageEditor editor(nullptr, makeMessage("s", "Caf\xE9", "ISO-8859-1"));
        editor.show();
        editor.subjectEdit()->clear();
        postvane::test::typeText(editor.subjectEdit(), greek);
        QCOMPARE(editor.subjectEdit()->text(), greek);
        m_data->answer = MessageAnswer::Cancel;
        QTest::mouseClick(editor.okButton(), Qt::LeftButton);
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        QVERIFY2(m_data->boxes[0].text.find("(U+039A)") != std::string::npos,
                 m_data->boxes[0].text.c_str());
        QVERIFY(editor.isVisible());
        m_data->answer = MessageAnswer::Ok;
        QTest::mouseClick(editor.okButton(), Qt::LeftButton);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(editor.edited().Subject.str(), greek.toStdString());
        QCOMPARE(editor.edited().CharacterSet.view(), std::string_view("UTF-8"));
        QCOMPARE(editor.edited().Body, std::string("Caf\xC3\xA9"));

        // Each alpha takes 2 UTF-8 bytes: 63 take 126 bytes, and a 64th would make 128, past 127,
        // so typing stops there. A one-byte "x" still fits, making exactly 127.
        MessageEditor full(nullptr, makeMessage("s", "b", "UTF-8"));
        full.show();
        full.subjectEdit()->clear();
        postvane::test::typeText(full.subjectEdit(), QString(70, QChar(0x03B1)));
        QCOMPARE(full.subjectEdit()->text(), QString(63, QChar(0x03B1)));
        QTest::keyClicks(full.subjectEdit(), QStringLiteral("x"));
        QCOMPARE(full.subjectEdit()->text(), QString(63, QChar(0x03B1)) + QStringLiteral("x"));
        full.accept();
        QCOMPARE(full.edited().Subject.str().size(), std::size_t(127));
    }

    // Two bytes here are not valid UTF-8. After an edit, OK asks Yes/No/Cancel with the third
    // button as default. Cancel stores nothing and leaves the result Rejected.
    void anInexactlyReadBodyIsWrittenOnlyAfterTheQuestion() {
        // Latin-1 bytes under a UTF-8 label: two bytes UTF-8 does not define.
        const std::string stored = "Caf\xE9 cr\xE8me";
        const auto open = [&stored] {
            return std::make_unique<MessageEditor>(nullptr, makeMessage("s", stored, "UTF-8"));
        };
        {
            auto editor = open();
            editor->show();
            typeAtEnd(*editor, "!");
            m_data->answer = MessageAnswer::Cancel;
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
            QCOMPARE(m_data->boxes.size(), std::size_t(1));
            const MessageBoxRequest& question = m_data->boxes[0];
            QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
            QCOMPARE(question.defaultButton, DefaultButton::Third);
            QCOMPARE(question.text, inexactBodyQuestion("Unicode (UTF-8)", 2));
            QVERIFY(editor->isVisible()); // nothing stored
            QCOMPARE(editor->result(), int(QDialog::Rejected));
        }
        {
            // No: the stored bytes are read again in the set picked; the edit is
            // dropped and the editor stays open. Then the body reads exactly.
            auto editor = open();
            editor->show();
            typeAtEnd(*editor, "!");
            // The picker stands in for the user's choice of a set after answering No.
            editor->setCharacterSetPicker([] { return std::optional<std::string>("ISO-8859-1"); });
            m_data->boxes.clear();
            m_data->answer = MessageAnswer::No;
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
            QVERIFY(editor->isVisible());
            // Read again as ISO-8859-1, the body decodes exactly, so the next OK asks nothing and
            // stores the bytes with the typed mark.
            QCOMPARE(bodyShown(*editor), QString::fromUtf8("Caf\xC3\xA9 cr\xC3\xA8me"));
            QCOMPARE(editor->chosenCharacterSet(), std::string("ISO-8859-1"));
            typeAtEnd(*editor, "!");
            m_data->boxes.clear();
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
            QVERIFY(m_data->boxes.empty());
            QCOMPARE(editor->result(), int(QDialog::Accepted));
            QCOMPARE(editor->edited().Body, std::string("Caf\xE9 cr\xE8me!"));
            QCOMPARE(editor->edited().CharacterSet.view(), std::string_view("ISO-8859-1"));
        }
        {
            // Read again without an edit: the bytes stay, the label changes.
            auto editor = open();
            // Without an edit, rereading changes only the label; the stored bytes stay as they
            // were.
            editor->rereadBody("ISO-8859-1");
            editor->accept();
            QCOMPARE(editor->edited().Body, stored);
            QCOMPARE(editor->edited().CharacterSet.view(), std::string_view("ISO-8859-1"));
        }
        {
            // Yes: written as shown, replacement characters and all.
            auto editor = open();
            typeAtEnd(*editor, "!");
            m_data->boxes.clear();
            m_data->answer = MessageAnswer::Yes;
            editor->accept();
            QCOMPARE(m_data->boxes.size(), std::size_t(1));
            QCOMPARE(editor->result(), int(QDialog::Accepted));
            // Yes writes the text as shown: each U+FFFD becomes its three UTF-8 bytes EF BF BD.
            QCOMPARE(editor->edited().Body, std::string("Caf\xEF\xBF\xBD cr\xEF\xBF\xBDme!"));
        }
        {
            // Another set chosen without an edit asks as well.
            auto editor = open();
            // Choosing another set counts as a change, so the question is asked even without an
            // edit.
            chooseSet(*editor, "Western European (ISO)");
            m_data->boxes.clear();
            m_data->answer = MessageAnswer::Cancel;
            editor->accept();
            QCOMPARE(m_data->boxes.size(), std::size_t(1));
            QCOMPARE(m_data->boxes[0].buttons, MessageButtons::YesNoCancel);
            QCOMPARE(editor->result(), int(QDialog::Rejected));
        }
    }

    // The typed escape characters (U+001B) are named in an OK/Cancel question, and Cancel keeps
    // the editor open. OK removes them, still raising only one box, and stores the remaining
    // characters in ISO-2022-JP.
    void typedControlCharactersAreRemovedOnlyAfterTheQuestion() {
        MessageEditor editor(nullptr, makeMessage("s", "", "ISO-2022-JP"));
        editor.show();
        typeAtEnd(editor, QString::fromUtf8("\x1B$B$3\x1B(B"));
        m_data->answer = MessageAnswer::Cancel;
        QTest::mouseClick(editor.okButton(), Qt::LeftButton);
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        QCOMPARE(m_data->boxes[0].buttons, MessageButtons::OkCancel);
        QVERIFY2(m_data->boxes[0].text.find("U+001B") != std::string::npos,
                 m_data->boxes[0].text.c_str());
        QVERIFY(editor.isVisible());

        m_data->boxes.clear();
        m_data->answer = MessageAnswer::Ok;
        QTest::mouseClick(editor.okButton(), Qt::LeftButton);
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(editor.edited().Body, std::string("$B$3(B"));
        QCOMPARE(editor.edited().CharacterSet.view(), std::string_view("ISO-2022-JP"));
    }

    // Shift_JIS cannot store U+005C as a backslash, so OK names it in a question instead of
    // writing a different character, and the editor stays open.
    void aBackslashInShiftJisIsNamedNotTurnedIntoYen() {
        MessageEditor editor(nullptr, makeMessage("s", "", "Shift_JIS"));
        editor.show();
        typeAtEnd(editor, "C:\\temp");
        m_data->answer = MessageAnswer::Cancel;
        QTest::mouseClick(editor.okButton(), Qt::LeftButton);
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        QVERIFY2(m_data->boxes[0].text.find("U+005C") != std::string::npos,
                 m_data->boxes[0].text.c_str());
        QVERIFY(editor.isVisible());
    }

    void importReplacesNulBytesAndKeepsTheFilesBytes() {
        // The 10-byte file has two NULs. Each is shown as a space and CRLF as LF, and CRLF is
        // written back on OK, giving "one two\r\n ".
        const std::string path = m_data->write("body.txt", std::string("one\0two\r\n\0", 10));
        MessageEditor editor(nullptr, makeMessage("s", "old body"));
        editor.show();
        chooseFileWhenAsked(path);
        QTest::mouseClick(editor.importButton(), Qt::LeftButton);
        QCOMPARE(bodyShown(editor), QString("one two\n "));
        editor.accept();
        QCOMPARE(editor.edited().Body, std::string("one two\r\n "));
    }

    void aFailedImportKeepsTheBody() {
        MessageEditor editor(nullptr, makeMessage("s", "old body"));
        editor.importBodyFile(m_data->path("missing.txt"));
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        // Only the start of the error text is compared; the body stays unchanged.
        QCOMPARE(m_data->boxes[0].text.substr(0, 44),
                 std::string("There was an error importing the specified m"));
        QCOMPARE(bodyShown(editor), QString("old body"));
    }

    // Save As writes the body in the message's own set, here the stored ISO-8859-2 bytes with
    // CRLF.
    void saveAsWritesTheBodyOrSaysItFailed() {
        MessageEditor editor(nullptr, makeMessage("s", "Za\xBF\xF3\xB3\xE6\r\n", "ISO-8859-2"));
        editor.show();
        const std::string path = m_data->path("saved.txt");
        chooseFileWhenAsked(path);
        QTest::mouseClick(editor.saveAsButton(), Qt::LeftButton);
        QCOMPARE(fileBytes(path), std::string("Za\xBF\xF3\xB3\xE6\r\n"));
        QVERIFY(m_data->boxes.empty());

        // An unwritable path makes saveBodyAs return false and show one error box, leaving the
        // body unchanged.
        QVERIFY(!editor.saveBodyAs(m_data->path("no-such-folder/saved.txt")));
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        QCOMPARE(m_data->boxes[0].text.substr(0, 42),
                 std::string("There was an error saving the message to t"));
        QCOMPARE(bodyShown(editor), QString::fromUtf8("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n"));
    }

    // The file added and accepted in the attachments dialog is stored on the editor's OK as the
    // whole list, a single path.
    void attachmentsAddedInTheirDialogAreStoredOnOk() {
        const std::string file = m_data->write("report.pdf", std::string(2048, 'r'));
        m_data->account().Messages = {makeMessage("s", "b")};
        whenModalAppears<MessageEditor>([file](MessageEditor* editor) {
            whenModalAppears<AttachmentsDialog>([editor, file](AttachmentsDialog* dialog) {
                chooseFileWhenAsked(file);
                QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
                QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                QTest::mouseClick(editor->okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(editor->attachmentsButton(), Qt::LeftButton);
        });
        QCOMPARE(runMessageEditor(nullptr, m_data->account(), 0), 1);
        QCOMPARE(m_data->account().Messages.at(0).Attachments, file);
    }

    void placementIsRestoredAndSaved() {
        // The stored values read as left, top, right and bottom: 740 − 40 = 700 and 530 − 30 = 500
        // give the size.
        QVERIFY(writeSetting(settingsFilePath(), kPositionSection, kMessageEditorPositionKey,
                             "40 30 740 530 1"));
        {
            MessageEditor editor(nullptr, makeMessage("s", "b"));
            // The stored corner is the window frame's, the size the dialog's.
            QCOMPARE(editor.pos(), QPoint(40, 30));
            QCOMPARE(editor.size(), QSize(700, 500));
            QCOMPARE(editor.minimumSize(), QSize(550, 100));
            editor.show();
            // The minimum is 550×100, so a smaller resize is clamped to it.
            editor.resize(200, 50); // refused below the minimum
            QCOMPARE(editor.size(), QSize(550, 100));
            editor.move(60, 70);
            editor.resize(600, 400);
            QTest::mouseClick(editor.cancelButton(), Qt::LeftButton);
        }
        // Saved on Cancel too: moved to 60,70 at 600×400, so 60 + 600 = 660 and 70 + 400 = 470.
        QCOMPARE(QString::fromStdString(readSetting(settingsFilePath(), kPositionSection,
                                                    kMessageEditorPositionKey)),
                 QString("60 70 660 470 1"));
    }

    // With no stored placement the editor is 800×560 on a 1000×700 owner. It is centred: 100 +
    // (1000 − 800) / 2 = 200 and 100 + (700 − 560) / 2 = 170.
    void aFirstOpeningIsCentredOnTheOwnerAndWrapsLongLines() {
        QWidget owner;
        owner.setGeometry(100, 100, 1000, 700);
        const std::string longLine(400, 'w');
        MessageEditor editor(&owner, makeMessage("s", longLine + "\r\nend"));
        QCOMPARE(editor.size(), QSize(800, 560));
        QCOMPARE(editor.pos(), QPoint(200, 170));
        QCOMPARE(editor.bodyEdit()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        editor.show();
        QTest::keyClick(editor.bodyEdit(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor.bodyEdit(), "!");
        editor.accept();
        // Wrapping is only visual; the 400-character line is stored whole.
        QVERIFY(editor.edited().Body == longLine + "\r\nend!"); // no line break was added
    }

    void theLayoutFollowsTheSize() {
        MessageEditor editor(nullptr, makeMessage("s", "b"));
        editor.show();
        editor.resize(800, 500);
        // The character set list is at least 140 pixels wide and wide enough for
        // its longest name; the subject and the content type sit before it.
        const QRect set = editor.characterSetList()->geometry();
        // At 800×500 with 5-pixel margins, the set list's right edge is at pixel 794.
        QCOMPARE(set.right(), 800 - 5 - 1);
        QVERIFY(set.width() >= 140);
        const QFontMetrics metrics(editor.characterSetList()->font());
        for (int item = 0; item < editor.characterSetList()->count(); ++item)
            QVERIFY(metrics.horizontalAdvance(editor.characterSetList()->itemText(item)) <
                    set.width() - 20);
        // The content type list is 90 wide, 5 pixels left of the set list; the subject runs from
        // 60 to 100 pixels before the set list.
        QCOMPARE(editor.contentTypeList()->geometry(), QRect(set.left() - 95, 5, 90, 22));
        QCOMPARE(editor.subjectEdit()->geometry(), QRect(60, 5, set.left() - 100 - 60, 22));
        // The body fills 800 − 2×5 wide, from 35 down to 465, above the button row at 470.
        QCOMPARE(editor.bodyEdit()->geometry(), QRect(5, 35, 790, 430));
        QCOMPARE(editor.saveAsButton()->geometry(), QRect(215, 470, 100, 25));
        // OK and Cancel end at the right margin, 5 pixels apart: 695 + 100 = 795.
        QCOMPARE(editor.okButton()->geometry(), QRect(590, 470, 100, 25));
        QCOMPARE(editor.cancelButton()->geometry(), QRect(695, 470, 100, 25));
        // A caption longer than the 100 pixels (German) widens its button, at the
        // smallest size too.
        editor.saveAsButton()->setText("Speichern unter...");
        editor.resize(kMessageEditorMinimumWidth, kMessageEditorMinimumHeight);
        const QRect saveAs = editor.saveAsButton()->geometry();
        QCOMPARE(saveAs.left(), 215);
        QVERIFY(saveAs.width() > 100);
        QVERIFY(saveAs.width() >= editor.saveAsButton()->sizeHint().width());
        QVERIFY(saveAs.right() < editor.okButton()->geometry().left());
    }

    void aLargeBodyOpensAndIsStoredUnchanged() {
        // About 4 MiB of HTML, so the body is displayed and stored at a large size.
        std::string html = "<html><body>\r\n";
        while (html.size() < 4 * 1024 * 1024)
            html += "<p>Line of a large newsletter body with some text in it.</p>\r\n";
        MessageEditor editor(nullptr, makeMessage("s", html, "UTF-8"));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Each '\n' starts a new block, and the text after the last one adds one more.
        QCOMPARE(editor.bodyEdit()->document()->blockCount(), int(std::count(html.begin(), html.end(), '\n')) + 1);
        editor.accept();
        // The body was not edited, so its bytes are stored unchanged.
        QCOMPARE(editor.edited().Body.size(), html.size());
        QVERIFY(editor.edited().Body == html);
    }
};

QTEST_MAIN(MessageEditorTest)
#include "message_editor_test.moc"
