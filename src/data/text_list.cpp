#include "data/text_list.h"

#include <algorithm>

namespace postvane {
namespace {

// A list never holds a NUL byte before its end, so an item is taken up to its
// first NUL, as a NUL-terminated text would be.
std::string_view withoutNul(std::string_view item) {
    return item.substr(0, std::min(item.find('\0'), item.size()));
}

// 0-based [begin, end) of item n, or false when the list has fewer than n items.
bool findItem(std::string_view text, char separator, long long n, std::size_t& begin,
              std::size_t& end) {
    const std::size_t start = itemStart(text, separator, n);
    if (start == 0)
        return false;
    begin = start - 1;
    end = std::min(text.find(separator, begin), text.size());
    return true;
}

} // namespace

std::size_t countItems(std::string_view text, char separator) {
    return std::size_t(std::count(text.begin(), text.end(), separator)) + 1;
}

std::size_t itemStart(std::string_view text, char separator, long long n) {
    if (n < 1)
        return 0;
    std::size_t position = 0; // 0-based start of the current item
    for (long long item = 1; item < n; ++item) {
        const std::size_t next = text.find(separator, position);
        if (next == std::string_view::npos)
            return 0;
        position = next + 1;
    }
    return position + 1;
}

std::string_view itemAt(std::string_view text, char separator, long long n) {
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!findItem(text, separator, n, begin, end))
        return {};
    return text.substr(begin, end - begin);
}

void replaceOrAppendItem(std::string& text, long long n, char separator, std::string_view item) {
    item = withoutNul(item);
    std::size_t begin = 0;
    std::size_t end = 0;
    if (findItem(text, separator, n, begin, end)) {
        text.replace(begin, end - begin, item);
        return;
    }
    if (!text.empty())
        text += separator;
    text += item;
}

void deleteItem(std::string& text, long long n, char separator) {
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!findItem(text, separator, n, begin, end))
        return;
    if (end < text.size())
        ++end; // the separator after the item
    else if (begin > 0)
        --begin; // the last item: the separator before it
    text.erase(begin, end - begin);
}

std::vector<std::string_view> splitItems(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    forEachItem(text, separator, [&items](std::string_view item) { items.push_back(item); });
    return items;
}

} // namespace postvane
