// theme_resources: makes the pictures compiled into this library (menu strip,
// toolbar strip, account icons) visible under ":/postvane/theme/".
//
//   registerThemeResources()   safe to call any number of times; GUI thread only
#pragma once

namespace postvane {

void registerThemeResources();

} // namespace postvane
