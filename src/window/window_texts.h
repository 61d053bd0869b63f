// window_texts: the texts of the main window's menus, toolbar and hints, looked
// up in the current language each time they are asked for. Code-page texts.
//
//   menuItemText(id, messageSelected)
//                         "label|accelerator|image" for the menu item of command
//                         `id` (the File, Messages, Tools and Help menus and both
//                         context menus); 111 reads "&Add message" unless
//                         `messageSelected` (130 always reads it); "" for an
//                         id without an item
//   addressMenuItemText(id, addressSelected)
//                         the address context menu's items (labels only); 104
//                         reads "&Add address" unless `addressSelected`
//   toolbarTip(id)        the tooltip of toolbar button `id`, at most 127
//                         characters; "" for any other id
//   controlHint(id)       the hint of control or command `id` (TIP_ keys); ids
//                         below 100 give TIP_DEFAULT; "" for an id without a hint
//   menuTitles()          the four menu-bar titles (File, Messages, Tools, Help) in
//                         the current language, in order
#pragma once

#include <array>
#include <string>

namespace postvane {

std::string menuItemText(int id, bool messageSelected);
std::string addressMenuItemText(int id, bool addressSelected);
std::string toolbarTip(int id);
std::string controlHint(int id);
std::array<std::string, 4> menuTitles();

} // namespace postvane
