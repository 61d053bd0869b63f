/*
 * Splits a text once into literal pieces and placeholder pieces, then fills them again and again,
 * one recipient at a time. parse records each distinct field name in order of first use.
 * missingName and lacksValue check a template against a list's columns and against the current
 * recipient. fill then joins the literals with values escaped for the context. RecipientFields
 * maps lower-cased column names to column indexes and only points at the current recipient's
 * address and values, so setRecipient must come before any lookup, and both must stay alive while
 * they are used.
 */
#include "data/merge_template.h"

#include "data/address_tokens.h"
#include "data/blank_text.h"
#include "data/field_rows.h"

#include <algorithm>

namespace postvane {

namespace {

// This is checked before the column index, so a column that is itself named "email" is never read
// by value().
constexpr std::string_view kAddressName = "email";

// Text falls through to the plain copy at the end. In Header each CR and LF becomes one space, so
// "a\r\nb" gives "a  b" and a value cannot start a new header line.
std::string escaped(std::string_view value, MergeContext context) {
    switch (context) {
    case MergeContext::Html:
        return htmlEscaped(value);
    case MergeContext::Url:
        return percentEncoded(value);
    case MergeContext::Header: {
        std::string text(value);
        std::replace_if(text.begin(), text.end(),
                        [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
        return text;
    }
    case MergeContext::Text:
        break;
    }
    return std::string(value);
}

} // namespace

RecipientFields::RecipientFields(const std::vector<std::string>& columns) {
    // Names are stored lower-cased, and emplace keeps the first index when two columns differ only
    // in case.
    for (std::size_t index = 0; index < columns.size(); ++index)
        m_index.emplace(toLowerAscii(columns[index]), index);
}

void RecipientFields::setRecipient(std::string_view email, const std::vector<std::string>* values) {
    m_email = email;
    m_values = values;
}

bool RecipientFields::knows(std::string_view name) const {
    return name == kAddressName || m_index.contains(std::string(name));
}

std::string_view RecipientFields::value(std::string_view name) const {
    if (name == kAddressName)
        return m_email;
    const auto found = m_index.find(std::string(name));
    // An unknown name, no recipient set, or a row shorter than the columns all read as an empty
    // value.
    if (found == m_index.end() || !m_values || found->second >= m_values->size())
        return {};
    return (*m_values)[found->second];
}

MergeTemplate MergeTemplate::parse(std::string_view text) {
    MergeTemplate result;
    std::string literal;
    while (!text.empty()) {
        const std::size_t open = text.find("{{");
        // With no "{{" the close position is npos as well, so the rest of the text is kept as a
        // literal.
        const std::size_t close =
            open == std::string_view::npos ? open : text.find("}}", open + 2);
        if (close == std::string_view::npos) {
            literal.append(text);
            break;
        }
        const std::string_view inside = text.substr(open + 2, close - open - 2);
        const std::size_t bar = inside.find('|');
        const std::string_view name = trimBlanks(inside.substr(0, bar));
        // Only the "{{" is kept and the scan restarts just after it. For "{{ {{name}}", inside is
        // " {{name", so "{{" goes into the literal and the next pass finds "{{name}}".
        if (!isFieldName(name) || inside.find("{{") != std::string_view::npos) {
            literal.append(text.substr(0, open + 2));
            text.remove_prefix(open + 2);
            continue;
        }
        literal.append(text.substr(0, open));
        if (!literal.empty())
            result.m_pieces.push_back(Piece{Form::Literal, std::move(literal), {}});
        // The moved-from string has no guaranteed contents, so it is cleared before it collects
        // the next literal.
        literal.clear();
        Piece piece{Form::Value, toLowerAscii(name), {}};
        if (bar != std::string_view::npos) {
            const std::string_view option = inside.substr(bar + 1);
            // The option is trimmed and compared in any case, so "| URL " also means url. A
            // fallback keeps its blanks: "{{name| friend}}" fills " friend".
            if (toLowerAscii(trimBlanks(option)) == "url")
                piece.form = Form::Url;
            else {
                piece.form = Form::Fallback;
                piece.fallback = std::string(option);
            }
        }
        if (std::find(result.m_names.begin(), result.m_names.end(), piece.text) ==
            result.m_names.end())
            result.m_names.push_back(piece.text);
        result.m_pieces.push_back(std::move(piece));
        text.remove_prefix(close + 2);
    }
    if (!literal.empty())
        result.m_pieces.push_back(Piece{Form::Literal, std::move(literal), {}});
    return result;
}

// Returns the names in order of first use; "email" always counts as known.
std::string MergeTemplate::missingName(const RecipientFields& fields) const {
    for (const std::string& name : m_names)
        if (!fields.knows(name))
            return name;
    return {};
}

bool MergeTemplate::lacksValue(const RecipientFields& fields) const {
    return std::any_of(m_pieces.begin(), m_pieces.end(), [&fields](const Piece& piece) {
        // Fallback pieces supply their own text and are left out; a Url piece with an empty value
        // counts.
        return (piece.form == Form::Value || piece.form == Form::Url) &&
               fields.value(piece.text).empty();
    });
}

std::string MergeTemplate::fill(const RecipientFields& fields, MergeContext context) const {
    std::string text;
    for (const Piece& piece : m_pieces) {
        if (piece.form == Form::Literal) {
            text += piece.text;
            continue;
        }
        std::string_view value = fields.value(piece.text);
        if (piece.form == Form::Fallback && value.empty())
            value = piece.fallback;
        // A Url piece outside a URL context is percent-encoded first and then escaped for the
        // context. In Url context escaped() encodes every value exactly once, so a Url piece is
        // not encoded twice.
        text += piece.form == Form::Url && context != MergeContext::Url
                    ? escaped(percentEncoded(value), context)
                    : escaped(value, context);
    }
    return text;
}

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char byte : text) {
        // Read as unsigned so that bytes above 0x7F encode: the UTF-8 byte 0xC3 becomes "%C3", and
        // a space (0x20) becomes "%20".
        const unsigned char code = static_cast<unsigned char>(byte);
        if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
            (code >= 'a' && code <= 'z') || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += byte;
            continue;
        }
        encoded += '%';
        encoded += kHex[code >> 4];
        encoded += kHex[code & 0x0F];
    }
    return encoded;
}

std::string htmlEscaped(std::string_view text) {
    std::string escapedText;
    escapedText.reserve(text.size());
    for (const char byte : text) {
        switch (byte) {
        // Each byte is replaced only once and the output is never scanned again, so the input
        // "&lt;" becomes "&amp;lt;".
        case '&': escapedText += "&amp;"; break;
        case '<': escapedText += "&lt;"; break;
        case '>': escapedText += "&gt;"; break;
        case '"': escapedText += "&quot;"; break;
        case '\'': escapedText += "&#39;"; break;
        default: escapedText += byte;
        }
    }
    return escapedText;
}

} // namespace postvane
