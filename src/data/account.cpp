/*
 * Operations on Account records: counting the pieces of a "|"-joined attachment list, testing
 * whether a record is wholly zero, resetting it, adding and removing its messages, and a plain
 * check on an e-mail address.
 */
#include "data/account.h"

#include <algorithm>

namespace postvane {
namespace {

// Every byte that bytes() yields must be zero, so leftover bytes after a shorter text still make
// the field non-zero.
template <std::size_t N> bool isZero(const FixedText<N>& field) {
    const auto& bytes = field.bytes();
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == 0; });
}

} // namespace

std::size_t attachmentCount(std::string_view attachments) {
    if (attachments.empty())
        return 0;
    // For example, "a|b|c" has 2 separators, giving 3.
    return std::size_t(std::count(attachments.begin(), attachments.end(), '|')) + 1;
}

bool isEmptySlot(const Account& account) {
    const bool textsZero = isZero(account.Name) && isZero(account.Server) &&
                           isZero(account.FromAddr) && isZero(account.FromName) &&
                           isZero(account.UserName) && isZero(account.Password) &&
                           isZero(account.TestAddress);
    const bool reservedZero = std::all_of(account.Reserved.begin(), account.Reserved.end(),
                                          [](std::uint8_t byte) { return byte == 0; });
    // Mailing.empty() is true only when all five option texts are empty.
    return textsZero && reservedZero && account.Secure == 0 && account.Auth == 0 &&
           account.SelectedMessage == 0 && account.TestPending == 0 && account.Addresses.empty() &&
           account.ErrorText.empty() && account.ErrorCount == 0 && account.Messages.empty() &&
           account.Headers.empty() && account.Mailing.empty();
}

// The record owns its messages as values, so both forms end with an empty record;
// a caller that keeps the messages (FreeMessages::No) moves them out first.
void clearAccount(Account& account, FreeMessages) {
    account = Account{};
}

void addMessage(Account& account, const MailMessage& message) {
    account.Messages.push_back(message);
}

bool removeMessage(Account& account, std::size_t index) {
    if (index >= account.Messages.size())
        return false;
    account.Messages.erase(account.Messages.begin() + std::ptrdiff_t(index));
    if (account.Messages.empty())
        std::vector<MailMessage>().swap(account.Messages); // the null block
    return true;
}

bool IsValidEmailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    // Exactly one '@' is allowed: a second one after the first fails at once.
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::size_t lastDot = address.rfind('.');
    if (lastDot == std::string_view::npos)
        return false;
    if (at == 0)
        return false;
    if (at + 1 == address.size())
        return false;
    return address.size() - lastDot - 1 >= 2;
}

} // namespace postvane
