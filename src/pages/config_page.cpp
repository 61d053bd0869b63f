// config_page: see config_page.h.
#include "pages/config_page.h"

#include "data/account_table.h"
#include "data/blank_text.h"
#include "lang/program_text.h"
#include "mail/mailing_check.h"
#include "mail/smtp_security.h"
#include "pages/custom_headers_dialog.h"
#include "proplist/property_functions.h"
#include "proplist/property_item.h"
#include "proplist/property_list.h"
#include "proplist/user_callback.h"
#include "ui/dialog_property_list.h"

#include <QResizeEvent>

#include <string>

namespace postvane {
namespace {

// Control id passed to the PropertyList constructor.
constexpr int kConfigListId = 115;
// Starting width of the label column; setFittingDivider adjusts it to the labels after a resize or
// a change of language.
constexpr int kDivider = 150;

// One property-list item: the definition and parameters go to PropertyList_AddItem, the key finds
// the item later, and the two text keys give its label and tooltip.
struct PageItem {
    const char* definition;
    const char* parameters;
    const char* key;
    const char* labelKey;
    const char* tipKey;
};

// The parameters cut each text to the width of its account field; the lists'
// choices and the headers item's callback are given when the items are made.
constexpr PageItem kItems[] = {
    {"T/1//Name", "127", "/Name", "UI_CFGNAME", "TIP_CFGNAME"},
    {"T/2//Server", "127", "/Server", "UI_CFGSERVER", "TIP_CFGSERVER"},
    {"L/3//Secure", nullptr, "/Secure", "UI_CFGSECURE", "TIP_CFGSECURE"},
    {"T/4//UserName", "63", "/UserName", "UI_CFGUSERNAME", "TIP_CFGUSERNAME"},
    {"T/5//Password", "63//1", "/Password", "UI_CFGPASSWORD", "TIP_CFGPASSWORD"},
    {"L/6//Auth", nullptr, "/Auth", "UI_CFGAUTHMODE", "TIP_CFGAUTHMODE"},
    {"T/7//FromAddr", "127", "/FromAddr", "UI_CFGFROMADDR", "TIP_CFGFROMADDR"},
    {"T/8//FromName", "127", "/FromName", "UI_CFGFROMNAME", "TIP_CFGFROMNAME"},
    {"U/9//Headers", nullptr, "/Headers", "UI_CFGHEADERS", "TIP_CFGHEADERS"},
    {"T/10//UnsubscribeUrl", "1023", "/UnsubscribeUrl", "UI_CFGUNSUBURL", "TIP_CFGUNSUBURL"},
    {"T/11//UnsubscribeMail", "127", "/UnsubscribeMail", "UI_CFGUNSUBMAIL", "TIP_CFGUNSUBMAIL"},
    {"T/12//DkimDomain", "253", "/DkimDomain", "UI_CFGDKIMDOMAIN", "TIP_CFGDKIMDOMAIN"},
    {"T/13//DkimSelector", "63", "/DkimSelector", "UI_CFGDKIMSELECTOR", "TIP_CFGDKIMSELECTOR"},
    {"N/14//DkimKey", nullptr, "/DkimKey", "UI_CFGDKIMKEY", "TIP_CFGDKIMKEY"},
    // Read only: what the mailout would say about the five items above.
    {"T/15//MailCheck///1", "1023", "/MailCheck", "UI_CFGMAILCHECK", "TIP_CFGMAILCHECK"},
};

// The mailing options' items, in the order of their MailingOptions fields.
struct MailingItem {
    // Pointer to the MailingOptions member that the item with this key reads and writes.
    const char* key;
    std::string MailingOptions::*field;
};

// showAccount and mailingValues both loop over this table, so an item missing here is neither
// shown nor read back.
constexpr MailingItem kMailingItems[] = {
    {"/UnsubscribeUrl", &MailingOptions::UnsubscribeUrl},
    {"/UnsubscribeMail", &MailingOptions::UnsubscribeMail},
    {"/DkimDomain", &MailingOptions::DkimDomain},
    {"/DkimSelector", &MailingOptions::DkimSelector},
    {"/DkimKey", &MailingOptions::DkimKeyPath},
};

constexpr const char* kFixedAuthChoices = "AUTH LOGIN|AUTH PLAIN|CRAM-MD5";

// The "|"-joined choice list: the two translated entries first, then the three fixed method names.
std::string authChoices() {
    return ProgramText("UI_AUTHAUTO") + "|" + ProgramText("UI_AUTHNEVER") + "|" +
           kFixedAuthChoices;
}

// In the order of the Secure byte: none, STARTTLS, TLS from the first byte.
std::string securityChoices() {
    return ProgramText("UI_SECNONE") + "|" + ProgramText("UI_SECSTARTTLS") + "|" +
           ProgramText("UI_SECTLS");
}

// With no headers the UI_HDRLBL2 text is shown; with three headers, "3" replaces the count
// placeholder in UI_HDRLBL1.
std::string headersDisplayText(const Account& account) {
    if (account.Headers.empty())
        return ProgramText("UI_HDRLBL2");
    return replacePlaceholder(ProgramText("UI_HDRLBL1"), "count",
                              std::to_string(account.Headers.size()));
}

} // namespace

ConfigPage::ConfigPage(QWidget* parent) : QWidget(parent) {
    setObjectName("configPage");
    // The callback is registered before createItems runs, because the Headers item receives its id
    // as its parameters.
    m_headersCallback = registerUserCallback(
        [this](PropertyList*, int, int command, char* text, std::size_t size) {
            return headersCallback(command, text, size);
        });
    // The page keeps this list; all item access below goes through it.
    m_list = new PropertyList(this, kConfigListId, "LTGES");
    m_list->setObjectName("configList");
    m_list->setGeometry(10, 10, 432, 250);
    m_list->setNotifyHandler(
        [this](const PropertyNotify& notification) { propertyNotify(notification); });
    createItems();
    m_list->selectItem(1);
    m_list->setDivider(kDivider);
    setFocusProxy(m_list);
}

// Unregistering stops the callback from being called into a destroyed page.
ConfigPage::~ConfigPage() {
    unregisterUserCallback(m_headersCallback);
}

void ConfigPage::createItems() {
    // PropertyList_AddItem works on the selected list, so this list is selected for the loop and
    // the one selected before is restored afterwards.
    PropertyList* previous = PropertyList_Current();
    PropertyList_Select(m_list);
    for (const PageItem& item : kItems) {
        std::string parameters;
        // Given parameters win; otherwise they are built by key, and the only remaining item,
        // Headers, gets the callback id as decimal text.
        if (item.parameters != nullptr)
            parameters = item.parameters;
        else if (std::string_view(item.key) == "/Auth")
            parameters = authChoices();
        else if (std::string_view(item.key) == "/Secure")
            parameters = securityChoices();
        else if (std::string_view(item.key) == "/DkimKey")
            parameters = ProgramText("UI_DKIMFILTER") + "/0";
        else
            parameters = std::to_string(m_headersCallback);
        PropertyList_AddItem(item.definition, parameters.c_str(), "");
    }
    if (previous != nullptr)
        PropertyList_Select(previous);
}

int ConfigPage::itemIndex(const char* key) const {
    return m_list->model().findItemByKey(key);
}

std::string ConfigPage::itemText(const char* key) const {
    const StoredItem* item = m_list->model().item(itemIndex(key));
    // Yields an empty string when no item has the key.
    return item != nullptr ? item->values.text : std::string();
}

void ConfigPage::setItemText(const char* key, const std::string& text) {
    // Only PRPF_VALUE is set in the mask, so the label, tip and parameters are left as they are.
    PropertyItem request;
    request.mask = PRPF_VALUE;
    request.typeData.text = const_cast<char*>(text.c_str());
    request.typeData.textLength = std::uint32_t(text.size());
    m_list->setItem(itemIndex(key), &request);
}

void ConfigPage::setItemChoice(const char* key, int choice) {
    PropertyItem request;
    request.mask = PRPF_VALUE;
    request.typeData.choice = choice;
    m_list->setItem(itemIndex(key), &request);
}

void ConfigPage::showAccount() {
    // Without a valid current account the page keeps whatever it showed before.
    if (CurrentAccount < 0 || CurrentAccount >= int(AccountTable.size()))
        return;
    // m_showing makes propertyNotify ignore the changes this method makes, so showing an account
    // does not emit pageChanged.
    m_showing = true;
    if (m_list->editedItem() != 0)
        m_list->endEdit(false);
    const AccountPageValues page = pageValuesOf(AccountTable[std::size_t(CurrentAccount)]);
    setItemText("/Name", page.name);
    setItemText("/Server", page.server);
    setItemText("/FromAddr", page.fromAddr);
    setItemText("/FromName", page.fromName);
    setItemText("/UserName", page.userName);
    setItemText("/Password", page.password);
    setItemChoice("/Auth", page.authChoice);
    // The choice shown comes from both the stored choice and any scheme prefix in the server text.
    setItemChoice("/Secure", securityChoiceFor(page.server, page.securityChoice));
    for (const MailingItem& item : kMailingItems)
        setItemText(item.key, page.mailing.*item.field);
    showMailingCheck(page.mailing);
    m_list->update();
    m_showing = false;
}

void ConfigPage::showMailingCheck(const MailingOptions& mailing) {
    setItemText("/MailCheck", mailingStatusText(mailing));
}

MailingOptions ConfigPage::mailingValues() const {
    MailingOptions mailing;
    for (const MailingItem& item : kMailingItems)
        mailing.*item.field = std::string(trimBlanks(itemText(item.key)));
    return mailing;
}

AccountPageValues ConfigPage::pageValues() {
    if (m_list->editedItem() != 0) {
        // What is typed into an open editor belongs to the page.
        m_showing = true;
        // Closing with true keeps the typed text in the item, and m_showing keeps propertyNotify
        // from reacting to that close.
        m_list->endEdit(true);
        m_showing = false;
    }
    AccountPageValues page;
    page.name = itemText("/Name");
    page.server = itemText("/Server");
    page.userName = itemText("/UserName");
    page.password = itemText("/Password");
    const StoredItem* auth = m_list->model().item(itemIndex("/Auth"));
    // A missing item falls back to choice 1 for authentication and 2 for security.
    page.authChoice = auth != nullptr ? auth->values.choice : 1;
    page.fromAddr = itemText("/FromAddr");
    page.fromName = itemText("/FromName");
    const StoredItem* secure = m_list->model().item(itemIndex("/Secure"));
    page.securityChoice = securityChoiceFor(page.server, secure != nullptr ? secure->values.choice : 2);
    page.mailing = mailingValues();
    return page;
}

WriteBackOutcome ConfigPage::writeBack() {
    const AccountPageValues page = pageValues();
    // The page's values go into the current account's slot; UI_NEWACC2 is passed as the name text
    // writeBackAccount can use.
    WriteBackOutcome outcome =
        writeBackAccount(page, AccountTable, CurrentAccount, ProgramText("UI_NEWACC2"));
    // When writeBackAccount assigns a name, it is shown in the Name item without triggering
    // propertyNotify.
    if (!outcome.assignedName.empty()) {
        m_showing = true;
        setItemText("/Name", outcome.assignedName);
        m_showing = false;
    }
    return outcome;
}

void ConfigPage::applyTexts() {
    // Every item gets its label and tooltip in the current language; the lists and the filter are
    // then rebuilt from texts of that language too.
    for (const PageItem& item : kItems) {
        std::string label = ProgramText(item.labelKey);
        std::string tip = ProgramText(item.tipKey);
        PropertyItem request;
        request.mask = PRPF_LABEL | PRPF_TIP;
        request.label = label.data();
        request.tip = tip.data();
        m_list->setItem(itemIndex(item.key), &request);
    }
    setItemChoices("/Auth", authChoices());
    setItemChoices("/Secure", securityChoices());
    setKeyFileFilter();
    // The check text is derived from the values the page shows, so it also follows a change of
    // language.
    showMailingCheck(mailingValues());
    setFittingDivider(*m_list, kDivider); // the labels' length differs by language
    m_list->update();
}

void ConfigPage::setKeyFileFilter() {
    std::string filter = ProgramText("UI_DKIMFILTER");
    PropertyItem request;
    request.mask = PRPF_PARAMS;
    request.typeData.filter = filter.data();
    request.typeData.filterLength = std::uint32_t(filter.size());
    m_showing = true;
    m_list->setItem(itemIndex("/DkimKey"), &request);
    m_showing = false;
}

// Takes `choices` by value so that data() yields the mutable char pointer the request needs.
void ConfigPage::setItemChoices(const char* key, std::string choices) {
    const StoredItem* item = m_list->model().item(itemIndex(key));
    PropertyItem request;
    request.mask = PRPF_PARAMS | PRPF_VALUE;
    request.typeData.choices = choices.data();
    request.typeData.choicesLength = std::uint32_t(choices.size());
    // The item's current choice is passed back, so after a change of language the same option
    // stays selected; a missing item gets 1.
    request.typeData.choice = item != nullptr ? item->values.choice : 1;
    m_showing = true;
    m_list->setItem(itemIndex(key), &request);
    m_showing = false;
}

void ConfigPage::setEditingEnabled(bool enabled) {
    // An open edit is committed before the list is disabled.
    if (!enabled && m_list->editedItem() != 0)
        m_list->endEdit(true);
    m_list->setEnabled(enabled);
}

void ConfigPage::propertyNotify(const PropertyNotify& notification) {
    // Reacts only to the end of an edit, and not while the page is changing items itself.
    if (notification.code != PRPN_ENDEDIT || m_showing)
        return;
    // The security item follows a scheme prefix typed into the server text.
    if (const std::string server = itemText("/Server"); serverTextSecurity(server)) {
        m_showing = true;
        setItemChoice("/Secure", securityChoiceFor(server, 0));
        m_showing = false;
    }
    m_showing = true;
    // The mailing check is refreshed after every finished edit.
    showMailingCheck(mailingValues());
    m_showing = false;
    emit pageChanged();
}

// Returns 1 after writing the display text or when the headers dialog changed the account, and 0
// for other commands or when there is no current account.
long ConfigPage::headersCallback(int command, char* text, std::size_t size) {
    Account* shown = currentAccount();
    if (shown == nullptr)
        return 0;
    Account& account = *shown;
    if (command == kUserCommandDisplayText) {
        // The text is cut to fit the caller's buffer of `size` bytes.
        copyTextOut(headersDisplayText(account), text, std::int64_t(size));
        return 1;
    }
    if (command != kUserCommandButton)
        return 0;
    const bool changed = runCustomHeadersDialog(window(), account);
    // Repaints the list so the Headers item shows the new header count.
    m_list->update();
    return changed ? 1 : 0;
}

void ConfigPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list fills the whole page, and the divider is fitted again for the new width.
    m_list->setGeometry(0, 0, width(), height());
    setFittingDivider(*m_list, kDivider);
}

} // namespace postvane
