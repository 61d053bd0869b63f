// message_editor: the modal, resizable message editor - subject, content type,
// character set, body, and the Attachments, Import and Save As buttons - working
// on a copy of one message.
//
//   runMessageEditor(owner, account, target)
//        edits message `target` of the account, or a new message (newMessageDraft of
//        the program settings) when `target` is nullopt. OK stores the result
//        (storeEditedMessage; a new message is appended) and returns its index + 1;
//        Cancel changes nothing and returns 0.
//   MessageEditor(owner, workingCopy)
//        the dialog itself, for callers and tests that drive it. The body is shown
//        decoded in the working copy's own character set. OK (accept) and Save As
//        decide by bodyWriteFor (message_editing.h): a body that was neither edited
//        nor relabelled keeps its bytes; a shown text that is not the exact reading
//        of the bytes is written only after the inexactBodyQuestion - Yes writes
//        it, No reads the stored bytes again in a set the person picks (the
//        changes are dropped, the editor stays open), Cancel returns to the
//        editor. Control characters other than Tab and line breaks are removed
//        only after a question (ERR_MSGCONTROL; Cancel returns to the editor).
//        When the chosen set cannot hold a character of the body, a question
//        names those characters and offers UTF-8: OK switches the set to UTF-8
//        and goes on, Cancel returns to the editor.
//     edited()              the edited message after OK
//     importBodyFile(path)  what Import does once a file is chosen: the file (NUL
//                           bytes as spaces) becomes the body, read in the chosen
//                           set; a read error shows ERR_MSGIMPORT and keeps the body
//     saveBodyAs(path)      what Save As does once a file is chosen: the body's bytes
//                           replace the file's content; a write error shows
//                           ERR_MSGEXPORT. False when nothing was written.
//     editAttachments()     the attachments dialog on the working copy's list
//     chosenCharacterSet()  the code of the chosen character-set entry
//     rereadBody(code)      chooses the set and shows the stored bytes read in it
//                           (what the body held when the editor opened or the last
//                           import), the changes to the body dropped
//     setPreviewAccount(account, fields)
//                           the Preview button shows the message as it stands in
//                           the editor for the recipients of `account` with their
//                           fields (message_preview_dialog.h); without an account
//                           the button is hidden
//     makePreview()         the preview dialog the button opens (for tests)
//     setCharacterSetPicker(pick)
//                           replaces the list the No answer shows (a set's code, or
//                           nullopt for none) - for tests
// The dialog cannot be made smaller than 550 x 100 pixels; its placement is read
// from "Position"/"MessagePos" when it opens and written back whenever it has been
// moved or resized (a burst of moves is written once) and when it closes. With no
// placement stored it opens centred on its owner's window at four fifths of its
// size (at least 550 x 300). Long body lines wrap at the window's edge on screen;
// the text keeps its own line breaks.
// GUI thread only.
#pragma once

#include "data/account.h"
#include "data/message_charsets.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace postvane {

class FieldStore;
class MessagePreviewDialog;

inline constexpr int kMessageEditorMinimumWidth = 550;
inline constexpr int kMessageEditorMinimumHeight = 100;
inline constexpr int kMessageEditorFirstHeight = 300;

class MessageEditor : public QDialog {
    Q_OBJECT
public:
    MessageEditor(QWidget* owner, const MailMessage& workingCopy);

    const MailMessage& edited() const { return m_draft; }
    void importBodyFile(const std::string& path);
    bool saveBodyAs(const std::string& path);
    void editAttachments();
    std::string chosenCharacterSet() const;
    void rereadBody(const std::string& characterSet);
    void setCharacterSetPicker(std::function<std::optional<std::string>()> pick) {
        m_characterSetPicker = std::move(pick);
    }

    QLineEdit* subjectEdit() const { return m_subject; }
    QComboBox* contentTypeList() const { return m_contentType; }
    QComboBox* characterSetList() const { return m_characterSet; }
    QPlainTextEdit* bodyEdit() const { return m_body; }
    QPushButton* attachmentsButton() const { return m_attachments; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* saveAsButton() const { return m_saveAs; }
    QPushButton* previewButton() const { return m_preview; }
    void setPreviewAccount(const Account* account, std::shared_ptr<FieldStore> fields);
    std::unique_ptr<MessagePreviewDialog> makePreview();
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    void accept() override;
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fillCharacterSets();
    void showBody(const std::string& bytes, const std::string& characterSet);
    QString bodyText() const;
    std::optional<std::string> bodyBytes();
    bool confirmInexactWrite();
    std::optional<std::string> pickCharacterSet();
    bool offerControlRemoval(const std::vector<char32_t>& controls);
    bool offerUtf8(const std::vector<char32_t>& unrepresentable);
    bool subjectFits();
    void restorePlacement();
    void placeOverOwner();
    void savePlacement();
    void chooseImportFile();
    void chooseSaveFile();

    MailMessage m_draft;
    // The bytes the body shows and the set they were read in, kept while the body
    // is not edited and the set not changed.
    std::string m_sourceBytes;
    std::string m_sourceCharacterSet;
    std::size_t m_sourceUndecodable = 0; // byte sequences the set did not define
    std::function<std::optional<std::string>()> m_characterSetPicker;
    std::vector<CharacterSetChoice> m_choices;

    QLabel* m_subjectLabel = nullptr;
    QLineEdit* m_subject = nullptr;
    QComboBox* m_contentType = nullptr;
    QComboBox* m_characterSet = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QPushButton* m_attachments = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_saveAs = nullptr;
    QPushButton* m_preview = nullptr;
    const Account* m_previewAccount = nullptr;
    std::shared_ptr<FieldStore> m_previewFields;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer* m_placementTimer = nullptr;
    bool m_placementRestored = false;
};

int runMessageEditor(QWidget* owner, Account& account, std::optional<std::size_t> target);

} // namespace postvane
