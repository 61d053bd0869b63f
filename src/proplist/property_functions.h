// property_functions: the thin function layer the program uses to fill and read
// property lists. Every function works on the calling thread's current control;
// when there is none (or it was destroyed) it does nothing and returns 0.
//
//   PropertyList_Select(window, id)   window itself (id <= 0) or its descendant
//                                     PropertyList with that ID becomes current; 1,
//                                     or 0 with the current control unchanged
//   PropertyList_Create(parent, id, style, x, y, width, height)
//                                     a new control (null without a parent); it
//                                     becomes current when the thread has none
//   PropertyList_AddItem(definition, parameters, value)
//                                     appends an item built from a definition string
//                                     and the two texts; its index, or 0
//   PropertyList_SetItem(key, parameters, value)
//                                     sets the parameters and/or value given as
//                                     non-empty texts (the type is kept); 1, or 0
//   PropertyList_GetItem(key, parameters, size, value, size)
//                                     writes the texts (each buffer cleared first,
//                                     cut to size - 1 plus NUL); 0 for U and F items
//   PropertyList_FindItem(key)        the item's index, or 0
//   PropertyList_Current()            the current control or null
// Keys are "Section/Name" (an empty section matches any section).
#pragma once

#include <QWidget>

namespace postvane {

class PropertyList;

int PropertyList_Select(QWidget* window, int id = 0);
PropertyList* PropertyList_Create(QWidget* parent, int id, const char* style, int x, int y,
                                  int width, int height);
int PropertyList_AddItem(const char* definition, const char* parameters, const char* value);
int PropertyList_SetItem(const char* key, const char* parameters, const char* value);
int PropertyList_GetItem(const char* key, char* parameters, int parametersSize, char* value,
                         int valueSize);
int PropertyList_FindItem(const char* key);
PropertyList* PropertyList_Current();

} // namespace postvane
