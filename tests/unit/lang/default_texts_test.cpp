// The built-in English table: exactly the program's keys, each with a text,
// the case-blind lookup and the texts other modules rely on word for word.
#include "lang/default_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace postvane {
namespace {

// The program's keys in table order, as the language files document them.
const char* const kProgramKeys[] = {
    "DLG_HEADERS",     "DLG_ERRORS",      "DLG_ATTACH",      "DLG_MSGEDIT",     "DLG_OPTIONS",
    "DLG_TESTMAIL",    "UI_OK",           "UI_CANCEL",       "UI_CLOSE",        "UI_ERROR",
    "UI_SIZE1",        "UI_SIZE2",        "UI_SIZE3",        "UI_NEWACC1",      "UI_NEWACC2",
    "UI_CMDMODE",      "UI_USEDEFAULT",   "UI_MSGFMT1",      "UI_MSGFMT2",      "UI_TOOLBAR1",
    "UI_TOOLBAR2",     "UI_TOOLBAR3",     "UI_TOOLBAR4", "UI_TOOLBAR5",     "UI_SEND", "UI_STOP",         "UI_TEST",
    "UI_MSGADD",       "UI_MSGEDIT",      "UI_MSGDELETE",    "UI_OPTIONS",      "UI_BACKUP1",
    "UI_BACKUP2",      "UI_RESTORE1",     "UI_RESTORE2",     "UI_ADRFILES",     "UI_BAKFILES",
    "UI_LOGFILES",     "UI_MSGFILES",     "UI_VIEWLOG",      "UI_UPDATE",       "UI_CONTENTS",
    "UI_ABOUT",        "UI_EXIT",         "UI_ACCDELETE",    "UI_ATTDLG1",      "UI_ATTDLG2",
    "UI_ATTDLG3",      "UI_ATTDLG4",      "UI_MSGEDIT1",     "UI_MSGEDIT2",     "UI_MSGEDIT3",
    "UI_MSGEDIT4",     "UI_ADDRADD",      "UI_ADDREDIT",     "UI_ADDRPASTE",    "UI_ADDRIMPORT",
    "UI_ADDREXPORT",   "UI_ADDRDELETE",   "UI_ADDRCLEAR",    "UI_ADDR1",        "UI_ADDR2",
    "UI_AUTHAUTO",     "UI_AUTHNEVER",    "UI_ALLMSG",       "UI_ADDRLIST",     "UI_MSGLIST1",
    "UI_MSGLIST2",     "UI_MSGLIST3",     "UI_MSGLIST4",     "UI_TAB1",         "UI_TAB2",
    "UI_TAB3",         "UI_HEADER",       "UI_MSGIMPORT",    "UI_MSGEXPORT",    "UI_TEMPSUBJ",
    "UI_TEMPATT",      "UI_TEMPSENT",     "UI_HDRLBL1",      "UI_HDRLBL2",      "UI_CFGNAME",
    "UI_CFGSERVER",    "UI_CFGUSERNAME",  "UI_CFGPASSWORD",  "UI_CFGAUTHMODE",  "UI_CFGFROMADDR",
    "UI_CFGFROMNAME",  "UI_CFGHEADERS",   "UI_OPTION01",     "UI_OPTION02",     "UI_OPTION03",
    "UI_OPTION04",     "UI_OPTION05",     "UI_OPTION06",     "UI_OPTION07",     "UI_OPTION08",
    "UI_OPTION09",     "UI_OPTION10",     "MSG_BUSY",        "MSG_UNSAVED",     "MSG_SAVING", "MSG_STOPPING",
    "MSG_WARNING",     "MSG_SENDASK",     "MSG_SENDINIT",    "MSG_SENDENCODE",  "MSG_SENDERRS",
    "MSG_SENDEXIT",    "MSG_SENDMSG1",    "MSG_SENDMSG2",    "MSG_SENDRESULT",  "MSG_SENDSTOP", "MSG_STATUS",
    "MSG_LOADING",     "MSG_LOADACC",     "MSG_LOADADDR",    "MSG_LOADMSG",     "MSG_EXPORTING",
    "MSG_IMPORTING",   "MSG_EXPORTLBL",   "MSG_EXPORTOK",    "MSG_IMPORTOK",    "MSG_ATTACH1",
    "MSG_ATTACH2",     "MSG_ATTACH3",     "MSG_TEST1",       "MSG_TEST2",       "MSG_COUNTADDR",
    "MSG_COUNTMSG",    "MSG_CLEARACC",    "MSG_ADDREDIT",    "MSG_ADDRDEL",     "MSG_ADDRCLEAR",
    "MSG_MSGDEL",      "MSG_UPGRADE1",    "MSG_UPGRADE2",    "MSG_BACKUP",      "MSG_RESTORE",
    "MSG_UNINSTALL",   "TIP_DEFAULT",     "TIP_CFGNAME",     "TIP_CFGSERVER",   "TIP_CFGUSERNAME",
    "TIP_CFGPASSWORD", "TIP_CFGAUTHMODE", "TIP_CFGFROMADDR", "TIP_CFGFROMNAME", "TIP_CFGHEADERS",
    "TIP_EDITHEADERS", "TIP_ACCLIST",     "TIP_MAINTAB",     "TIP_MSGSEND",     "TIP_MSGTEST", "TIP_MSGSTOP",
    "TIP_OPTIONS1",    "TIP_VIEWLOG",     "TIP_BACKUP",      "TIP_RESTORE",     "TIP_ADDRLIST",
    "TIP_ADDREDIT",    "TIP_ADDRPASTE",   "TIP_ADDRIMPORT",  "TIP_ADDREXPORT",  "TIP_ADDRDELETE",
    "TIP_ADDRCLEAR",   "TIP_MSGLIST",     "TIP_MSGEDIT",     "TIP_MSGDELETE",   "TIP_TOOLBAR",
    "TIP_STATUS",      "TIP_AT_ADD",      "TIP_AT_REMOVE",   "TIP_AT_LIST",     "TIP_AT_STAT",
    "TIP_ACCDELETE",   "TIP_MSGSUBJECT",  "TIP_MSGCONTYPE",  "TIP_MSGCHARSET",  "TIP_MSGCONTENT",
    "TIP_MSGATTACH",   "TIP_MSGIMPORT",   "TIP_MSGSAVEAS",   "TIP_CONTENTS",    "TIP_UPDATE",
    "TIP_ABOUT",       "TIP_OK",          "TIP_CANCEL",      "TIP_EXIT",        "TIP_OPTIONS2",
    "TIP_CONFIG",      "TIP_OPTION01",    "TIP_OPTION02",    "TIP_OPTION03",    "TIP_OPTION04",
    "TIP_OPTION05",    "TIP_OPTION06",    "TIP_OPTION07",    "TIP_OPTION08",    "TIP_OPTION09",
    "TIP_OPTION10",    "ERR_DATABASE",    "ERR_SENDACC",     "ERR_SENDSVR",     "ERR_SENDADDR1",
    "ERR_SENDADDR2",   "ERR_SENDMSG1",    "ERR_SENDMSG2",    "ERR_SENDMSG3",    "ERR_SENDFILE1",
    "ERR_SENDFILE2",   "ERR_SENDCONN1",   "ERR_SENDCONN2",   "ERR_SENDSIZE",    "ERR_SENDRCPT1",
    "ERR_SENDRCPT2",   "ERR_SENDRSET",    "ERR_SENDFROM",    "ERR_SENDDATA",    "ERR_SENDEND",
    "ERR_SENDLIST1",   "ERR_SENDLIST2",   "ERR_EXPORT1",     "ERR_IMPORT1",     "ERR_IMPORT2",
    "ERR_IMPORT3",     "ERR_MSGIMPORT",   "ERR_MSGEXPORT",   "ERR_MSGCHARSET",  "ERR_ADDREDIT",
    "ERR_TEST",        "ERR_CMDFAIL",     "ERR_UPGRADE",     "ERR_BACKUP",      "ERR_RESTORE",
    "ERR_SAVE",
    // Encrypted connections.
    "UI_CFGSECURE",
    "TIP_CFGSECURE",
    "UI_SECNONE",
    "UI_SECSTARTTLS",
    "UI_SECTLS",
    "UI_TLSINFO",
    "UI_TLSRESUMED",
    "ERR_TLSISSUER",
    "ERR_TLSEXPIRED",
    "ERR_TLSNOTYET",
    "ERR_TLSNAME",
    "ERR_TLSHANDSHAKE",
    "ERR_TLSTIMEOUT",
    "ERR_TLSSETUP",
    "ERR_TLSNOSTART",
    "ERR_TLSREFUSED",
    "ERR_TLSINJECT",
    "MSG_SENDSUMMARY",
    "MSG_SENDDOUBT",
    "MSG_SENDRESUME",
    "MSG_SENDDEFER",
    "MSG_SENDWAIT",
    "MSG_SENDRECONNECT",
    "MSG_SENDRESUMEASK",
    "UI_SENDRESUME",
    "UI_SENDALL",
    "ERR_RECORDOPEN",
    "ERR_RECORDBUSY",
    "ERR_RECORDWRITE",
    "MSG_SENDPACE",
    "UI_OPTION11",
    "TIP_OPTION11",
    "UI_OPTION12",
    "TIP_OPTION12",
    "MSG_BODYINEXACT",
    "MSG_BODYREREAD",
    "ERR_MSGCONTROL",
    "ERR_ATTACHBAR",
    "ERR_ATTACHLONG",
    "ERR_ADDRBRACKET",
    "ERR_ADDRAFTER",
    "ERR_ADDRQUOTE",
    "ERR_ADDRBLANK",
    "ERR_ADDRMANY",
    "ERR_ADDRCHAR",
    "ERR_SWITCHLONG",
    "ERR_CMDLINELONG",
    "ERR_NODISPLAY",
    "ERR_OPENFILE",
    "UI_MENU1",
    "UI_MENU2",
    "UI_MENU3",
    "UI_MENU4",
    "ERR_HDRLINES",
    "ERR_HDRCOLON",
    "ERR_HDRNAME",
    "ERR_HDRCHARS",
    "ERR_HDRVALUE",
    "UI_HDRMORE",
    "ERR_OPTIONS",
    "DLG_MAILOUTDONE",
    "MSG_SENDCOUNT",
    "MSG_DELACC",
    "ERR_PASTEEMPTY",
    "MSG_RESTOREASK",
    "MSG_IMPORTSKIP",
    "ERR_SENDUNSUBURL",
    "ERR_SENDUNSUBMAIL",
    "ERR_SENDDKIM",
    "ERR_SENDDKIMREAD",
    "ERR_SENDDKIMKEY",
    "ERR_SENDDKIMWEAK",
    "ERR_SENDDKIMTYPE",
    "UI_CFGUNSUBURL",
    "UI_CFGUNSUBMAIL",
    "UI_CFGDKIMDOMAIN",
    "UI_CFGDKIMSELECTOR",
    "UI_CFGDKIMKEY",
    "UI_CFGMAILCHECK",
    "TIP_CFGUNSUBURL",
    "TIP_CFGUNSUBMAIL",
    "TIP_CFGDKIMDOMAIN",
    "TIP_CFGDKIMSELECTOR",
    "TIP_CFGDKIMKEY",
    "TIP_CFGMAILCHECK",
    "UI_DKIMOFF",
    "UI_DKIMREADY",
    "UI_DKIMFILTER",
    "UI_OUTCOMESENT",
    "UI_DIGITGROUP",
    "UI_RETRYFAILED",
    "UI_SAVECSV",
    "UI_CSVFILES",
    "ERR_CSVWRITE",
    "ERR_CSVNOJOB",
    "UI_FAILEDLIST",
    "UI_COLOUTCOME",
    "UI_MENUHISTORY",
    "TIP_MENUHISTORY",
    "DLG_HISTORY",
    "UI_HISTACCOUNT",
    "UI_HISTSUBJECT",
    "UI_HISTSTART",
    "UI_HISTSENT",
    "UI_HISTFAILED",
    "UI_HISTOPEN",
    "UI_HISTTOTAL",
    "UI_HISTEXPORT",
    "ERR_CMDLINE",
    "ERR_CMDHEADER",
    "ERR_HDRRESERVED",
    "ERR_SENDEAI",
    "ERR_SENDIDN",
    "MSG_DATAUPGRADE",
    "ERR_FIELDSQUOTE",
    "ERR_FIELDSRAGGED",
    "ERR_FIELDSEMPTY",
    "ERR_FIELDSNOADDR",
    "ERR_FIELDSDUP",
    "ERR_FIELDSOPEN",
    "ERR_FIELDSFILE",
    "MSG_FIELDSIMPORTED",
    "ERR_SENDFIELD",
    "MSG_CHECKHEAD",
    "MSG_CHECKDUP",
    "MSG_CHECKINVALID",
    "MSG_CHECKNOVALUE",
    "MSG_CHECKNOUNSUB",
    "MSG_CHECKSIZE",
    "ERR_CHECKNONE",
    "ERR_CHECKFROM",
    "ERR_CHECKFAILED",
    "UI_PREVIEW",
    "UI_PREVIEWPREV",
    "UI_PREVIEWNEXT",
    "UI_PREVIEWCAP",
    "UI_PREVIEWBTN",
    "MSG_IMPORTLINES",
    "UI_UPDRESTARTTIP",
    "UI_UPDNEXTTIP",
    "TIP_MSGADD",
    "UI_MSGBTNADD",
    "UI_MSGBTNEDIT",
    "UI_MSGBTNDELETE",
    "TIP_MSGBTNEDIT",
    "UI_CHARSET01",
    "UI_CHARSET02",
    "UI_CHARSET03",
    "UI_CHARSET04",
    "UI_CHARSET05",
    "UI_CHARSET06",
    "UI_CHARSET07",
    "UI_CHARSET08",
    "UI_CHARSET09",
    "UI_CHARSET10",
    "UI_CHARSET11",
    "UI_CHARSET12",
    "UI_CHARSET13",
    "UI_CHARSET14",
    "UI_CHARSET15",
    "UI_CHARSET16",
    "UI_CHARSET17",
    "UI_CHARSET18",
    "UI_CHARSET19",
};

// The built-in table must list exactly these keys in exactly this order, compared position by
// position rather than as a set, so a new key has to be appended both to the table and to this
// list.
TEST(DefaultTexts, HoldExactlyTheProgramKeysInOrder) {
    // defaultTextKeys gives the table's keys in table order; they are compared below with the C
    // strings of kProgramKeys.
    const auto& keys = defaultTextKeys();
    // Checked with ASSERT before the indexed loop, so a length mismatch stops the test before
    // either array is read past its end.
    ASSERT_EQ(keys.size(), std::size(kProgramKeys));
    // Pinning the count at 400 catches a key dropped from the table and from this list together,
    // which the comparison above would let through.
    ASSERT_EQ(std::size(kProgramKeys), 400u);
    // The index is streamed with each failure, so the first differing position shows where the two
    // lists drift apart.
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], kProgramKeys[i]) << i;
    // A set keeps one copy of each key, so equal sizes prove that no key appears twice; the order
    // check alone would not catch a key repeated in both lists at the same place.
    const std::set<std::string_view> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
}

// Every key must give a non-empty text with no CR or LF; line breaks in these texts are written as
// <br> markers instead, as the MSG_SENDASK text below shows.
TEST(DefaultTexts, EveryKeyHasAOneLineText) {
    for (const char* key : kProgramKeys) {
        const std::string_view text = defaultText(key);
        // An empty text would look the same as a missing key, since lookup reports a missing key
        // as the empty text.
        EXPECT_FALSE(text.empty()) << key;
        // find_first_of looks for either character in one pass, so a lone CR and a lone LF both
        // fail.
        EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos) << key;
    }
}

// Lookup ignores letter case but nothing else. Unknown keys, the empty key and a key with a
// trailing space all give the empty text, which can only mean not found because every real key has
// a non-empty text.
TEST(DefaultTexts, LookupIgnoresCaseAndKnowsNothingElse) {
    // An all-lower-case key still finds UI_USEDEFAULT.
    EXPECT_EQ(defaultText("ui_usedefault"), "English (default)");
    // The text comes back raw, with the & before the accelerator letter kept.
    EXPECT_EQ(defaultText("Ui_Test"), "Send a &test mailout");
    // A key of the usual shape that is not in the table gives the empty text, not any fallback.
    EXPECT_EQ(defaultText("LIB_INET_SENT"), "");
    // The empty key finds nothing, so callers need no separate check for it.
    EXPECT_EQ(defaultText(""), "");
    // The key is not trimmed, so the trailing space prevents a match.
    EXPECT_EQ(defaultText("UI_OK "), "");
}

// These texts are pinned word for word. The %account%, %subject% and %errors% markers must keep
// their exact spelling because substitution matches the whole marker, and the <br> markers must
// stay as written.
TEST(DefaultTexts, TextsOtherModulesDependOn) {
    // Each case pairs a key with its complete expected text, compared exactly rather than by
    // prefix.
    const struct {
        const char* key;
        // Long texts are split into adjacent string literals that the compiler joins, so the space
        // at the end of each piece belongs to the text.
        const char* text;
    } cases[] = {
        {"UI_SIZE1", "bytes"},
        {"UI_SIZE2", "KB"},
        {"UI_SIZE3", "MB"},
        {"MSG_SENDASK", "Send a mailout now using the current account configuration?<br><br>"
                        "Account: %account%<br>Message: %subject%"},
        {"MSG_CLEARACC", "Are you sure you want to clear the selected account?<br>You will not "
                         "be able to retrieve this account once it is deleted."},
        {"ERR_SENDLIST2", "%errors% error(s) occurred whilst performing the mailout."},
        {"TIP_OPTION08", "Language to be used for the PostVane interface. The list provided is "
                         "the unicode language (LNG) files available to PostVane. If you make "
                         "changes to the language files, PostVane must be restarted."},
        {"UI_ALLMSG", "All Messages"},
        {"UI_CMDMODE", "(Command Mode)"},
    };
    // The key is streamed with each failure to name the text that changed.
    for (const auto& c : cases)
        EXPECT_EQ(defaultText(c.key), c.text) << c.key;
}

} // namespace
} // namespace postvane
