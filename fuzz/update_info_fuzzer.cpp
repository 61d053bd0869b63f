// The update information file the update server sends, read as the update check
// reads it (from memory under a path that does not exist), and the install script
// made of it. Invariants: accepted values keep their length limits, and a file
// with a local "$...$" reference is never accepted.
#include "fuzz_check.h"

#include "data/ini_file.h"
#include "update/install_script.h"
#include "update/update_info.h"
#include "update/update_signature.h"

#include <string>

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)serverErrorText(text);
    const std::string path = "/nonexistent/postvane-fuzz/update.ini";
    const ini::ReadOnceScope scope(path, text);
    const UpdateInfoReading reading = readUpdateInfo(path, "PostVane");
    if (reading.problem != UpdateInfoProblem::None)
        return 0;
    const UpdateInfo& info = reading.info;
    FUZZ_CHECK(!info.stub.empty(), "an accepted file names an installer");
    FUZZ_CHECK(!info.version.empty() && info.version.size() <= kMaxUpdateVersionLength,
               "version length");
    FUZZ_CHECK(!info.modified.empty() && info.modified.size() <= kMaxUpdateModifiedLength,
               "modified length");
    FUZZ_CHECK(!info.location.empty() && info.location.size() <= kMaxUpdateLocationLength,
               "location length");
    FUZZ_CHECK(info.size >= 0, "size is not negative");
    if (const auto date = parseReleaseDate(info.modified))
        (void)formatReleaseDate(*date);
    (void)updateVersionLine("PostVane", info, info.modified);
    (void)updateSignedText("PostVane", info, std::string(64, '0'), std::string(64, '1'));
    (void)verifyUpdateSignature(std::string(44, 'A'), info.signature, "text");
    const InstallScriptPlaces places{"archive.zip", "/tmp/work", "/opt/postvane",
                                     "/opt/postvane/postvane"};
    const std::string script = buildInstallScript(info.updateLines, places, RestartProgram::Yes);
    FUZZ_CHECK(script.starts_with("SLEEP 3") && script.ends_with("REMOVESETUP"),
               "the script is framed by its fixed lines");
    (void)encodeInstallScript(script);
    return 0;
}
