/*
 * Keeps a "|"-joined attachment list and its rows in step. The constructor splits the list into
 * rows numbered from 1, each with the file size read at that moment. add and remove change the
 * text and the rows together, and statusText sums the rows for the dialog. A row's item number is
 * its position in the list as deleteItem counts it, which is why remove renumbers the rows that
 * follow.
 */
#include "data/message_attachments.h"

#include "data/message_size.h"
#include "data/text_list.h"
#include "lang/program_text.h"

namespace postvane {

std::string trimAttachmentList(std::string_view list) {
    // Only the ends are trimmed: "|a||b|" gives "a||b", and a list of bars alone or an empty list
    // gives "".
    const std::size_t first = list.find_first_not_of('|');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = list.find_last_not_of('|');
    return std::string(list.substr(first, last - first + 1));
}

AttachmentListEditor::AttachmentListEditor(std::string_view list) : m_list(list) {
    // An empty list produces no rows instead of being split.
    if (m_list.empty())
        return;
    forEachItem(m_list, '|', [&](std::string_view path) {
        m_rows.push_back({m_rows.size() + 1, std::string(path),
                          attachmentFileSize(std::string(path))});
    });
}

std::uint64_t AttachmentListEditor::totalSize() const {
    std::uint64_t total = 0;
    for (const AttachmentRow& row : m_rows)
        total += row.size;
    return total;
}

AttachmentPathProblem attachmentPathProblem(std::string_view path) {
    if (path.find('|') != std::string_view::npos)
        return AttachmentPathProblem::Separator;
    if (path.size() > kMaximumAttachmentPath)
        return AttachmentPathProblem::TooLong;
    return AttachmentPathProblem::None;
}

std::string attachmentProblemText(AttachmentPathProblem problem, std::string_view path) {
    // Every problem other than Separator, including None, picks the too-long text.
    const char* key = problem == AttachmentPathProblem::Separator ? "ERR_ATTACHBAR"
                                                                  : "ERR_ATTACHLONG";
    return replacePlaceholder(ProgramText(key), "file", path);
}

AttachmentPathProblem AttachmentListEditor::add(std::string_view path) {
    const AttachmentPathProblem problem = attachmentPathProblem(path);
    if (problem != AttachmentPathProblem::None)
        return problem;
    // Trimming removes the leading "|" when the list was empty: "" + "|" + "c.txt" gives "c.txt".
    m_list = trimAttachmentList(m_list + "|" + std::string(path));
    m_rows.push_back({m_rows.size() + 1, std::string(path), attachmentFileSize(std::string(path))});
    return problem;
}

bool AttachmentListEditor::remove(std::size_t row) {
    if (row >= m_rows.size())
        return false;
    // The stored 1-based item number tells deleteItem which item to take out of the text.
    deleteItem(m_list, (long long)m_rows[row].itemNumber, '|');
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(row));
    // For example, removing row 0 of three leaves items numbered 2 and 3, which become 1 and 2 to
    // match the shortened list.
    for (std::size_t following = row; following < m_rows.size(); ++following)
        --m_rows[following].itemNumber;
    return true;
}

std::string AttachmentListEditor::statusText() const {
    if (m_rows.empty())
        return "  " + ProgramText("MSG_ATTACH2");
    std::string text = replacePlaceholder(ProgramText("MSG_ATTACH1"), "files",
                                          std::to_string(m_rows.size()));
    return "  " + replacePlaceholder(text, "size", sizeText(totalSize()));
}

} // namespace postvane
