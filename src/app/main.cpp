// main: the entry of postvane. For now it only prints how it is used.
#include "platform/program_info.h"

#include <cstdio>

int main() {
    std::printf("%s %s - mass e-mailing program\n"
                "usage: postvane [/cmd:SCRIPT] [/log:LOGFILE] [/path:DATAFOLDER] [/uninstall]\n",
                postvane::kProgramName, postvane::kProgramVersion);
    return 0;
}
