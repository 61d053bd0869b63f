// address_forms: the one address an entry holds, in the forms people copy from
// mail programs and web pages, for add, edit, paste and import.
//
//   extractAddress(entry)
//        the address of an entry written as
//            addr            bob@example.test
//            <addr>          <bob@example.test>
//            Name <addr>     Bob Smith <bob@example.test>
//            "Name" <addr>   "Smith, Bob" <bob@example.test>   (\" and \\ escape)
//            mailto:addr     mailto:bob@example.test?subject=x (the query is dropped;
//                            also inside the brackets)
//            "addr"          "bob@example.test"                (a quoted CSV field)
//        Blanks and tabs around the entry and inside the brackets are ignored. The
//        address must pass IsValidEmailAddress and hold no blank, control character,
//        quote, bracket "<>()" or backslash. Anything else is refused with the first
//        problem found, and `address` is then empty. Letters keep their case.
//   addressProblemText(problem)
//        what the input box's owner tells the person who typed it: ERR_ADDREDIT,
//        followed for every problem but NotAnAddress by two CR LF and the
//        text that names the problem
// Pure functions; any thread (the language table is read-only once built).
#pragma once

#include <string>
#include <string_view>

namespace postvane {

enum class AddressProblem {
    None,
    NotAnAddress,     // no name@domain.tld address (the five-test rule fails)
    UnclosedBracket,  // "<" without ">", or ">" without "<"
    TextAfterAddress, // something follows the closing ">"
    UnclosedQuote,    // a quoted name without its closing quote
    Blank,            // blanks inside the address: a name without the brackets
    SeveralAddresses, // "," or ";" inside the address
    BadCharacter,     // a character no address may hold
};

struct AddressEntry {
    std::string address;
    AddressProblem problem = AddressProblem::None;

    bool accepted() const { return problem == AddressProblem::None; }
};

AddressEntry extractAddress(std::string_view entry);
std::string addressProblemText(AddressProblem problem);

} // namespace postvane
