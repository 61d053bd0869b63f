// main: the entry of postvane; everything happens in the start-up steps.
#include "app/startup.h"

int main(int argc, char** argv) {
    return postvane::runProgram(argc, argv);
}
