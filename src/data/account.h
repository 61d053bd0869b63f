// account: the records of the user's data and the operations on them.
//
// Account, MailMessage and CustomHeader are plain records. Fixed-width texts are
// FixedText<N> fields (at most N-1 characters); variable texts ("text blocks")
// are std::string, the empty string standing for the null block; the message
// and header arrays are vectors (MessageCount/HeaderCount are their sizes,
// AddressesLength is Addresses.size()).
//
//   attachmentCount(list)            0 for an empty list, else separators + 1
//   isEmptySlot(account)             true for an all-zero record
//   clearAccount(account, FreeMessages)
//                                    empties the record (messages only when asked;
//                                    headers and addresses always). The messages
//                                    are values of the record: a caller that keeps
//                                    them (FreeMessages::No) moves them out first.
//   addMessage(account, message)     appends a message record
//   removeMessage(account, index)    removes the message at 0-based index; false
//                                    when the index does not exist
//   IsValidEmailAddress(text)        the five-test address rule, first failing test decides
#pragma once

#include "data/fixed_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

// A UTC time as eight 16-bit values; all zero (year 0) means "never".
struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;

    bool isZero() const { return year == 0; }
    bool operator==(const SystemTime&) const = default;
};

struct MailMessage {
    FixedText<128> Subject;
    FixedText<32> ContentType;
    FixedText<32> CharacterSet;
    SystemTime LastSent;
    std::string Body;        // text block
    std::string Attachments; // full paths joined by "|"
};

struct CustomHeader {
    std::string Name;
    std::string Value;
};

// What a bulk sender adds to every message: one-click unsubscribe (a https URL
// and/or an address) and a DKIM signature (domain, selector and the path of the
// PEM private key - never the key itself). Empty texts mean "not used".
struct MailingOptions {
    std::string UnsubscribeUrl;
    std::string UnsubscribeMail;
    std::string DkimDomain;
    std::string DkimSelector;
    std::string DkimKeyPath;

    bool empty() const {
        return UnsubscribeUrl.empty() && UnsubscribeMail.empty() && DkimDomain.empty() &&
               DkimSelector.empty() && DkimKeyPath.empty();
    }
    bool operator==(const MailingOptions&) const = default;
};

struct Account {
    FixedText<128> Name;
    FixedText<128> Server;
    FixedText<128> FromAddr;
    FixedText<128> FromName;
    FixedText<64> UserName;
    FixedText<64> Password;
    FixedText<64> TestAddress;
    std::uint8_t Secure = 0;
    std::uint8_t Auth = 0;
    std::array<std::uint8_t, 190> Reserved{};
    std::int32_t SelectedMessage = 0;
    // Run time only.
    std::int32_t TestPending = 0;
    std::string Addresses; // joined by ","
    std::string ErrorText;
    std::int32_t ErrorCount = 0;
    std::vector<MailMessage> Messages;
    std::vector<CustomHeader> Headers;
    MailingOptions Mailing;
};

enum class FreeMessages { No, Yes };

std::size_t attachmentCount(std::string_view attachments);
bool isEmptySlot(const Account& account);
void clearAccount(Account& account, FreeMessages freeMessages);
void addMessage(Account& account, const MailMessage& message);
bool removeMessage(Account& account, std::size_t index);
bool IsValidEmailAddress(std::string_view address);

} // namespace postvane
