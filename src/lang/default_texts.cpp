/*
 * Holds the built-in text for each program text key and looks keys up regardless of ASCII letter
 * case. The entries live in one constant table of key and text views. defaultText binary-searches
 * a sorted copy of that table, ordered by keyLess, while defaultTextKeys lists the keys in the
 * table's own order. Both results are built once into function-local statics and returned by
 * reference, so later calls allocate nothing. Every view handed out points into string literals
 * and stays valid for the whole run.
 */
#include "lang/default_texts.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace postvane {
namespace {

// One table entry: both members view string literals with static storage, so copying an entry
// copies two pointer and length pairs, never the text.
struct DefaultText {
    // The lookup name; defaultText treats keys that differ only in ASCII letter case as the same
    // key.
    std::string_view key;
    // Returned exactly as written: placeholders such as %count% and markers such as <br> are left
    // for the caller to handle.
    std::string_view text;
};

// The program's keys in table order: dialog captions, labels, messages, hints, errors.
constexpr DefaultText kDefaultTexts[] = {
    {"DLG_HEADERS", "Custom Header Fields"},
    {"DLG_ERRORS", "Send Errors"},
    {"DLG_ATTACH", "Message Attachments"},
    {"DLG_MSGEDIT", "Message Editor"},
    {"DLG_OPTIONS", "Options"},
    {"DLG_TESTMAIL", "Send Test Mailout"},

    {"UI_OK", "OK"},
    {"UI_CANCEL", "Cancel"},
    {"UI_CLOSE", "Close"},
    {"UI_ERROR", "Error"},
    {"UI_SIZE1", "bytes"},
    {"UI_SIZE2", "KB"},
    {"UI_SIZE3", "MB"},
    {"UI_NEWACC1", "(New Account)"},
    {"UI_NEWACC2", "Unnamed Account"},
    {"UI_CMDMODE", "(Command Mode)"},
    {"UI_USEDEFAULT", "English (default)"},
    {"UI_MSGFMT1", "Plain Text"},
    {"UI_MSGFMT2", "HTML"},
    {"UI_TOOLBAR1", "Send"},
    {"UI_TOOLBAR2", "Delete"},
    {"UI_TOOLBAR3", "Options"},
    {"UI_TOOLBAR4", "Help"},
    {"UI_TOOLBAR5", "Stop"},
    {"UI_SEND", "&Send a mailout"},
    {"UI_STOP", "S&top the mailout"},
    {"UI_TEST", "Send a &test mailout"},
    {"UI_MSGADD", "&Add message"},
    {"UI_MSGEDIT", "&Edit message"},
    {"UI_MSGDELETE", "&Delete message"},
    {"UI_OPTIONS", "&Options"},
    {"UI_BACKUP1", "&Backup all data"},
    {"UI_BACKUP2", "Save Backup"},
    {"UI_RESTORE1", "&Restore from backup"},
    {"UI_RESTORE2", "Restore Backup"},
    {"UI_ADRFILES", "Address Database Files"},
    {"UI_BAKFILES", "PostVane Backup Files"},
    {"UI_LOGFILES", "Log Files"},
    {"UI_MSGFILES", "Message Files"},
    {"UI_VIEWLOG", "View &log file"},
    {"UI_UPDATE", "&Update"},
    {"UI_CONTENTS", "&Contents"},
    {"UI_ABOUT", "&About"},
    {"UI_EXIT", "E&xit"},
    {"UI_ACCDELETE", "&Delete account"},
    {"UI_ATTDLG1", "&Add"},
    {"UI_ATTDLG2", "&Remove"},
    {"UI_ATTDLG3", "Attached File"},
    {"UI_ATTDLG4", "Size"},
    {"UI_MSGEDIT1", "&Subject:"},
    {"UI_MSGEDIT2", "&Attachments..."},
    {"UI_MSGEDIT3", "&Import..."},
    {"UI_MSGEDIT4", "&Save As..."},
    {"UI_ADDRADD", "&Add address"},
    {"UI_ADDREDIT", "&Edit address"},
    {"UI_ADDRPASTE", "&Paste"},
    {"UI_ADDRIMPORT", "&Import..."},
    {"UI_ADDREXPORT", "&Export..."},
    {"UI_ADDRDELETE", "&Delete..."},
    {"UI_ADDRCLEAR", "&Clear list..."},
    {"UI_ADDR1", "Add Destination Address"},
    {"UI_ADDR2", "Edit Destination Address"},
    {"UI_AUTHAUTO", "(Only when required)"},
    {"UI_AUTHNEVER", "(Never authenticate)"},
    {"UI_ALLMSG", "All Messages"},
    {"UI_ADDRLIST", "Destination Addresses"},
    {"UI_MSGLIST1", "Subject"},
    {"UI_MSGLIST2", "Size"},
    {"UI_MSGLIST3", "Files"},
    {"UI_MSGLIST4", "Last Sent"},
    {"UI_TAB1", "Addresses"},
    {"UI_TAB2", "Messages"},
    {"UI_TAB3", "Options"},
    {"UI_HEADER", "Custom header"},
    {"UI_MSGIMPORT", "Import Message File"},
    {"UI_MSGEXPORT", "Save Message"},
    {"UI_TEMPSUBJ", "(No Subject)"},
    {"UI_TEMPATT", "None"},
    {"UI_TEMPSENT", "Unsent"},
    {"UI_HDRLBL1", "There are %count% custom headers defined for this account."},
    {"UI_HDRLBL2", "No custom headers defined."},
    {"UI_CFGNAME", "Account Name"},
    {"UI_CFGSERVER", "SMTP Server"},
    {"UI_CFGUSERNAME", "SMTP User Name (optional)"},
    {"UI_CFGPASSWORD", "SMTP Password (optional)"},
    {"UI_CFGAUTHMODE", "Authentication Method"},
    {"UI_CFGFROMADDR", "From: Address"},
    {"UI_CFGFROMNAME", "From: Name"},
    {"UI_CFGHEADERS", "Custom Headers"},
    {"UI_OPTION01", "Message Template"},
    {"UI_OPTION02", "Content Type"},
    {"UI_OPTION03", "Character Set"},
    {"UI_OPTION04", "Max. messages per connection"},
    {"UI_OPTION05", "Computer Name"},
    {"UI_OPTION06", "Ignore Errors"},
    {"UI_OPTION07", "Log File"},
    {"UI_OPTION08", "Language"},
    {"UI_OPTION09", "Default tag text"},
    {"UI_OPTION10", "Display ISO codes"},

    {"MSG_BUSY", "PostVane is busy at the moment. Are you sure you want to exit now?"},
    {"MSG_UNSAVED", "If you exit without entering an account name you will lose your changes. "
                    "Do you want to exit now?"},
    {"MSG_SAVING", "Saving settings, please wait..."},
    {"MSG_STOPPING", "Stopping the mailout, please wait..."},
    {"MSG_WARNING", "WARNING: This program must NOT be used to send unsolicited mail!"},
    {"MSG_SENDASK", "Send a mailout now using the current account configuration?<br><br>"
                    "Account: %account%<br>Message: %subject%"},
    {"MSG_SENDINIT",
     "Initializing send operation for %account% - %messages% destination address(es) found."},
    {"MSG_SENDENCODE", "Encoding attachment %file% (%index% of %count%)..."},
    {"MSG_SENDERRS", "Errors will be ignored during the mailout."},
    {"MSG_SENDEXIT", "Send operation ended."},
    {"MSG_SENDMSG1", "Sending to '%addr%' (%msg% of %count% messages)..."},
    {"MSG_SENDMSG2", "Finishing message."},
    {"MSG_SENDRESULT", "%sent% of %count% message(s) were sent successfully."},
    {"MSG_SENDSTOP", "The mailout was stopped."},
    {"MSG_STATUS", "Loading Data"},
    {"MSG_LOADING", "Loading accounts database, please wait..."},
    {"MSG_LOADACC", "Loading account list, please wait..."},
    {"MSG_LOADADDR", "Loading address list, please wait..."},
    {"MSG_LOADMSG", "Loading message list, please wait..."},
    {"MSG_EXPORTING", "Exporting address list, please wait..."},
    {"MSG_IMPORTING", "Importing address list, please wait..."},
    {"MSG_EXPORTLBL", "E-mail Address"},
    {"MSG_EXPORTOK", "Operation successful. %count% email address(es) were exported."},
    {"MSG_IMPORTOK", "Operation successful. %count% email address(es) were imported."},
    {"MSG_ATTACH1", "%files% attachment(s). Total size %size%"},
    {"MSG_ATTACH2", "No Attachments."},
    {"MSG_ATTACH3", "Insert Attachment"},
    {"MSG_TEST1", "Enter a single email address where to send the test mail and select the 'OK' "
                  "button.<br><br>Select 'Cancel' to abort sending a test mailout now."},
    {"MSG_TEST2", "Test Message|This is a plain-text 'test' message sent from the PostVane "
                  "mailing utility - https://postvane.example.org."},
    {"MSG_COUNTADDR", "%count% email address(es) in this account."},
    {"MSG_COUNTMSG", "%count% message(s) in this account."},
    {"MSG_CLEARACC", "Are you sure you want to clear the selected account?<br>"
                     "You will not be able to retrieve this account once it is deleted."},
    {"MSG_ADDREDIT", "Enter one destination email address in the form name@domain..."},
    {"MSG_ADDRDEL",
     "Are you sure you want to delete the selected e-mail address(es) from the list?\""},
    {"MSG_ADDRCLEAR",
     "Are you sure you want to delete all destination e-mail addresses from the list?"},
    {"MSG_MSGDEL", "This will permanently delete the selected message. Continue?"},
    {"MSG_UPGRADE1", "PostVane has detected that you are upgrading from a previous version.<br>"
                     "The data files for a newer version were found to already exist. Do you "
                     "want to overwrite these files?"},
    {"MSG_UPGRADE2", "PostVane has detected that you are upgrading from a previous version.<br>"
                     "Existing data files will now be moved to the required locations for the "
                     "new version."},
    {"MSG_BACKUP", "Backup operation completed successfully."},
    {"MSG_RESTORE", "Restore operation completed successfully."},
    {"MSG_UNINSTALL", "Do you also want to remove the PostVane account and settings files? The "
                      "files will be permanently deleted."},

    {"TIP_DEFAULT", "For Help, press F1"},
    {"TIP_CFGNAME", "Enter a name for this account. Once this is entered for the first time, the "
                    "account will be created and saved."},
    {"TIP_CFGSERVER", "Enter the name of an SMTP-compatible mail server, for example "
                      "smtp.example.com. You must be authorised to use this server."},
    {"TIP_CFGUSERNAME",
     "If your SMTP server requires authentication, you must enter a valid user name here."},
    {"TIP_CFGPASSWORD",
     "If your SMTP server requires authentication, you must enter a valid password here."},
    {"TIP_CFGAUTHMODE", "Select the authentication method required by your SMTP server. This "
                        "setting is ignored if no user name and password was entered."},
    {"TIP_CFGFROMADDR", "Enter the email address that will be used as the default 'REPLY' "
                        "address if the recipient replies to your message."},
    {"TIP_CFGFROMNAME",
     "Enter the name that will be used in the 'FROM' header field of emails that are sent."},
    {"TIP_CFGHEADERS", "Advanced setting. Select the button to the right of this field to enter "
                       "any custom email headers for this account."},
    {"TIP_EDITHEADERS", "Enter each custom header field you will need for this account. The "
                        "field name and value must be separated by a colon character (:) to be "
                        "valid. The header fields are sent as part of each message header during "
                        "a mailout."},
    {"TIP_ACCLIST",
     "List of mailing accounts<br><br>The first entry is the default empty configuration"},
    {"TIP_MAINTAB", "Selects different property pages for the currently selected account"},
    {"TIP_MSGSEND", "Sends a mailout using the currently selected account"},
    {"TIP_MSGTEST", "Sends a test mailout using the specified email address"},
    {"TIP_MSGSTOP", "Stops the running mailout once the message being sent is finished"},
    {"TIP_OPTIONS1", "Displays the program configuration dialog"},
    {"TIP_VIEWLOG", "Displays the log file, if one was configured."},
    {"TIP_BACKUP", "Saves account and configuration data to a backup file."},
    {"TIP_RESTORE", "Restores account and configuration data from a backup file."},
    {"TIP_ADDRLIST", "List of contacts to send the mailing to"},
    {"TIP_ADDREDIT", "Adds or edits a destination email address"},
    {"TIP_ADDRPASTE", "Copies a list of email addresses from the clipboard"},
    {"TIP_ADDRIMPORT", "Imports a list of email addresses from a text file"},
    {"TIP_ADDREXPORT", "Exports a list of email addresses to a text file"},
    {"TIP_ADDRDELETE", "Deletes the selected email address from the list"},
    {"TIP_ADDRCLEAR", "Deletes all the email addresses from the list"},
    {"TIP_MSGLIST", "List of messages that can or have been sent in this account"},
    {"TIP_MSGEDIT", "Edits the properties of the selected message or adds a new message"},
    {"TIP_MSGDELETE", "Deletes the selected message"},
    {"TIP_TOOLBAR", "Toolbar of shortcuts for most used operations"},
    {"TIP_STATUS", "Status of the program. This is used when sending a mailout"},
    {"TIP_AT_ADD", "Selects a new file to attach"},
    {"TIP_AT_REMOVE", "Removes the selected file from the list"},
    {"TIP_AT_LIST", "List of file attachments that you want to send with the selected message"},
    {"TIP_AT_STAT", "Number of files attached and size of all files in bytes"},
    {"TIP_ACCDELETE", "Deletes the selected mailing account"},
    {"TIP_MSGSUBJECT", "Subject line for the email to send"},
    {"TIP_MSGCONTYPE",
     "Content type for the email, this is the 'Content-Type' format the message body will be in"},
    {"TIP_MSGCHARSET", "Character set for the email"},
    {"TIP_MSGCONTENT", "Actual body of the email message. This must be in the format set by the "
                       "'Content-Type' field"},
    {"TIP_MSGATTACH", "Edits the list of file attachments you want to send"},
    {"TIP_MSGIMPORT", "Selects a file to use for the message body"},
    {"TIP_MSGSAVEAS", "Saves the message to disk as a text file"},
    {"TIP_CONTENTS", "Displays the help system"},
    {"TIP_UPDATE", "Checks for any program updates on our website"},
    {"TIP_ABOUT", "Displays the logo and copyright for this program"},
    {"TIP_OK", "Saves the changes made and closes the dialog"},
    {"TIP_CANCEL", "Discards changes and closes the dialog"},
    {"TIP_EXIT", "Exits the program"},
    {"TIP_OPTIONS2", "List of preferences that will control the way PostVane operates. Double "
                     "click a value to change it."},
    {"TIP_CONFIG", "List of configuration settings for this account. Double click a value to "
                   "change it."},
    {"TIP_OPTION01", "Template file for new message body."},
    {"TIP_OPTION02", "The default 'content-type' for newly created messages."},
    {"TIP_OPTION03", "The default 'character set' for newly created messages."},
    {"TIP_OPTION04", "The maximum number of messages to send per port connection. Useful for "
                     "servers that limit the amount of email that can be sent at a time."},
    {"TIP_OPTION05", "The name (or IP address) of the computer that will be sent to the SMTP "
                     "server when a connection is made for a mailout. By default, the current "
                     "Windows machine name is used."},
    {"TIP_OPTION06", "Enable this setting to ignore any errors and continue when sending a "
                     "mailout to multiple recipients."},
    {"TIP_OPTION07",
     "Location of a log file that is written to when PostVane is performing operations."},
    {"TIP_OPTION08", "Language to be used for the PostVane interface. The list provided is the "
                     "unicode language (LNG) files available to PostVane. If you make changes to "
                     "the language files, PostVane must be restarted."},
    {"TIP_OPTION09", "The default text to tag (append) to each message sent. Can be any text up "
                     "to a maximum of 512 characters. You can clear this setting if a tag is not "
                     "required."},
    {"TIP_OPTION10",
     "Enable this setting to display ISO character set codes instead of descriptive names."},

    {"ERR_DATABASE", "The accounts database is corrupted or invalid."},
    {"ERR_SENDACC", "A valid account was not selected."},
    {"ERR_SENDSVR", "No outgoing SMTP Server was specified."},
    {"ERR_SENDADDR1", "Invalid FROM email address specified."},
    {"ERR_SENDADDR2", "No send addresses provided."},
    {"ERR_SENDMSG1", "No message was selected to send."},
    {"ERR_SENDMSG2", "No message content was provided."},
    {"ERR_SENDMSG3", "You haven't selected a message to send for this mailout.<br>Please add or "
                     "select a message, and try again."},
    {"ERR_SENDFILE1", "Missing file attachment (%file%)."},
    {"ERR_SENDFILE2", "Could not encode attachment (%file%)."},
    {"ERR_SENDCONN1", "Failed to connect to %server%."},
    {"ERR_SENDCONN2", "Could not close server connection."},
    {"ERR_SENDSIZE", "Message too large. Server message size Is limited to %maxsize%."},
    {"ERR_SENDRCPT1", "Invalid recipient email address '%addr%'."},
    {"ERR_SENDRCPT2", "RCPT TO error: %response%."},
    {"ERR_SENDRSET", "RSET error: %response%."},
    {"ERR_SENDFROM", "MAIL FROM error: %response%."},
    {"ERR_SENDDATA", "DATA error: %response%."},
    {"ERR_SENDEND", "END error: %response%."},
    {"ERR_SENDLIST1", "The following errors occurred during the mailout..."},
    {"ERR_SENDLIST2", "%errors% error(s) occurred whilst performing the mailout."},
    {"ERR_EXPORT1", "Address export failed."},
    {"ERR_IMPORT1", "Address import failed."},
    {"ERR_IMPORT2", "There were no valid email addresses to import."},
    {"ERR_IMPORT3", "The file is not a text file: it holds binary data."},
    {"ERR_MSGIMPORT", "There was an error importing the specified message file. Please check the "
                      "file is accessible and try again."},
    {"ERR_MSGEXPORT", "There was an error saving the message to the specified file. Please check "
                      "the file is accessible and try again."},
    {"ERR_MSGCHARSET", "The character set %charset% cannot hold these characters of the message: "
                       "%characters%<br><br>Select OK to store the message as Unicode (UTF-8), "
                       "or Cancel to return to the editor."},
    {"ERR_ADDREDIT", "The address entered is invalid. Only email addresses in the form "
                     "name@domain can be entered."},
    {"ERR_TEST", "No message was selected for the test mailout. Do you want to send a default "
                 "plain text message or select a message from this account?"},
    {"ERR_CMDFAIL", "The input script file is invalid or does not exist. Please review the "
                    "PostVane documentation for command-line usage."},
    {"ERR_UPGRADE", "PostVane could not move the data files to the new locations. This could be "
                    "because the required permissions were not granted. Please ensure that "
                    "PostVane has the required permissions, and try again."},
    {"ERR_BACKUP", "Backup to file failed. Please check the backup file is valid and accessible."},
    {"ERR_RESTORE",
     "Restore from file failed. Please check the backup file is valid and accessible."},
    {"ERR_SAVE", "The accounts could not be saved to %file%.<br>Nothing was lost: PostVane "
                 "stays open. Please check that the data folder is writable and try again."},
    // Encrypted connections.
    {"UI_CFGSECURE", "Security"},
    {"TIP_CFGSECURE", "Select how the connection to the SMTP server is encrypted: STARTTLS "
                      "(usually port 587) or SSL/TLS from the first byte (usually port 465). A "
                      "server text starting with smtps:// or smtp+starttls:// chooses this for "
                      "you."},
    {"UI_SECNONE", "None"},
    {"UI_SECSTARTTLS", "STARTTLS"},
    {"UI_SECTLS", "SSL/TLS"},
    {"UI_TLSINFO", "Encrypted connection: %protocol%, %cipher%"},
    {"UI_TLSRESUMED", "TLS session resumed."},
    {"ERR_TLSISSUER", "The certificate of %server% is not trusted: unknown issuer (%detail%)."},
    {"ERR_TLSEXPIRED", "The certificate of %server% has expired."},
    {"ERR_TLSNOTYET", "The certificate of %server% is not yet valid."},
    {"ERR_TLSNAME", "The certificate of %server% does not match the server name: name mismatch."},
    {"ERR_TLSHANDSHAKE", "The TLS handshake with %server% failed: %detail%."},
    {"ERR_TLSTIMEOUT", "The TLS handshake with %server% failed: no answer in time."},
    {"ERR_TLSSETUP", "TLS could not be set up: %detail%."},
    {"ERR_TLSNOSTART", "%server% does not offer STARTTLS; nothing was sent."},
    {"ERR_TLSREFUSED", "%server% refused STARTTLS: %response%."},
    {"ERR_TLSINJECT", "%server% sent more than its answer to STARTTLS; the connection was closed."},
    // Mailouts that survive: the per-recipient record, resume, retries, honest results.
    {"MSG_SENDSUMMARY", "%sent% of %count% sent, %failed% failed, %deferred% deferred."},
    {"MSG_SENDDOUBT", "%doubt% in doubt (no answer after the message; sent again when the "
                      "mailout is resumed)."},
    {"MSG_SENDRESUME", "Resuming the interrupted mailout: %sent% of %count% were sent before, "
                       "%remaining% remain (%doubt% in doubt, sent again)."},
    {"MSG_SENDDEFER", "'%addr%' was deferred by the server (%response%); next try in %seconds% s."},
    {"MSG_SENDWAIT", "Waiting %seconds% s before trying %count% deferred address(es) again..."},
    {"MSG_SENDRECONNECT", "The connection was lost; connecting again in %seconds% s..."},
    {"MSG_SENDRESUMEASK", "The mailout of '%subject%' from %account% to this address list was "
                          "interrupted: %sent% of %count% were sent, %remaining% remain.<br><br>"
                          "Resume it and send only to the remaining addresses, or send to all "
                          "addresses again?"},
    {"UI_SENDRESUME", "Resume (%remaining% remaining)"},
    {"UI_SENDALL", "Send to all"},
    {"ERR_RECORDOPEN", "The mailout record could not be opened (%problem%); this mailout cannot "
                       "be resumed."},
    {"ERR_RECORDBUSY", "This mailout is being sent by another PostVane right now. Nothing "
                       "was sent; wait until that mailout has ended."},
    {"ERR_RECORDWRITE", "The mailout record could not be written; the mailout was ended so that "
                        "no recipient is sent to without a record. Free disk space and send again "
                        "to resume."},
    {"MSG_SENDPACE", "Sending at most %rate% messages per hour; the mailout ends at about %time%."},
    {"UI_OPTION11", "Max. messages per hour"},
    {"TIP_OPTION11", "The most messages a mailout starts in any hour, spread evenly over the "
                     "hour (0 = no limit). Set it to your provider's sending limit so that a "
                     "long mailout is not refused half-way."},
    {"UI_OPTION12", "Connections"},
    {"TIP_OPTION12", "How many connections to the SMTP server one mailout uses at the same time "
                     "(1 to 16). More connections send faster when the server allows them; "
                     "some providers allow only one."},
    // Message bodies that cannot be read exactly, attachment names, address forms.
    {"MSG_BODYINEXACT",
     "The message body could not be read exactly in the character set %charset%: %count% "
     "byte sequence(s) do not belong to it and are shown as replacement characters. Saving "
     "the changed body writes replacement characters in their place.<br><br>Select Yes to "
     "save the body as it is shown, No to read the stored bytes again in another character "
     "set (your changes to the body are dropped), or Cancel to return to the editor."},
    {"MSG_BODYREREAD", "Read the stored message body in this character set:"},
    {"ERR_MSGCONTROL", "The message body holds control characters that are not text and can "
                       "change what the receiver reads: %characters%<br><br>Select OK to "
                       "remove them, or Cancel to return to the editor."},
    {"ERR_ATTACHBAR", "The file %file% cannot be attached: its name contains \"|\", which "
                      "separates the attachments of a message. Please rename the file and "
                      "attach it again."},
    {"ERR_ATTACHLONG", "The file %file% cannot be attached: its path is longer than 259 "
                       "characters. Please move or rename the file and attach it again."},
    {"ERR_ADDRBRACKET", "A \"<\" or \">\" around the address is missing."},
    {"ERR_ADDRAFTER", "There is text after the closing \">\". Only the address goes "
                      "between \"<\" and \">\", and nothing follows it."},
    {"ERR_ADDRQUOTE", "The name has an opening double quote without a closing one."},
    {"ERR_ADDRBLANK", "An address cannot contain spaces. To enter a name with the address, "
                      "write Name <name@domain.com>."},
    {"ERR_ADDRMANY", "Please enter one address at a time: \",\" and \";\" separate "
                     "addresses."},
    {"ERR_ADDRCHAR", "The address contains a character that e-mail addresses cannot hold "
                     "(quotes, brackets or a backslash)."},
    // Start-up limits and opening files with the desktop.
    {"ERR_SWITCHLONG", "The value of the switch %switch% is longer than %limit% characters. "
                       "PostVane never shortens a path (a shortened path names another file), "
                       "so nothing was done. Please give a shorter path."},
    {"ERR_CMDLINELONG", "The command line is longer than %limit% characters. PostVane never "
                        "shortens it (a shortened switch value names another file), so nothing "
                        "was done."},
    {"ERR_NODISPLAY", "PostVane cannot open its window: the display %display% cannot be "
                      "reached. Check the DISPLAY or WAYLAND_DISPLAY setting; command mode "
                      "(/cmd:) works without a display."},
    {"ERR_OPENFILE", "No program on this computer could open %file%."},
    // Menu-bar titles, refused header lines, the options file, results and questions.
    {"UI_MENU1", "&File"},
    {"UI_MENU2", "&Messages"},
    {"UI_MENU3", "&Tools"},
    {"UI_MENU4", "&Help"},
    {"ERR_HDRLINES", "These header lines were not accepted. Please correct or clear them:"},
    {"ERR_HDRCOLON", "No colon (:) between the field name and its value."},
    {"ERR_HDRNAME", "The field name before the colon is missing."},
    {"ERR_HDRCHARS", "The field name may only hold letters, digits and punctuation other "
                     "than the colon, without blanks."},
    {"ERR_HDRVALUE", "The value after the colon is missing."},
    {"UI_HDRMORE", "This account has %count% more custom headers. They are kept as they are."},
    {"ERR_OPTIONS", "The options could not be written to the settings file %file%. Please "
                    "check that the file and its folder are writable, and try again."},
    {"DLG_MAILOUTDONE", "Mailout Finished"},
    {"MSG_SENDCOUNT", "Recipients: %count%"},
    {"MSG_DELACC", "Are you sure you want to delete the account '%account%'?<br>You will not be "
                   "able to retrieve this account once it is deleted."},
    {"ERR_PASTEEMPTY", "The clipboard holds no e-mail addresses. Copy addresses (one per line, or "
                       "separated by commas or semicolons), then choose Paste again."},
    {"MSG_RESTOREASK", "Restore the backup made on %date%?<br>It holds %count% account(s). All "
                       "accounts and settings PostVane holds now are replaced by those of the "
                       "backup."},
    {"MSG_IMPORTSKIP", "Skipped: %duplicates% already in the list, %invalid% invalid (an \"@\" "
                       "but no valid address)."},
    // Unsubscribe, DKIM and script lines after the tenth.
    {"ERR_SENDUNSUBURL", "The unsubscribe address must be a https:// address: \"%url%\"."},
    {"ERR_SENDUNSUBMAIL", "Invalid unsubscribe email address: \"%addr%\"."},
    {"ERR_SENDDKIM", "DKIM signing needs a domain, a selector (letters, digits, hyphens and dots) and a private key file."},
    {"ERR_SENDDKIMREAD", "The DKIM key file %file% cannot be read."},
    {"ERR_SENDDKIMKEY", "The DKIM key file %file% holds no PEM private key (a key protected by a pass phrase cannot be used)."},
    {"ERR_SENDDKIMWEAK", "The DKIM key in %file% is too weak: an RSA key needs at least 1024 bits."},
    {"ERR_SENDDKIMTYPE", "The DKIM key in %file% is neither an RSA nor an Ed25519 key."},
    {"UI_CFGUNSUBURL", "Unsubscribe URL"},
    {"UI_CFGUNSUBMAIL", "Unsubscribe Address"},
    {"UI_CFGDKIMDOMAIN", "DKIM Domain"},
    {"UI_CFGDKIMSELECTOR", "DKIM Selector"},
    {"UI_CFGDKIMKEY", "DKIM Key File"},
    {"UI_CFGMAILCHECK", "Unsubscribe and DKIM"},
    {"TIP_CFGUNSUBURL", "Advanced setting. A https:// address that unsubscribes the recipient with one click; it is sent in the List-Unsubscribe header of every message. Leave it empty when you do not offer one."},
    {"TIP_CFGUNSUBMAIL", "Advanced setting. An email address that receives unsubscribe requests (sent as a mailto: link in the List-Unsubscribe header)."},
    {"TIP_CFGDKIMDOMAIN", "Advanced setting. The domain that signs the messages with DKIM, usually the domain of the From address. Leave the three DKIM settings empty to send unsigned messages."},
    {"TIP_CFGDKIMSELECTOR", "Advanced setting. The DKIM selector: the public key is published as a TXT record at selector._domainkey.domain."},
    {"TIP_CFGDKIMKEY", "Advanced setting. The PEM file of the private key (RSA of at least 1024 bits, or Ed25519). Only the file's path is stored, never the key."},
    {"TIP_CFGMAILCHECK", "Shows whether the unsubscribe and DKIM settings can be used: the key file is read and its strength checked on this computer (the published DNS record is not looked up)."},
    {"UI_DKIMOFF", "Messages are not signed with DKIM."},
    {"UI_DKIMREADY", "The DKIM key can be read and is strong enough (%algorithm%)."},
    {"UI_DKIMFILTER", "PEM key files|*.pem;*.key"},
    {"UI_OUTCOMESENT", "Sent %sent% of %total%"},
    {"UI_DIGITGROUP", ","},
    {"UI_RETRYFAILED", "Retry failed"},
    {"UI_SAVECSV", "Save as CSV..."},
    {"UI_CSVFILES", "CSV files|*.csv"},
    {"ERR_CSVWRITE", "The file %file% could not be written."},
    {"ERR_CSVNOJOB", "This mailout is no longer on record."},
    {"UI_FAILEDLIST", "Failed recipients and the server's replies:"},
    {"UI_COLOUTCOME", "Last Mailout"},
    {"UI_MENUHISTORY", "Mailout &history"},
    {"TIP_MENUHISTORY", "Shows the past mailouts with their counts; each one's record can be saved as a CSV file."},
    {"DLG_HISTORY", "Mailout History"},
    {"UI_HISTACCOUNT", "Account"},
    {"UI_HISTSUBJECT", "Subject"},
    {"UI_HISTSTART", "Started"},
    {"UI_HISTSENT", "Sent"},
    {"UI_HISTFAILED", "Failed"},
    {"UI_HISTOPEN", "Open"},
    {"UI_HISTTOTAL", "Recipients"},
    {"UI_HISTEXPORT", "Export as CSV..."},
    {"ERR_CMDLINE", "Line %line% of the script file is not understood: \"%text%\". Lines after the tenth are Name: value lines (Header, Unsubscribe-URL, Unsubscribe-Mail, DKIM-Domain, DKIM-Selector, DKIM-Key). Nothing was sent."},
    {"ERR_CMDHEADER", "Line %line% of the script file is refused: %reason% Nothing was sent."},
    {"ERR_HDRRESERVED", "PostVane writes this header itself (From, To, Subject, Date, "
                        "Message-ID, MIME-Version, Content-*, DKIM-Signature, "
                        "List-Unsubscribe*); a second one makes receivers refuse the message."},
    // Unicode texts: international addresses, the accounts file format, byte limits.
    {"ERR_SENDEAI", "The address '%addr%' has characters before the @ that only a server "
                    "offering SMTPUTF8 can accept, and this server does not offer it. Nothing "
                    "was sent to this address."},
    {"ERR_SENDIDN", "The domain of the address '%addr%' is not a valid international domain "
                    "name."},
    {"MSG_DATAUPGRADE", "The accounts database of format %version% (Windows-1252 texts) was read; "
                        "it is saved in format 102 (Unicode texts) from now on."},
    {"ERR_FIELDSQUOTE", "Line %line%: a quoted field is never closed. Nothing was imported."},
    {"ERR_FIELDSRAGGED", "Line %line% has %found% fields, but the first line names %expected% columns. Nothing was imported."},
    {"ERR_FIELDSEMPTY", "The file names no columns or holds no addresses below its first line. Nothing was imported."},
    {"ERR_FIELDSNOADDR", "Line %line%: no column is named email and none holds an e-mail address. Nothing was imported."},
    {"ERR_FIELDSDUP", "Line 1 names the column %name% twice. Nothing was imported."},
    {"ERR_FIELDSOPEN", "The address fields database %file% could not be opened or written: %problem%"},
    {"ERR_FIELDSFILE", "The fields file was not read: %problem%"},
    {"MSG_FIELDSIMPORTED", "%count% addresses with %columns% fields were imported (%new% new, %skipped% lines without a valid address skipped)."},
    {"ERR_SENDFIELD", "The placeholder {{%name%}} names no column of the address list. Nothing was sent."},
    {"MSG_CHECKHEAD", "Pre-flight check: %count% recipients, message size %size%."},
    {"MSG_CHECKDUP", "Warning: %count% addresses appear more than once in the list."},
    {"MSG_CHECKINVALID", "Warning: %count% addresses are not valid; sending to them will fail."},
    {"MSG_CHECKNOVALUE", "Warning: %count% recipients have no value for a placeholder and get an empty text."},
    {"MSG_CHECKNOUNSUB", "Warning: the list has more than 100 recipients, but no unsubscribe URL or address is set."},
    {"MSG_CHECKSIZE", "Warning: the message is %size%; many servers refuse messages over 10 MB."},
    {"ERR_CHECKNONE", "Error: the list has no recipients."},
    {"ERR_CHECKFROM", "Error: the sender address \"%addr%\" has no valid domain (such as example.org)."},
    {"ERR_CHECKFAILED", "The pre-flight check found errors. Nothing was sent."},
    {"UI_PREVIEW", "Preview for recipient %number% of %count%: %addr%"},
    {"UI_PREVIEWPREV", "Previous recipient"},
    {"UI_PREVIEWNEXT", "Next recipient"},
    {"UI_PREVIEWCAP", "Message preview"},
    {"UI_PREVIEWBTN", "Pre&view"},
    {"MSG_IMPORTLINES", "Invalid entries on line(s): %lines%"},
    {"UI_UPDRESTARTTIP", "Start the program again once the update is installed"},
    {"UI_UPDNEXTTIP", "Download and prepare the update"},
    {"TIP_MSGADD", "Writes a new message for this account, whichever message is selected"},
    {"UI_MSGBTNADD", "&Add"},
    {"UI_MSGBTNEDIT", "&Edit"},
    {"UI_MSGBTNDELETE", "&Delete"},
    {"TIP_MSGBTNEDIT", "Edits the properties of the selected message"},
    {"UI_CHARSET01", "Arabic (ISO)"},
    {"UI_CHARSET02", "ASCII"},
    {"UI_CHARSET03", "Baltic (ISO)"},
    {"UI_CHARSET04", "Celtic (ISO)"},
    {"UI_CHARSET05", "Central European (ISO)"},
    {"UI_CHARSET06", "Cyrillic (ISO)"},
    {"UI_CHARSET07", "Greek (ISO)"},
    {"UI_CHARSET08", "Hebrew (ISO)"},
    {"UI_CHARSET09", "Latin 3 (ISO)"},
    {"UI_CHARSET10", "Latin 5 (ISO)"},
    {"UI_CHARSET11", "Latin 6 (ISO)"},
    {"UI_CHARSET12", "Latin 9 (ISO)"},
    {"UI_CHARSET13", "Lithuanian (ISO)"},
    {"UI_CHARSET14", "Japanese (ISO)"},
    {"UI_CHARSET15", "Japanese (JIS)"},
    {"UI_CHARSET16", "Unicode (UTF-16)"},
    {"UI_CHARSET17", "Unicode (UTF-7)"},
    {"UI_CHARSET18", "Unicode (UTF-8)"},
    {"UI_CHARSET19", "Western European (ISO)"},
};

// Upper-cases only the ASCII letters a to z. Every other byte, such as digits, '_' and the bytes
// of UTF-8 sequences, is returned unchanged, so the order does not depend on the locale the way
// std::toupper would.
char upper(char c) {
    // Example: 'q' is 0x71; minus 'a' (0x61) gives 16, plus 'A' (0x41) gives 0x51, which is 'Q'.
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The order used both for sorting the table and for searching it: a byte-by-byte comparison after
// upper-casing, with a text placed before any longer text it is a prefix of. Two keys count as
// equal when neither is less than the other. Example: "UI_ADDR1" precedes "UI_ADDRADD" because at
// the eighth byte '1' (0x31) is below 'A' (0x41), and "UI_MSGEDIT" precedes "UI_MSGEDIT1" as its
// prefix.
bool keyLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Bytes are compared as unsigned, so bytes of 0x80 and above sort after all ASCII, and not
        // before it as they would where char is signed. Upper-casing first matters around '_'
        // (0x5F): it sorts after every capital letter, but lowercase letters (0x61 to 0x7A) would
        // otherwise sort after it. A mixed-case search key would then follow a different order
        // from the sorted table, and the binary search could miss.
        return std::uint8_t(upper(x)) < std::uint8_t(upper(y));
    });
}

// The table sorted by upper-cased key, built once, for the case-blind search.
const std::vector<DefaultText>& sortedTexts() {
    // The lambda runs only on the first call. C++ initialises a function-local static exactly
    // once, even when several threads make that first call together; the others wait until it is
    // done, and every later call returns the same vector.
    static const std::vector<DefaultText> sorted = [] {
        // A copy is sorted because the constant table must keep its grouped order, which
        // defaultTextKeys returns as it stands.
        std::vector<DefaultText> texts(std::begin(kDefaultTexts), std::end(kDefaultTexts));
        // std::sort is not stable: if two entries were equal under keyLess, which one lower_bound
        // reaches would be unspecified. A key must therefore occur only once, ignoring case, for
        // its text to be certain.
        std::sort(texts.begin(), texts.end(),
                  [](const DefaultText& a, const DefaultText& b) { return keyLess(a.key, b.key); });
        return texts;
    }();
    // Nothing changes the vector after it is built, so the reference stays valid for the rest of
    // the run.
    return sorted;
}

} // namespace

// Returns the text for key, or an empty view when no entry matches, so a caller cannot tell a
// missing key from an entry whose text is empty. Example: "msg_upgrade2" and "MSG_UPGRADE2" both
// return the MSG_UPGRADE2 text, while "MSG_UPGRADE3" returns an empty view. A lookup takes about
// log2 of the table size comparisons, each no longer than the shorter key.
std::string_view defaultText(std::string_view key) {
    const auto& texts = sortedTexts();
    // lower_bound finds the first entry not less than key, and it must use the same order the
    // table was sorted with; any other order would make the binary search skip entries.
    const auto found = std::lower_bound(texts.begin(), texts.end(), key,
                                        [](const DefaultText& entry, std::string_view wanted) {
                                            // Entry first, searched key second: lower_bound passes
                                            // its comparator arguments in this order.
                                            return keyLess(entry.key, wanted);
                                        });
    // found is already not less than key, so when key is also not less than found the two are
    // equal ignoring case. Otherwise key falls between two entries and is absent. An empty key
    // lands on the first entry and fails this test whenever that entry's key is non-empty.
    if (found == texts.end() || keyLess(key, found->key))
        return {};
    // The view points into a literal, so the caller may keep it after any later call.
    return found->text;
}

// Lists every key in table order and in its original case, for callers that walk all keys instead
// of looking one up.
const std::vector<std::string_view>& defaultTextKeys() {
    // Built once on the first call, like the sorted table; the two statics do not depend on each
    // other, so either may be built first.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> list;
        // Keys are appended in declaration order, so the list has one element per table entry and
        // any duplicate would appear twice.
        for (const DefaultText& entry : kDefaultTexts)
            list.push_back(entry.key);
        return list;
    }();
    // Nothing modifies the vector after it is built, so the returned reference and the views in it
    // stay valid.
    return keys;
}

} // namespace postvane
