// address_model: the address list's model - a virtual one-column table over the
// current account's address text. It holds the sorted view (row -> item number
// and place in the text), never a copy of an address: row r shows view row r
// read from AccountTable[account].Addresses at the moment it is painted.
//
//   setView(view, account)   shows a view built from the given account's text
//   releaseView()            no rows: call it before the text changes, so that no
//                            painting reads the new text through the old view (a
//                            view whose text changed length shows empty rows anyway)
//   setSortOrder(order)      the rows reversed into the other order; the caller moves
//                            the selection
//   view()                   the view shown
//   addressAt(row)           the full address of a row (empty when out of date)
//   itemNumber(row)          the row's item number in the account's text
//   refreshTexts()           the column title in the current language
//   setFieldStore(store)     the store of the address fields (data/field_store.h):
//                            each field of the shown account is a column after the
//                            address, read from the store when painted (the values
//                            of the last row read are kept, nothing per cell)
//   sortByField(column)      rows ordered by the values of field column `column`
//                            (1 = the first field; the addresses' own order among
//                            equal values), the other way round when it is sorted
//                            by that column already; 0 goes back to the address
//                            order. Only an index of rows is held, and (from the
//                            first such sort of a view on) the view's fingerprints.
//   sortedField()            the field column the rows are sorted by, 0 for none
// Display text is cut to 127 bytes. GUI thread only.
#pragma once

#include "data/address_view.h"
#include "data/field_store.h"

#include <QAbstractTableModel>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

class AddressModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AddressModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setView(AddressView view, int account);
    void releaseView();
    void setSortOrder(AddressSortOrder order);
    const AddressView& view() const { return m_view; }
    std::string_view addressAt(int row) const;
    std::uint32_t itemNumber(int row) const;
    void refreshTexts();
    void setFieldStore(std::shared_ptr<FieldStore> store);
    const std::vector<std::string>& fieldColumns() const { return m_columns; }
    void sortByField(int column);
    int sortedField() const { return m_sortField; }
    bool fieldDescending() const { return m_fieldDescending; }

private:
    std::string_view accountText() const;
    std::string_view fieldValue(int row, std::size_t field) const;
    std::string accountName() const;
    std::size_t viewRow(int row) const;

    AddressView m_view;
    int m_account = -1;
    std::shared_ptr<FieldStore> m_fields;
    std::vector<std::string> m_columns;
    LargeVector<std::uint32_t> m_fieldOrder; // shown row -> view row; empty: view order
    int m_sortField = 0;
    bool m_fieldDescending = false;
    mutable int m_cachedRow = -1;
    mutable std::optional<FieldValues> m_cachedValues;
};

} // namespace postvane
