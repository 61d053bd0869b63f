// config_page: the Options page of the main window - the current account's SMTP
// settings on the property list 115: "/Name", "/Server", "/Secure" (none,
// STARTTLS or TLS from the first byte; a scheme prefix typed into the server
// text chooses it), "/UserName", "/Password" (masked), "/Auth" (a choice list),
// "/FromAddr", "/FromName", "/Headers" (its button opens the custom headers
// dialog), the mailing options "/UnsubscribeUrl", "/UnsubscribeMail",
// "/DkimDomain", "/DkimSelector", "/DkimKey" (a file item: only the path is
// kept) and the read-only "/MailCheck", which shows what the mailout would say
// about them (mail/mailing_check.h: the key file read, its strength checked).
//
//   propertyList()        the property list (115)
//   showAccount()         puts AccountTable[CurrentAccount]'s values on the page
//   pageValues()          the values the page holds now (an open edit is taken
//                         first)
//   writeBack()           stores the page into AccountTable[CurrentAccount]
//                         (account_config.h: a named entry 0 becomes a new last
//                         account, an unnamed account is named); the name shown
//                         follows a name given here. Returns what changed.
//   applyTexts()          labels, tips and the security and authentication choices in the
//                         current language
//   setEditingEnabled(on) the list takes edits (off while a mailout runs)
//   pageChanged           an edit of the page ended (accepted or not), or the
//                         headers dialog changed the headers: the owner writes
//                         the page back
// GUI thread only.
#pragma once

#include "data/account_config.h"

#include <QWidget>

#include <cstdint>
#include <string>

namespace postvane {

class PropertyList;
struct PropertyNotify;

class ConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigPage(QWidget* parent = nullptr);
    ~ConfigPage() override;

    PropertyList* propertyList() const { return m_list; }
    void showAccount();
    AccountPageValues pageValues();
    WriteBackOutcome writeBack();
    void applyTexts();
    void setEditingEnabled(bool enabled);

signals:
    void pageChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createItems();
    void propertyNotify(const PropertyNotify& notification);
    long headersCallback(int command, char* text, std::size_t size);
    int itemIndex(const char* key) const;
    std::string itemText(const char* key) const;
    void setItemText(const char* key, const std::string& text);
    void setItemChoice(const char* key, int choice);
    void setItemChoices(const char* key, std::string choices);
    void setKeyFileFilter();
    void showMailingCheck(const MailingOptions& mailing);
    MailingOptions mailingValues() const;

    PropertyList* m_list = nullptr;
    std::uint32_t m_headersCallback = 0;
    bool m_showing = false;
};

} // namespace postvane
