// gui_text: the one place where code-page texts of the core meet Qt's Unicode.
//
//   toQString(text)         code-page bytes -> QString
//   fromQString(text)       QString -> code-page bytes (unmappable characters become "?")
//   toDisplayText(text)     toQString with CR LF (and lone CR) turned into "\n", for
//                           labels, message boxes and multi-line fields
//   fromDisplayText(text)   fromQString with every line break written as CR LF
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace postvane {

QString toQString(std::string_view text);
std::string fromQString(const QString& text);
QString toDisplayText(std::string_view text);
std::string fromDisplayText(const QString& text);

} // namespace postvane
