/*
 * Serves the address list as a Qt table whose rows come from an AddressView and, after a field
 * sort, pass through an index of view rows. Column 0 is the address read from the account's text
 * at paint time; the other columns are values from a FieldStore, read one row at a time and
 * cached. setView and releaseView reset the field order, sort column, row cache and column titles
 * together, so no index from one view is used on another. Cells come back empty once the view's
 * account is no longer the current one.
 */
#include "pages/address_model.h"

#include "data/account_table.h"
#include "data/field_order.h"
#include "lang/program_text.h"
#include "platform/codepage.h"
#include "ui/gui_text.h"

namespace postvane {

AddressModel::AddressModel(QObject* parent) : QAbstractTableModel(parent) {}

int AddressModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children, so only the root has rows.
    return parent.isValid() ? 0 : int(m_view.size());
}

int AddressModel::columnCount(const QModelIndex& parent) const {
    // Column 0 is the address, then one column per field; an account with two fields gives 3
    // columns.
    return parent.isValid() ? 0 : 1 + int(m_columns.size());
}

QVariant AddressModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::string_view address = index.column() == 0
                                         ? addressAt(index.row())
                                         : fieldValue(index.row(), std::size_t(index.column() - 1));
    // The shown text is cut to the length codepage::cutLength gives for kDisplayLength, so a long
    // address shows only its start.
    return toQString(address.substr(0, codepage::cutLength(address, kDisplayLength)));
}

QVariant AddressModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return toQString(ProgramText("UI_ADDRLIST"));
    // Sections 1 to m_columns.size() map to m_columns[section - 1]; any other section or role
    // falls to the base class.
    if (orientation == Qt::Horizontal && section > 0 && std::size_t(section) <= m_columns.size() &&
        role == Qt::DisplayRole)
        return toQString(m_columns[std::size_t(section - 1)]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags AddressModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void AddressModel::setView(AddressView view, int account) {
    beginResetModel();
    // The field order and the row cache index the old view; they are dropped inside the reset so
    // viewRow never maps a row of the new view through them.
    m_fieldOrder.clear();
    m_sortField = 0;
    m_view = std::move(view);
    m_account = account;
    m_cachedRow = -1;
    // Without a field store there are no field columns, only the address.
    m_columns = m_fields ? m_fields->columns(accountName()) : std::vector<std::string>();
    endResetModel();
}

void AddressModel::releaseView() {
    beginResetModel();
    m_fieldOrder.clear();
    m_sortField = 0;
    m_view.clear();
    m_account = -1;
    m_cachedRow = -1;
    m_columns.clear();
    endResetModel();
}

void AddressModel::setSortOrder(AddressSortOrder order) {
    // A field sort is undone first, because the reversal below acts on view rows.
    if (m_sortField != 0)
        sortByField(0);
    if (order == m_view.sortOrder())
        return;
    m_view.setSortOrder(order);
    m_cachedRow = -1;
    // The row count stays the same, so the rows are only reported changed over every column; an
    // empty view is skipped, as index(-1, 0) would be invalid.
    if (m_view.size() != 0)
        emit dataChanged(index(0, 0), index(int(m_view.size()) - 1, int(m_columns.size())),
                         {Qt::DisplayRole});
}

std::string_view AddressModel::addressAt(int row) const {
    if (row < 0)
        return {};
    return m_view.rowText(accountText(), viewRow(row));
}

std::uint32_t AddressModel::itemNumber(int row) const {
    // Out-of-range rows give 0, the value the page also uses for "no row".
    if (row < 0 || std::size_t(row) >= m_view.size())
        return 0;
    return m_view.itemNumber(viewRow(row));
}

void AddressModel::refreshTexts() {
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void AddressModel::setFieldStore(std::shared_ptr<FieldStore> store) {
    m_fields = std::move(store);
}

std::size_t AddressModel::viewRow(int row) const {
    // Precondition: with a field order, row is below its size.
    return m_fieldOrder.empty() ? std::size_t(row) : m_fieldOrder[std::size_t(row)];
}

void AddressModel::sortByField(int column) {
    beginResetModel();
    m_cachedRow = -1;
    // Clicking the sorted column again flips the direction; another column starts ascending.
    // Clicking column 2 three times gives ascending, descending, ascending.
    const bool again = column == m_sortField;
    m_fieldOrder.clear();
    m_sortField = 0;
    // Column 0, a column beyond the fields or no store leaves the order empty and sortedField 0,
    // which is the address order.
    if (column > 0 && std::size_t(column) <= m_columns.size() && m_fields) {
        m_fieldDescending = again && !m_fieldDescending;
        m_fieldOrder = fieldOrder(*m_fields, accountName(), std::size_t(column - 1), m_view,
                                  accountText(), m_fieldDescending);
        m_sortField = column;
    }
    endResetModel();
}

std::string AddressModel::accountName() const {
    if (m_account < 0 || std::size_t(m_account) >= AccountTable.size())
        return {};
    return AccountTable[std::size_t(m_account)].Name.str();
}

// One row's values are read at once: the cells of a row are painted together.
std::string_view AddressModel::fieldValue(int row, std::size_t field) const {
    if (!m_fields || accountText().empty())
        return {};
    // One cache entry only: painting a row's cells one after another reads the store once per row.
    if (row != m_cachedRow) {
        m_cachedRow = row;
        m_cachedValues = m_fields->values(accountName(), addressAt(row));
    }
    // No values for the address, or a field beyond those stored, gives an empty cell.
    if (!m_cachedValues || field >= m_cachedValues->size())
        return {};
    return (*m_cachedValues)[field];
}

// The text of the account the view was built from; empty once another account is
// shown or that account is gone, so the view reads nothing.
std::string_view AddressModel::accountText() const {
    if (m_account < 0 || m_account != CurrentAccount ||
        std::size_t(m_account) >= AccountTable.size())
        return {};
    return AccountTable[std::size_t(m_account)].Addresses;
}

} // namespace postvane
