#include "data/accounts_format.h"

#include "data/account_record.h"
#include "data/byte_stream.h"
#include "platform/text_encoding.h"

#include <algorithm>

namespace postvane {
namespace {

constexpr std::size_t kSignatureSize = 8;
// The smallest stored message: its record and two NULs; a header: two NULs.
constexpr std::size_t kSmallestMessage = kMessageRecordSize + 2;
constexpr std::size_t kSmallestHeader = 2;

std::uint64_t textLength(std::string_view text) {
    return std::min(text.size(), text.find('\0'));
}

void writeVariableData(ByteWriter& writer, const Account& account) {
    writer.putText(account.Addresses);
    for (const MailMessage& message : account.Messages) {
        writeMessageRecord(writer, message);
        writer.putText(message.Body);
        writer.putText(message.Attachments);
    }
    for (const CustomHeader& header : account.Headers) {
        writer.putText(header.Name);
        writer.putText(header.Value);
    }
}

// Reserving for a stored count is bounded by what the remaining bytes can hold.
std::size_t boundedCount(std::uint32_t count, std::size_t remaining, std::size_t smallest) {
    return std::min<std::size_t>(count, remaining / smallest);
}

// A list is read as far as its data goes: items that are not whole are left out,
// and the list's count becomes the number of items kept. False when the list
// stopped before its count (where the next list begins is then unknown).
bool readMessages(ByteReader& reader, std::uint32_t count, Account& account) {
    account.Messages.reserve(boundedCount(count, reader.remaining(), kSmallestMessage));
    for (std::uint32_t index = 0; index < count; ++index) {
        auto message = readMessageRecord(reader);
        if (!message)
            return false;
        const auto body = reader.takeText();
        const auto attachments = body ? reader.takeText() : std::nullopt;
        if (!attachments)
            return false;
        message->Body = std::string(*body);
        message->Attachments = std::string(*attachments);
        account.Messages.push_back(std::move(*message));
    }
    return true;
}

void readHeaders(ByteReader& reader, std::uint32_t count, Account& account) {
    account.Headers.reserve(boundedCount(count, reader.remaining(), kSmallestHeader));
    for (std::uint32_t index = 0; index < count; ++index) {
        const auto name = reader.takeText();
        const auto value = name ? reader.takeText() : std::nullopt;
        if (!value)
            return;
        account.Headers.push_back(CustomHeader{std::string(*name), std::string(*value)});
    }
}

// Reads one entry's variable data into `account`. The data is bounded by the
// entry's DataLength, so whatever is missing inside it costs this account only:
// a count with no data left for its list becomes 0 (as older writers expect),
// and a list cut short keeps the items that are whole. The headers follow the
// messages, so they are read only when the message list was whole.
void readVariableData(std::string_view data, const StoredAccountRecord& stored, Account& account) {
    ByteReader reader(data);
    const auto addresses = reader.takeText();
    account.Addresses = std::string(addresses ? *addresses : reader.takeRest());
    std::replace(account.Addresses.begin(), account.Addresses.end(), ';', ',');
    bool messagesWhole = true;
    if (stored.messageCount > 0 && !reader.atEnd())
        messagesWhole = readMessages(reader, stored.messageCount, account);
    if (messagesWhole && stored.headerCount > 0 && !reader.atEnd())
        readHeaders(reader, stored.headerCount, account);
}

// The version digits as a number, or -1 when they are not three digits.
int versionOf(std::string_view digits) {
    if (digits.size() != 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(std::string(digits));
}

bool isAcceptedVersion(std::string_view digits) {
    const int version = versionOf(digits);
    return version >= 0 && version <= kAccountsVersion;
}

template <std::size_t N> void convertField(FixedText<N>& field) {
    field.assign(codepage::windows1252ToUtf8(field.view()));
}

void convertText(std::string& text) {
    text = codepage::windows1252ToUtf8(text);
}

// The texts of a file written before texts were UTF-8. The body is left alone:
// its bytes are in the message's character set, whatever the file's version.
void convertWindows1252Texts(Account& account) {
    convertField(account.Name);
    convertField(account.Server);
    convertField(account.FromAddr);
    convertField(account.FromName);
    convertField(account.UserName);
    convertField(account.Password);
    convertField(account.TestAddress);
    convertText(account.Addresses);
    for (MailMessage& message : account.Messages) {
        convertField(message.Subject);
        convertField(message.ContentType);
        convertField(message.CharacterSet);
        convertText(message.Attachments);
    }
    for (CustomHeader& header : account.Headers) {
        convertText(header.Name);
        convertText(header.Value);
    }
}

} // namespace

std::uint64_t accountDataLength(const Account& account) {
    std::uint64_t length = textLength(account.Addresses) + 1;
    for (const MailMessage& message : account.Messages)
        length += kSmallestMessage + textLength(message.Body) + textLength(message.Attachments);
    for (const CustomHeader& header : account.Headers)
        length += kSmallestHeader + textLength(header.Name) + textLength(header.Value);
    return length;
}

bool hasAccountsSignature(std::string_view bytes) {
    return bytes.size() >= kSignatureSize && bytes.substr(0, 5) == kAccountsSignature &&
           isAcceptedVersion(bytes.substr(5, 3));
}

std::optional<EncodedAccounts> encodeAccountsFile(const std::vector<Account>& table) {
    EncodedAccounts encoded;
    std::uint64_t total = kSignatureSize + 4;
    for (std::size_t index = 1; index < table.size(); ++index) {
        if (isEmptySlot(table[index]))
            continue;
        const std::uint64_t dataLength = accountDataLength(table[index]);
        if (dataLength > UINT32_MAX)
            return std::nullopt;
        total += kAccountRecordSize + dataLength;
        ++encoded.count;
    }
    if (encoded.count > UINT32_MAX)
        return std::nullopt;
    if (encoded.count == 0)
        return encoded;
    ByteWriter writer;
    writer.reserve(std::size_t(total));
    writer.putBytes(kAccountsSignature);
    writer.putBytes(std::to_string(kAccountsVersion).substr(0, 3));
    writer.putU32(std::uint32_t(encoded.count));
    for (std::size_t index = 1; index < table.size(); ++index) {
        const Account& account = table[index];
        if (isEmptySlot(account))
            continue;
        writeAccountRecord(writer, account, std::uint32_t(accountDataLength(account)));
        writeVariableData(writer, account);
    }
    encoded.bytes = std::move(writer.bytes());
    return encoded;
}

DecodedAccounts decodeAccountsFile(std::string_view bytes) {
    DecodedAccounts decoded;
    if (bytes.empty())
        return decoded;
    if (!hasAccountsSignature(bytes)) {
        decoded.status = DecodeStatus::Rejected;
        return decoded;
    }
    decoded.version = versionOf(bytes.substr(5, 3));
    ByteReader reader(bytes.substr(kSignatureSize));
    std::uint32_t count = 0;
    if (!reader.getU32(count)) {
        decoded.status = DecodeStatus::Damaged;
        return decoded;
    }
    decoded.accounts.reserve(boundedCount(count, reader.remaining(), kAccountRecordSize));
    // Each entry's DataLength says where the next one begins; only a file that
    // ends before its entries do (or goes on after them) is damaged.
    bool whole = true;
    for (std::uint32_t index = 0; index < count && whole; ++index) {
        auto stored = readAccountRecord(reader);
        if (!stored) {
            whole = false;
            break;
        }
        const auto data = reader.take(stored->dataLength);
        whole = data.has_value();
        Account& account = decoded.accounts.emplace_back(std::move(stored->account));
        readVariableData(data ? *data : reader.takeRest(), *stored, account);
    }
    if (!whole || !reader.atEnd())
        decoded.status = DecodeStatus::Damaged;
    if (decoded.version <= kWindows1252AccountsVersion)
        for (Account& account : decoded.accounts)
            convertWindows1252Texts(account);
    return decoded;
}

} // namespace postvane
