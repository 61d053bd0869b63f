// message_editor: see message_editor.h.
#include "pages/message_editor.h"

#include "data/field_store.h"
#include "data/message_body_text.h"
#include "data/message_editing.h"
#include "data/settings.h"
#include "data/settings_access.h"
#include "lang/program_text.h"
#include "pages/attachments_dialog.h"
#include "pages/message_preview_dialog.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/program_info.h"
#include "proplist/utf8_limit.h"
#include "ui/file_dialogs.h"
#include "ui/gui_text.h"
#include "ui/ui_resources.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QInputDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace postvane {
namespace {

// The subject's limit is counted in UTF-8 bytes by limitUtf8Bytes, not in characters.
constexpr int kSubjectLength = 127;
// At most this many offending characters are named in the control-character and character-set
// questions.
constexpr int kMaximumListedCharacters = 10;
// Bodies above this many bytes show the wait cursor while they are decoded and filled in.
constexpr std::size_t kLargeBody = 1024 * 1024;
// A burst of moves and resizes (a drag) is written to the settings file once.
constexpr int kPlacementDelayMilliseconds = 300;

QString text(const char* key) {
    return toQString(ProgramText(key));
}

// Unites every screen's geometry into one rectangle given as left, top, right, bottom; two
// 1920x1080 screens side by side give {0, 0, 3840, 1080}. restoreWindowPlacement is given this
// area.
ScreenRect virtualScreen() {
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens())
        all = all.united(screen->geometry());
    return {all.left(), all.top(), all.left() + all.width(), all.top() + all.height()};
}

} // namespace

// The editor works on its own copy of the message, and the caller's message is changed only from
// edited() after OK. The placement timer is created before restorePlacement, which sets
// m_placementRestored; only after that do move and resize events start the timer.
MessageEditor::MessageEditor(QWidget* owner, const MailMessage& workingCopy)
    : QDialog(owner), m_draft(workingCopy) {
    setWindowTitle(toQString(std::string(kProgramName) + " - " + ProgramText("DLG_MSGEDIT")));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(kMessageEditorMinimumWidth, kMessageEditorMinimumHeight);
    createControls();
    fillCharacterSets();
    m_subject->setText(toQString(m_draft.Subject.view()));
    m_contentType->setCurrentIndex(isHtmlContentType(m_draft.ContentType.view()) ? 1 : 0);
    // The body is decoded in the draft's own character set; showBody also remembers these bytes
    // and that set for bodyBytes.
    showBody(m_draft.Body, m_draft.CharacterSet.str());
    m_placementTimer = new QTimer(this);
    m_placementTimer->setSingleShot(true);
    m_placementTimer->setInterval(kPlacementDelayMilliseconds);
    connect(m_placementTimer, &QTimer::timeout, this, &MessageEditor::savePlacement);
    restorePlacement();
    m_subject->setFocus();
}

void MessageEditor::createControls() {
    m_subjectLabel = new QLabel(text("UI_MSGEDIT1"), this);
    m_subjectLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_subject = new QLineEdit(this);
    limitUtf8Bytes(*m_subject, kSubjectLength);
    m_subject->setToolTip(text("TIP_MSGSUBJECT"));
    m_subjectLabel->setBuddy(m_subject);

    m_contentType = new QComboBox(this);
    m_contentType->addItems({text("UI_MSGFMT1"), text("UI_MSGFMT2")});
    m_contentType->setToolTip(text("TIP_MSGCONTYPE"));
    m_contentType->setAccessibleName(text("TIP_MSGCONTYPE"));
    m_characterSet = new QComboBox(this);
    m_characterSet->setToolTip(text("TIP_MSGCHARSET"));
    m_characterSet->setAccessibleName(text("TIP_MSGCHARSET"));

    m_body = new QPlainTextEdit(this);
    m_body->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Long lines wrap on screen only: the stored text keeps its own line breaks.
    m_body->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_body->setTabChangesFocus(true);
    m_body->setToolTip(text("TIP_MSGCONTENT"));
    m_body->setAccessibleName(text("TIP_MSGCONTENT"));

    m_attachments = new QPushButton(text("UI_MSGEDIT2"), this);
    m_attachments->setToolTip(text("TIP_MSGATTACH"));
    m_import = new QPushButton(text("UI_MSGEDIT3"), this);
    m_import->setToolTip(text("TIP_MSGIMPORT"));
    m_saveAs = new QPushButton(text("UI_MSGEDIT4"), this);
    m_saveAs->setToolTip(text("TIP_MSGSAVEAS"));
    m_preview = new QPushButton(text("UI_PREVIEWBTN"), this);
    m_preview->setObjectName("messagePreviewButton");
    // Hidden until setPreviewAccount is given an account.
    m_preview->setAutoDefault(false);
    m_preview->hide();
    m_ok = new QPushButton(text("UI_OK"), this);
    m_ok->setToolTip(text("TIP_OK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(text("UI_CANCEL"), this);
    m_cancel->setToolTip(text("TIP_CANCEL"));
    // OK stays the only default button, so pressing Enter activates OK rather than a button that
    // last had focus.
    for (QPushButton* button : {m_attachments, m_import, m_saveAs, m_cancel})
        button->setAutoDefault(false);

    connect(m_attachments, &QPushButton::clicked, this, &MessageEditor::editAttachments);
    connect(m_import, &QPushButton::clicked, this, &MessageEditor::chooseImportFile);
    connect(m_saveAs, &QPushButton::clicked, this, &MessageEditor::chooseSaveFile);
    // The preview is built fresh from the controls at each click and freed when its modal run
    // ends.
    connect(m_preview, &QPushButton::clicked, this, [this] { makePreview()->exec(); });
    connect(m_ok, &QPushButton::clicked, this, &MessageEditor::accept);
    connect(m_cancel, &QPushButton::clicked, this, &MessageEditor::reject);

    // The preview button is left out of the tab chain.
    QWidget* order[] = {m_subject, m_contentType, m_characterSet, m_body, m_attachments,
                        m_import,  m_saveAs,      m_ok,           m_cancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MessageEditor::fillCharacterSets() {
    // A showIso setting of 1 lists character set codes; any other value lists names. The draft's
    // set is then selected through choiceIndexForCode.
    m_choices = characterSetChoices(programSettings().showIso == 1 ? CharacterSetDisplay::Codes
                                                                   : CharacterSetDisplay::Names,
                                    ProgramText);
    for (const CharacterSetChoice& choice : m_choices)
        m_characterSet->addItem(toQString(choice.shown));
    m_characterSet->setCurrentIndex(
        int(choiceIndexForCode(m_choices, m_draft.CharacterSet.view())));
}

std::string MessageEditor::chosenCharacterSet() const {
    const int index = m_characterSet->currentIndex();
    // An empty string when the list has no current item (index -1).
    return index >= 0 ? m_choices[std::size_t(index)].code : std::string();
}

void MessageEditor::showBody(const std::string& bytes, const std::string& characterSet) {
    // Filling the editor with megabytes takes a moment: the pointer says so.
    const bool large = bytes.size() > kLargeBody;
    if (large)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The raw bytes and their set are kept so that an unedited body can be written back exactly,
    // and so that a reread can decode the same bytes again.
    m_sourceBytes = bytes;
    m_sourceCharacterSet = characterSet;
    const DecodedBody decoded = decodeBody(bytes, characterSet);
    m_sourceUndecodable = decoded.undecodable;
    m_body->setPlainText(QString::fromUtf8(decoded.text.data(), qsizetype(decoded.text.size())));
    // Filling the editor counts as an edit in Qt, so the flag is cleared; bodyBytes relies on it
    // to tell typed changes from a load.
    m_body->document()->setModified(false);
    m_body->moveCursor(QTextCursor::Start);
    m_body->ensureCursorVisible();
    if (large)
        QGuiApplication::restoreOverrideCursor();
}

void MessageEditor::rereadBody(const std::string& characterSet) {
    // The list is switched first, and the body is decoded in what the list then holds; this may
    // differ from `characterSet` when choiceIndexForCode maps it elsewhere.
    m_characterSet->setCurrentIndex(int(choiceIndexForCode(m_choices, characterSet)));
    showBody(m_sourceBytes, chosenCharacterSet());
}

// What the body shows, with "\n" between its lines; no-break spaces stay.
QString MessageEditor::bodyText() const {
    QString shown = m_body->document()->toRawText();
    // Qt's separators become plain "\n" so that the encoder sees ordinary line breaks.
    shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return shown;
}

std::optional<std::string> MessageEditor::bodyBytes() {
    // bodyWriteFor decides from three facts: whether the text was edited, whether the chosen set
    // differs from the one read, and whether every stored byte decoded.
    const BodyEditState state{m_body->document()->isModified(),
                              chosenCharacterSet() != m_sourceCharacterSet,
                              m_sourceUndecodable == 0};
    switch (bodyWriteFor(state)) {
    case BodyWrite::KeepStoredBytes:
        // Nothing to re-encode: the stored bytes go back byte for byte, whatever the editor shows.
        return m_sourceBytes;
    case BodyWrite::AskFirst:
        if (!confirmInexactWrite())
            return std::nullopt;
        break;
    case BodyWrite::EncodeShownText:
        break;
    }
    const QByteArray typed = bodyText().toUtf8();
    std::string utf8(typed.constData(), std::size_t(typed.size()));
    EncodedBody encoded = encodeBody(utf8, chosenCharacterSet());
    // Control characters get one question. After OK they are removed and the text is encoded
    // again; the second pass may still find characters the set cannot hold.
    if (!encoded.controlCharacters.empty()) {
        if (!offerControlRemoval(encoded.controlCharacters))
            return std::nullopt;
        utf8 = withoutControlCharacters(utf8);
        encoded = encodeBody(utf8, chosenCharacterSet());
    }
    if (encoded.complete())
        return std::move(encoded.bytes);
    // A character the chosen set cannot hold is offered a switch to UTF-8. The list is changed
    // too, so accept stores UTF-8 as the message's set. nullopt always means the person stays in
    // the editor.
    if (!offerUtf8(encoded.unrepresentable))
        return std::nullopt;
    m_characterSet->setCurrentIndex(int(choiceIndexForCode(m_choices, kUtf8CharacterSet)));
    return encodeBody(utf8, kUtf8CharacterSet).bytes;
}

// The stored bytes were not read exactly: writing the shown text would put
// replacement characters where they were. Yes writes it all the same; No reads
// the stored bytes again in a set the person picks (the changes are dropped);
// Cancel goes back. True only for Yes.
bool MessageEditor::confirmInexactWrite() {
    const std::size_t index = choiceIndexForCode(m_choices, m_sourceCharacterSet);
    // A set from the table is named as the list shows it; any other code is shown as stored.
    const std::string setShown = tableCharacterSet(m_sourceCharacterSet)
                                     ? m_choices[index].shown
                                     : m_sourceCharacterSet;
    const MessageAnswer answer =
        showMessageBox(MessageBoxRequest{inexactBodyQuestion(setShown, m_sourceUndecodable),
                                         MessageButtons::YesNoCancel, MessageIcon::Question,
                                         DefaultButton::Third});
    // Only No leads to a reread. It drops the typed changes, and the result is still false, so the
    // editor stays open on the newly decoded text. m_characterSetPicker, when set, is used in
    // place of the list dialog.
    if (answer == MessageAnswer::No) {
        if (const std::optional<std::string> set = m_characterSetPicker
                                                       ? m_characterSetPicker()
                                                       : pickCharacterSet())
            rereadBody(*set);
    }
    return answer == MessageAnswer::Yes;
}

std::optional<std::string> MessageEditor::pickCharacterSet() {
    QStringList shown;
    for (const CharacterSetChoice& choice : m_choices)
        shown << toQString(choice.shown);
    bool chosen = false;
    const QString picked = QInputDialog::getItem(
        this, toQString(kProgramName), text("MSG_BODYREREAD"), shown,
        int(choiceIndexForCode(m_choices, m_sourceCharacterSet)), false, &chosen);
    if (!chosen)
        return std::nullopt;
    // The picked text is matched back to its position in the shown list to find the code;
    // cancelling or finding no match gives nullopt.
    const int index = int(shown.indexOf(picked));
    if (index < 0)
        return std::nullopt;
    return m_choices[std::size_t(index)].code;
}

bool MessageEditor::offerControlRemoval(const std::vector<char32_t>& controls) {
    // The question names up to kMaximumListedCharacters of the control characters found; only Ok
    // agrees to their removal.
    const std::string question = replacePlaceholder(
        ProgramText("ERR_MSGCONTROL"), "characters", characterList(controls, kMaximumListedCharacters));
    return showMessageBox(question, MessageButtons::OkCancel, MessageIcon::Question) ==
           MessageAnswer::Ok;
}

bool MessageEditor::offerUtf8(const std::vector<char32_t>& unrepresentable) {
    // Both placeholders are filled: the set's name as the list shows it, and up to
    // kMaximumListedCharacters characters the set cannot hold.
    std::string question = replacePlaceholder(ProgramText("ERR_MSGCHARSET"), "charset",
                                              fromQString(m_characterSet->currentText()));
    question = replacePlaceholder(question, "characters",
                                  characterList(unrepresentable, kMaximumListedCharacters));
    return showMessageBox(question, MessageButtons::OkCancel, MessageIcon::Question) ==
           MessageAnswer::Ok;
}

// The subject goes out in the message's character set: a typed character the
// set cannot hold is offered the same way out as one of the body.
bool MessageEditor::subjectFits() {
    const std::string subject = fromQString(m_subject->text());
    const EncodedBody encoded = encodeBody(subject, chosenCharacterSet());
    if (encoded.complete())
        return true;
    if (!offerUtf8(encoded.unrepresentable))
        return false;
    // The switch to UTF-8 happens before accept calls bodyBytes, so the body is then checked
    // against UTF-8 as well.
    m_characterSet->setCurrentIndex(int(choiceIndexForCode(m_choices, kUtf8CharacterSet)));
    return true;
}

void MessageEditor::accept() {
    // The subject is checked before the body so that a switch to UTF-8 made here also applies to
    // the body.
    if (!subjectFits())
        return; // back to the text
    std::optional<std::string> body = bodyBytes();
    if (!body)
        return; // back to the text
    // The draft changes only after both checks passed, so a refused question leaves it as it was.
    m_draft.Subject = fromQString(m_subject->text());
    m_draft.ContentType = contentTypeFor(m_contentType->currentIndex() == 1);
    m_draft.CharacterSet = chosenCharacterSet();
    m_draft.Body = std::move(*body);
    QDialog::accept();
}

void MessageEditor::done(int result) {
    // A move still waiting on the timer, or an editor still on screen, is saved now; the timer is
    // stopped so that it cannot fire after the dialog has closed.
    if (m_placementTimer->isActive() || isVisible()) {
        m_placementTimer->stop();
        savePlacement();
    }
    QDialog::done(result);
}

void MessageEditor::importBodyFile(const std::string& path) {
    // The file replaces the body and the kept source bytes, decoded in the set the list holds now;
    // a read failure leaves the body untouched.
    const std::optional<std::string> bytes = readBodyFile(path);
    if (!bytes) {
        showMessageBox(ProgramText("ERR_MSGIMPORT"));
        return;
    }
    showBody(*bytes, chosenCharacterSet());
}

bool MessageEditor::saveBodyAs(const std::string& path) {
    // The same path as OK, with the same questions; false when a question was refused or the file
    // could not be written.
    const std::optional<std::string> bytes = bodyBytes();
    if (!bytes)
        return false;
    if (!fs::writeFileAtomically(path, *bytes, fs::FileMode::Public)) {
        showMessageBox(ProgramText("ERR_MSGEXPORT"));
        return false;
    }
    return true;
}

void MessageEditor::editAttachments() {
    runAttachmentsDialog(this, m_draft.Attachments);
}

void MessageEditor::chooseImportFile() {
    const std::string path =
        chooseFileToOpen(this, FileKind::MessageBody, ProgramText("UI_MSGIMPORT"), "");
    if (!path.empty())
        importBodyFile(path);
}

void MessageEditor::chooseSaveFile() {
    // The filter is a label with its patterns, then "|" and the patterns chooseFileToSave matches.
    const std::string filter = ProgramText("UI_MSGFILES") + " (*.txt, *.htm)|*.txt;*.htm";
    const std::string path =
        chooseFileToSave(this, FileKind::MessageBody, ProgramText("UI_MSGEXPORT"), filter);
    if (!path.empty())
        saveBodyAs(path);
}

void MessageEditor::restorePlacement() {
    // With no stored position the editor is centred over its owner; the timer can run in both
    // cases once m_placementRestored is set.
    if (readSetting(settingsFilePath(), kPositionSection, kMessageEditorPositionKey).empty()) {
        placeOverOwner(); // nothing stored yet: a first opening
        m_placementRestored = true;
        return;
    }
    const std::optional<WindowPlacement> placement =
        restoreWindowPlacement(settingsFilePath(), kMessageEditorPositionKey,
                               kMessageEditorDefaultPosition, virtualScreen());
    // When restoreWindowPlacement gives nothing back, the editor keeps the place and size Qt gave
    // it.
    if (placement) {
        // The stored corner is the window's own (its frame's), as a window manager
        // places it; the size is the dialog's.
        const ScreenRect& normal = placement->normal;
        move(normal.left, normal.top);
        // A stored size is never made smaller than the editor's minimum.
        resize(std::max(normal.right - normal.left, kMessageEditorMinimumWidth),
               std::max(normal.bottom - normal.top, kMessageEditorMinimumHeight));
        if (placement->showCommand == kShowMaximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    m_placementRestored = true;
}

void MessageEditor::placeOverOwner() {
    // The area is the owner's window, or else the screen's free area, or 1024x768 when neither
    // exists. The editor takes four fifths of it, but no less than the minimum width and first
    // height, and is centred: for a 1000x800 owner at (100, 50) it gets 800x640 at (200, 130).
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QRect area = owner != nullptr      ? owner->geometry()
                       : screen() != nullptr ? screen()->availableGeometry()
                                             : QRect(0, 0, 1024, 768);
    const QSize size(std::max(kMessageEditorMinimumWidth, area.width() * 4 / 5),
                     std::max(kMessageEditorFirstHeight, area.height() * 4 / 5));
    resize(size);
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 2);
}

void MessageEditor::savePlacement() {
    // A maximized editor stores its unmaximized geometry, so the next opening restores a normal
    // size together with the maximized state.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    // geometry() is the inside of the window and pos() its frame corner. Inside at (108, 131) with
    // the frame at (100, 100) gives an offset of (8, 31), so the stored corner becomes (100, 100).
    const QPoint frame = geometry().topLeft() - pos(); // the caption bar and border
    const int left = normal.left() - frame.x();
    const int top = normal.top() - frame.y();
    WindowPlacement placement;
    placement.normal = {left, top, left + normal.width(), top + normal.height()};
    placement.showCommand = isMaximized() ? kShowMaximized : kShowNormal;
    saveWindowPlacement(settingsFilePath(), kMessageEditorPositionKey, placement, true);
}

void MessageEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The cursor goes back to the first line once the editor is on screen.
    m_body->moveCursor(QTextCursor::Start);
}

void MessageEditor::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Each move restarts the single-shot timer, so a drag is saved once,
    // kPlacementDelayMilliseconds after it stops; moves during restorePlacement or while hidden
    // are not saved.
    if (m_placementRestored && isVisible())
        m_placementTimer->start();
}

void MessageEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int width = this->width();
    const int height = this->height();
    m_subjectLabel->setGeometry(5, 5, 55, 22);
    // The character set list is 140 pixels wide unless its longest name needs more
    // (names are longer in some languages); the subject takes what is left.
    const int setWidth = std::max(140, m_characterSet->sizeHint().width());
    // With a width of 800 and a 140-pixel list, the subject runs from 60 for 495 pixels, the
    // content type from 560 for 90, and the set list from 655 to 795.
    m_subject->setGeometry(60, 5, width - setWidth - 105 - 60, 22);
    m_contentType->setGeometry(width - setWidth - 100, 5, 90, 22);
    m_characterSet->setGeometry(width - setWidth - 5, 5, setWidth, 22);
    // The body fills the middle and leaves 35 pixels at the bottom for the button row at height -
    // 30.
    m_body->setGeometry(5, 35, width - 10, height - 70);
    // The left-hand buttons are 100 pixels wide unless their caption needs more
    // (longer words in some languages), each 5 pixels after the one before.
    int left = 5;
    for (QPushButton* button : {m_attachments, m_import, m_saveAs, m_preview}) {
        const int buttonWidth = std::max(100, button->sizeHint().width());
        button->setGeometry(left, height - 30, buttonWidth, 25);
        left += buttonWidth + 5;
    }
    // OK and Cancel keep a fixed 100-pixel width at the right edge, whatever their captions need.
    m_ok->setGeometry(width - 210, height - 30, 100, 25);
    m_cancel->setGeometry(width - 105, height - 30, 100, 25);
    if (m_placementRestored && isVisible())
        m_placementTimer->start();
}

void MessageEditor::setPreviewAccount(const Account* account, std::shared_ptr<FieldStore> fields) {
    m_previewAccount = account;
    m_previewFields = std::move(fields);
    // The preview button is shown only when there is an account; fields may be null when no field
    // store was opened.
    m_preview->setVisible(account != nullptr);
}

// The message as it stands in the controls, for the preview.
std::unique_ptr<MessagePreviewDialog> MessageEditor::makePreview() {
    MailMessage shown = m_draft;
    shown.Subject = m_subject->text().toStdString();
    shown.ContentType = contentTypeFor(m_contentType->currentIndex() == 1);
    shown.CharacterSet = chosenCharacterSet();
    // The body is encoded without any of the questions bodyBytes asks, so the preview never
    // changes the list or the draft.
    shown.Body = encodeBody(fromQString(bodyText()), chosenCharacterSet()).bytes;
    // A default Account, used when no account was given.
    static const Account noAccount;
    return std::make_unique<MessagePreviewDialog>(
        this, m_previewAccount ? *m_previewAccount : noAccount, std::move(shown), m_previewFields);
}

int runMessageEditor(QWidget* owner, Account& account, std::optional<std::size_t> target) {
    // A target past the account's messages is treated as a new message.
    if (target && *target >= account.Messages.size())
        target.reset();
    const MailMessage workingCopy =
        target ? account.Messages[*target] : newMessageDraft(programSettings());
    MessageEditor editor(owner, workingCopy);
    // The preview reads the fields beside the accounts file when there are any.
    std::shared_ptr<FieldStore> fields;
    const std::string fieldsPath = dataFolderPath() + "/" + kFieldStoreFileName;
    // The folder is checked first because an empty folder path would still yield "/" plus the file
    // name. A missing file or a failed open leaves fields null, and the preview then has no field
    // store.
    if (!dataFolderPath().empty() && fs::fileExists(fieldsPath))
        if (auto store = FieldStore::open(fieldsPath))
            fields = std::make_shared<FieldStore>(std::move(*store));
    editor.setPreviewAccount(&account, std::move(fields));
    if (editor.exec() != QDialog::Accepted)
        return 0;
    // 0 means Cancel; an accepted edit returns one more than storeEditedMessage's result.
    return int(storeEditedMessage(account, target, editor.edited())) + 1;
}

} // namespace postvane
