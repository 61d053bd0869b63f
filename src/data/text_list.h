// text_list: the delimited item lists (addresses joined by ",", attachments and
// choice lists joined by "|"). Items are numbered from 1; the text is a
// std::string whose size() is the stored length (an empty string is the null block).
//
//   countItems(text, separator)          separators + 1 (also 1 for an empty text)
//   itemStart(text, separator, n)        1-based byte position of item n, 0 when the
//                                        list has fewer than n items (or n < 1)
//   itemAt(text, separator, n)           the text of item n, empty when missing
//   replaceOrAppendItem(text, n, sep, new)
//                                        replaces item n, or appends (after a
//                                        separator when the list is not empty) when
//                                        item n does not exist, n = 0 included
//   deleteItem(text, n, separator)       removes item n and one adjoining separator;
//                                        a missing item changes nothing
//   forEachItem(text, separator, visit)  one linear pass over every item in order
//   splitItems(text, separator)          the items as views into `text` (one pass)
// Like countItems, forEachItem and splitItems see one empty item in an empty text;
// a view that shows the list checks for the empty text first. An item given to
// replaceOrAppendItem is taken up to its first NUL byte, so the list never holds one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

std::size_t countItems(std::string_view text, char separator);
std::size_t itemStart(std::string_view text, char separator, long long n);
std::string_view itemAt(std::string_view text, char separator, long long n);
void replaceOrAppendItem(std::string& text, long long n, char separator, std::string_view item);
void deleteItem(std::string& text, long long n, char separator);
std::vector<std::string_view> splitItems(std::string_view text, char separator);

template <typename Visit> void forEachItem(std::string_view text, char separator, Visit&& visit) {
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            visit(text.substr(begin));
            return;
        }
        visit(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

} // namespace postvane
