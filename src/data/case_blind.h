// case_blind: hashing and comparing texts without regard to ASCII case, so views
// into a text serve as keys of a set or map without lowered copies.
//
//   CaseBlindHash, CaseBlindEqual    the hash and equality of such keys
//   CaseBlindSet                     an unordered set of such views
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace postvane {

constexpr char lowerAsciiByte(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

struct CaseBlindHash {
    std::size_t operator()(std::string_view text) const {
        std::size_t hash = 14695981039346656037ull;
        for (const char c : text)
            hash = (hash ^ std::uint8_t(lowerAsciiByte(c))) * 1099511628211ull;
        return hash;
    }
};

struct CaseBlindEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return lowerAsciiByte(x) == lowerAsciiByte(y);
               });
    }
};

using CaseBlindSet = std::unordered_set<std::string_view, CaseBlindHash, CaseBlindEqual>;

} // namespace postvane
