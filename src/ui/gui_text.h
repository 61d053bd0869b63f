// gui_text: the one place where the core's UTF-8 texts meet Qt's QString.
//
//   toQString(text)         UTF-8 -> QString (file paths: gui_path.h)
//   fromQString(text)       QString -> UTF-8; every character typed is kept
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
