// account_mailing: see account_mailing.h.
#include "data/account_mailing.h"

#include "data/ini_file.h"
#include "data/settings.h"

#include <array>
#include <cctype>
#include <optional>
#include <cstdio>
#include <random>
#include <set>
#include <string_view>

namespace postvane {
namespace {

// Section names start with this prefix; isMailingSection compares it ignoring case.
constexpr std::string_view kSectionPrefix = "Mailing ";
// The id takes the first eight bytes of Reserved.
constexpr std::size_t kIdBytes = 8;

struct MailingKey {
    const char* name;
    std::string MailingOptions::*field;
};

// Both reading and writing walk this table through member pointers, so a field listed here is
// read, written and removed by both sides.
constexpr std::array<MailingKey, 5> kKeys = {{
    {"UnsubscribeUrl", &MailingOptions::UnsubscribeUrl},
    {"UnsubscribeMail", &MailingOptions::UnsubscribeMail},
    {"DkimDomain", &MailingOptions::DkimDomain},
    {"DkimSelector", &MailingOptions::DkimSelector},
    {"DkimKeyPath", &MailingOptions::DkimKeyPath},
}};

std::uint64_t randomId() {
    std::random_device source;
    std::uint64_t id = 0;
    // Two draws are combined, the first shifted into the upper 32 bits. Zero is drawn again
    // because 0 means that an account has no id.
    while (id == 0)
        id = (std::uint64_t(source()) << 32) | source();
    return id;
}

// Only the prefix is compared, ignoring case. For example, "mailing 00AB" matches, and so does the
// bare prefix itself.
bool isMailingSection(std::string_view name) {
    if (name.size() < kSectionPrefix.size())
        return false;
    for (std::size_t index = 0; index < kSectionPrefix.size(); ++index)
        if (std::tolower(static_cast<unsigned char>(name[index])) !=
            std::tolower(static_cast<unsigned char>(kSectionPrefix[index])))
            return false;
    return true;
}

// The value as written: quoted, so that blanks and quotes at its ends survive
// the reading rules of the INI engine.
std::string quoted(const std::string& value) {
    return "\"" + value + "\"";
}

bool writeSection(const std::string& path, const std::string& section,
                  const MailingOptions& mailing) {
    bool written = true;
    for (const MailingKey& key : kKeys) {
        const std::string& value = mailing.*key.field;
        // The stored value is read first so that an option already stored unchanged causes no
        // write.
        const std::optional<std::string> stored = ini::readKey(path, section, key.name);
        // An empty option is stored as a missing key, not as an empty value.
        if (value.empty()) {
            if (stored)
                written = ini::deleteKey(path, section, key.name) && written;
        } else if (stored != value) {
            written = ini::writeKey(path, section, key.name, quoted(value)) && written;
        }
    }
    return written;
}

} // namespace

std::uint64_t accountId(const Account& account) {
    std::uint64_t id = 0;
    // Little-endian: Reserved[0] is the lowest byte. For example, bytes 01 02 followed by zeros
    // give 0x0201.
    for (std::size_t index = 0; index < kIdBytes; ++index)
        id |= std::uint64_t(account.Reserved[index]) << (8 * index);
    return id;
}

void setAccountId(Account& account, std::uint64_t id) {
    for (std::size_t index = 0; index < kIdBytes; ++index)
        account.Reserved[index] = std::uint8_t(id >> (8 * index));
}

void ensureAccountIds(std::vector<Account>& table) {
    std::set<std::uint64_t> taken;
    for (Account& account : table) {
        // Accounts without mailing options are skipped: they get no id and keep nothing in the
        // taken set.
        if (account.Mailing.empty())
            continue;
        std::uint64_t id = accountId(account);
        // An id already given to an earlier account is drawn again, so the first holder of a
        // duplicate keeps it.
        while (id == 0 || taken.count(id) != 0)
            id = randomId();
        setAccountId(account, id);
        taken.insert(id);
    }
}

std::string mailingSectionName(std::uint64_t id) {
    char digits[17];
    // Sixteen digits plus the terminator fill the 17 bytes. For example, id 0x2A gives "Mailing
    // 000000000000002A".
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(id));
    return std::string(kSectionPrefix) + digits;
}

void readAccountMailing(std::vector<Account>& accounts, const std::string& settingsPath) {
    ini::ReadOnceScope once(settingsPath);
    for (Account& account : accounts) {
        const std::uint64_t id = accountId(account);
        // An account without an id has no section, and its Mailing is left as it is.
        if (id == 0)
            continue;
        const std::string section = mailingSectionName(id);
        for (const MailingKey& key : kKeys)
            account.Mailing.*key.field = ini::readKey(settingsPath, section, key.name).value_or("");
    }
}

bool writeAccountMailing(const std::vector<Account>& table, const std::string& settingsPath) {
    std::set<std::string> kept;
    bool written = true;
    for (const Account& account : table) {
        const std::uint64_t id = accountId(account);
        // No section is written or kept for these accounts, so the loop below removes any old one.
        if (id == 0 || account.Mailing.empty())
            continue;
        const std::string section = mailingSectionName(id);
        kept.insert(section);
        written = writeSection(settingsPath, section, account.Mailing) && written;
    }
    // Every "Mailing ..." section not written in this pass is deleted, for example that of a
    // deleted account.
    for (const std::string& section : ini::sectionNames(settingsPath))
        if (isMailingSection(section) && kept.count(section) == 0)
            written = ini::deleteSection(settingsPath, section) && written;
    return written;
}

std::string settingsPathBeside(const std::string& accountsPath) {
    // For example, "/home/u/postvane.dat" gives "/home/u/" followed by the settings file name. A
    // path without a slash gives the bare name.
    const std::size_t slash = accountsPath.rfind('/');
    if (slash == std::string::npos)
        return kSettingsFileName;
    return accountsPath.substr(0, slash + 1) + kSettingsFileName;
}

} // namespace postvane
