// dialog_property_list: what the program's dialogs built on a property list share.
//
//   PropertyListScope         remembers the thread's current property list of the
//                             function layer (PropertyList_*) and makes it current
//                             again when the scope ends, so a dialog's list never
//                             leaves the window's page list unreachable;
//                             select(list) makes `list` current meanwhile
//   addDialogItem(definition, label, tip, parameters, value)
//                             PropertyList_AddItem on the current list, then the
//                             exact label and tip (a definition field cannot hold a
//                             "/", a translated text may); the new index, or 0
//   closeOnEscape(dialog, list)
//                             Escape on the list closes the dialog like Cancel (the
//                             list would only clear its selection); Escape inside
//                             an open editor still only cancels that edit
//   setFittingDivider(list, divider)
//                             puts the column divider at `divider` pixels, or further
//                             right when a label would not fit beside it (a larger
//                             font or a longer translation), at most half the width
//   addDialogButton(dialog, textKey, tipKey, name)
//                             a push button labelled with the program text
//                             `textKey`, its tooltip the text `tipKey`
//   finishEditing(list)       an edit still open is taken, as a click elsewhere would
// GUI thread only.
#pragma once

#include <QPointer>

class QDialog;
class QPushButton;

#include <string>

namespace postvane {

class PropertyList;

class PropertyListScope {
public:
    PropertyListScope();
    void select(PropertyList* list);
    ~PropertyListScope();
    PropertyListScope(const PropertyListScope&) = delete;
    PropertyListScope& operator=(const PropertyListScope&) = delete;

private:
    QPointer<PropertyList> m_previous;
};

void closeOnEscape(QDialog& dialog, PropertyList& list);
QPushButton* addDialogButton(QDialog& dialog, const char* textKey, const char* tipKey,
                             const char* name);
void finishEditing(PropertyList& list);
void setFittingDivider(PropertyList& list, int divider);
int addDialogItem(const std::string& definition, const std::string& label, const std::string& tip,
                  const std::string& parameters, const std::string& value);

} // namespace postvane
