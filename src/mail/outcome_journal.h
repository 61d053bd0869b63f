// outcome_journal: a small file per running mailout job beside the mailout record.
// Each recipient's in-doubt mark (before its final "." goes out) and its outcome
// (when its reply was read) is one write of eight bytes, so that the record's
// database needs a transaction only once per batch and a killed process still
// loses nothing the journal was given.
//
// A run claims its job's journal (exclusively: a second process that tries to run
// the same job at the same time is refused), appends every mark and outcome, and
// empties the journal once the batch holding them is committed to the database. A
// run that dies leaves its journal behind, unclaimed; whoever opens the record next
// claims it, applies its entries to the database and removes it.
//
//   OutcomeJournal::claim(path)   opens or creates the journal and locks it;
//                                 nullopt when another process holds it (`busy`
//                                 set) or it cannot be made (`problem` set)
//   append(entries)               entries in one write, at once (the state is the
//                                 record's RecipientState as a number)
//   clear()                       empties it after the batch reached the database
//   entries()                     what it holds, in order (for a claimed orphan)
//   remove()                      unlinks it while still holding the lock
//   outcomeJournalPath(record, job) "<record>-doubt-<job>"
//   outcomeJournalsBeside(record) the journals of every job beside a record
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace postvane {

class OutcomeJournal {
public:
    static std::optional<OutcomeJournal> claim(const std::string& path, bool* busy = nullptr,
                                             std::string* problem = nullptr);
    OutcomeJournal(OutcomeJournal&& other) noexcept;
    OutcomeJournal& operator=(OutcomeJournal&& other) noexcept;
    OutcomeJournal(const OutcomeJournal&) = delete;
    OutcomeJournal& operator=(const OutcomeJournal&) = delete;
    ~OutcomeJournal();

    struct Entry {
        std::uint64_t position;
        std::uint8_t state;
    };
    [[nodiscard]] bool append(const std::vector<Entry>& entries);
    [[nodiscard]] bool clear();
    std::vector<Entry> entries() const;
    void remove();

private:
    OutcomeJournal(int descriptor, std::string path);
    int m_descriptor = -1;
    std::string m_path;
};

std::string outcomeJournalPath(const std::string& recordPath, std::int64_t job);
// (job, path) of every journal file beside the record.
std::vector<std::pair<std::int64_t, std::string>> outcomeJournalsBeside(const std::string& recordPath);

} // namespace postvane
