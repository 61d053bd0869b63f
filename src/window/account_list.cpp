// account_list: see account_list.h.
#include "window/account_list.h"

#include "data/account_table.h"
#include "lang/program_text.h"
#include "theme/theme_images.h"
#include "ui/gui_text.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace postvane {
namespace {

// Each item stores its AccountTable index under this role. Row and index differ once empty slots
// are skipped.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kIconLeft = 6;
constexpr int kIconSize = 16;
constexpr int kTextIndent = 28;
// Frame and fill colours of the selected row. Rows that are not selected use the palette's Base
// colour instead.
const QColor kSelectedFrame(49, 198, 105);
const QColor kSelectedFill(189, 236, 207);

// Index 0 is the "new account" entry, whose text comes from the language text. Indexes outside
// AccountTable give an empty string instead of reading past the table.
QString accountText(int index) {
    if (index == 0)
        return toQString(ProgramText("UI_NEWACC1"));
    if (index < 0 || index >= int(AccountTable.size()))
        return {};
    return toQString(AccountTable[std::size_t(index)].Name.view());
}

// The picture numbers passed to accountIcon: 200 for entry 0, and 201 or 202 for any other row
// depending on whether it is selected.
int iconFor(int index, bool selected) {
    if (index == 0)
        return 200;
    return selected ? 201 : 202;
}

// A row's text is asked for when it is needed (keyboard search, accessibility),
// so a renamed account or a change of language shows at the next look.
class AccountItem : public QListWidgetItem {
public:
    // Only the index is stored. The display text is built again by data() on every call, so a
    // rename or a language change needs no update of the items.
    explicit AccountItem(int index) { setData(kIndexRole, index); }
    QVariant data(int role) const override {
        if (role == Qt::DisplayRole)
            return accountText(QListWidgetItem::data(kIndexRole).toInt());
        return QListWidgetItem::data(role);
    }
};

class AccountRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every row has the same fixed height and takes the width of the rect it is offered.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kAccountRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& model) const override {
        // The index comes from the item's role, not from the row, so rows after a skipped slot
        // still draw the right account.
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const int index = model.data(kIndexRole).toInt();
        const QPalette& palette = option.palette;
        const QRect row = option.rect;
        painter->save();
        painter->setPen(selected ? kSelectedFrame : palette.color(QPalette::Base));
        painter->setBrush(selected ? kSelectedFill : palette.color(QPalette::Base));
        // The rect is shrunk by one pixel on the right and bottom so the one-pixel outline stays
        // inside the row's rect.
        painter->drawRect(row.adjusted(0, 0, -1, -1));
        const QIcon icon = accountIcon(iconFor(index, selected));
        // accountIcon may return a null icon. The row is then drawn with text only.
        if (!icon.isNull()) {
            const int top = row.top() + (row.height() - 14) / 2;
            icon.paint(painter, QRect(row.left() + kIconLeft, top, kIconSize, kIconSize));
        }
        painter->setFont(option.font);
        painter->setPen(selected ? QColor(Qt::black) : palette.color(QPalette::Text));
        // The text starts at kTextIndent whether or not an icon was drawn, so the text lines up in
        // every row.
        const QRect textRect = row.adjusted(kTextIndent, 0, 0, 0);
        // Long names are cut to the text width with a trailing ellipsis, which keeps each row on
        // one line.
        const QString text =
            option.fontMetrics.elidedText(accountText(index), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        // Balances the save() above, so pen, brush and font changes do not leak into the next
        // row's painting.
        painter->restore();
    }
};

} // namespace

AccountList::AccountList(QWidget* parent) : QListWidget(parent) {
    setObjectName("accountList");
    setItemDelegate(new AccountRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // currentRowChanged also fires while the list is cleared or refilled, with row -1 or a
    // programmatic row. m_quiet and the row >= 0 test keep those changes from reporting an account
    // choice.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_quiet && row >= 0)
            emit accountChosen(accountAtRow(row));
    });
}

// m_quiet stays true while the rows are rebuilt, so clear() and the appends emit no accountChosen.
void AccountList::refill() {
    m_quiet = true;
    clear();
    for (int index = 0; index < int(AccountTable.size()); ++index)
        if (index == 0 || !isEmptySlot(AccountTable[std::size_t(index)]))
            addAccount(index);
    m_quiet = false;
    // selectAccount sets m_quiet itself, so selecting CurrentAccount here also stays silent. When
    // CurrentAccount has no row, nothing is selected.
    selectAccount(CurrentAccount);
    viewport()->update();
}

void AccountList::addAccount(int index) {
    auto* item = new AccountItem(index);
    // The per-item height matches the delegate's sizeHint, which setUniformItemSizes relies on
    // when it sizes rows from one item.
    item->setSizeHint(QSize(0, kAccountRowHeight));
    addItem(item);
}

// An index with no row is ignored.
void AccountList::removeAccount(int index) {
    const int row = rowOfAccount(index);
    if (row < 0)
        return;
    m_quiet = true;
    // takeItem hands ownership of the item back to the caller, so it is deleted here. Removing the
    // current row can move the current row, which m_quiet keeps from being reported.
    delete takeItem(row);
    m_quiet = false;
}

bool AccountList::selectAccount(int index) {
    const int row = rowOfAccount(index);
    if (row < 0)
        return false;
    m_quiet = true;
    setCurrentRow(row);
    scrollToItem(item(row));
    m_quiet = false;
    return true;
}

int AccountList::selectedAccount() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // Single selection mode means there is at most one selected item, so the first one is the
    // selection.
    return selected.isEmpty() ? -1 : selected.first()->data(kIndexRole).toInt();
}

int AccountList::accountAtRow(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry != nullptr ? entry->data(kIndexRole).toInt() : -1;
}

// Linear search over the rows. Returns -1 when the account has no row.
int AccountList::rowOfAccount(int index) const {
    for (int row = 0; row < count(); ++row)
        if (item(row)->data(kIndexRole).toInt() == index)
            return row;
    return -1;
}

} // namespace postvane
