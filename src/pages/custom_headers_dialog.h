// custom_headers_dialog: the custom headers dialog of an account - up to ten
// header lines ("Name: value") on a property list, OK and Cancel.
//
//   runCustomHeadersDialog(owner, account)
//       shows the dialog modally for `account`'s Headers; true when OK replaced the
//       headers it shows (headers beyond the tenth are kept), false after Cancel
// GUI thread only.
#pragma once

class QWidget;

namespace postvane {

struct Account;

bool runCustomHeadersDialog(QWidget* owner, Account& account);

} // namespace postvane
