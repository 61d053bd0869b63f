// temporary_folder: a fresh folder under the system's temporary folder for one
// test, removed with everything in it afterwards.
#pragma once

#include "support/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace postvane::testing_support {

using TemporaryFolder = ::test_support::ScratchFolder;

inline std::string readFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace postvane::testing_support
