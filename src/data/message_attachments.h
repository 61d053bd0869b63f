// message_attachments: the attachment list of a message as the attachments dialog
// edits it - the "|"-joined paths and one row per path carrying its item number
// (from 1), the path and the file's size when it was listed.
//
//   trimAttachmentList(list)     the list without leading and trailing "|"
//   AttachmentListEditor(list)   the rows of `list` in list order (none for an
//                                empty list); sizes read now, a missing file 0
//     list()                     the edited list text
//     rows()                     the rows, item numbers 1..n in order
//     totalSize()                the sum of the rows' sizes
//     add(path)                  appends the path with "|" and a row at the end; the
//                                same file may come twice. A path holding "|" (the
//                                list's separator) or longer than 259 bytes is
//                                refused and nothing changes: splitting or cutting
//                                it would name other files.
//     remove(row)                removes the row's item and one adjoining "|" (the
//                                one after it, or before it when it is the last);
//                                the following rows' item numbers drop by 1; false
//                                when the row does not exist
//     statusText()               two spaces and MSG_ATTACH1 with "%files%" and
//                                "%size%" (size text of totalSize), or two spaces
//                                and MSG_ATTACH2 when the list is empty
//   attachmentPathProblem(path)  why a path cannot be an item of an attachment list
//   attachmentProblemText(problem, path)
//                                the message that says so, naming the path
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr std::size_t kMaximumAttachmentPath = 259;

enum class AttachmentPathProblem {
    None,
    Separator, // the path holds "|"
    TooLong,   // longer than kMaximumAttachmentPath bytes
};

struct AttachmentRow {
    std::size_t itemNumber = 0;
    std::string path;
    std::uint64_t size = 0;
};

std::string trimAttachmentList(std::string_view list);
AttachmentPathProblem attachmentPathProblem(std::string_view path);
std::string attachmentProblemText(AttachmentPathProblem problem, std::string_view path);

class AttachmentListEditor {
public:
    explicit AttachmentListEditor(std::string_view list);

    const std::string& list() const { return m_list; }
    const std::vector<AttachmentRow>& rows() const { return m_rows; }
    std::uint64_t totalSize() const;
    [[nodiscard]] AttachmentPathProblem add(std::string_view path);
    bool remove(std::size_t row);
    std::string statusText() const;

private:
    std::string m_list;
    std::vector<AttachmentRow> m_rows;
};

} // namespace postvane
