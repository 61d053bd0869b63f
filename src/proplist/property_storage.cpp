/*
 * Saves, loads and deletes the values of a PropertyModel's items in an INI file or in the
 * key-store file. Each of the three public calls goes through forEachStoredItem, which uses locate
 * to turn the kind and path into a file, section and key for each item, then runs a per-item
 * action. Saving turns a value into its stored text with storedForm and writes it with writeItem.
 * Loading reads it with readItem and puts it back into the item with applyStored. Deleting removes
 * the value key and its "Length" key. Every call returns how many items succeeded.
 */
#include "proplist/property_storage.h"

#include "data/ini_file.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "proplist/definition_text.h"
#include "proplist/font_description.h"
#include "proplist/property_words.h"
#include "proplist/rc4.h"

#include <algorithm>
#include <array>

namespace postvane {

namespace {

struct StoreLocation {
    std::string file;
    std::string section;
    std::string key;
};

// Strips every leading and trailing backslash but keeps inner ones, so "\\Soft\\App\\" becomes
// "Soft\\App".
std::string_view trimBackslashes(std::string_view text) {
    while (!text.empty() && text.front() == '\\')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '\\')
        text.remove_suffix(1);
    return text;
}

// The key-store section of an item: root, key path and item section joined by "\".
std::string keyStoreSection(std::string_view path, std::string_view itemSection) {
    static constexpr std::array<std::string_view, 4> roots{
        "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_USERS", "HKEY_CURRENT_USER"};
    // HKEY_CURRENT_USER applies when the first part of the path names none of the four roots. In
    // that case the whole path becomes the key path.
    std::string root = "HKEY_CURRENT_USER";
    std::string_view rest = path;
    // With no backslash, npos makes first the whole path. A path that is only a root then leaves
    // rest empty.
    const std::size_t separator = path.find('\\');
    const std::string_view first = path.substr(0, separator);
    // The comparison ignores case, and the root keeps the canonical spelling from the table. For
    // example, "hkey_users\\App" gives root "HKEY_USERS" and rest "\\App".
    for (std::string_view candidate : roots) {
        if (equalsIgnoringCase(first, candidate)) {
            root = std::string(candidate);
            rest =
                separator == std::string_view::npos ? std::string_view() : path.substr(separator);
        }
    }
    std::string key(trimBackslashes(rest));
    if (!itemSection.empty()) {
        key.push_back('\\');
        key.append(itemSection);
    }
    // The second trim handles an empty key path. For example, rest "" with section "Main" gives
    // "\\Main" and then "Main", so the result is "HKEY_CURRENT_USER\\Main".
    key = std::string(trimBackslashes(key));
    // With no key path and no section, the section is the bare root name.
    if (!key.empty()) {
        root.push_back('\\');
        root.append(key);
    }
    return root;
}

// Returns no location for an empty path text or an unnamed item, so those items are skipped and
// not counted. Every kind other than kStoreIni is treated as the key store here. forEachStoredItem
// has already rejected unknown kinds.
std::optional<StoreLocation> locate(const StoredItem& item, long long kind, const char* path,
                                    const StorageOptions& options) {
    const std::string_view pathText = textOf(path);
    if (pathText.empty() || item.name.empty())
        return std::nullopt;
    if (kind == kStoreIni)
        return StoreLocation{std::string(pathText),
                             item.section.empty() ? "Settings" : item.section, item.name};
    // The key store also needs options.keyStoreFile. Without it, no item has a location.
    if (options.keyStoreFile.empty())
        return std::nullopt;
    return StoreLocation{options.keyStoreFile, keyStoreSection(pathText, item.section), item.name};
}

// U and M items, and any item with a key text, use the struct form plus a "Length" key. All other
// items use a quoted text.
bool isBinary(const StoredItem& item) {
    return item.type == PRP_USER || item.type == PRP_MEMO || !item.key.empty();
}

bool knownKind(long long kind) {
    return kind == kStoreIni || kind == kStoreKeys;
}

// The stored bytes of an item (before enciphering); nullopt for an unknown type.
// A switch is stored as 0 or 1 and a colour as its six hex digits alone; every
// other type is stored as its value text.
std::optional<std::string> storedForm(const StoredItem& item, int dpi) {
    // Types above kLastItemType have no stored form, so writeItem fails for that item alone.
    if (item.type > kLastItemType)
        return std::nullopt;
    if (item.type == PRP_BOOL)
        return std::string(item.values.state != 0 ? "1" : "0");
    if (item.type == PRP_COLOR)
        return formatColorText(item.values.color).substr(0, 6);
    return formatValueText(item.type, item.values, dpi);
}

bool writeItem(const StoredItem& item, const StoreLocation& where, int dpi) {
    std::optional<std::string> bytes = storedForm(item, dpi);
    if (!bytes)
        return false;
    // The cut to kIniValueLimit (32000) happens before enciphering, so the Length written below
    // never exceeds it.
    bytes->resize(std::min(bytes->size(), kIniValueLimit));
    if (!isBinary(item))
        return ini::writeKey(where.file, where.section, where.key, "\"" + *bytes + "\"");
    rc4Apply(*bytes, item.key);
    // The Length key is written only if the struct write succeeded. The item counts as saved only
    // if both writes succeed.
    return ini::writeStruct(where.file, where.section, where.key, *bytes) &&
           ini::writeKey(where.file, where.section, where.key + "Length",
                         formatNumber(static_cast<long long>(bytes->size())));
}

// The read limit depends on the item. A T or M item with maxLength 50 gets 50 bytes. A maxLength
// of 0, or one of at least 1 MiB, and every other type get kStorageBufferSize.
std::size_t bufferSizeFor(const StoredItem& item) {
    const std::uint32_t maximum = item.values.maxLength;
    if ((item.type == PRP_TEXT || item.type == PRP_MEMO) && maximum > 0 &&
        maximum < kStorageBufferSize)
        return maximum;
    return kStorageBufferSize;
}

std::optional<std::string> readItem(const StoredItem& item, const StoreLocation& where) {
    std::optional<std::string> bytes;
    if (!isBinary(item)) {
        bytes = ini::readKey(where.file, where.section, where.key);
        // A missing or empty text counts as not stored. loadValues then leaves the item's value
        // unchanged and does not count it.
        if (!bytes || bytes->empty())
            return std::nullopt;
    } else {
        const std::optional<std::string> length =
            ini::readKey(where.file, where.section, where.key + "Length");
        if (!length)
            return std::nullopt;
        // Only the first 16 characters of Length are parsed. A negative count reads zero bytes.
        const std::int32_t count = parseNumber(length->substr(0, 16));
        bytes = ini::readStruct(where.file, where.section, where.key,
                                static_cast<std::size_t>(std::max(count, 0)));
        // A failed struct read still counts as found and gives the item an empty value.
        if (!bytes)
            bytes = std::string();
    }
    // Cutting before deciphering is consistent because the RC4 keystream does not depend on the
    // data length. The same call undoes writeItem's enciphering.
    bytes->resize(std::min(bytes->size(), bufferSizeFor(item)));
    rc4Apply(*bytes, item.key);
    return bytes;
}

void applyStored(PropertyModel& model, StoredItem& item, const std::string& bytes, int dpi) {
    ItemTypeValues& values = item.values;
    switch (item.type) {
    case PRP_USER:
    case PRP_TEXT:
    case PRP_MEMO:
    case PRP_FOLDER:
    case PRP_FILE:
        values.text = bytes;
        break;
    case PRP_LIST:
        // An empty stored list value selects the first choice. With byText set, the stored text is
        // looked up among the choices; otherwise it is read as a 1-based number.
        if (bytes.empty())
            values.choice = 1;
        else if (values.byText != 0)
            values.choice = choiceOfText(values, bytes);
        else
            values.choice = parseNumber(bytes);
        break;
    case PRP_BOOL:
        values.state = parseNumber(bytes) != 0 ? 1 : 0;
        break;
    case PRP_FONT:
        values.font = readFontDescription(bytes, dpi);
        // The font row is refitted right after the new font is read.
        model.refitFontRow(item);
        break;
    case PRP_COLOR:
        // A colour text that cannot be parsed becomes 0.
        values.color = parseColorText(bytes).value_or(0);
        break;
    case PRP_INTEGER:
        values.number = parseNumber(bytes);
        break;
    default:
        break;
    }
    // clampItemValue runs for every type, including the types the switch leaves alone.
    clampItemValue(item);
}

// Calls act(index, place) for every item that has a place of this kind and counts
// the calls that answer true; 0 for an unknown kind.
template <typename Act>
int forEachStoredItem(const PropertyModel& model, long long kind, const char* path,
                      const StorageOptions& options, Act&& act) {
    // An unknown kind returns 0 before any file is touched.
    if (!knownKind(kind))
        return 0;
    int count = 0;
    // Item indexes count from 1 up to count(), inclusive.
    for (int index = 1; index <= model.count(); ++index) {
        const std::optional<StoreLocation> where = locate(*model.item(index), kind, path, options);
        if (where && act(index, *where))
            ++count;
    }
    return count;
}

} // namespace

int saveValues(const PropertyModel& model, long long kind, const char* path,
               const StorageOptions& options) {
    return forEachStoredItem(model, kind, path, options,
                             [&](int index, const StoreLocation& where) {
                                 return writeItem(*model.item(index), where, options.dpi);
                             });
}

int loadValues(PropertyModel& model, long long kind, const char* path,
               const StorageOptions& options) {
    return forEachStoredItem(model, kind, path, options,
                             [&](int index, const StoreLocation& where) {
                                 // The item is taken as mutable because applyStored changes its
                                 // value and may refit its row.
                                 StoredItem& item = *model.mutableItem(index);
                                 const std::optional<std::string> bytes = readItem(item, where);
                                 if (!bytes)
                                     return false;
                                 applyStored(model, item, *bytes, options.dpi);
                                 return true;
                             });
}

int deleteValues(const PropertyModel& model, long long kind, const char* path,
                 const StorageOptions& options) {
    return forEachStoredItem(model, kind, path, options, [](int, const StoreLocation& where) {
        // Only the result of deleting the value key counts. The Length key is always removed as
        // well, and text items have none.
        const bool gone = ini::deleteKey(where.file, where.section, where.key);
        ini::deleteKey(where.file, where.section, where.key + "Length");
        return gone;
    });
}

std::string keyStoreFileIn(std::string_view dataFolder) {
    // The key-store file is keystore.ini inside the data folder.
    return fs::joinPath(dataFolder, "keystore.ini");
}

} // namespace postvane
