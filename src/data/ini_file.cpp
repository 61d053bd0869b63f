#include "data/ini_file.h"
#include "data/case_blind.h"

#include "platform/text_encoding.h"
#include "platform/file_system.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace postvane::ini {
namespace {

// The file's text: UTF-8 when it is valid UTF-8, else read as Windows-1252 (files
// written before texts were UTF-8). Every read and change goes through here, so
// a changed file is written back as UTF-8.
std::optional<std::string> readText(const std::string& path) {
    auto bytes = fs::readWholeFile(path);
    if (bytes)
        *bytes = codepage::textFileToUtf8(*bytes);
    return bytes;
}

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

char lowered(char c) {
    return lowerAsciiByte(c);
}

bool sameName(std::string_view a, std::string_view b) {
    return CaseBlindEqual()(a, b);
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

// What a line is, as views into its text: a section header with its name, a key
// line with its name and value (both trimmed), or anything else.
struct Entry {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

Entry classify(std::string_view lineText) {
    const std::string_view text = trimmed(lineText);
    if (text.empty() || text.front() == ';' || text.front() == '#')
        return {};
    if (text.front() == '[') {
        const std::string_view inner = text.substr(1);
        return {LineKind::Section, trimmed(inner.substr(0, inner.find(']'))), {}};
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    return {LineKind::Key, trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1))};
}

// One line of bytes: its text without the line end, and the line end itself
// ("\r\n", "\n", or "" for a last line without one).
struct LineView {
    std::string_view text;
    std::string_view ending;
};

// Walks the lines of a file's bytes front to back.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : m_rest(bytes) {}

    bool next(LineView& line) {
        if (m_rest.empty())
            return false;
        const auto end = m_rest.find('\n');
        if (end == std::string_view::npos) {
            line = {m_rest, {}};
            m_rest = {};
            return true;
        }
        const bool crlf = end > 0 && m_rest[end - 1] == '\r';
        const std::size_t textLength = crlf ? end - 1 : end;
        line = {m_rest.substr(0, textLength), m_rest.substr(textLength, end + 1 - textLength)};
        m_rest.remove_prefix(end + 1);
        return true;
    }

private:
    std::string_view m_rest;
};

using NameSet = CaseBlindSet;
template <typename Value>
using NameMap = std::unordered_map<std::string_view, Value, CaseBlindHash, CaseBlindEqual>;

// Calls visit(entry) for each key line of the first section named `section`, in
// file order, until visit returns false. One pass over the bytes.
template <class Visit>
void forEachKeyOfSection(std::string_view bytes, std::string_view section, Visit visit) {
    LineReader reader(bytes);
    LineView line;
    bool inside = false;
    while (reader.next(line)) {
        const Entry entry = classify(line.text);
        if (entry.kind == LineKind::Section) {
            if (inside)
                return; // only the first section of that name counts
            inside = sameName(entry.name, section);
        } else if (inside && entry.kind == LineKind::Key && !visit(entry)) {
            return;
        }
    }
}

std::optional<std::string_view> findValue(std::string_view bytes, std::string_view section,
                                          std::string_view key) {
    std::optional<std::string_view> value;
    forEachKeyOfSection(bytes, section, [&](const Entry& entry) {
        if (!sameName(entry.name, key))
            return true;
        value = entry.value;
        return false;
    });
    return value;
}

// Appends `name` to `names` unless a name equal to it without regard to case was
// appended before.
void addOnce(std::vector<std::string>& names, NameSet& seen, std::string_view name) {
    if (seen.insert(name).second)
        names.emplace_back(name);
}

} // namespace

// One parse of a file kept for the reads of a ReadOnceScope: the bytes, and each
// section's keys indexed (without regard to case) once it is asked for twice.
class FileSnapshot {
public:
    FileSnapshot(std::string path, std::optional<std::string> bytes)
        : m_path(std::move(path)), m_bytes(std::move(bytes)) {}

    const std::string& path() const { return m_path; }
    const std::optional<std::string>& bytes() const { return m_bytes; }

    // The first lookup in a section walks the lines; a second one indexes the
    // section's keys, so many lookups cost one walk and a hash lookup each.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) {
        if (!m_bytes)
            return std::nullopt;
        auto [entry, added] = m_sections.try_emplace(std::string(section));
        std::optional<KeyIndex>& keys = entry->second;
        if (added)
            return findValue(*m_bytes, section, key);
        if (!keys) {
            keys.emplace();
            forEachKeyOfSection(*m_bytes, section, [&](const Entry& line) {
                keys->try_emplace(line.name, line.value);
                return true;
            });
        }
        const auto found = keys->find(key);
        if (found == keys->end())
            return std::nullopt;
        return found->second;
    }

    void replace(std::string bytes) {
        m_sections.clear();
        m_bytes = std::move(bytes);
    }

private:
    // Views into m_bytes, which stays put while the index lives.
    using KeyIndex = NameMap<std::string_view>;
    std::string m_path;
    std::optional<std::string> m_bytes;
    std::unordered_map<std::string, std::optional<KeyIndex>, CaseBlindHash, CaseBlindEqual>
        m_sections;
};

namespace {

// The open scopes of this thread, innermost first.
thread_local std::vector<FileSnapshot*> t_snapshots;

FileSnapshot* snapshotOf(const std::string& path) {
    for (auto it = t_snapshots.rbegin(); it != t_snapshots.rend(); ++it)
        if ((*it)->path() == path)
            return *it;
    return nullptr;
}

// The bytes of a file for reading: a scope's, else the file read now into `storage`.
const std::optional<std::string>& bytesForReading(const std::string& path,
                                                  std::optional<std::string>& storage) {
    if (const FileSnapshot* snapshot = snapshotOf(path))
        return snapshot->bytes();
    storage = readText(path);
    return storage;
}

// A line of a file being changed; kind, name and value are those of `text`.
struct Line {
    std::string text;
    std::string ending;
    LineKind kind = LineKind::Other;
    std::string name;
    std::string value;

    void setText(std::string newText) {
        text = std::move(newText);
        const Entry entry = classify(text);
        kind = entry.kind;
        name = std::string(entry.name);
        value = std::string(entry.value);
    }
};

// The lines of a file to change. Every operation walks the lines at most a
// fixed number of times, so a change costs time linear in the file's size.
class Document {
public:
    explicit Document(std::string_view bytes) {
        LineReader reader(bytes);
        LineView view;
        while (reader.next(view)) {
            Line line;
            line.setText(std::string(view.text));
            line.ending = std::string(view.ending);
            if (m_newline.empty() && !line.ending.empty())
                m_newline = line.ending;
            m_lines.push_back(std::move(line));
        }
        if (m_newline.empty())
            m_newline = "\r\n";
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

    void setKey(std::string_view section, std::string_view key, std::string_view value) {
        const std::size_t header = findSection(section);
        if (header == npos) {
            appendSection(section, key, value);
            return;
        }
        const std::size_t found = findKey(header, key);
        if (found != npos) {
            Line& line = m_lines[found];
            line.setText(keyLine(line.name, value));
            return;
        }
        // A new key goes after the section's last non-blank line.
        const std::size_t end = sectionEnd(header);
        std::size_t after = header + 1;
        for (std::size_t i = header + 1; i < end; ++i)
            if (!trimmed(m_lines[i].text).empty())
                after = i + 1;
        insert(after, keyLine(key, value));
    }

    void erase(std::size_t first, std::size_t last) {
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(first),
                      m_lines.begin() + std::ptrdiff_t(last));
    }

    std::string text() const {
        std::size_t size = 0;
        for (const Line& line : m_lines)
            size += line.text.size() + line.ending.size();
        std::string bytes;
        bytes.reserve(size);
        for (const Line& line : m_lines)
            bytes.append(line.text).append(line.ending);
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
        line.setText(std::move(text));
        line.ending = m_newline;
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

// The document to change: the file's lines, or none when the file is missing;
// nullopt when the file exists but cannot be read (it must not be overwritten).
std::optional<Document> documentForChange(const std::string& path) {
    if (const auto bytes = readText(path))
        return Document(*bytes);
    if (path.empty() || fs::fileExists(path))
        return std::nullopt;
    return Document({});
}

bool save(const std::string& path, const Document& document) {
    std::string bytes = document.text();
    if (!fs::writeFileAtomically(path, bytes, fs::FileMode::Private))
        return false;
    if (FileSnapshot* snapshot = snapshotOf(path))
        snapshot->replace(std::move(bytes));
    return true;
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
    section = trimmed(section);
    key = trimmed(key);
    const auto valueText = [](std::optional<std::string_view> value) -> std::optional<std::string> {
        if (!value)
            return std::nullopt;
        return std::string(withoutQuotes(*value).substr(0, kProfileBufferSize - 1));
    };
    if (FileSnapshot* snapshot = snapshotOf(path))
        return valueText(snapshot->value(section, key));
    const auto bytes = readText(path);
    if (!bytes)
        return std::nullopt;
    return valueText(findValue(*bytes, section, key));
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
    std::optional<std::string> storage;
    const std::optional<std::string>& bytes = bytesForReading(path, storage);
    if (!bytes)
        return names;
    NameSet seen;
    LineReader reader(*bytes);
    LineView line;
    while (reader.next(line)) {
        const Entry entry = classify(line.text);
        if (entry.kind == LineKind::Section)
            addOnce(names, seen, entry.name);
    }
    return names;
}

std::vector<std::string> keyNames(const std::string& path, std::string_view section) {
    std::vector<std::string> names;
    std::optional<std::string> storage;
    const std::optional<std::string>& bytes = bytesForReading(path, storage);
    if (!bytes)
        return names;
    NameSet seen;
    forEachKeyOfSection(*bytes, trimmed(section), [&](const Entry& entry) {
        addOnce(names, seen, entry.name);
        return true;
    });
    return names;
}

ReadOnceScope::ReadOnceScope(const std::string& path) {
    // Inside a scope of the same path there is nothing to read again.
    if (snapshotOf(path) == nullptr)
        open(path, readText(path));
}

ReadOnceScope::ReadOnceScope(const std::string& path, std::optional<std::string> bytes) {
    if (bytes)
        *bytes = codepage::textFileToUtf8(*bytes);
    open(path, std::move(bytes));
}

ReadOnceScope::~ReadOnceScope() {
    if (m_snapshot)
        std::erase(t_snapshots, m_snapshot.get());
}

void ReadOnceScope::open(const std::string& path, std::optional<std::string> bytes) {
    m_snapshot = std::make_unique<FileSnapshot>(path, std::move(bytes));
    t_snapshots.push_back(m_snapshot.get());
}

} // namespace postvane::ini
