// message_list_model: the rows of the message list (113) as a Qt model. The
// model holds only the view entries of message_view.h - one per message, made
// when the list is reloaded - and answers the five columns from them on demand;
// no item object exists per row.
//
//   setView(view)           replaces every row (a model reset)
//   sortView(sort)          sorts the rows in place (a layout change; persistent
//                           indexes stay on their row numbers, so a selection keeps
//                           its row number, not its message)
//   entry(row)              the view entry shown in that row; nullptr when none
//   messageIndexForRow(row) the Messages index shown in the row, -1 when none
//   refreshHeaders()        the column titles in the current language
// Display texts are code-page texts turned into QString; each cell's tooltip is
// its whole text (a narrow column may cut it). GUI thread only.
#pragma once

#include "data/message_view.h"

#include <QAbstractTableModel>

#include <vector>

namespace postvane {

class MessageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MessageListModel(QObject* parent = nullptr);

    void setView(std::vector<MessageViewEntry> view);
    void sortView(MessageSort sort);
    const MessageViewEntry* entry(int row) const;
    int messageIndexForRow(int row) const;
    void refreshHeaders();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<MessageViewEntry> m_view;
};

} // namespace postvane
