// hostile_ini: INI files of 1 to 2 MB holding 120,000 key lines, the shapes a
// hostile update server or a damaged settings file could take, for the tests and
// benchmarks of the INI engine.
//
//   manyKeys(section, count)    one section of `count` different keys "kN=vN"
//   sameKey(section, count)     one key name repeated `count` times ("Same=N")
//   referenceChain(section, first, count)
//                               `first` = "$r1$", r1 = "$r2$", ... r<count> = "end"
//   manySections(count)         `count` sections all named "S", each with "k=N"
#pragma once

#include <string>

namespace test_support {

inline constexpr int kHostileKeyCount = 120000;

inline std::string manyKeys(const std::string& section, int count = kHostileKeyCount) {
    std::string text = "[" + section + "]\r\n";
    for (int i = 0; i < count; ++i)
        text += "k" + std::to_string(i) + "=" + std::to_string(i % 10) + "\r\n";
    return text;
}

inline std::string sameKey(const std::string& section, int count = kHostileKeyCount) {
    std::string text = "[" + section + "]\r\n";
    for (int i = 0; i < count; ++i)
        text += "Same=" + std::to_string(i % 10) + "\r\n";
    return text;
}

inline std::string referenceChain(const std::string& section, const std::string& first,
                                  int count = kHostileKeyCount) {
    std::string text = "[" + section + "]\r\n" + first + "=$r1$\r\n";
    for (int i = 1; i < count; ++i)
        text += "r" + std::to_string(i) + "=$r" + std::to_string(i + 1) + "$\n";
    text += "r" + std::to_string(count) + "=end\n";
    return text;
}

inline std::string manySections(int count = kHostileKeyCount) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[S]\nk=" + std::to_string(i % 10) + "\n";
    return text;
}

} // namespace test_support
