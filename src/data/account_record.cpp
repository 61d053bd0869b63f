/*
 * Converts accounts and messages to and from the fixed little-endian records of the accounts file,
 * without their lists, body or attachments. Each writer puts the fields in exactly the order its
 * reader takes them, so a change to one side needs the same change on the other. The total bytes
 * put must stay equal to kAccountRecordSize and kMessageRecordSize. The readers check the whole
 * record size once up front, so the field reads that follow do not fail.
 */
#include "data/account_record.h"

namespace postvane {
namespace {

template <std::size_t N> void putField(ByteWriter& writer, const FixedText<N>& field) {
    // All N bytes are written, including the unused tail of the text, so every record has the same
    // length.
    writer.putBytes(std::string_view(field.bytes().data(), N));
}

// Only called once the caller has checked that the whole record is there.
template <std::size_t N> void getField(ByteReader& reader, FixedText<N>& field) {
    field.setBytes(reader.take(N)->data());
}

} // namespace

void writeAccountRecord(ByteWriter& writer, const Account& account, std::uint32_t dataLength) {
    writer.putU32(dataLength);
    putField(writer, account.Name);
    putField(writer, account.Server);
    putField(writer, account.FromAddr);
    putField(writer, account.FromName);
    putField(writer, account.UserName);
    putField(writer, account.Password);
    putField(writer, account.TestAddress);
    writer.putU8(account.Secure);
    writer.putU8(account.Auth);
    for (const std::uint8_t byte : account.Reserved)
        writer.putU8(byte);
    // Only the counts are written here; the headers and messages themselves follow elsewhere.
    writer.putU32(std::uint32_t(account.Headers.size()));
    writer.putU32(std::uint32_t(account.Messages.size()));
    // A SelectedMessage of -1 is written as 0xFFFFFFFF.
    writer.putU32(std::uint32_t(account.SelectedMessage));
}

std::optional<StoredAccountRecord> readAccountRecord(ByteReader& reader) {
    // The single check covers all 912 bytes, which lets getField take its bytes without checking
    // again.
    if (reader.remaining() < kAccountRecordSize)
        return std::nullopt;
    StoredAccountRecord stored;
    Account& account = stored.account;
    reader.getU32(stored.dataLength);
    getField(reader, account.Name);
    getField(reader, account.Server);
    getField(reader, account.FromAddr);
    getField(reader, account.FromName);
    getField(reader, account.UserName);
    getField(reader, account.Password);
    getField(reader, account.TestAddress);
    reader.getU8(account.Secure);
    reader.getU8(account.Auth);
    for (std::uint8_t& byte : account.Reserved)
        reader.getU8(byte);
    reader.getU32(stored.headerCount);
    reader.getU32(stored.messageCount);
    std::uint32_t selected = 0;
    reader.getU32(selected);
    // The unsigned value is reinterpreted as signed, so a stored 0xFFFFFFFF reads back as -1, no
    // selection.
    account.SelectedMessage = std::int32_t(selected);
    return stored;
}

void writeMessageRecord(ByteWriter& writer, const MailMessage& message) {
    putField(writer, message.Subject);
    putField(writer, message.ContentType);
    putField(writer, message.CharacterSet);
    const SystemTime& time = message.LastSent;
    // This order of the eight values must match the order read back in readMessageRecord.
    for (const std::uint16_t value : {time.year, time.month, time.dayOfWeek, time.day, time.hour,
                                      time.minute, time.second, time.milliseconds})
        writer.putU16(value);
}

std::optional<MailMessage> readMessageRecord(ByteReader& reader) {
    if (reader.remaining() < kMessageRecordSize)
        return std::nullopt;
    MailMessage message;
    getField(reader, message.Subject);
    getField(reader, message.ContentType);
    getField(reader, message.CharacterSet);
    SystemTime& time = message.LastSent;
    // The same order as written: year, month, day of week, day, hour, minute, second,
    // milliseconds.
    for (std::uint16_t* value : {&time.year, &time.month, &time.dayOfWeek, &time.day, &time.hour,
                                 &time.minute, &time.second, &time.milliseconds})
        reader.getU16(*value);
    return message;
}

} // namespace postvane
