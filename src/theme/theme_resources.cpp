// theme_resources: see theme_resources.h.
#include "theme/theme_resources.h"

#include <QtGlobal>

// The resources of a static library must be registered by name, outside any namespace.
static void initialiseThemeResources() {
    Q_INIT_RESOURCE(theme_resources);
}

namespace postvane {

void registerThemeResources() {
    static const bool registered = [] {
        initialiseThemeResources();
        return true;
    }();
    (void)registered;
}

} // namespace postvane
