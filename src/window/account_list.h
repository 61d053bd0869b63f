// account_list: the account list (100) - one 28-pixel row per account of
// AccountTable, drawn by the program: entry 0 always reads "(New Account)" in the
// current language with icon 200; any other row shows its account's Name with
// icon 201 when selected and 202 when not. A selected row is framed in RGB 49,
// 198, 105 and filled with RGB 189, 236, 207 under black text; other rows use the
// window colours. Icons are 16 x 16 at 6 pixels from the left; the text starts 28
// pixels in, on one line, vertically centred, ending in an ellipsis when too long.
//
// Each row carries its account index. Only a selection the user makes emits
// accountChosen; the changes made through the functions below emit nothing.
//
//   refill()                  one row per index 0..N, leaving out deleted (empty)
//                             slots; the row of CurrentAccount is selected
//   addAccount(index)         appends a row for `index`
//   removeAccount(index)      drops the row of `index`
//   selectAccount(index)      selects the row of `index` (false when there is none)
//   selectedAccount()         the index of the selected row, -1 for none
//   accountAtRow(row)         the index a row carries, -1 outside the list
//   accountChosen(index)      the user selected the row of `index`
// GUI thread only.
#pragma once

#include <QListWidget>

namespace postvane {

inline constexpr int kAccountRowHeight = 28;

class AccountList : public QListWidget {
    Q_OBJECT
public:
    explicit AccountList(QWidget* parent = nullptr);

    void refill();
    void addAccount(int index);
    void removeAccount(int index);
    bool selectAccount(int index);
    int selectedAccount() const;
    int accountAtRow(int row) const;

signals:
    void accountChosen(int index);

private:
    int rowOfAccount(int index) const;
    bool m_quiet = false;
};

} // namespace postvane
