// The accounts file as read at start-up and after a restore. Invariant: a file that
// was read (whole or damaged) and saved again reads back whole, and saving that
// gives the same bytes - nothing the reader accepts changes on the next round.
#include "fuzz_check.h"

#include "data/accounts_format.h"

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DecodedAccounts decoded = decodeAccountsFile(bytes);
    if (decoded.status == DecodeStatus::Rejected) {
        FUZZ_CHECK(decoded.accounts.empty(), "a rejected file yields no accounts");
        return 0;
    }
    // The table keeps entry 0 for the command-mode account; it is never written.
    std::vector<Account> table(1);
    for (Account& account : decoded.accounts)
        table.push_back(std::move(account));
    const auto saved = encodeAccountsFile(table);
    FUZZ_CHECK(saved.has_value(), "accounts read from a file fit a file");

    const DecodedAccounts again = decodeAccountsFile(saved->bytes);
    FUZZ_CHECK(again.status == DecodeStatus::Read, "a saved file reads back whole");
    FUZZ_CHECK(again.accounts.size() == saved->count, "a saved file keeps its count");
    std::vector<Account> secondTable(1);
    secondTable.insert(secondTable.end(), again.accounts.begin(), again.accounts.end());
    const auto savedAgain = encodeAccountsFile(secondTable);
    FUZZ_CHECK(savedAgain.has_value() && savedAgain->bytes == saved->bytes,
               "reading and saving a saved file changes nothing");
    return 0;
}
