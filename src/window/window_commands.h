// window_commands: the main window's longer commands, each a function of the
// window it runs in.
//
//   sendMailoutCommand(window)      116: the mailout of the current account
//   sendTestMailoutCommand(window)  117: a test mailout to one address
//   stopMailoutCommand(window)      128: ends a running mailout after the current
//                                   transaction
//   isMailoutRunning()              a mailout started here has not ended yet
//   viewLogCommand(window)          119: the log file in the desktop's viewer
//   helpContentsCommand(window)     120: the manual at its contents
//   updateCommand(window)           121: the update wizard; true when the program
//                                   must carry on with Exit
//   aboutCommand(window)            122: the about box
//   backupCommand(window)           125: all data into one backup file
//   restoreCommand(window)          126: the data of a backup file, shown at once
// GUI thread only.
#pragma once

namespace postvane {

class MainWindow;

void sendMailoutCommand(MainWindow& window);
void sendTestMailoutCommand(MainWindow& window);
void stopMailoutCommand(MainWindow& window);
bool isMailoutRunning();
void viewLogCommand(MainWindow& window);
void helpContentsCommand(MainWindow& window);
bool updateCommand(MainWindow& window);
void aboutCommand(MainWindow& window);
void backupCommand(MainWindow& window);
void restoreCommand(MainWindow& window);

} // namespace postvane
