// window_commands: see window_commands.h. Placeholders until the commands land.
#include "window/window_commands.h"

namespace postvane {

void sendMailoutCommand(MainWindow&) {}
void sendTestMailoutCommand(MainWindow&) {}
void stopMailoutCommand(MainWindow&) {}
bool isMailoutRunning() { return false; }
void viewLogCommand(MainWindow&) {}
void helpContentsCommand(MainWindow&) {}
bool updateCommand(MainWindow&) { return false; }
void aboutCommand(MainWindow&) {}
void backupCommand(MainWindow&) {}
void restoreCommand(MainWindow&) {}

} // namespace postvane
