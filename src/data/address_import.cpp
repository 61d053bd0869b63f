#include "data/address_import.h"

#include "data/account.h"
#include "data/address_forms.h"
#include "data/address_set.h"
#include "data/address_tokens.h"
#include "data/text_list.h"
#include "platform/text_encoding.h"
#include "platform/file_reader.h"

#include <algorithm>
#include <vector>

namespace postvane {
namespace {

constexpr std::size_t kReadSize = 256 * 1024;
constexpr std::int64_t kReserveLimit = 64 * 1024 * 1024;
constexpr std::size_t kBytesPerAddress = 48; // a line of a typical two-column file

std::size_t countPasteTokens(std::string_view text) {
    std::size_t tokens = 0;
    forEachPasteToken(text, [&tokens](std::string_view) { ++tokens; });
    return tokens;
}

// The addresses of `candidates` ("," joined) that are items of the account's
// list. The paste is usually far shorter than the list, so the candidates go into
// the hash set and the list is walked once against it, rather than a set of the
// whole list being made.
AddressSet candidatesInList(const std::string& candidates, const std::string& accountList) {
    AddressSet wanted = AddressSet::ofItems(candidates);
    AddressSet present(accountList);
    if (accountList.empty())
        return present;
    forEachItem(accountList, ',', [&](std::string_view item) {
        if (wanted.contains(item))
            present.insert(std::size_t(item.data() - accountList.data()), item.size());
    });
    return present;
}

// Whether a file read piece by piece is valid UTF-8 as a whole: a character cut
// at the end of a piece is checked with the next one.
class Utf8Scan {
public:
    void feed(std::string_view piece) {
        if (!m_valid)
            return;
        m_pending.append(piece);
        const std::size_t complete = codepage::completeUtf8Length(m_pending);
        m_valid = codepage::isValidUtf8(std::string_view(m_pending).substr(0, complete));
        m_pending.erase(0, complete);
    }
    bool valid() const { return m_valid && m_pending.empty(); }

private:
    std::string m_pending;
    bool m_valid = true;
};

// A token that meant to be an address (it has an "@") but is none of the forms.
bool looksLikeAddress(std::string_view token) {
    return token.find('@') != std::string_view::npos;
}

NewAddresses failed(TransferFailure failure, int errorNumber = 0) {
    NewAddresses none;
    none.result.failure = failure;
    none.result.errorNumber = errorNumber;
    return none;
}

} // namespace

NewAddresses collectPastedAddresses(std::string_view text, const std::string& accountList,
                                    AddressProgress* progress, std::size_t firstLine) {
    if (progress != nullptr)
        progress->setRange(std::int64_t(countPasteTokens(text)));
    // Every token in a form of address_forms.h gives its address; the others
    // (the words of a name, run-together text) are skipped.
    std::string candidates;
    std::size_t tokens = 0;
    std::size_t line = firstLine;
    TransferResult skipped;
    forEachPasteToken(text, [&](std::string_view token) {
        const AddressEntry entry = extractAddress(token);
        if (entry.accepted()) {
            if (!candidates.empty())
                candidates += ',';
            candidates += entry.address;
        } else if (looksLikeAddress(token)) {
            noteInvalidEntry(skipped, line);
        }
        // The token ends at a separator (or the text's end); a LF starts a new line.
        const std::size_t end = std::size_t(token.data() - text.data()) + token.size();
        line += end < text.size() && text[end] == '\n' ? 1 : 0;
        if (progress != nullptr && ++tokens % kAddressProgressStep == 0)
            progress->advance(std::int64_t(tokens));
    });
    const AddressSet present = candidatesInList(candidates, accountList);
    NewAddresses found;
    found.result = std::move(skipped);
    if (!candidates.empty()) {
        forEachItem(candidates, ',', [&](std::string_view address) {
            if (present.contains(address)) {
                ++found.result.duplicates;
                return;
            }
            if (!found.list.empty())
                found.list += ',';
            found.list += address;
            ++found.result.count;
        });
    }
    if (found.result.count == 0)
        return failed(TransferFailure::NoValidAddress);
    return found;
}

NewAddresses importAddressFile(const std::string& path, AddressProgress* progress) {
    auto opened = fs::FileReader::open(path);
    if (auto* error = std::get_if<fs::FileReader::Error>(&opened))
        return failed(TransferFailure::FileError, error->number);
    fs::FileReader& reader = std::get<fs::FileReader>(opened);
    if (progress != nullptr)
        progress->setRange(reader.size());

    // Room for what a file of this size usually holds, so the list and the set
    // rarely move while they fill (a guess only: a huge file is not trusted).
    NewAddresses found;
    const std::size_t expected = std::size_t(std::min<std::int64_t>(reader.size(), kReserveLimit));
    found.list.reserve(expected);
    AddressSet taken(found.list);
    taken.reserve(expected / kBytesPerAddress);
    ImportTokenizer tokenizer;
    const ImportTokenizer::Visit take = [&](std::string_view token) {
        const AddressEntry entry = extractAddress(token);
        if (!entry.accepted()) {
            if (looksLikeAddress(token))
                noteInvalidEntry(found.result, tokenizer.line());
        } else if (taken.appendIfAbsent(found.list, entry.address))
            ++found.result.count;
        else
            ++found.result.duplicates;
    };
    Utf8Scan scan;
    std::vector<char> buffer(kReadSize);
    std::int64_t position = 0;
    for (;;) {
        const auto got = reader.read(buffer);
        if (auto* error = std::get_if<fs::FileReader::Error>(&got))
            return failed(TransferFailure::FileError, error->number);
        const std::size_t bytes = std::get<fs::FileReader::Count>(got).bytes;
        if (bytes == 0)
            break;
        const std::string_view piece(buffer.data(), bytes);
        scan.feed(piece); // a byte-order mark is valid UTF-8; the tokenizer drops it
        if (!tokenizer.feed(piece, take))
            return failed(TransferFailure::NotText);
        position += std::int64_t(bytes);
        if (progress != nullptr)
            progress->advance(position);
    }
    tokenizer.finish(take);
    // Tokens are split at ASCII bytes, which Windows-1252 and UTF-8 share, so a
    // file that is not UTF-8 is converted once, address by address, at the end.
    if (!scan.valid())
        found.list = codepage::windows1252ToUtf8(found.list);
    return found;
}

} // namespace postvane
