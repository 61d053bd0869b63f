// merge_template: texts with placeholders for the fields of each recipient
// (field_store.h) - the subject, the body, custom header values and the
// unsubscribe URL of a personal mailout.
//
// A placeholder is "{{name}}", "{{name|url}}" or "{{name|fallback text}}": the
// name (blanks around it ignored, any case) names a field, or "email", which
// always exists and is the recipient's address. "|url" percent-encodes the value
// (RFC 3986: only unreserved characters are kept); any other text after "|" is
// put in when the recipient has no value. "{{" without a valid name and "}}" is
// kept as it stands.
//
//   MergeTemplate::parse(text)   the pieces of `text`; cheap to fill many times
//     hasPlaceholders()          false for a text without any
//     names()                    the names used (lower case, each once, in order)
//     missingName(fields)        the first name `fields` does not know, "" when all
//                                are known
//     lacksValue(fields)         true when a placeholder without a fallback meets an
//                                empty value for the current recipient
//     fill(fields, context)      the text for the current recipient of `fields`;
//                                values are escaped for the context: Html escapes
//                                & < > " ', Header turns CR and LF into spaces, Url
//                                percent-encodes every value (a URL carries no
//                                blanks), Text keeps values as they are
//   RecipientFields(columns)     the field names of a list, looked up in any case
//     setRecipient(email, values)   the current recipient (values in column order;
//                                   null or short: empty values); `values` must
//                                   outlive the next fill
//     knows(name), value(name)   by lower-case name; "email" is the address
//   percentEncoded(text), htmlEscaped(text)
// Pure; each object belongs to one thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace postvane {

enum class MergeContext { Text, Html, Header, Url };

class RecipientFields {
public:
    explicit RecipientFields(const std::vector<std::string>& columns = {});
    void setRecipient(std::string_view email, const std::vector<std::string>* values);
    bool knows(std::string_view name) const;
    std::string_view value(std::string_view name) const;

private:
    std::unordered_map<std::string, std::size_t> m_index;
    std::string_view m_email;
    const std::vector<std::string>* m_values = nullptr;
};

class MergeTemplate {
public:
    static MergeTemplate parse(std::string_view text);

    bool hasPlaceholders() const { return !m_names.empty(); }
    const std::vector<std::string>& names() const { return m_names; }
    std::string missingName(const RecipientFields& fields) const;
    bool lacksValue(const RecipientFields& fields) const;
    std::string fill(const RecipientFields& fields, MergeContext context) const;

private:
    enum class Form { Literal, Value, Url, Fallback };
    struct Piece {
        Form form = Form::Literal;
        std::string text; // the literal, or the field name (lower case)
        std::string fallback;
    };
    std::vector<Piece> m_pieces;
    std::vector<std::string> m_names;
};

std::string percentEncoded(std::string_view text);
std::string htmlEscaped(std::string_view text);

} // namespace postvane
