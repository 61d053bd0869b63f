// dialog_frame: the frame every dialog of the program shares - a caption bar with
// the window menu and close box, no context-help button, no resizing - sized in
// dialog units.
//
//   setUpDialogFrame(dialog, units, width, height)   flags and fixed size
//   placeInDialogUnits(widget, units, x, y, width, height)   child geometry
#pragma once

class QDialog;
class QWidget;

namespace postvane {

class DialogUnits;

void setUpDialogFrame(QDialog& dialog, const DialogUnits& units, int width, int height);
void placeInDialogUnits(QWidget& widget, const DialogUnits& units, int x, int y, int width,
                        int height);

} // namespace postvane
