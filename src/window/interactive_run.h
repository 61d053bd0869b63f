// interactive_run: the interactive run of the program - the main window with the
// user's accounts, until Exit.
//
//   runInteractive()   makes the application object, claims the single instance
//                      (a copy already running is asked to come to the front and
//                      this run ends at once), builds the main window, loads the
//                      accounts file with its popup, restores the last account,
//                      tab and placement, shows the window and runs the event
//                      loop until the Exit command ends the program. Requests of
//                      later starts (come to the front, close) reach the window
//                      while it runs. Returns false when no window could be
//                      shown (no display a person can see: none at all, or an
//                      offscreen platform).
// GUI (main) thread only.
#pragma once

namespace postvane {

bool runInteractive();

} // namespace postvane
