// list_columns: how wide the columns of the address and message lists are, for
// the width of the list's viewport in pixels.
//
//   addressColumnWidth(listWidth)    the address column: half the list
//   addressColumnWidth(listWidth, titleWidth)
//                                    the same, widened to what the column title
//                                    needs (its language's text), never beyond
//                                    the list
//   messageColumnWidths(listWidth)   Subject, Size, Files, Last Sent, Last
//                                    Mailout: Size 75, Files 40, Last Sent 120 and
//                                    Last Mailout 130 pixels, Subject the rest but
//                                    never under 40
//   messageColumnWidths(listWidth, needed)
//                                    the same with Size, Files and Last Sent
//                                    widened to what their texts need (titles
//                                    differ by language, dates by locale)
//   messageColumnWidths(listWidth, needed, subjectTitleWidth)
//                                    the same with the Subject never under what
//                                    its title needs either (the list scrolls
//                                    sideways instead)
// Pure functions.
#pragma once

#include <array>

namespace postvane {

inline constexpr int kMinimumSubjectWidth = 40;

int addressColumnWidth(int listWidth);
int addressColumnWidth(int listWidth, int titleWidth);
std::array<int, 5> messageColumnWidths(int listWidth);
std::array<int, 5> messageColumnWidths(int listWidth, const std::array<int, 3>& needed);
std::array<int, 5> messageColumnWidths(int listWidth, const std::array<int, 3>& needed,
                                       int subjectTitleWidth);

} // namespace postvane
