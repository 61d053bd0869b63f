#include "data/switches.h"

namespace postvane {

std::string readSwitch(std::string_view, std::string_view, SwitchKind) {
    return {};
}
std::string readSwitch(std::string_view name, SwitchKind kind) {
    return readSwitch(commandLine(), name, kind);
}
namespace {
std::string& storedCommandLine() {
    static std::string line;
    return line;
}
} // namespace
void setCommandLine(std::string line) {
    storedCommandLine() = std::move(line);
}
std::string commandLine() {
    return storedCommandLine();
}
std::string joinArguments(int, const char* const*) {
    return {};
}

} // namespace postvane
