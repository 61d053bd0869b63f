// Placeholders of a personal mailout: the forms, the escaping of each context,
// names in any case, missing columns and missing values.
#include "data/merge_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// The fourth column value is empty, so city counts as present but valueless. Traced through the
// table, "{{note}}" comes out untouched in Text, entity-escaped in Html and percent-escaped in
// Url, while "|url" forces percent-escaping inside Text. Any other text after "|" is a fallback
// used only for an empty value: city gives "somewhere nice", but first has a value, so "nobody" is
// dropped.
TEST(MergeTemplate, FillsEachFormForItsContext) {
    const std::vector<std::string> columns{"First", "note", "city"};
    const std::vector<std::string> values{"J\xC3\xBCrgen", "<b>&\"x\"", ""};
    RecipientFields fields(columns);
    // The email address is given apart from the columns, which is why {{email}} resolves though no
    // column carries that name.
    fields.setRecipient("jo@x.org", &values);
    struct Case {
        const char* text;
        MergeContext context;
        const char* filled;
    };
    const std::vector<Case> cases = {
        {"Dear {{first}},", MergeContext::Text, "Dear J\xC3\xBCrgen,"},
        {"{{ FIRST }} {{email}}", MergeContext::Text, "J\xC3\xBCrgen jo@x.org"},
        {"{{note}}", MergeContext::Text, "<b>&\"x\""},
        {"{{note}}", MergeContext::Html, "&lt;b&gt;&amp;&quot;x&quot;"},
        {"?u={{email|url}}&n={{first|url}}", MergeContext::Text, "?u=jo%40x.org&n=J%C3%BCrgen"},
        {"https://x.org/u?e={{email}}&n={{note}}", MergeContext::Url,
         "https://x.org/u?e=jo%40x.org&n=%3Cb%3E%26%22x%22"},
        {"{{city|somewhere nice}}/{{first|nobody}}", MergeContext::Text, "somewhere nice/J\xC3\xBCrgen"},
        {"{{city|<none>}}", MergeContext::Html, "&lt;none&gt;"},
        {"{{}} {{a b {{first}} {{x|", MergeContext::Text, "{{}} {{a b J\xC3\xBCrgen {{x|"},
        {"no placeholders", MergeContext::Html, "no placeholders"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(MergeTemplate::parse(test.text).fill(fields, test.context), test.filled);
    }
    const std::vector<std::string> broken{"a\r\nBcc: x@y.org"};
    RecipientFields headerFields({"first"});
    headerFields.setRecipient("jo@x.org", &broken);
    EXPECT_EQ(MergeTemplate::parse("Hi {{first}}").fill(headerFields, MergeContext::Header),
              "Hi a  Bcc: x@y.org");
}

TEST(MergeTemplate, NamesMissingColumnsAndMissingValues) {
    RecipientFields fields({"first", "city"});
    const std::vector<std::string> values{"Ann"};
    fields.setRecipient("a@x.org", &values);
    const MergeTemplate known = MergeTemplate::parse("{{First}} {{email}} {{first}}");
    // names() folds case and drops repeats in first-seen order, so "First" and "first" yield one
    // "first".
    EXPECT_EQ(known.names(), (std::vector<std::string>{"first", "email"}));
    EXPECT_EQ(known.missingName(fields), "");
    EXPECT_FALSE(known.lacksValue(fields));
    // The first name with no column is reported in lower case, "Zip" as "zip"; an empty string
    // means every name is known, with email always counting as known.
    EXPECT_EQ(MergeTemplate::parse("{{first}} {{Zip}}").missingName(fields), "zip");
    // Fewer values than columns leaves city without a value, so lacksValue is true, unless a
    // fallback such as "|-" covers it.
    EXPECT_TRUE(MergeTemplate::parse("{{city}}").lacksValue(fields));
    EXPECT_FALSE(MergeTemplate::parse("{{city|-}}").lacksValue(fields));
    EXPECT_FALSE(MergeTemplate::parse("plain").hasPlaceholders());
}

} // namespace
} // namespace postvane
