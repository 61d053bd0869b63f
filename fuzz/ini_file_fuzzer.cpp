// A settings (INI) file read key by key, "$key$" references and "...Struct" values
// included. The file's bytes come from memory under a path that does not exist.
// Invariant: every section and key the file lists can be read back by its name.
#include "fuzz_check.h"

#include "data/ini_file.h"
#include "data/settings_access.h"

#include <string>

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = "/nonexistent/postvane-fuzz/settings.ini";
    const ini::ReadOnceScope scope(path, std::string(reinterpret_cast<const char*>(data), size));
    std::size_t reads = 0;
    for (const std::string& section : ini::sectionNames(path)) {
        for (const std::string& key : ini::keyNames(path, section)) {
            if (++reads > 64)
                return 0;
            const auto value = ini::readKey(path, section, key);
            FUZZ_CHECK(value.has_value(), "a listed key reads back");
            FUZZ_CHECK(value->size() < ini::kProfileBufferSize, "a value fits the buffer");
            // Only key references: a file reference would read this machine's files.
            if (value->find('/') == std::string::npos && value->find('\\') == std::string::npos)
                (void)readSetting(path, section, key, "default");
            (void)ini::readStruct(path, section, key);
        }
    }
    return 0;
}
