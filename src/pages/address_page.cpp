// address_page: see address_page.h. The controls and their layout; the view
// model and the commands are filled in by the address page's own work.
#include "pages/address_page.h"

#include "lang/program_text.h"
#include "pages/page_layout.h"
#include "ui/gui_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace postvane {

AddressPage::AddressPage(QWidget* parent)
    : QWidget(parent), m_list(new QTableView(this)), m_editButton(new QPushButton(this)),
      m_deleteButton(new QPushButton(this)), m_countLabel(new QLabel(this)) {
    m_list->setObjectName("addressList");
    m_editButton->setObjectName("addressEditButton");
    m_deleteButton->setObjectName("addressDeleteButton");
    m_countLabel->setObjectName("addressCountLabel");
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_deleteButton->setEnabled(false);
    applyTexts();
}

void AddressPage::reloadView() {}

void AddressPage::applyTexts() {
    m_editButton->setText(toQString(ProgramText("UI_ADDRADD")));
    m_deleteButton->setText(toQString(ProgramText("UI_ADDRDELETE")));
}

bool AddressPage::hasSelection() const {
    return false;
}

void AddressPage::setEditingEnabled(bool enabled) {
    m_editButton->setEnabled(enabled);
    m_deleteButton->setEnabled(enabled && hasSelection());
}

void AddressPage::addOrEditAddress() {}
void AddressPage::deleteAddresses() {}
void AddressPage::pasteAddresses() {}
void AddressPage::importAddresses() {}
void AddressPage::exportAddresses() {}
void AddressPage::clearAddresses() {}

void AddressPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutListPage(size(), m_list, m_editButton, m_deleteButton, m_countLabel);
}

} // namespace postvane
