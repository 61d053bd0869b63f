// The one address an entry holds, in the forms people copy from mail programs.
#include "data/address_forms.h"

#include "lang/program_text.h"

#include <gtest/gtest.h>

#include <string>

namespace postvane {
namespace {

// Blanks around the entry and inside the brackets are dropped; a display name, plain or quoted, is
// skipped even when its quotes hold commas, brackets, escaped quotes or another address; a mailto
// prefix in any case loses its query; case inside the address is kept.
TEST(AddressForms, TheCommonFormsGiveTheirAddress) {
    const struct {
        const char* entry;
        const char* address;
    } cases[] = {
        {"eve@example.test", "eve@example.test"},
        {"  eve@example.test\t", "eve@example.test"},
        {"<eve@example.test>", "eve@example.test"},
        {"< eve@example.test >", "eve@example.test"},
        {"Eve <eve@example.test>", "eve@example.test"},
        {"Bob Smith <bob@example.test>", "bob@example.test"},
        {"Bob<bob@example.test>", "bob@example.test"},
        {"\"Smith, Bob\" <bob@example.test>", "bob@example.test"},
        {"\"Bob <the> \\\"Builder\\\"\" <bob@example.test>", "bob@example.test"},
        {"\"bob@old.test\" <bob@new.test>", "bob@new.test"},
        {"mailto:bob@example.test", "bob@example.test"},
        {"MAILTO:bob@example.test?subject=Hello%20there", "bob@example.test"},
        {"Bob <mailto:bob@example.test>", "bob@example.test"},
        {"\"bob@example.test\"", "bob@example.test"},
        {"user@[192.0.2.10]", "user@[192.0.2.10]"},
        {"Eve <EVE@Example.TEST>", "EVE@Example.TEST"}, // the caller lower-cases
    };
    // Each entry must be accepted and give the bracketed or bare address exactly, character for
    // character.
    for (const auto& test : cases) {
        const AddressEntry entry = extractAddress(test.entry);
        EXPECT_TRUE(entry.accepted()) << test.entry;
        EXPECT_EQ(entry.address, test.address) << test.entry;
    }
}

// Each refused entry maps to one reason: Blank for a space between a bare name and address or
// inside the address, SeveralAddresses for a comma or semicolon, BadCharacter for a parenthesis,
// quote, backslash or control byte within the address.
TEST(AddressForms, AnythingElseIsRefusedWithItsReason) {
    const struct {
        const char* entry;
        AddressProblem problem;
    } cases[] = {
        {"", AddressProblem::NotAnAddress},
        {"   ", AddressProblem::NotAnAddress},
        {"eve", AddressProblem::NotAnAddress},
        {"Eve <eve>", AddressProblem::NotAnAddress},
        {"<>", AddressProblem::NotAnAddress},
        {"mailto:", AddressProblem::NotAnAddress},
        {"eve@example.t", AddressProblem::NotAnAddress},
        {"Eve <eve@example.test", AddressProblem::UnclosedBracket},
        {"eve@example.test>", AddressProblem::UnclosedBracket},
        {"Eve > <eve@example.test>", AddressProblem::UnclosedBracket},
        {"<<eve@example.test>>", AddressProblem::UnclosedBracket},
        {"<anna@example.test>dear", AddressProblem::TextAfterAddress},
        {"Eve <eve@example.test> and more", AddressProblem::TextAfterAddress},
        {"\"Eve <eve@example.test>", AddressProblem::UnclosedQuote},
        {"Eve \"the <eve@example.test>", AddressProblem::UnclosedQuote},
        {"Eve eve@example.test", AddressProblem::Blank},
        {"\"Eve\" eve@example.test", AddressProblem::Blank},
        {"eve @example.test", AddressProblem::Blank},
        {"a@example.test, b@example.test", AddressProblem::SeveralAddresses},
        {"a,b@example.test", AddressProblem::SeveralAddresses},
        {"<a@example.test;b@example.test>", AddressProblem::SeveralAddresses},
        {"eve(work)@example.test", AddressProblem::BadCharacter},
        {"e\"ve@example.test", AddressProblem::BadCharacter},
        {"eve\\@example.test", AddressProblem::BadCharacter},
        {"eve\x01@example.test", AddressProblem::BadCharacter},
    };
    for (const auto& test : cases) {
        const AddressEntry entry = extractAddress(test.entry);
        EXPECT_EQ(entry.problem, test.problem) << test.entry;
        // A refused entry never carries a partial address.
        EXPECT_TRUE(entry.address.empty()) << test.entry;
    }
}

TEST(AddressForms, TheMessageNamesTheProblem) {
    const std::string invalid = ProgramText("ERR_ADDREDIT");
    // NotAnAddress gives the general message alone; every other reason adds a blank line and its
    // own text.
    EXPECT_EQ(addressProblemText(AddressProblem::NotAnAddress), invalid);
    EXPECT_EQ(addressProblemText(AddressProblem::TextAfterAddress),
              invalid + "\r\n\r\n" + ProgramText("ERR_ADDRAFTER"));
    // TextAfterAddress is checked with its exact text above; the five left only need the shared
    // opening.
    for (const AddressProblem problem :
         {AddressProblem::UnclosedBracket, AddressProblem::UnclosedQuote, AddressProblem::Blank,
          AddressProblem::SeveralAddresses, AddressProblem::BadCharacter}) {
        const std::string text = addressProblemText(problem);
        EXPECT_TRUE(text.starts_with(invalid + "\r\n\r\n"));
        // The size check proves some text follows the CR LF CR LF after the general message.
        EXPECT_GT(text.size(), invalid.size() + 4);
    }
}

} // namespace
} // namespace postvane
