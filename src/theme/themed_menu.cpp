// themed_menu: see themed_menu.h.
#include "theme/themed_menu.h"

namespace postvane {

namespace {

struct ItemText {
    QString label;
    QString accelerator;
};

ItemText splitItemText(const QString& text) {
    const QStringList parts = text.split('|');
    return {parts.value(0), parts.value(1)};
}

} // namespace

ThemedMenu::ThemedMenu(const QString& title, MenuTextProvider provider, QWidget* parent)
    : QMenu(title, parent), m_provider(std::move(provider)) {
    connect(this, &QMenu::aboutToShow, this, &ThemedMenu::refreshTexts);
}

QAction* ThemedMenu::addCommand(int id) {
    QAction* item = addAction(QString());
    item->setData(id);
    connect(item, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
    const auto parts = splitItemText(m_provider ? m_provider(id) : QString());
    item->setText(parts.label);
    return item;
}

void ThemedMenu::addSeparatorLine() {
    addSeparator();
}

QAction* ThemedMenu::action(int id) const {
    for (QAction* item : actions()) {
        if (!item->isSeparator() && item->data().toInt() == id) return item;
    }
    return nullptr;
}

void ThemedMenu::refreshTexts() {
    if (!m_provider) return;
    for (QAction* item : actions()) {
        if (item->isSeparator()) continue;
        const auto parts = splitItemText(m_provider(item->data().toInt()));
        QString text = parts.label;
        if (!parts.accelerator.isEmpty()) text += '\t' + parts.accelerator;
        item->setText(text);
    }
}

} // namespace postvane
