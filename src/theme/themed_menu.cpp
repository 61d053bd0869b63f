// themed_menu: see themed_menu.h.
#include "theme/themed_menu.h"

#include "theme/themed_menu_style.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QStyleOptionMenuItem>

namespace postvane {

namespace {

// Commands carry their id in this property; items without it are not ours.
constexpr const char* kCommandProperty = "postvaneCommand";

} // namespace

MenuItemText parseMenuItemText(const QString& text) {
    // A plain Qt menu writes "label<Tab>shortcut".
    const QChar separator = !text.contains(QLatin1Char('|')) && text.contains(QLatin1Char('\t'))
                                ? QLatin1Char('\t')
                                : QLatin1Char('|');
    // Example: "&Open\tCtrl+O" splits at the tab into label "&Open", accelerator "Ctrl+O" and
    // image 0, while "&Send|F5|3" gives image 3. Missing fields come back empty from value(), and
    // a non-numeric image becomes 0.
    const QStringList parts = text.split(separator);
    MenuItemText item;
    // The label keeps its spaces and its "&"; only the accelerator and the image are trimmed.
    item.label = parts.value(0);
    item.accelerator = parts.value(1).trimmed();
    item.image = parts.value(2).trimmed().toInt();
    return item;
}

ThemedMenu::ThemedMenu(const QString& title, MenuTextProvider provider, QWidget* parent)
    : QMenu(title, parent), m_provider(std::move(provider)), m_images(MenuImages::program()) {
    // The style is parented to the menu so it is deleted with it. Connecting aboutToShow to
    // refreshTexts puts the provider's current labels into the QActions before each opening.
    auto* style = new ThemedMenuStyle;
    style->setParent(this);
    setStyle(style);
    connect(this, &QMenu::aboutToShow, this, &ThemedMenu::refreshTexts);
}

QAction* ThemedMenu::addCommand(int id) {
    // The action starts with no text. Its label is filled in below, only after the command
    // property is set, because itemText reads that property.
    QAction* item = addAction(QString());
    item->setData(id);
    // action(), refreshTexts and itemText test only this property, so an item added any other way
    // counts as foreign.
    item->setProperty(kCommandProperty, id);
    connect(item, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
    // Only the label goes into the QAction, so Qt sees no tab. Measuring and drawing get the full
    // provider text through initStyleOption.
    item->setText(parseMenuItemText(itemText(item)).label);
    return item;
}

void ThemedMenu::addSeparatorLine() {
    addSeparator();
}

QAction* ThemedMenu::action(int id) const {
    // Search in menu order; when two items share an id, the first one wins.
    for (QAction* item : actions()) {
        const QVariant command = item->property(kCommandProperty);
        if (command.isValid() && command.toInt() == id) return item;
    }
    return nullptr;
}

void ThemedMenu::refreshTexts() {
    for (QAction* item : actions()) {
        if (item->property(kCommandProperty).isValid())
            item->setText(parseMenuItemText(itemText(item)).label);
    }
}

QString ThemedMenu::itemText(const QAction* item) const {
    const QVariant command = item->property(kCommandProperty);
    // Foreign items, and every item of a menu with no provider, fall back to the QAction's own
    // text.
    if (!command.isValid() || !m_provider) return item->text();
    return m_provider(command.toInt());
}

QAction* ThemedMenu::mnemonicItem(QChar character) const {
    // Example: typing 'o' looks for "&O" in the upper-cased texts, so "&Open|Ctrl+O|2" matches.
    // The whole text is searched, accelerator field included.
    const QString wanted = QLatin1Char('&') + QString(character).toUpper();
    for (QAction* item : actions()) {
        // Separators, disabled items and hidden items cannot be chosen by mnemonic.
        if (item->isSeparator() || !item->isEnabled() || !item->isVisible()) continue;
        if (itemText(item).toUpper().contains(wanted)) return item;
    }
    return nullptr;
}

int ThemedMenu::widestAccelerator(const QFontMetrics& metrics) const {
    int widest = 0;
    for (const QAction* item : actions()) {
        if (item->isSeparator()) continue;
        // Measured over all items, so every accelerator in the menu starts at the same x.
        const QString accelerator = parseMenuItemText(itemText(item)).accelerator;
        if (!accelerator.isEmpty()) widest = std::max(widest, metrics.horizontalAdvance(accelerator));
    }
    return widest;
}

void ThemedMenu::setImages(std::shared_ptr<const MenuImages> images) {
    // A null pointer becomes an empty set so images() can always dereference. update() repaints
    // with or without the image column.
    m_images = images ? std::move(images) : std::make_shared<const MenuImages>();
    update();
}

void ThemedMenu::actionEvent(QActionEvent* event) {
    QMenu::actionEvent(event);
    // Only additions are handled: a submenu is adopted when its action is added, not later.
    if (event->type() == QEvent::ActionAdded) adoptSubmenus(event->action());
}

void ThemedMenu::adoptSubmenus(QAction* item) {
    auto* submenu = item->menu<QMenu*>();
    // ThemedMenus already draw themselves. A plain submenu that already has a ThemedMenuStyle is
    // skipped, so adding the same submenu twice does not install a second style.
    if (!submenu || qobject_cast<ThemedMenu*>(submenu) || qobject_cast<ThemedMenuStyle*>(submenu->style()))
        return;
    auto* style = new ThemedMenuStyle;
    style->setParent(submenu);
    submenu->setStyle(style);
    // Recurses only into the submenus present at this moment.
    for (QAction* inner : submenu->actions()) adoptSubmenus(inner);
}

void ThemedMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* item) const {
    QMenu::initStyleOption(option, item);
    // The style reads the provider's own text, asked afresh for every measure and draw.
    if (!item->isSeparator()) option->text = itemText(item);
}

void ThemedMenu::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Shift and Alt still count as plain. Ctrl or Meta combinations, multi-character or
    // non-printing input and space all go to Qt.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!plain || typed.size() != 1 || !typed.front().isPrint() || typed.front().isSpace()) {
        QMenu::keyPressEvent(event);
        return;
    }
    // The key is accepted even when nothing matches, so an unmatched letter does nothing instead
    // of reaching Qt's own handling.
    event->accept();
    QAction* item = mnemonicItem(typed.front());
    if (!item) return;
    // Qt's own Return handling triggers the item (or opens its submenu) and closes
    // the menus as a click would.
    setActiveAction(item);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenu::keyPressEvent(&enter);
}

} // namespace postvane
