// themed_menu: popup menus whose items take their texts from a provider each time
// they are shown, so a change of language shows at the next opening.
//
// An item's text has the form "label|accelerator|image" (already in Unicode): the
// label with its "&" mnemonic, the accelerator text shown at the right ("" for
// none) and the picture number in the menu image strip ("" for none).
//
//   ThemedMenu(title, provider)   an empty menu; `provider(id)` answers an item's text
//   addCommand(id)                appends an item for command `id`; its QAction carries
//                                 the id as data() and emits commandTriggered(id)
//   addSeparatorLine()            appends a separator
//   action(id)                    the item of command `id` (nullptr when absent), for
//                                 enabling and checking by the owner
//   refreshTexts()                asks the provider again for every item (done on
//                                 every opening)
// GUI thread only.
#pragma once

#include <QMenu>

#include <functional>

namespace postvane {

using MenuTextProvider = std::function<QString(int id)>;

class ThemedMenu : public QMenu {
    Q_OBJECT
public:
    ThemedMenu(const QString& title, MenuTextProvider provider, QWidget* parent = nullptr);

    QAction* addCommand(int id);
    void addSeparatorLine();
    QAction* action(int id) const;
    void refreshTexts();

signals:
    void commandTriggered(int id);

private:
    MenuTextProvider m_provider;
};

} // namespace postvane
