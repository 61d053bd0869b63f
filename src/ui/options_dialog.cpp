/*
 * Shows the program options on a property list inside a modal dialog and, on OK, writes them to
 * the settings file. The constructor places the buttons first and then sizes the list from the OK
 * button's top, so the list fills the space above them. It then fills the list with the option
 * items. accept finishes any open edit, saves every item and swaps a chosen character-set name for
 * its code. It then reloads the settings and points the log at the new file, but a failed save
 * keeps the dialog open. A right click shows the hint for the button or list under the cursor.
 */
#include "ui/options_dialog.h"

#include "data/message_charsets.h"
#include "data/option_items.h"
#include "data/settings_access.h"
#include "lang/language_choice.h"
#include "lang/program_text.h"
#include "mail/log_file.h"
#include "proplist/property_functions.h"
#include "proplist/property_list.h"
#include "ui/context_help.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_property_list.h"
#include "ui/dialog_units.h"
#include "ui/gui_text.h"
#include "ui/qt_message_box.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QPushButton>

namespace postvane {
namespace {

constexpr int kListId = 300;
constexpr int kDivider = 190;
constexpr int kMargin = 10; // pixels around the list

class OptionsDialog final : public QDialog {
public:
    explicit OptionsDialog(QWidget* owner) : QDialog(owner) {
        setObjectName("optionsDialog");
        const DialogUnits units(font());
        setUpDialogFrame(*this, units, 350, 210);
        setWindowTitle(toQString(ProgramText("DLG_OPTIONS")));

        m_ok = addDialogButton(*this, "UI_OK", "TIP_OK", "okButton");
        m_cancel = addDialogButton(*this, "UI_CANCEL", "TIP_CANCEL", "cancelButton");
        placeInDialogUnits(*m_ok, units, 239, 186, 50, 15);
        placeInDialogUnits(*m_cancel, units, 294, 186, 50, 15);
        m_ok->setDefault(true);
        // Cancel must not become the default when it takes focus, so Enter keeps meaning OK.
        m_cancel->setAutoDefault(false);
        connect(m_ok, &QPushButton::clicked, this, &OptionsDialog::accept);
        connect(m_cancel, &QPushButton::clicked, this, &OptionsDialog::reject);

        // The list fills the dialog above the buttons, whatever the font's size.
        const int listBottom = m_ok->geometry().top() - kMargin;
        // The list is inset by kMargin on every side: if OK's top is at 300 px, listBottom is 290
        // and the list runs from y 10 with height 280.
        m_list = PropertyList_Create(this, kListId, "LTGSE", kMargin, kMargin,
                                     width() - 2 * kMargin, listBottom - kMargin);
        m_list->setObjectName("optionsList");
        m_scope.select(m_list);
        closeOnEscape(*this, *m_list);
        addItems();
        m_list->send(PRPM_SELECTITEM, 1, 0);
        setFittingDivider(*m_list, kDivider);

        setTabOrder(m_list, m_ok);
        setTabOrder(m_ok, m_cancel);
        m_list->setFocus();
    }

    void accept() override {
        // An edit still in progress is committed first, so a value being typed is part of what
        // gets saved.
        finishEditing(*m_list);
        const std::string path = settingsFilePath();
        const auto written = m_list->send(PRPM_SAVEVALUES, 0, std::intptr_t(path.c_str()));
        // The save counts only when every item was written and the character-set code was stored.
        // Otherwise the user is told and accept returns before QDialog::accept, so the dialog
        // stays open.
        if (written != m_list->count() || !storeCharacterSetCode(path)) {
            reportSaveFailure(path);
            return;
        }
        // The settings are read again before applyLogFile, which takes the log file from
        // programSettings().
        reloadSettingsAfterOptions();
        applyLogFile();
        QDialog::accept();
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        QWidget* target = childAt(event->pos());
        const char* key = nullptr;
        if (target == m_ok)
            key = "TIP_OK";
        else if (target == m_cancel)
            key = "TIP_CANCEL";
        else if (target == m_list || (target != nullptr && m_list->isAncestorOf(target)))
            key = "TIP_OPTIONS2";
        if (key != nullptr)
            showContextHelp(this, ProgramText(key));
        // The event is accepted in every case, so it does not propagate to the owner.
        event->accept();
    }

private:
    void addItems() {
        const std::string names = languageList(languageTable(), LanguageListForm::Name);
        for (const OptionItem& item : optionItems(optionSettingsShown(), names))
            addDialogItem(item.definition, item.label, item.tip, item.parameters, item.value);
    }

    // The list shows character sets by name (in the current language) unless ISO
    // codes are asked for; the settings keep the code, which messages and their
    // headers carry.
    static bool storeCharacterSetCode(const std::string& path) {
        const std::string chosen = readSetting(path, kSettingsSection, "CharacterSet");
        const std::string code = characterSetCodeForName(chosen, ProgramText);
        // When the chosen value already is the code, nothing is written; otherwise the code is
        // stored in double quotes.
        return code == chosen ||
               writeSetting(path, kSettingsSection, "CharacterSet", "\"" + code + "\"");
    }

    void reportSaveFailure(const std::string& path) {
        MessageBoxRequest request;
        request.text = replacePlaceholder(ProgramText("ERR_OPTIONS"), "file", path);
        request.icon = MessageIcon::Error;
        showQtMessageBox(request, this);
    }

    // The log file follows the setting at once; an empty setting turns logging off.
    static void applyLogFile() {
        const std::string logFile = programSettings().logFile.str();
        if (logFile.empty())
            resetLogFile();
        else
            (void)SetLogFile(logFile);
    }

    PropertyListScope m_scope;
    PropertyList* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace

bool runOptionsDialog(QWidget* owner) {
    OptionsDialog dialog(owner);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace postvane
