// custom_headers_dialog: the custom headers dialog of an account - up to ten
// header lines ("Name: value") on a property list, OK and Cancel.
//
//   runCustomHeadersDialog(owner, account)
//       shows the dialog modally for `account`'s Headers; true when OK replaced the
//       headers it shows (headers beyond the tenth are kept), false after Cancel,
//       Escape or the close box, which change nothing. Lines are checked by
//       data/header_lines: when OK finds refused lines, the dialog lists them with
//       their reasons, selects the first and stays open; blank lines are dropped.
//       With more than ten headers a note says how many more are kept.
// GUI thread only.
#pragma once

class QWidget;

namespace postvane {

struct Account;

bool runCustomHeadersDialog(QWidget* owner, Account& account);

} // namespace postvane
