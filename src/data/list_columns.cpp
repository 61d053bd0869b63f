// list_columns: see list_columns.h.
#include "data/list_columns.h"

#include <algorithm>

namespace postvane {
namespace {

constexpr int kSizeColumnWidth = 75;
constexpr int kFilesColumnWidth = 40;
constexpr int kLastSentColumnWidth = 120;
constexpr int kLastMailoutColumnWidth = 130;

} // namespace

int addressColumnWidth(int listWidth) {
    return std::max(0, listWidth) / 2;
}

std::array<int, 5> messageColumnWidths(int listWidth) {
    const int subject =
        std::max(kMinimumSubjectWidth, listWidth - kSizeColumnWidth - kFilesColumnWidth -
                                           kLastSentColumnWidth - kLastMailoutColumnWidth);
    return {subject, kSizeColumnWidth, kFilesColumnWidth, kLastSentColumnWidth,
            kLastMailoutColumnWidth};
}

} // namespace postvane
