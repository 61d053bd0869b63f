/*
 * Keeps process-wide tables of fonts, pixmaps and pixmap lists, created on first use. Each table
 * hands out handles as 1-based positions in a growing vector, so 0 and numbers past the end look
 * up to null. Entries are never removed. loadDefinitionImage turns a definition's source and kind
 * word into a handle, and it caches loads by source and word.
 */
#include "proplist/property_resources.h"

#include "platform/codepage.h"
#include "proplist/property_types.h"
#include "proplist/property_words.h"
#include "proplist/qt_values.h"

#include <QFileInfo>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace postvane {

namespace {

template <typename Value> struct HandleTable {
    std::vector<Value> values;

    // The handle is the size after appending: the first value gets 1 and the second gets 2, so 0
    // is never returned. The same value added twice gets two handles.
    std::uint32_t add(const Value& value) {
        values.push_back(value);
        return static_cast<std::uint32_t>(values.size());
    }
    const Value* find(std::uint32_t handle) const {
        return handle >= 1 && handle <= values.size() ? &values[handle - 1] : nullptr;
    }
};

HandleTable<QFont>& fonts() {
    static HandleTable<QFont> table;
    return table;
}
HandleTable<QPixmap>& images() {
    static HandleTable<QPixmap> table;
    return table;
}
HandleTable<QList<QPixmap>>& imageLists() {
    static HandleTable<QList<QPixmap>> table;
    return table;
}
std::map<std::string, std::uint32_t>& loadedImages() {
    static std::map<std::string, std::uint32_t> cache;
    return cache;
}

QPixmap loadPixmap(const QString& name) {
    QPixmap pixmap;
    if (QFileInfo(name).isFile() && pixmap.load(name))
        return pixmap;
    // When no file of that name loads, the resource path ':/' + name is tried; if that fails too,
    // the pixmap stays null.
    pixmap.load(QStringLiteral(":/") + name);
    return pixmap;
}

} // namespace

std::uint32_t registerFont(const QFont& font) {
    return fonts().add(font);
}
const QFont* fontOf(std::uint32_t handle) {
    return fonts().find(handle);
}
std::uint32_t registerImage(const QPixmap& pixmap) {
    return images().add(pixmap);
}
const QPixmap* imageOf(std::uint32_t handle) {
    return images().find(handle);
}
std::uint32_t registerImageList(const QList<QPixmap>& list) {
    return imageLists().add(list);
}
const QList<QPixmap>* imageListOf(std::uint32_t handle) {
    return imageLists().find(handle);
}

std::uint32_t loadDefinitionImage(std::string_view source, std::string_view kindWord,
                                  std::uint8_t& kind) {
    const std::string word = upperAscii(kindWord);
    // The kind word is compared in upper case; unknown words, including an empty one, mean an
    // icon.
    kind = word == "IML"   ? kImageListIndex
           : word == "CUR" ? kImageCursor
           : word == "BMP" ? kImageBitmap
                           : kImageIcon;
    if (source.empty())
        return 0;
    // For image lists the source is parsed as a list index, with negative values clamped to 0 (no
    // image); nothing is loaded or cached.
    if (kind == kImageListIndex)
        return static_cast<std::uint32_t>(std::max(0, parseNumber(source)));
    // The key joins the source and the upper-cased word, so one file asked for as BMP and as an
    // icon is kept under separate entries.
    const std::string key = std::string(source) + "\n" + word;
    const auto cached = loadedImages().find(key);
    if (cached != loadedImages().end())
        return cached->second;
    const QPixmap pixmap = loadPixmap(qtText(source));
    const std::uint32_t handle = pixmap.isNull() ? 0 : registerImage(pixmap);
    // A failed load is cached as 0 as well, so that source and word are not tried again.
    loadedImages().emplace(key, handle);
    return handle;
}

} // namespace postvane
