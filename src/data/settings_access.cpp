#include "data/settings_access.h"

#include "data/ini_file.h"
#include "platform/file_system.h"

#include <algorithm>
#include <vector>

namespace postvane {
namespace {

std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool sameKey(std::string_view a, std::string_view b) {
    a = trimmedBlanks(a);
    b = trimmedBlanks(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

enum class ReferenceKind { None, File, Key };

struct Reference {
    ReferenceKind kind = ReferenceKind::None;
    std::string target;
};

Reference referenceOf(std::string_view value) {
    if (value.empty() || value.front() != '$' || value.back() != '$')
        return {};
    const auto second = value.find('$', 1);
    std::string target(value.substr(1, second == std::string_view::npos ? 0 : second - 1));
    if (target.find_first_of("\\/") != std::string::npos)
        return {ReferenceKind::File, std::string(trimmedBlanks(target))};
    return {ReferenceKind::Key, std::move(target)};
}

bool visitedAlready(const std::vector<std::string>& visited, std::string_view key) {
    return std::any_of(visited.begin(), visited.end(),
                       [&](const std::string& seen) { return sameKey(seen, key); });
}

std::string fileContent(const std::string& path) {
    auto bytes = fs::readWholeFile(path, ini::kProfileBufferSize - 1);
    return bytes ? std::move(*bytes) : std::string();
}

std::string_view sectionOrDefault(std::string_view section) {
    return section.empty() ? std::string_view(kSettingsSection) : section;
}

} // namespace

std::string readSetting(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
    if (path.empty() || key.empty())
        return {};
    section = sectionOrDefault(section);
    std::vector<std::string> visited;
    std::string current(key);
    for (;;) {
        auto value = ini::readKey(path, section, current);
        if (!value)
            return std::string(defaultValue);
        Reference reference = referenceOf(*value);
        switch (reference.kind) {
        case ReferenceKind::None:
            return std::move(*value);
        case ReferenceKind::File:
            return fileContent(reference.target);
        case ReferenceKind::Key:
            break;
        }
        visited.push_back(current);
        if (trimmedBlanks(reference.target).empty() || visitedAlready(visited, reference.target))
            return {};
        current = std::move(reference.target);
    }
}

bool writeSetting(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view value) {
    if (path.empty() || key.empty())
        return false;
    section = sectionOrDefault(section);
    std::string current(key);
    const bool plainValue = value.empty() || (value.front() != '$' && value.back() != '$');
    if (plainValue) {
        std::vector<std::string> visited{current};
        for (;;) {
            const auto stored = ini::readKey(path, section, current);
            if (!stored)
                break;
            Reference reference = referenceOf(*stored);
            if (reference.kind != ReferenceKind::Key || trimmedBlanks(reference.target).empty() ||
                visitedAlready(visited, reference.target))
                break;
            current = std::move(reference.target);
            visited.push_back(current);
        }
    }
    return ini::writeKey(path, section, current, value);
}

} // namespace postvane
