// theme_images: see theme_images.h. Placeholders until the pictures are drawn.
#include "theme/theme_images.h"

namespace postvane {

QPixmap toolbarStrip() {
    return {};
}

QIcon accountIcon(int) {
    return {};
}

} // namespace postvane
