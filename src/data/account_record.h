// account_record: the stored fixed records of the accounts file.
//
// The account record is 912 bytes: DataLength (u32), Name, Server, FromAddr,
// FromName (128 each), UserName, Password, TestAddress (64 each), Secure, Auth
// (one byte each), Reserved (190), HeaderCount, MessageCount (u32) and
// SelectedMessage (i32), little-endian, no gaps. The message record is 208 bytes:
// Subject (128), ContentType, CharacterSet (32 each) and LastSent as eight u16.
//
//   writeAccountRecord(writer, account, dataLength)
//                                  the 912 bytes; the counts are the sizes of the
//                                  account's header and message lists
//   readAccountRecord(reader)      the fixed part of an account (lists empty) with
//                                  the stored DataLength and counts; nullopt when
//                                  fewer than 912 bytes are left
//   writeMessageRecord / readMessageRecord
//                                  the same for the 208 bytes of a message (body
//                                  and attachments are not part of the record)
#pragma once

#include "data/account.h"
#include "data/byte_stream.h"

#include <cstdint>
#include <optional>

namespace postvane {

inline constexpr std::size_t kAccountRecordSize = 912;
inline constexpr std::size_t kMessageRecordSize = 208;

struct StoredAccountRecord {
    Account account;
    std::uint32_t dataLength = 0;
    std::uint32_t headerCount = 0;
    std::uint32_t messageCount = 0;
};

void writeAccountRecord(ByteWriter& writer, const Account& account, std::uint32_t dataLength);
std::optional<StoredAccountRecord> readAccountRecord(ByteReader& reader);
void writeMessageRecord(ByteWriter& writer, const MailMessage& message);
std::optional<MailMessage> readMessageRecord(ByteReader& reader);

} // namespace postvane
