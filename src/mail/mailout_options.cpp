#include "mail/mailout_options.h"

#include "data/settings.h"

namespace postvane {

MailoutOptions mailoutOptions(const ProgramSettings& settings) {
    MailoutOptions options;
    options.messagesPerConnection = std::uint32_t(messagesPerConnection(settings.maxPerConnect));
    options.ignoreErrors = settings.ignoreErrors != 0;
    options.tagText = settings.tagText.str();
    options.computerName = settings.computer.str();
    options.characterSet = settings.characterSet.str();
    options.caFile = readProgramSetting("TlsCaFile");
    return options;
}

} // namespace postvane
