/*
 * Handles HTML message bodies. htmlWithTagText inserts the escaped tag text as a paragraph before
 * the last </body>, or at the end when there is none. htmlToText walks the markup once: it decodes
 * entities, drops comments and head, script and style blocks, turns line-level tags into newlines,
 * list items into dashes and link targets into "(url)", and then tidies the result. Entities
 * become UTF-8, or single bytes when utf8 is false. The result lines end in CR LF, with runs of
 * blanks and empty lines collapsed.
 */
#include "mail/mime_html.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace postvane {
namespace {

// Lowers ASCII byte by byte and keeps the length, so offsets found in the lowered copy also hold
// in the original.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& character : result)
        character = char(std::tolower(static_cast<unsigned char>(character)));
    return result;
}

// Escapes the tag text for HTML; an apostrophe is left as it is.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char character : text) {
        switch (character) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(character);
        }
    }
    return out;
}

void appendCodePoint(std::string& out, std::uint32_t code, bool utf8) {
    if (!utf8) {
        // For single-byte output, code points below 256 go out as that byte and the rest as '?'.
        out.push_back(code < 256 ? char(code) : '?');
        return;
    }
    // NUL, values above U+10FFFF and surrogates become U+FFFD.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

// The entity at html[at] ('&'); appends its text and returns its length, 0 when
// it is no entity we know (the '&' then stands for itself).
std::size_t decodeEntity(std::string_view html, std::size_t at, std::string& out, bool utf8) {
    const std::size_t end = html.find(';', at);
    // Only an entity whose ';' comes within 10 characters of the '&' is decoded; otherwise the '&'
    // is literal.
    if (end == std::string_view::npos || end - at > 10)
        return 0;
    const std::string name = lower(html.substr(at + 1, end - at - 1));
    struct Named {
        const char* name;
        std::uint32_t code;
    };
    static const Named named[] = {{"amp", '&'},  {"lt", '<'},     {"gt", '>'},
                                  {"quot", '"'}, {"apos", '\''},  {"nbsp", ' '},
                                  {"copy", 0xA9}, {"reg", 0xAE},  {"euro", 0x20AC},
                                  {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014}};
    for (const Named& entry : named)
        if (name == entry.name) {
            appendCodePoint(out, entry.code, utf8);
            // The length covers '&' through ';', so "&amp;" returns 5.
            return end - at + 1;
        }
    if (name.size() > 1 && name[0] == '#') {
        // "&#X41;" also works, because the name was lowered before this test.
        const bool hex = name[1] == 'x';
        const std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        char* stop = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
        // Trailing non-digits reject the entity, e.g. "&#12a;".
        if (*stop != '\0')
            return 0;
        // Clamping keeps the uint32 cast from wrapping; 0x110000 becomes U+FFFD, or '?' in
        // single-byte output.
        appendCodePoint(out, std::uint32_t(std::min<unsigned long>(code, 0x110000)), utf8);
        return end - at + 1;
    }
    return 0;
}

// The value of attribute `name` in a tag's text, "" when absent.
std::string attribute(std::string_view tag, std::string_view name) {
    const std::string lowered = lower(tag);
    std::size_t at = 0;
    while ((at = lowered.find(name, at)) != std::string::npos) {
        // The match must follow whitespace, so "data-href" is not taken for "href".
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lowered[at - 1]));
        std::size_t next = at + name.size();
        while (next < lowered.size() && lowered[next] == ' ')
            ++next;
        if (!starts || next >= lowered.size() || lowered[next] != '=') {
            at += name.size();
            continue;
        }
        ++next;
        while (next < lowered.size() && lowered[next] == ' ')
            ++next;
        // A quoted value runs to the matching quote, or to the end of the tag when that quote is
        // missing.
        if (next < tag.size() && (tag[next] == '"' || tag[next] == '\'')) {
            const std::size_t close = tag.find(tag[next], next + 1);
            return std::string(tag.substr(next + 1, close == std::string_view::npos
                                                        ? std::string_view::npos
                                                        : close - next - 1));
        }
        // An unquoted value ends at a blank or '>'.
        const std::size_t stop = tag.find_first_of(" \t\r\n>", next);
        return std::string(tag.substr(next, stop == std::string_view::npos ? stop : stop - next));
    }
    return {};
}

// Collapses blanks, trims lines and keeps at most one empty line in a row.
std::string tidyLines(std::string_view text) {
    std::string out;
    std::string line;
    // Starting at 1 drops empty lines at the start. After that, only the first empty line of a run
    // is written.
    int emptyRun = 1; // no empty lines at the start
    const auto endLine = [&] {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (line.empty()) {
            if (emptyRun++ == 0)
                out += "\r\n";
        } else {
            out += line + "\r\n";
            emptyRun = 0;
        }
        line.clear();
    };
    for (const char character : text) {
        if (character == '\n') {
            endLine();
        } else if (character == ' ' || character == '\t' || character == '\r') {
            if (!line.empty() && line.back() != ' ')
                line.push_back(' ');
        } else {
            line.push_back(character);
        }
    }
    endLine();
    // Trailing empty lines are removed, leaving one final CR LF.
    while (out.ends_with("\r\n\r\n"))
        out.resize(out.size() - 2);
    return out;
}

bool isBlockTag(const std::string& name) {
    static const char* const blocks[] = {"p",  "div", "br", "tr", "h1",  "h2",
                                         "h3", "h4",  "h5", "h6", "ul", "ol",  "table",
                                         "blockquote", "hr", "pre", "title", "dd", "dt"};
    for (const char* block : blocks)
        if (name == block)
            return true;
    return false;
}

} // namespace

std::string htmlWithTagText(std::string_view html, std::string_view tagText) {
    // An empty tag text or "." means no tag is added.
    if (tagText.empty() || tagText == ".")
        return std::string(html);
    std::string lines;
    std::size_t start = 0;
    // The loop runs to at == size to flush the last line. An empty tail after a final break is
    // skipped, and lines are joined with <br>, so "a\r\nb" becomes "a<br>b".
    for (std::size_t at = 0; at <= tagText.size(); ++at) {
        if (at < tagText.size() && tagText[at] != '\r' && tagText[at] != '\n')
            continue;
        if (at > start || at < tagText.size()) {
            if (!lines.empty())
                lines += "<br>";
            lines += escaped(tagText.substr(start, at - start));
        }
        if (at + 1 < tagText.size() && tagText[at] == '\r' && tagText[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    const std::string paragraph = "\r\n<p>" + lines + "</p>\r\n";
    // Finds the last "</body" in any case and puts the paragraph in front of it.
    const std::size_t body = lower(html).rfind("</body");
    if (body == std::string::npos)
        return std::string(html) + paragraph;
    return std::string(html.substr(0, body)) + paragraph + std::string(html.substr(body));
}

std::string htmlToText(std::string_view html, bool utf8) {
    std::string text;
    std::string link;
    std::size_t at = 0;
    while (at < html.size()) {
        const char character = html[at];
        if (character == '&') {
            const std::size_t used = decodeEntity(html, at, text, utf8);
            // An entity that is not known is written as a literal '&' and scanning goes on after
            // it.
            text += used == 0 ? "&" : "";
            at += used == 0 ? 1 : used;
            continue;
        }
        if (character != '<') {
            // Line breaks and tabs become blanks; line structure comes only from tags, and
            // tidyLines collapses the blanks.
            text.push_back(character == '\r' || character == '\n' || character == '\t' ? ' '
                                                                                        : character);
            ++at;
            continue;
        }
        if (html.substr(at, 4) == "<!--") {
            const std::size_t end = html.find("-->", at + 4);
            // An unclosed comment hides the rest of the text.
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t close = html.find('>', at);
        // A '<' with no closing '>' ends the conversion; what follows it is dropped.
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = html.substr(at + 1, close - at - 1);
        at = close + 1;
        const bool ending = !tag.empty() && tag[0] == '/';
        std::size_t nameEnd = ending ? 1 : 0;
        while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd])))
            ++nameEnd;
        const std::string name = lower(tag.substr(ending ? 1 : 0, nameEnd - (ending ? 1 : 0)));
        if (!ending && (name == "head" || name == "script" || name == "style")) {
            const std::size_t end = lower(html.substr(at)).find("</" + name);
            // Skips to the matching closing tag, which the next pass then reads as a tag.
            at = end == std::string::npos ? html.size() : at + end;
            continue;
        }
        if (name == "a" && !ending) {
            link = attribute(tag, "href");
        } else if (name == "a" && ending) {
            // The target is shown unless it is a mailto link or the link text already ends with
            // it, e.g. a URL shown as its own text.
            if (!link.empty() && link.rfind("mailto:", 0) != 0 && !text.ends_with(link))
                text += " (" + link + ")";
            link.clear();
        } else if (name == "br" || (ending && isBlockTag(name)) || name == "p" || name == "tr" ||
                   name == "hr") {
            text += "\n";
            // An opening or closing p, or a closing tag whose name starts with 'h', adds a second
            // newline for a paragraph gap.
            if (name == "p" || (ending && (name == "p" || name[0] == 'h')))
                text += "\n";
        } else if (name == "li" && !ending) {
            // Each list item starts a new line with "- ".
            text += "\n- ";
        } else if ((name == "td" || name == "th") && ending) {
            // A blank after each cell keeps the cells of a row apart on one line.
            text += " ";
        }
    }
    return tidyLines(text);
}

} // namespace postvane
