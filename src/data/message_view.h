// message_view: the rows of the message list - one entry per message of an
// account with the texts it shows and the keys it sorts by - and the list's sort.
//
//   localTimeOf(utc)           the stored UTC time as local time (the TZ rules of
//                              the process); nullopt for year 0 (never sent)
//   lastSentText(utc, format)  "Unsent" (UI_TEMPSENT) for year 0, else `format` of
//                              the local time, at most 31 bytes
//   numericDateTimeText(local) "yyyy-mm-dd hh:mm", the format where no platform
//                              format is given
//   makeMessageViewEntry(message, index, format)
//                              the row of one message: subject or "(No Subject)"
//                              (UI_TEMPSUBJ), size text (message_size.h), attachment
//                              count or "None" (UI_TEMPATT), last-sent text, index
//   buildMessageView(messages, format, progress)
//                              one entry per message in list order (reads the size of
//                              every attached file); `progress`, when set, is called
//                              with the number of entries made after every 100
//   compareMessageEntries(a, b, column)
//                              <0, 0, >0 in ascending order of the column's key:
//                              Subject - the shown subject, byte order; Size - the
//                              body length only; Files - the attachment count;
//                              LastSent - the time, never sent counting earliest;
//                              LastMailout - the recipients sent to, then the
//                              recipients of that mailout
//   sortMessageView(view, sort)
//                              sorts by the column, descending reversing every
//                              comparison; ties go by list position (index) in
//                              both directions, whatever order the view had
//   messageSortAfterClick(sort, clicked)
//                              a click on another column sorts it ascending, on the
//                              sorted column flips the direction
//   messageIndexForRow(view, row)
//                              the Messages index that row `row` of the (sorted) view
//                              shows; -1 outside the view. The account's
//                              SelectedMessage is such a row: the send question and
//                              the mailout both map it through here
//   messageSortFromSettings(column, direction)
//                              the stored "MessageColumn"/"MessageSort" values as a
//                              sort (a column above 4 is 0, any direction but 0 is
//                              descending); messageSortSettings gives them back
// Pure apart from the language table, the clock rules and the file system.
#pragma once

#include "data/account.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace postvane {

enum class MessageColumn { Subject = 0, Size = 1, Files = 2, LastSent = 3, LastMailout = 4 };
enum class SortDirection { Ascending = 0, Descending = 1 };

struct MessageSort {
    MessageColumn column = MessageColumn::Subject;
    SortDirection direction = SortDirection::Ascending;
    bool operator==(const MessageSort&) const = default;
};

struct MessageViewEntry {
    std::string subject;
    std::string size;
    std::string files;
    std::string lastSent;
    std::string lastMailout; // "Sent N of M" of its newest recorded mailout, or ""
    std::int32_t messageIndex = 0;
    // The sort keys.
    std::size_t bodyLength = 0;
    std::size_t attachmentCount = 0;
    SystemTime sentAt;
    std::uint64_t mailoutSent = 0;
    std::uint64_t mailoutTotal = 0;
};

// Turns a local time into the text of the "Last Sent" column.
using DateTimeFormat = std::function<std::string(const std::tm& local)>;

inline constexpr std::size_t kMessageViewPopupThreshold = 1000;
inline constexpr std::size_t kMessageViewProgressStep = 100;

std::optional<std::tm> localTimeOf(const SystemTime& utc);
std::string lastSentText(const SystemTime& utc, const DateTimeFormat& format);
std::string numericDateTimeText(const std::tm& local);
MessageViewEntry makeMessageViewEntry(const MailMessage& message, std::int32_t index,
                                      const DateTimeFormat& format);
std::vector<MessageViewEntry>
buildMessageView(const std::vector<MailMessage>& messages, const DateTimeFormat& format,
                 const std::function<void(std::size_t made)>& progress = {});
int compareMessageEntries(const MessageViewEntry& left, const MessageViewEntry& right,
                          MessageColumn column);
void sortMessageView(std::vector<MessageViewEntry>& view, MessageSort sort);
MessageSort messageSortAfterClick(MessageSort sort, MessageColumn clicked);
int messageIndexForRow(const std::vector<MessageViewEntry>& view, int row);
MessageSort messageSortFromSettings(std::uint8_t column, std::uint8_t direction);

struct MessageSortSettings {
    std::uint8_t column = 0;
    std::uint8_t direction = 0;
};
MessageSortSettings messageSortSettings(MessageSort sort);

} // namespace postvane
