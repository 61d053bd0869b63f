// Placeholder until the language table lands: answers the key itself.
#include "lang/program_text.h"

namespace postvane {

std::string ProgramText(std::string_view key) { return std::string(key); }

} // namespace postvane
