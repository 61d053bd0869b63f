#include "data/ini_file.h"

#include "platform/file_system.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace postvane::ini {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

char lowered(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowered(x) == lowered(y);
           });
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string concatenated(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}

std::string keyLine(std::string_view key, std::string_view value) {
    return concatenated({key, "=", value});
}

enum class LineKind { Other, Section, Key };

// One line of the file: its text without the line end, and the line end itself.
struct Line {
    std::string text;
    std::string ending;
    LineKind kind = LineKind::Other;
    std::string name;  // section or key name, trimmed
    std::string value; // key value, trimmed
};

void classify(Line& line) {
    const std::string_view text = trimmed(line.text);
    if (text.empty() || text.front() == ';' || text.front() == '#')
        return;
    if (text.front() == '[') {
        const std::string_view inner = text.substr(1);
        line.kind = LineKind::Section;
        line.name = std::string(trimmed(inner.substr(0, inner.find(']'))));
        return;
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return;
    line.kind = LineKind::Key;
    line.name = std::string(trimmed(text.substr(0, equals)));
    line.value = std::string(trimmed(text.substr(equals + 1)));
}

// The lines of a file, with the positions of one section and key looked up.
class Document {
public:
    explicit Document(std::string_view bytes) {
        while (!bytes.empty()) {
            Line line;
            const auto end = bytes.find('\n');
            if (end == std::string_view::npos) {
                line.text = std::string(bytes);
                bytes = {};
            } else {
                const bool crlf = end > 0 && bytes[end - 1] == '\r';
                line.text = std::string(bytes.substr(0, crlf ? end - 1 : end));
                line.ending = crlf ? "\r\n" : "\n";
                bytes.remove_prefix(end + 1);
            }
            m_lines.push_back(std::move(line));
        }
        for (Line& line : m_lines)
            classify(line);
        m_newline = "\r\n";
        for (const Line& line : m_lines) {
            if (!line.ending.empty()) {
                m_newline = line.ending;
                break;
            }
        }
    }

    // Index of the first section header named `section`, or npos.
    std::size_t findSection(std::string_view section) const {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == LineKind::Section && sameName(m_lines[i].name, section))
                return i;
        return npos;
    }

    // One past the last line belonging to the section whose header is at `header`.
    std::size_t sectionEnd(std::size_t header) const {
        std::size_t i = header + 1;
        while (i < m_lines.size() && m_lines[i].kind != LineKind::Section)
            ++i;
        return i;
    }

    std::size_t findKey(std::size_t header, std::string_view key) const {
        const std::size_t end = sectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i)
            if (m_lines[i].kind == LineKind::Key && sameName(m_lines[i].name, key))
                return i;
        return npos;
    }

    const Line& line(std::size_t index) const { return m_lines[index]; }
    std::size_t size() const { return m_lines.size(); }

    void setKey(std::string_view section, std::string_view key, std::string_view value) {
        const std::size_t header = findSection(section);
        if (header == npos) {
            appendSection(section, key, value);
            return;
        }
        const std::size_t found = findKey(header, key);
        if (found != npos) {
            Line& line = m_lines[found];
            line.text = keyLine(line.name, value);
            line.value = std::string(trimmed(value));
            return;
        }
        std::size_t after = header + 1;
        for (std::size_t i = header + 1; i < sectionEnd(header); ++i)
            if (!trimmed(m_lines[i].text).empty())
                after = i + 1;
        insert(after, keyLine(key, value));
    }

    void erase(std::size_t first, std::size_t last) {
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(first),
                      m_lines.begin() + std::ptrdiff_t(last));
    }

    std::string text() const {
        std::string bytes;
        for (const Line& line : m_lines)
            bytes += line.text + line.ending;
        return bytes;
    }

    static constexpr std::size_t npos = std::string::npos;

private:
    void terminateLastLine() {
        if (!m_lines.empty() && m_lines.back().ending.empty())
            m_lines.back().ending = m_newline;
    }

    void insert(std::size_t index, std::string text) {
        if (index == m_lines.size())
            terminateLastLine();
        Line line;
        line.text = std::move(text);
        line.ending = m_newline;
        classify(line);
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(index), std::move(line));
    }

    void appendSection(std::string_view section, std::string_view key, std::string_view value) {
        if (!m_lines.empty() && !trimmed(m_lines.back().text).empty())
            insert(m_lines.size(), "");
        insert(m_lines.size(), concatenated({"[", section, "]"}));
        insert(m_lines.size(), keyLine(key, value));
    }

    std::vector<Line> m_lines;
    std::string m_newline;
};

std::optional<Document> loadDocument(const std::string& path) {
    auto bytes = fs::readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return Document(*bytes);
}

// The document to change: the file's lines, or none when the file is missing;
// nullopt when the file exists but cannot be read (it must not be overwritten).
std::optional<Document> documentForChange(const std::string& path) {
    if (auto document = loadDocument(path))
        return document;
    if (path.empty() || fs::fileExists(path))
        return std::nullopt;
    return Document({});
}

bool save(const std::string& path, const Document& document) {
    return fs::writeFileAtomically(path, document.text(), fs::FileMode::Private);
}

bool validSectionName(std::string_view section) {
    return !trimmed(section).empty() && !holdsLineBreak(section) &&
           section.find(']') == std::string_view::npos;
}

bool validKeyName(std::string_view key) {
    const std::string_view name = trimmed(key);
    return !name.empty() && !holdsLineBreak(key) && key.find('=') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';' && name.front() != '#';
}

std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lowered(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<std::string> readKey(const std::string& path, std::string_view section,
                                   std::string_view key) {
    const auto document = loadDocument(path);
    if (!document)
        return std::nullopt;
    const std::size_t header = document->findSection(trimmed(section));
    if (header == Document::npos)
        return std::nullopt;
    const std::size_t found = document->findKey(header, trimmed(key));
    if (found == Document::npos)
        return std::nullopt;
    const std::string_view value = withoutQuotes(document->line(found).value);
    return std::string(value.substr(0, kProfileBufferSize - 1));
}

std::string readString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    auto value = readKey(path, section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool writeKey(const std::string& path, std::string_view section, std::string_view key,
              std::string_view value) {
    if (!validSectionName(section) || !validKeyName(key) || holdsLineBreak(value))
        return false;
    auto document = documentForChange(path);
    if (!document)
        return false;
    document->setKey(trimmed(section), trimmed(key), value);
    return save(path, *document);
}

bool deleteKey(const std::string& path, std::string_view section, std::string_view key) {
    auto document = documentForChange(path);
    if (!document)
        return false;
    const std::size_t header = document->findSection(trimmed(section));
    if (header == Document::npos)
        return true;
    const std::size_t found = document->findKey(header, trimmed(key));
    if (found == Document::npos)
        return true;
    document->erase(found, found + 1);
    return save(path, *document);
}

bool deleteSection(const std::string& path, std::string_view section) {
    auto document = documentForChange(path);
    if (!document)
        return false;
    const std::size_t header = document->findSection(trimmed(section));
    if (header == Document::npos)
        return true;
    document->erase(header, document->sectionEnd(header));
    return save(path, *document);
}

bool writeStruct(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view bytes) {
    std::string digits;
    digits.reserve(bytes.size() * 2 + 2);
    std::uint8_t checksum = 0;
    for (const char byte : bytes) {
        const auto value = std::uint8_t(byte);
        checksum = std::uint8_t(checksum + value);
        digits += kHexDigits[value >> 4];
        digits += kHexDigits[value & 15];
    }
    digits += kHexDigits[checksum >> 4];
    digits += kHexDigits[checksum & 15];
    return writeKey(path, section, key, digits);
}

std::optional<std::string> readStruct(const std::string& path, std::string_view section,
                                      std::string_view key,
                                      std::optional<std::size_t> expectedSize) {
    const auto digits = readKey(path, section, key);
    if (!digits || digits->size() < 2 || digits->size() % 2 != 0)
        return std::nullopt;
    const std::size_t size = digits->size() / 2 - 1;
    if (expectedSize && *expectedSize != size)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(size);
    std::uint8_t checksum = 0;
    for (std::size_t i = 0; i < digits->size(); i += 2) {
        const int high = hexValue((*digits)[i]);
        const int low = hexValue((*digits)[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const auto value = std::uint8_t(high * 16 + low);
        if (i + 2 == digits->size())
            return value == checksum ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
        checksum = std::uint8_t(checksum + value);
        bytes += char(value);
    }
    return std::nullopt;
}

std::vector<std::string> sectionNames(const std::string& path) {
    std::vector<std::string> names;
    const auto document = loadDocument(path);
    if (!document)
        return names;
    for (std::size_t i = 0; i < document->size(); ++i) {
        const Line& line = document->line(i);
        if (line.kind == LineKind::Section && document->findSection(line.name) == i)
            names.emplace_back(line.name);
    }
    return names;
}

std::vector<std::string> keyNames(const std::string& path, std::string_view section) {
    std::vector<std::string> names;
    const auto document = loadDocument(path);
    if (!document)
        return names;
    const std::size_t header = document->findSection(trimmed(section));
    if (header == Document::npos)
        return names;
    for (std::size_t i = header + 1; i < document->sectionEnd(header); ++i) {
        const Line& line = document->line(i);
        if (line.kind == LineKind::Key && document->findKey(header, line.name) == i)
            names.emplace_back(line.name);
    }
    return names;
}

} // namespace postvane::ini
