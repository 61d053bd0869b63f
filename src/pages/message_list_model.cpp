/*
 * Presents a vector of message view entries as a read-only, five-column Qt table model. setView
 * swaps the whole vector inside a model reset, and sortView reorders it in place between
 * layout-change signals. data answers the display and tooltip roles by picking one stored string
 * per column through columnText. Header titles are looked up in the program texts on each request,
 * so refreshHeaders only has to announce that they changed.
 */
#include "pages/message_list_model.h"

#include "lang/program_text.h"
#include "ui/gui_text.h"

#include <array>

namespace postvane {
namespace {

constexpr int kColumnCount = 5;
constexpr std::array<const char*, kColumnCount> kColumnTitles = {
    "UI_MSGLIST1", "UI_MSGLIST2", "UI_MSGLIST3", "UI_MSGLIST4", "UI_COLOUTCOME"};

// A column number that matches no case falls out of the switch and gets lastSent, the same as the
// LastSent case; data rejects such columns before calling.
const std::string& columnText(const MessageViewEntry& entry, int column) {
    switch (MessageColumn(column)) {
    case MessageColumn::Subject:
        return entry.subject;
    case MessageColumn::Size:
        return entry.size;
    case MessageColumn::Files:
        return entry.files;
    case MessageColumn::LastSent:
        break;
    case MessageColumn::LastMailout:
        return entry.lastMailout;
    }
    return entry.lastSent;
}

} // namespace

MessageListModel::MessageListModel(QObject* parent) : QAbstractTableModel(parent) {}

void MessageListModel::setView(std::vector<MessageViewEntry> view) {
    beginResetModel();
    m_view = std::move(view);
    endResetModel();
}

void MessageListModel::sortView(MessageSort sort) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sortMessageView(m_view, sort);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The pointer aims into m_view: setView can leave it dangling, and after sortView the same slot
// may hold another message's entry.
const MessageViewEntry* MessageListModel::entry(int row) const {
    if (row < 0 || std::size_t(row) >= m_view.size())
        return nullptr;
    return &m_view[std::size_t(row)];
}

int MessageListModel::messageIndexForRow(int row) const {
    return postvane::messageIndexForRow(m_view, row);
}

void MessageListModel::refreshHeaders() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
    // Valid parents get no rows or columns, so the model stays a flat table.
    return parent.isValid() ? 0 : int(m_view.size());
}

int MessageListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
    const MessageViewEntry* shown = entry(index.row());
    if (shown == nullptr || index.column() < 0 || index.column() >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return toQString(columnText(*shown, index.column()));
    return {};
}

QVariant MessageListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return toQString(ProgramText(kColumnTitles[std::size_t(section)]));
}

} // namespace postvane
