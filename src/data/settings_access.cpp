/*
 * Reads and writes one key of an INI file, following the "$" references that stored values may
 * hold. referenceOf sorts a stored value into no reference, a file reference or a key reference.
 * VisitedKeys stops a chain of key references that repeats or runs too long. readSetting and
 * writeSetting walk that chain with ini::readKey inside one ini::ReadOnceScope, then read a file
 * or call ini::writeKey.
 */
#include "data/settings_access.h"

#include "data/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/file_system.h"

#include <string>
#include <unordered_set>

namespace postvane {
namespace {

// Only the space character counts as a blank: for "  ab " the first non-blank is at 2 and the last
// at 3, giving "ab"; an all-blank or empty text gives "".
std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A key name as references compare it: blanks trimmed, ASCII letters lowered.
std::string comparableKey(std::string_view key) {
    std::string name(trimmedBlanks(key));
    // Lowers by hand rather than through a locale, so only A-Z change and every other byte, UTF-8
    // included, stays as it is.
    for (char& c : name)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return name;
}

enum class ReferenceKind { None, File, Key };

struct Reference {
    ReferenceKind kind = ReferenceKind::None;
    std::string target;
};

// A lone "$" has no second "$", so its target is empty and the callers end the chain there; for
// "$a$b$" the target is "a".
Reference referenceOf(std::string_view value) {
    if (value.empty() || value.front() != '$' || value.back() != '$')
        return {};
    const auto second = value.find('$', 1);
    std::string target(value.substr(1, second == std::string_view::npos ? 0 : second - 1));
    if (target.find_first_of("\\/") != std::string::npos)
        return {ReferenceKind::File, std::string(trimmedBlanks(target))};
    return {ReferenceKind::Key, std::move(target)};
}

// The keys a chain of references went through.
class VisitedKeys {
public:
    // False when the key was visited before, or the chain grew too long.
    bool add(std::string_view key) {
        // The size is checked before the insert and the starting key is already present, so with
        // kMaxReferenceHops at 64, hops 1 to 64 succeed and the 65th fails.
        return m_keys.size() <= kMaxReferenceHops && m_keys.insert(comparableKey(key)).second;
    }

private:
    std::unordered_set<std::string> m_keys;
};

std::string fileContent(const std::string& path) {
    // The read is capped one byte below the profile buffer size, and the bytes are converted by
    // textFileToUtf8; a failed read gives "".
    const auto bytes = fs::readWholeFile(path, ini::kProfileBufferSize - 1);
    return bytes ? codepage::textFileToUtf8(*bytes) : std::string();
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
    // A chain of references is followed in one parse of the file.
    const ini::ReadOnceScope once(path);
    VisitedKeys visited;
    visited.add(key);
    std::string current(key);
    for (;;) {
        auto value = ini::readKey(path, section, current);
        // A key missing anywhere along the chain, not only the first one, yields the default.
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
        // A key that names itself is caught here, because the starting key was added before the
        // loop.
        if (trimmedBlanks(reference.target).empty() || !visited.add(reference.target))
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
    // A value that begins or ends with "$" skips the walk, so storing a new reference re-points
    // the named key instead of the key at the end of its chain.
    const bool plainValue = value.empty() || (value.front() != '$' && value.back() != '$');
    const ini::ReadOnceScope once(path);
    if (plainValue) {
        VisitedKeys visited;
        visited.add(current);
        for (;;) {
            const auto stored = ini::readKey(path, section, current);
            // A missing key ends the walk, and the value is written under that key's name.
            if (!stored)
                break;
            Reference reference = referenceOf(*stored);
            if (reference.kind != ReferenceKind::Key || trimmedBlanks(reference.target).empty() ||
                !visited.add(reference.target))
                break;
            current = std::move(reference.target);
        }
    }
    return ini::writeKey(path, section, current, value);
}

} // namespace postvane
