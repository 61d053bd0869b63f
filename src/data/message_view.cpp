/*
 * Builds the rows of the message list and sorts them. makeMessageViewEntry turns one MailMessage
 * into its display texts (subject, size, attachment count, last sent) and its raw sort keys.
 * buildMessageView does this for every message in account order and reports progress.
 * compareMessageEntries compares raw keys rather than the shown texts, except for the subject.
 * sortMessageView breaks ties by Messages index, and messageIndexForRow maps a sorted row back to
 * that index. The remaining helpers translate between a click or the two stored setting bytes and
 * a MessageSort.
 */
#include "data/message_view.h"

#include "data/message_size.h"
#include "lang/program_text.h"
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>

namespace postvane {
namespace {

// Widths passed to codepage::cut for the subject, the size and files texts, and the last-sent
// text.
constexpr std::size_t kSubjectWidth = 127;
constexpr std::size_t kShortTextWidth = 15;
constexpr std::size_t kLastSentWidth = 31;

// Needs only operator<, so it serves numbers, strings and tuples alike.
template <typename Number> int compareNumbers(Number left, Number right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Never-sent times are all alike and earlier than any real time.
int compareTimes(const SystemTime& left, const SystemTime& right) {
    // Two unsent times compare equal (0). An unsent time compares below a sent one, because false
    // < true.
    if (left.isZero() || right.isZero())
        return compareNumbers(!left.isZero(), !right.isZero());
    // Fields are compared most significant first, so the year decides before the month, and so on
    // down to milliseconds.
    const auto key = [](const SystemTime& time) {
        return std::make_tuple(time.year, time.month, time.day, time.hour, time.minute,
                               time.second, time.milliseconds);
    };
    return compareNumbers(key(left), key(right));
}

} // namespace

std::optional<std::tm> localTimeOf(const SystemTime& utc) {
    if (utc.isZero())
        return std::nullopt;
    std::tm fields{};
    // The fields are read as UTC by timegm and then converted to local time by localtime_r;
    // milliseconds are dropped.
    fields.tm_year = utc.year - 1900;
    fields.tm_mon = utc.month - 1;
    fields.tm_mday = utc.day;
    fields.tm_hour = utc.hour;
    fields.tm_min = utc.minute;
    fields.tm_sec = utc.second;
    const std::time_t moment = timegm(&fields);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return std::nullopt;
    return local;
}

std::string numericDateTimeText(const std::tm& local) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

std::string lastSentText(const SystemTime& utc, const DateTimeFormat& format) {
    const std::optional<std::tm> local = localTimeOf(utc);
    if (!local)
        return codepage::cut(ProgramText("UI_TEMPSENT"), kLastSentWidth);
    return codepage::cut(format ? format(*local) : numericDateTimeText(*local), kLastSentWidth);
}

MessageViewEntry makeMessageViewEntry(const MailMessage& message, std::int32_t index,
                                      const DateTimeFormat& format) {
    MessageViewEntry entry;
    entry.subject = codepage::cut(
        message.Subject.empty() ? ProgramText("UI_TEMPSUBJ") : message.Subject.str(),
        kSubjectWidth);
    // This text counts attachments too, but the Size column sorts by body length alone.
    entry.size = codepage::cut(sizeText(messageSize(message)), kShortTextWidth);
    entry.attachmentCount = attachmentCount(message.Attachments);
    entry.files = codepage::cut(entry.attachmentCount == 0
                                    ? ProgramText("UI_TEMPATT")
                                    : std::to_string(entry.attachmentCount),
                                kShortTextWidth);
    // The mailout fields (lastMailout, mailoutSent, mailoutTotal) stay at their defaults here.
    entry.lastSent = lastSentText(message.LastSent, format);
    entry.messageIndex = index;
    entry.bodyLength = message.Body.size();
    entry.sentAt = message.LastSent;
    return entry;
}

std::vector<MessageViewEntry> buildMessageView(const std::vector<MailMessage>& messages,
                                               const DateTimeFormat& format,
                                               const std::function<void(std::size_t)>& progress) {
    std::vector<MessageViewEntry> view;
    view.reserve(messages.size());
    for (std::size_t index = 0; index < messages.size(); ++index) {
        view.push_back(makeMessageViewEntry(messages[index], std::int32_t(index), format));
        // Progress fires after every 100th entry only. For 250 messages it is called with 100 and
        // 200, not with 250.
        if (progress && view.size() % kMessageViewProgressStep == 0)
            progress(view.size());
    }
    return view;
}

int compareMessageEntries(const MessageViewEntry& left, const MessageViewEntry& right,
                          MessageColumn column) {
    switch (column) {
    case MessageColumn::Subject:
        // Compares the shown subject, placeholder included, so every subject-less message sorts as
        // "(No Subject)".
        return compareNumbers(left.subject, right.subject); // bytes compared unsigned
    case MessageColumn::Size:
        return compareNumbers(left.bodyLength, right.bodyLength);
    case MessageColumn::Files:
        return compareNumbers(left.attachmentCount, right.attachmentCount);
    case MessageColumn::LastSent:
        return compareTimes(left.sentAt, right.sentAt);
    case MessageColumn::LastMailout:
        // The sent count decides first; the total only breaks a tie.
        if (const int order = compareNumbers(left.mailoutSent, right.mailoutSent); order != 0)
            return order;
        return compareNumbers(left.mailoutTotal, right.mailoutTotal);
    }
    return 0;
}

void sortMessageView(std::vector<MessageViewEntry>& view, MessageSort sort) {
    const int sign = sort.direction == SortDirection::Descending ? -1 : 1;
    // Ties go by list position, so the order never depends on an earlier sort.
    std::sort(view.begin(), view.end(),
              [&](const MessageViewEntry& left, const MessageViewEntry& right) {
                  // Descending negates the comparison, but the index tie-break stays ascending.
                  // Equal keys therefore always list in Messages order, and with distinct indexes
                  // std::sort gets a strict total order.
                  const int order = sign * compareMessageEntries(left, right, sort.column);
                  return order != 0 ? order < 0 : left.messageIndex < right.messageIndex;
              });
}

MessageSort messageSortAfterClick(MessageSort sort, MessageColumn clicked) {
    if (clicked != sort.column)
        return {clicked, SortDirection::Ascending};
    return {clicked, sort.direction == SortDirection::Ascending ? SortDirection::Descending
                                                                : SortDirection::Ascending};
}

MessageSort messageSortFromSettings(std::uint8_t column, std::uint8_t direction) {
    // An out-of-range column falls back to Subject. For example, column 7 with direction 3 gives
    // Subject, descending.
    return {column <= 4 ? MessageColumn(column) : MessageColumn::Subject,
            direction == 0 ? SortDirection::Ascending : SortDirection::Descending};
}

MessageSortSettings messageSortSettings(MessageSort sort) {
    // Stores the enum values, which are 0 to 4 for the column and 0 or 1 for the direction, the
    // inverse of messageSortFromSettings.
    return {std::uint8_t(sort.column), std::uint8_t(sort.direction)};
}

int messageIndexForRow(const std::vector<MessageViewEntry>& view, int row) {
    // Negative rows and rows past the end both give -1.
    if (row < 0 || std::size_t(row) >= view.size())
        return -1;
    return view[std::size_t(row)].messageIndex;
}

} // namespace postvane
