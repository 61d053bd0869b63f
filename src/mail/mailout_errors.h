// mailout_errors: the error list of one mailout.
//
//   MailoutErrors::record(text, ErrorMode)
//                        an empty text records nothing; otherwise the text is
//                        written to the log and, with Append, added after CR LF
//                        to a non-empty list, or, with Replace, replaces the
//                        whole list (earlier entries are dropped)
//   isEmpty() / text() / entryCount()
//   handTo(account)      the end of a job: an empty list leaves ErrorText empty
//                        and ErrorCount 0; otherwise the list, without leading
//                        and trailing CR LF pairs, goes into ErrorText after the
//                        heading ERR_SENDLIST1 and an empty line, and ErrorCount
//                        is the number of errors in it
// Used by the worker thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace postvane {

struct Account;

enum class ErrorMode { Replace, Append };

class MailoutErrors {
public:
    void record(std::string_view text, ErrorMode mode);
    bool isEmpty() const { return m_text.empty(); }
    const std::string& text() const { return m_text; }
    std::size_t entryCount() const { return m_entries; }
    void handTo(Account& account) const;

private:
    std::string m_text;
    std::size_t m_entries = 0;
};

} // namespace postvane
