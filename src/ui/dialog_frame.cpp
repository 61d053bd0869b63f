/*
 * Applies the shared dialog frame: the window flags and a fixed size, and child geometry, with all
 * sizes converted from dialog units by DialogUnits.
 */
#include "ui/dialog_frame.h"

#include "ui/dialog_units.h"

#include <QDialog>

namespace postvane {

void setUpDialogFrame(QDialog& dialog, const DialogUnits& units, int width, int height) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(units.size(width, height));
}

void placeInDialogUnits(QWidget& widget, const DialogUnits& units, int x, int y, int width,
                        int height) {
    widget.setGeometry(units.rect(x, y, width, height));
}

} // namespace postvane
