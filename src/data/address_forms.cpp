// address_forms: see address_forms.h.
#include "data/address_forms.h"

#include "data/account.h"
#include "data/blank_text.h"
#include "lang/program_text.h"

namespace postvane {
namespace {

constexpr std::string_view kMailto = "mailto:";

// Only ASCII capitals are lowered, so "MAILTO:" and "Mailto:" match; only the first seven bytes
// are compared.
bool startsWithMailto(std::string_view text) {
    if (text.size() < kMailto.size())
        return false;
    for (std::size_t at = 0; at < kMailto.size(); ++at) {
        char byte = text[at];
        if (byte >= 'A' && byte <= 'Z')
            byte = char(byte - 'A' + 'a');
        if (byte != kMailto[at])
            return false;
    }
    return true;
}

// A mailto link names the address before its query ("?subject=...").
std::string_view withoutMailto(std::string_view text) {
    if (!startsWithMailto(text))
        return text;
    text.remove_prefix(kMailto.size());
    return text.substr(0, text.find('?'));
}

AddressEntry refused(AddressProblem problem) {
    return {std::string(), problem};
}

AddressEntry checkedAddress(std::string_view address) {
    address = trimBlanks(address);
    // Bytes are checked in order, so the first offending byte picks the problem: in "a b,c" the
    // blank comes first and gives Blank.
    for (const char byte : address) {
        const unsigned char code = static_cast<unsigned char>(byte);
        if (byte == ',' || byte == ';')
            return refused(AddressProblem::SeveralAddresses);
        if (isBlank(byte))
            return refused(AddressProblem::Blank);
        if (code < 0x20 || code == 0x7F || byte == '"' || byte == '<' || byte == '>' ||
            byte == '(' || byte == ')' || byte == '\\')
            return refused(AddressProblem::BadCharacter);
    }
    // The syntax test runs only on addresses whose every byte passed the checks above.
    if (!IsValidEmailAddress(address))
        return refused(AddressProblem::NotAnAddress);
    return {std::string(address), AddressProblem::None};
}

// The end of a quoted name that starts at `open` (the position after its closing
// quote), or npos when it is not closed. A backslash takes the next byte as it is.
std::size_t quotedEnd(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        // A backslash skips the byte after it, so \" does not close the name; a backslash as the
        // last byte ends the loop and gives npos.
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return std::string_view::npos;
}

// "<addr>" and what follows it, from the opening bracket on.
AddressEntry bracketedAddress(std::string_view text) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos)
        return refused(AddressProblem::UnclosedBracket);
    // Only the text between '<' and the first '>' is the address; a further '<' in it means the
    // brackets do not pair.
    const std::string_view inner = trimBlanks(text.substr(1, close - 1));
    if (inner.find('<') != std::string_view::npos)
        return refused(AddressProblem::UnclosedBracket);
    // Only blanks may follow the '>'.
    if (!trimBlanks(text.substr(close + 1)).empty())
        return refused(AddressProblem::TextAfterAddress);
    return checkedAddress(withoutMailto(inner));
}

} // namespace

AddressEntry extractAddress(std::string_view entry) {
    entry = trimBlanks(entry);
    if (entry.empty())
        return refused(AddressProblem::NotAnAddress);
    if (entry.front() == '"') {
        const std::size_t end = quotedEnd(entry, 0);
        if (end == std::string_view::npos)
            return refused(AddressProblem::UnclosedQuote);
        const std::string_view rest = trimBlanks(entry.substr(end));
        if (rest.empty()) // a quoted field that is itself the address
            return checkedAddress(entry.substr(1, end - 2));
        // A quoted name followed by anything but '<' is a name without brackets.
        if (rest.front() != '<')
            return refused(AddressProblem::Blank);
        return bracketedAddress(rest);
    }
    const std::size_t open = entry.find('<');
    const std::size_t close = entry.find('>');
    if (open == std::string_view::npos) {
        if (close != std::string_view::npos)
            return refused(AddressProblem::UnclosedBracket);
        return checkedAddress(withoutMailto(entry));
    }
    // Only a '>' before the first '<' is refused here; a missing '>' is found by bracketedAddress.
    if (close < open)
        return refused(AddressProblem::UnclosedBracket);
    // A plain name before the brackets: its quotes must pair up.
    const std::string_view name = entry.substr(0, open);
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (name[at] != '"')
            continue;
        at = quotedEnd(name, at);
        if (at == std::string_view::npos)
            return refused(AddressProblem::UnclosedQuote);
        // quotedEnd gives the position after the closing quote; one back, so the loop's ++at
        // continues right after it. The name's text itself is dropped.
        --at;
    }
    return bracketedAddress(entry.substr(open));
}

namespace {

// None and NotAnAddress give no key, so their message is ERR_ADDREDIT alone.
const char* problemKey(AddressProblem problem) {
    switch (problem) {
    case AddressProblem::None:
    case AddressProblem::NotAnAddress:
        break;
    case AddressProblem::UnclosedBracket:
        return "ERR_ADDRBRACKET";
    case AddressProblem::TextAfterAddress:
        return "ERR_ADDRAFTER";
    case AddressProblem::UnclosedQuote:
        return "ERR_ADDRQUOTE";
    case AddressProblem::Blank:
        return "ERR_ADDRBLANK";
    case AddressProblem::SeveralAddresses:
        return "ERR_ADDRMANY";
    case AddressProblem::BadCharacter:
        return "ERR_ADDRCHAR";
    }
    return nullptr;
}

} // namespace

std::string addressProblemText(AddressProblem problem) {
    const char* key = problemKey(problem);
    const std::string invalid = ProgramText("ERR_ADDREDIT");
    // For UnclosedQuote, for example, the result is the ERR_ADDREDIT text, two CR LF, then the
    // ERR_ADDRQUOTE text.
    return key == nullptr ? invalid : invalid + "\r\n\r\n" + ProgramText(key);
}

} // namespace postvane
