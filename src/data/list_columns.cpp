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

// Negative widths count as 0, and integer halving turns 301 into 150.
int addressColumnWidth(int listWidth) {
    return std::max(0, listWidth) / 2;
}

int addressColumnWidth(int listWidth, int titleWidth) {
    // The title can widen the column beyond half but never beyond the whole list: for a list of
    // 300, a title of 400 gives 300 and a title of 100 gives 150.
    return std::max(addressColumnWidth(listWidth), std::min(titleWidth, std::max(0, listWidth)));
}

std::array<int, 5> messageColumnWidths(int listWidth) {
    return messageColumnWidths(listWidth, {0, 0, 0});
}

std::array<int, 5> messageColumnWidths(int listWidth, const std::array<int, 3>& needed) {
    return messageColumnWidths(listWidth, needed, 0);
}

std::array<int, 5> messageColumnWidths(int listWidth, const std::array<int, 3>& needed,
                                       int subjectTitleWidth) {
    // Needed widths only widen a column; a smaller or zero entry keeps the default.
    const int size = std::max(kSizeColumnWidth, needed[0]);
    const int files = std::max(kFilesColumnWidth, needed[1]);
    const int lastSent = std::max(kLastSentColumnWidth, needed[2]);
    // Subject gets what the other four leave: a list of 800 gives 800-75-40-120-130 = 435. A list
    // of 300 leaves -65, so Subject becomes 40 (or the title width if that is larger) and the
    // columns overflow the list.
    const int subject = std::max({kMinimumSubjectWidth, subjectTitleWidth,
                                  listWidth - size - files - lastSent - kLastMailoutColumnWidth});
    return {subject, size, files, lastSent, kLastMailoutColumnWidth};
}

} // namespace postvane
