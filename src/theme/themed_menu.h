// themed_menu: popup menus drawn by the program itself in its Classic scheme, whose
// items take their texts from a provider each time they are measured or drawn, so
// a change of language shows at the next opening. Keyboard navigation, submenus and
// accessibility stay Qt's.
//
// An item's text has the form "label|accelerator|image" (already in Unicode): the
// label with its "&" mnemonic, the accelerator text shown at the right ("" for
// none) and the picture number in the menu image strip ("" or 0 for none). An empty
// label draws the item as a separator.
//
//   ThemedMenu(title, provider)   an empty menu; `provider(id)` answers an item's text
//   addCommand(id)                appends an item for command `id`; its QAction carries
//                                 the id as data() and emits commandTriggered(id)
//   addSeparatorLine()            appends a separator
//   action(id)                    the item of command `id` (nullptr when absent), for
//                                 enabling and checking by the owner
//   refreshTexts()                asks the provider again for every item and puts the
//                                 label into the QAction (done on every opening)
//   itemText(item)                the provider's text of an item (a foreign item, such
//                                 as a submenu's, gives its own text)
//   mnemonicItem(character)       the first item by position that is enabled and whose
//                                 upper-cased text holds "&" and the upper-cased
//                                 character; nullptr when none. Typing the character
//                                 in the open menu triggers that item (or opens its
//                                 submenu); typing one that matches nothing does nothing
//   widestAccelerator(metrics)    width of the widest accelerator text of the menu
//   setImages(images) / images()  the picture set drawn (default: the program's strip)
//
// A plain QMenu added as a submenu (with all its submenus at the time) is drawn in
// the same scheme, from its own texts and without pictures.
//
// The accelerator text is the provider's: keyboard shortcuts belong to the window,
// so give these QActions no shortcut of their own (Qt would reserve a second column).
// GUI thread only.
#pragma once

#include "theme/menu_images.h"

#include <QMenu>

#include <functional>
#include <memory>

namespace postvane {

using MenuTextProvider = std::function<QString(int id)>;

// The three fields of an item text.
struct MenuItemText {
    QString label;
    QString accelerator;
    int image = 0;
};
// "label|accelerator|image"; a text without "|" but with a tab (a plain Qt menu's
// "label<Tab>shortcut") splits at the tab.
MenuItemText parseMenuItemText(const QString& text);

class ThemedMenu : public QMenu {
    Q_OBJECT
public:
    ThemedMenu(const QString& title, MenuTextProvider provider, QWidget* parent = nullptr);

    QAction* addCommand(int id);
    void addSeparatorLine();
    QAction* action(int id) const;
    void refreshTexts();

    QString itemText(const QAction* item) const;
    QAction* mnemonicItem(QChar character) const;
    int widestAccelerator(const QFontMetrics& metrics) const;
    void setImages(std::shared_ptr<const MenuImages> images);
    const MenuImages& images() const { return *m_images; }

signals:
    void commandTriggered(int id);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* item) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    static void adoptSubmenus(QAction* item);

    MenuTextProvider m_provider;
    std::shared_ptr<const MenuImages> m_images;
};

} // namespace postvane
