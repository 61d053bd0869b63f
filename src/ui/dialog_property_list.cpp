/*
 * Helpers for dialogs built on a property list. An event filter turns Escape into rejecting the
 * dialog, a scope restores the function layer's current list, and the item and divider helpers
 * fill and size the list. addDialogItem works on whichever list PropertyListScope::select made
 * current.
 */
#include "ui/dialog_property_list.h"

#include "proplist/property_functions.h"
#include "proplist/property_list.h"

#include "lang/program_text.h"
#include "ui/gui_text.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace postvane {
namespace {

// The filter is owned by the list, so it is destroyed with it. It rejects the dialog only for a
// bare Escape while no item is being edited (editedItem() is 0) and consumes that key; every other
// event passes on.
class EscapeCloses final : public QObject {
public:
    EscapeCloses(QDialog& dialog, PropertyList& list) : QObject(&list), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* list = static_cast<PropertyList*>(watched);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier ||
            list->editedItem() != 0)
            return false;
        m_dialog.reject();
        return true;
    }

private:
    QDialog& m_dialog;
};

} // namespace

void closeOnEscape(QDialog& dialog, PropertyList& list) {
    list.installEventFilter(new EscapeCloses(dialog, list));
}

// The previous list is kept in a QPointer, so a list destroyed in the meantime is not selected
// again.
PropertyListScope::PropertyListScope() : m_previous(PropertyList_Current()) {}

void PropertyListScope::select(PropertyList* list) {
    (void)PropertyList_Select(list);
}

PropertyListScope::~PropertyListScope() {
    if (m_previous)
        (void)PropertyList_Select(m_previous.data());
}

QPushButton* addDialogButton(QDialog& dialog, const char* textKey, const char* tipKey,
                             const char* name) {
    auto* button = new QPushButton(toQString(ProgramText(textKey)), &dialog);
    button->setObjectName(name);
    button->setToolTip(toDisplayText(ProgramText(tipKey)));
    return button;
}

void finishEditing(PropertyList& list) {
    if (list.editedItem() != 0)
        list.endEdit(true);
}

// Asks items 1 to count() for their labels through a 260-byte buffer and widens the wanted divider
// to the widest label plus padding. The result is capped at the larger of divider and half the
// width. Example: divider 100, width 300, widest label 150 px: wanted is 174, the cap is max(100,
// 150) = 150, so the divider goes to 150.
void setFittingDivider(PropertyList& list, int divider) {
    // Room for the label's indent and margins on both sides of its text.
    constexpr int kLabelPadding = 24;
    const QFontMetrics metrics(list.controlFont());
    int wanted = divider;
    for (int item = 1; item <= list.count(); ++item) {
        char label[260] = {};
        PropertyItem request;
        request.mask = PRPF_LABEL;
        request.label = label;
        request.labelSize = int(sizeof label);
        if (list.getItem(item, &request) != 0)
            wanted = std::max(wanted, metrics.horizontalAdvance(toQString(label)) + kLabelPadding);
    }
    list.send(PRPM_SETDIVIDER, std::uintptr_t(std::min(wanted, std::max(divider, list.width() / 2))),
              0);
}

// Adds the item through the function layer, then overwrites its label and tip on the current list.
// Nothing more happens when adding failed (index 0), when there is no current list, or when the
// label is empty; the sizes include the terminating zero.
int addDialogItem(const std::string& definition, const std::string& label, const std::string& tip,
                  const std::string& parameters, const std::string& value) {
    const int index =
        PropertyList_AddItem(definition.c_str(), parameters.c_str(), value.c_str());
    PropertyList* list = PropertyList_Current();
    if (index == 0 || list == nullptr)
        return index;
    std::string labelText = label;
    std::string tipText = tip;
    PropertyItem texts;
    texts.mask = PRPF_LABEL | PRPF_TIP;
    texts.label = labelText.data();
    texts.labelSize = int(labelText.size() + 1);
    texts.tip = tipText.data();
    texts.tipSize = int(tipText.size() + 1);
    if (!labelText.empty())
        (void)list->setItem(index, &texts);
    return index;
}

} // namespace postvane
