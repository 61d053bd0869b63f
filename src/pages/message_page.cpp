// message_page: see message_page.h. The controls and their layout; the view
// model and the commands are filled in by the message page's own work.
#include "pages/message_page.h"

#include "lang/program_text.h"
#include "pages/page_layout.h"
#include "ui/gui_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace postvane {

MessagePage::MessagePage(QWidget* parent)
    : QWidget(parent), m_list(new QTableView(this)), m_editButton(new QPushButton(this)),
      m_deleteButton(new QPushButton(this)), m_countLabel(new QLabel(this)) {
    m_list->setObjectName("messageList");
    m_editButton->setObjectName("messageEditButton");
    m_deleteButton->setObjectName("messageDeleteButton");
    m_countLabel->setObjectName("messageCountLabel");
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_deleteButton->setEnabled(false);
    applyTexts();
}

void MessagePage::reloadView() {}

void MessagePage::applyTexts() {
    m_editButton->setText(toQString(ProgramText("UI_MSGADD")));
    m_deleteButton->setText(toQString(ProgramText("UI_MSGDELETE")));
}

bool MessagePage::hasSelection() const {
    return false;
}

void MessagePage::setEditingEnabled(bool enabled) {
    m_editButton->setEnabled(enabled);
    m_deleteButton->setEnabled(enabled && hasSelection());
}

void MessagePage::editMessage() {}
void MessagePage::deleteMessage() {}

void MessagePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutListPage(size(), m_list, m_editButton, m_deleteButton, m_countLabel);
}

} // namespace postvane
