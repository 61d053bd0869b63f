/*
 * Keeps an append-only file of eight-byte entries for each mailout job, tied to one process at a
 * time by an exclusive flock. claim opens or creates the file and locks it, and tries again when
 * the file it locked was unlinked meanwhile. The returned object owns the descriptor, and with it
 * the lock, until it is destroyed or moved from. Entries are written at the file's end, read back
 * from offset zero by entries(), emptied by clear and unlinked by remove while the lock is still
 * held. outcomeJournalPath and outcomeJournalsBeside build and find the file names by the same
 * "-doubt-" mark.
 */
#include "mail/outcome_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace postvane {

namespace {

constexpr const char* kJournalMark = "-doubt-";

// An entry as eight little-endian bytes: the position in the low seven, the state
// in the eighth.
constexpr int kPositionBits = 56;

// Position bits beyond the 56th are cut off. Position 5 with state 2 gives the bytes 05 00 00 00
// 00 00 00 02.
void putEntry(unsigned char* bytes, std::uint64_t position, std::uint8_t state) {
    const std::uint64_t value =
        (position & ((std::uint64_t(1) << kPositionBits) - 1)) | std::uint64_t(state) << kPositionBits;
    for (int index = 0; index < 8; ++index)
        bytes[index] = static_cast<unsigned char>(value >> (8 * index));
}

// Reads from the eighth byte down to the first, the reverse of putEntry, so a pair written there
// comes back unchanged within 56 bits.
OutcomeJournal::Entry getEntry(const unsigned char* bytes) {
    std::uint64_t value = 0;
    for (int index = 7; index >= 0; --index)
        value = (value << 8) | bytes[index];
    return {value & ((std::uint64_t(1) << kPositionBits) - 1),
            static_cast<std::uint8_t>(value >> kPositionBits)};
}

// True when the open file is still the one the path names (a claimant that removed
// it meanwhile leaves the opener holding a file nobody will read).
bool stillNamed(int descriptor, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

std::optional<OutcomeJournal> OutcomeJournal::claim(const std::string& path, bool* busy,
                                                std::string* problem) {
    if (busy)
        *busy = false;
    // At most three tries. Each try that ends holding an unlinked file closes it and opens the
    // path again, and O_CREAT then makes the file anew. O_NOFOLLOW refuses a symbolic link at the
    // path.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int descriptor =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0)
            break;
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK, which is reported as busy with
        // no problem text. Any other flock error keeps its errno for the problem text.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK) {
                if (busy)
                    *busy = true;
                return std::nullopt;
            }
            errno = error;
            break;
        }
        if (stillNamed(descriptor, path))
            return OutcomeJournal(descriptor, path);
        ::close(descriptor); // removed by its last claimant meanwhile: make it afresh
    }
    if (problem)
        *problem = std::strerror(errno);
    return std::nullopt;
}

OutcomeJournal::OutcomeJournal(int descriptor, std::string path)
    : m_descriptor(descriptor), m_path(std::move(path)) {}

// The moved-from object is left holding -1, so its destructor closes nothing and the lock stays
// with the new owner.
OutcomeJournal::OutcomeJournal(OutcomeJournal&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path)) {}

OutcomeJournal& OutcomeJournal::operator=(OutcomeJournal&& other) noexcept {
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

OutcomeJournal::~OutcomeJournal() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// All entries are encoded into one buffer first, and O_APPEND places each write at the current
// end. The loop carries on after a short write or EINTR. A write of zero bytes or any other error
// returns false, possibly after part of the buffer is already in the file.
bool OutcomeJournal::append(const std::vector<Entry>& entries) {
    std::vector<unsigned char> bytes(entries.size() * 8);
    for (std::size_t index = 0; index < entries.size(); ++index)
        putEntry(&bytes[index * 8], entries[index].position, entries[index].state);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

// Because of O_APPEND, the next append starts again at offset zero after the truncation.
bool OutcomeJournal::clear() {
    return ::ftruncate(m_descriptor, 0) == 0;
}

// pread from offset zero leaves the write position alone. A trailing piece shorter than eight
// bytes is not returned.
std::vector<OutcomeJournal::Entry> OutcomeJournal::entries() const {
    std::vector<Entry> entries;
    unsigned char bytes[8];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(m_descriptor, bytes, sizeof bytes, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != ssize_t(sizeof bytes))
            break; // the end, or a write cut short by the crash
        entries.push_back(getEntry(bytes));
        offset += got;
    }
    return entries;
}

void OutcomeJournal::remove() {
    ::unlink(m_path.c_str());
}

std::string outcomeJournalPath(const std::string& recordPath, std::int64_t job) {
    return recordPath + kJournalMark + std::to_string(job);
}

// For "data/mail.db" this lists "data/mail.db-doubt-42" as (42, that path); with no slash in the
// record path the current folder is searched. Names with nothing, or anything but digits, after
// the mark are skipped, and the limit of 18 digits keeps std::stoll below overflow. Results come
// in readdir order.
std::vector<std::pair<std::int64_t, std::string>> outcomeJournalsBeside(const std::string& recordPath) {
    std::vector<std::pair<std::int64_t, std::string>> found;
    const std::size_t slash = recordPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : recordPath.substr(0, slash);
    const std::string prefix =
        (slash == std::string::npos ? recordPath : recordPath.substr(slash + 1)) + kJournalMark;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return found;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        found.emplace_back(std::stoll(digits), folder + "/" + name);
    }
    ::closedir(directory);
    return found;
}

} // namespace postvane
