// The rows of the message list: their texts, their sort keys and the sort.
#include "data/message_view.h"

#include "data/message_size.h"
#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace postvane {
namespace {

using testing::ScratchFolder;

// Sets the TZ environment variable for its own lifetime and puts back the earlier value on
// destruction, so that each case sees only its own zone. tzset runs after each change so that the
// C library's local-time conversions pick up the new TZ.
class TimeZone {
public:
    // The old value is copied before setenv overwrites it. If TZ was unset, m_previous stays empty
    // and the destructor unsets TZ again.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_previous = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Restores exactly the state found at construction: either the saved text, or no TZ variable
    // at all.
    ~TimeZone() {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ had no value before construction.
    std::optional<std::string> m_previous;
};

// Builds a SystemTime from calendar fields, narrowing each one to 16 bits. The cases read these
// fields as UTC: 10:05 UTC is expected as 12:05 in summer CET.
SystemTime utc(int year, int month, int day, int hour, int minute, int second = 0) {
    SystemTime time;
    time.year = std::uint16_t(year);
    time.month = std::uint16_t(month);
    time.day = std::uint16_t(day);
    time.hour = std::uint16_t(hour);
    time.minute = std::uint16_t(minute);
    time.second = std::uint16_t(second);
    return time;
}

// Only the body's length matters to the view, so the body is that many 'x' characters. Attachments
// are a '|'-separated list of paths. A default sent time counts as never sent and is shown as
// "Unsent".
MailMessage message(const std::string& subject, std::size_t bodyLength,
                    const std::string& attachments = {}, SystemTime sent = {}) {
    MailMessage made;
    made.Subject = subject;
    made.Body = std::string(bodyLength, 'x');
    made.Attachments = attachments;
    made.LastSent = sent;
    return made;
}

// Reduces a view to its messageIndex values in row order, so that each sort result can be compared
// as a plain list of list positions.
std::vector<int> indexes(const std::vector<MessageViewEntry>& view) {
    std::vector<int> order;
    for (const MessageViewEntry& entry : view)
        order.push_back(entry.messageIndex);
    return order;
}

// Below 1024 the size stays in bytes, below 1048576 it is KB with one decimal, and above that it
// is MB. 1048575 / 1024 = 1023.999 is rounded to "1024.0 KB" and does not move up to MB. 1536 /
// 1024 gives "1.5 KB".
TEST(MessageSizeText, BytesKilobytesMegabytes) {
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},          {1023, "1023 bytes"}, {1024, "1.0 KB"},
        {1536, "1.5 KB"},        {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},
        {3145728, "3.0 MB"},     {10485760, "10.0 MB"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(sizeText(test.bytes), test.text) << test.bytes;
}

TEST(MessageViewEntry, TextsOfARow) {
    ScratchFolder folder;
    // The PDF holds 2000 bytes on disk. "missing" is only a path and is never written.
    const std::string pdf = folder.write("a.pdf", std::string(2000, 'p'));
    const std::string missing = folder.file("gone.png");

    const struct {
        MailMessage message;
        const char* subject;
        const char* size;
        const char* files;
    } cases[] = {
        {message("Spring news", 100), "Spring news", "100 bytes", "None"},
        {message("", 10), "(No Subject)", "10 bytes", "None"},
        // Body plus the files; a missing file counts 0 bytes.
        {message("With files", 48, pdf + "|" + missing), "With files", "2.0 KB", "2"},
        // No body: the size is 0 whatever is attached.
        {message("Empty", 0, pdf), "Empty", "0 bytes", "1"},
    };
    // With a 48-byte body, the 2000-byte file and the 0-byte missing file, the size is 2048 bytes,
    // which shows as "2.0 KB". The file count is the number of listed paths, so the missing one
    // still counts toward "2".
    for (const auto& test : cases) {
        // The index 7 is passed straight through to messageIndex. An empty formatter is used, and
        // since no case sets a sent time, each row reads "Unsent".
        const MessageViewEntry entry = makeMessageViewEntry(test.message, 7, {});
        EXPECT_EQ(entry.subject, test.subject);
        EXPECT_EQ(entry.size, test.size) << test.subject;
        EXPECT_EQ(entry.files, test.files) << test.subject;
        EXPECT_EQ(entry.lastSent, "Unsent") << test.subject;
        EXPECT_EQ(entry.messageIndex, 7);
    }
}

TEST(MessageViewEntry, LastSentIsShownInLocalTime) {
    const SystemTime summer = utc(2024, 7, 1, 10, 5, 30);
    // 23:30 UTC on the last day of the year crosses into the next day and year in CET (+1), giving
    // 00:30 on 2025-01-01. In EST (-5) it stays on the same day at 18:30.
    const SystemTime winter = utc(2024, 12, 31, 23, 30);
    const struct {
        const char* zone;
        SystemTime time;
        const char* text;
    } cases[] = {
        {"UTC0", summer, "2024-07-01 10:05"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", summer, "2024-07-01 12:05"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", winter, "2025-01-01 00:30"},
        {"EST5EDT,M3.2.0,M11.1.0", winter, "2024-12-31 18:30"},
    };
    // The guard lives only for one iteration, so TZ is restored before the next case sets its own
    // zone.
    for (const auto& test : cases) {
        TimeZone zone(test.zone);
        EXPECT_EQ(lastSentText(test.time, {}), test.text) << test.zone;
    }
    // The platform format is given the local time and cut to 31 bytes.
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // In CEST, 10:05 UTC becomes local hour 12. The formatter returns "12" plus 40 dots, 42 bytes
    // in all, which is cut to 31 bytes: "12" and 29 dots.
    EXPECT_EQ(lastSentText(summer,
                           [](const std::tm& local) {
                               return std::to_string(local.tm_hour) + std::string(40, '.');
                           }),
              "12" + std::string(29, '.'));
    // An all-default time is "Unsent" whatever the formatter would return.
    EXPECT_EQ(lastSentText(SystemTime{}, [](const std::tm&) { return std::string("never"); }),
              "Unsent");
}

// 250 rows are built. Progress is reported after each full hundred, so at 100 and 200 but not for
// the last 50. An empty list gives an empty view when the progress callback is left out.
TEST(MessageView, OneEntryPerMessageInListOrderWithProgressEveryHundred) {
    std::vector<MailMessage> messages(250, message("m", 1));
    std::vector<std::size_t> reported;
    const auto view = buildMessageView(messages, {}, [&](std::size_t made) {
        reported.push_back(made);
    });
    ASSERT_EQ(view.size(), 250u);
    EXPECT_EQ(view[249].messageIndex, 249);
    EXPECT_EQ(reported, (std::vector<std::size_t>{100, 200}));
    EXPECT_TRUE(buildMessageView({}, {}).empty());
}

// Each message's body length, attachment count and sent time are chosen so that ties occur. Ties
// keep list order in both directions, so a descending sort is not simply the ascending one
// reversed: the two "beta" rows come out 0 then 5 both ways.
TEST(MessageView, SortKeys) {
    ScratchFolder folder;
    const std::string file = folder.write("big.bin", std::string(5000, 'b'));
    // 0..5 in list order; the subjects, body lengths, attachments and times tie
    // in places so the list order of ties shows.
    const std::vector<MailMessage> messages = {
        message("beta", 30, "", utc(2024, 3, 1, 8, 0)),
        message("", 10, file + "|" + file, {}),          // shown "(No Subject)"
        message("Alpha", 30, file, utc(2023, 1, 1, 0, 0)),
        message("alpha", 5, "", utc(2024, 3, 1, 8, 0)),
        message("(Draft)", 0, "a|b|c", {}),
        message("beta", 20, file, utc(2024, 3, 1, 8, 1)),
    };
    const struct {
        MessageColumn column;
        SortDirection direction;
        std::vector<int> order;
    } cases[] = {
        // Byte order: "(" < "A" < "a" < "b"; "(No Subject)" sorts by its shown text.
        {MessageColumn::Subject, SortDirection::Ascending, {4, 1, 2, 3, 0, 5}},
        {MessageColumn::Subject, SortDirection::Descending, {0, 5, 3, 2, 1, 4}},
        // The body length alone; the 5000-byte file does not count.
        {MessageColumn::Size, SortDirection::Ascending, {4, 3, 1, 5, 0, 2}},
        {MessageColumn::Size, SortDirection::Descending, {0, 2, 5, 1, 3, 4}},
        {MessageColumn::Files, SortDirection::Ascending, {0, 3, 2, 5, 1, 4}},
        {MessageColumn::Files, SortDirection::Descending, {4, 1, 2, 5, 0, 3}},
        // Never sent is the earliest.
        {MessageColumn::LastSent, SortDirection::Ascending, {1, 4, 2, 0, 3, 5}},
        {MessageColumn::LastSent, SortDirection::Descending, {5, 0, 3, 2, 1, 4}},
        // Sent, then recipients of the last mailout (set below); none counts as 0 of 0.
        {MessageColumn::LastMailout, SortDirection::Ascending, {1, 4, 5, 2, 0, 3}},
        {MessageColumn::LastMailout, SortDirection::Descending, {3, 0, 2, 5, 1, 4}},
    };
    // The (sent, total) pair of the last mailout for each message, indexed by list position. The
    // sort key is sent first, then total. Ascending, that gives 1 and 4 (0 of 0) before 5 (0 of
    // 5), then 2 (7 of 7) before 0 (7 of 9), then 3. Descending, 1 and 4 still keep list order.
    const std::pair<std::uint64_t, std::uint64_t> mailouts[] = {{7, 9}, {0, 0}, {7, 7},
                                                                {20, 20}, {0, 0}, {0, 5}};
    // The view is rebuilt for each case, so every sort starts from list order, and the mailout
    // counts are filled in before sorting.
    for (const auto& test : cases) {
        auto view = buildMessageView(messages, {});
        for (MessageViewEntry& entry : view)
            std::tie(entry.mailoutSent, entry.mailoutTotal) =
                mailouts[std::size_t(entry.messageIndex)];
        sortMessageView(view, {test.column, test.direction});
        EXPECT_EQ(indexes(view), test.order)
            << int(test.column) << "/" << int(test.direction);
    }
}

// Clicking a new column starts it ascending, and clicking the current column flips its direction.
TEST(MessageView, HeaderClicks) {
    using enum MessageColumn;
    const MessageSort start{Subject, SortDirection::Ascending};
    // "Size" twice sorts ascending then descending; "Files" then sorts ascending.
    const MessageSort size1 = messageSortAfterClick(start, Size);
    const MessageSort size2 = messageSortAfterClick(size1, Size);
    const MessageSort files = messageSortAfterClick(size2, Files);
    EXPECT_EQ(size1, (MessageSort{Size, SortDirection::Ascending}));
    EXPECT_EQ(size2, (MessageSort{Size, SortDirection::Descending}));
    EXPECT_EQ(files, (MessageSort{Files, SortDirection::Ascending}));
    // A third click on Size flips it back to ascending, the same state as after the first click.
    EXPECT_EQ(messageSortAfterClick(size2, Size), size1);
}

// A stored column of 3 reads as LastSent and Files is stored as 2. The out-of-range column 9 falls
// back to Subject, ascending.
TEST(MessageView, StoredSortValues) {
    EXPECT_EQ(messageSortFromSettings(3, 1),
              (MessageSort{MessageColumn::LastSent, SortDirection::Descending}));
    EXPECT_EQ(messageSortFromSettings(9, 0),
              (MessageSort{MessageColumn::Subject, SortDirection::Ascending}));
    // Any nonzero stored direction, here 7, reads as Descending.
    EXPECT_EQ(messageSortFromSettings(1, 7).direction, SortDirection::Descending);
    const MessageSortSettings stored =
        messageSortSettings({MessageColumn::Files, SortDirection::Descending});
    EXPECT_EQ(stored.column, 2);
    EXPECT_EQ(stored.direction, 1);
}

// Sorted descending by subject, the rows are Zeta (1), Mid (2) and Alpha (0). messageIndexForRow
// maps each row back to its list position.
TEST(MessageView, RowsOfTheSortedViewMapToTheirMessages) {
    std::vector<MailMessage> messages(3);
    messages[0].Subject = "Alpha news";
    messages[1].Subject = "Zeta news";
    messages[2].Subject = "Mid news";
    std::vector<MessageViewEntry> view =
        buildMessageView(messages, [](const std::tm&) { return std::string("x"); });
    sortMessageView(view, {MessageColumn::Subject, SortDirection::Descending});
    EXPECT_EQ(messageIndexForRow(view, 0), 1);
    EXPECT_EQ(messageIndexForRow(view, 1), 2);
    EXPECT_EQ(messageIndexForRow(view, 2), 0);
    // Rows past the end and negative rows both give -1.
    EXPECT_EQ(messageIndexForRow(view, 3), -1);
    EXPECT_EQ(messageIndexForRow(view, -1), -1);
}

} // namespace
} // namespace postvane
