/*
 * Drives PropertyList controls through a per-thread current control: Select and Create set it, and
 * AddItem, SetItem, GetItem and FindItem act only on it. AddItem and SetItem build an
 * ItemTypeValues, from defaults or from a copy of the stored item, and apply the parameter text
 * before the value text. They then hand the control a PropertyItem whose typeData points into that
 * local ItemTypeValues and a local FontDescription, so the request is used while those locals are
 * alive. GetItem and FindItem only read the model, looking the item up by key.
 */
#include "proplist/property_functions.h"

#include "proplist/definition_text.h"
#include "proplist/property_item.h"
#include "proplist/property_list.h"
#include "proplist/property_resources.h"

#include <QPointer>

namespace postvane {

namespace {

// A QPointer turns null when its PropertyList is destroyed, so a deleted control reads as no
// current control; thread_local gives each thread its own.
thread_local QPointer<PropertyList> t_current;

// With id <= 0 the window itself is used, and a window that is not a PropertyList gives null;
// otherwise the first match findChildren returns (it searches all descendants) wins when IDs
// repeat.
PropertyList* findControl(QWidget* window, int id) {
    if (window == nullptr)
        return nullptr;
    if (id <= 0)
        return qobject_cast<PropertyList*>(window);
    for (PropertyList* control : window->findChildren<PropertyList*>())
        if (control->id() == id)
            return control;
    return nullptr;
}

// Fills a request's texts and scalars from a parsed definition; the texts point
// into `definition`, which must outlive the request.
void fillFromDefinition(ItemDefinition& definition, PropertyItem& request) {
    request.mask = PRPF_ALL;
    request.type = definition.type;
    request.label = definition.label.data();
    request.section = definition.section.data();
    request.name = definition.name.data();
    request.tip = definition.tip.data();
    request.key = definition.key.data();
    request.disabled = definition.disabled ? 1 : 0;
    request.hidden = definition.hidden ? 1 : 0;
    request.sizable = definition.sizable ? 1 : 0;
    request.height = definition.height;
    request.valueColor = definition.valueColor;
    request.valueBackColor = definition.valueBackColor;
    request.image =
        loadDefinitionImage(definition.imageSource, definition.imageKind, request.imageKind);
    request.data = definition.data;
}

} // namespace

PropertyList* PropertyList_Current() {
    return t_current.data();
}

int PropertyList_Select(QWidget* window, int id) {
    PropertyList* control = findControl(window, id);
    if (control == nullptr)
        return 0;
    t_current = control;
    return 1;
}

PropertyList* PropertyList_Create(QWidget* parent, int id, const char* style, int x, int y,
                                  int width, int height) {
    if (parent == nullptr)
        return nullptr;
    auto* control = new PropertyList(parent, id, textOf(style));
    control->setGeometry(x, y, width, height);
    control->show();
    // A control created later does not replace an existing current one.
    if (t_current.isNull())
        t_current = control;
    return control;
}

int PropertyList_AddItem(const char* definitionText, const char* parameters, const char* value) {
    PropertyList* control = t_current.data();
    if (control == nullptr || definitionText == nullptr)
        return 0;
    std::optional<ItemDefinition> definition = parseDefinition(definitionText);
    if (!definition)
        return 0;
    ItemTypeValues values;
    // Parameters go into `values` first, so applyValueText reads the value text against the item's
    // new parameters.
    applyParameterText(definition->type, textOf(parameters), values);
    applyValueText(definition->type, textOf(value), values, PropertyList::screenDpi());
    PropertyItem request;
    fillFromDefinition(*definition, request);
    FontDescription font;
    // `font` must outlive insertItem because typeData.font may point at it for an F item.
    request.typeData = exchangeView(values, font);
    return control->insertItem(0, &request);
}

int PropertyList_SetItem(const char* key, const char* parameters, const char* value) {
    PropertyList* control = t_current.data();
    if (control == nullptr || key == nullptr)
        return 0;
    const int index = control->model().findItemByKey(key);
    const StoredItem* stored = control->model().item(index);
    if (stored == nullptr)
        return 0;
    const std::uint8_t type = stored->type;
    // A copy of the stored values, so the texts change only what they carry and the request still
    // holds every field of the type.
    ItemTypeValues values = stored->values;
    PropertyItem request;
    // Each non-empty text adds its half to the mask; with both texts empty neither bit is added
    // here.
    if (!textOf(parameters).empty()) {
        request.mask |= PRPF_PARAMS;
        applyParameterText(type, parameters, values);
    } else {
        values.byText = 0; // without parameters an L value is always a number
    }
    if (!textOf(value).empty()) {
        request.mask |= PRPF_VALUE;
        applyValueText(type, value, values, PropertyList::screenDpi());
    }
    FontDescription font;
    request.typeData = exchangeView(values, font);
    return control->setItem(index, &request);
}

int PropertyList_GetItem(const char* key, char* parameters, int parametersSize, char* value,
                         int valueSize) {
    PropertyList* control = t_current.data();
    if (control == nullptr || key == nullptr)
        return 0;
    const StoredItem* stored = control->model().item(control->model().findItemByKey(key));
    // U and F items have no text form, so nothing is written and 0 is returned.
    if (stored == nullptr || stored->type == PRP_USER || stored->type == PRP_FONT)
        return 0;
    // A null buffer or a size below 1 skips that text only; the call still returns 1.
    copyTextOut(formatParameterText(stored->type, stored->values), parameters, parametersSize);
    copyTextOut(formatValueText(stored->type, stored->values, PropertyList::screenDpi()), value,
                valueSize);
    return 1;
}

int PropertyList_FindItem(const char* key) {
    PropertyList* control = t_current.data();
    if (control == nullptr || key == nullptr)
        return 0;
    return control->model().findItemByKey(key);
}

} // namespace postvane
