// mime_html: the two forms of an HTML message - the HTML with the tag text inside
// it, and the readable plain text that goes beside it in multipart/alternative.
//
//   htmlWithTagText(html, tagText)
//          the tag text (escaped, its lines joined by <br>) in a paragraph just
//          before the last </body> (any case), or at the end when there is none;
//          the HTML unchanged when the tag text is empty or "."
//   htmlToText(html, utf8)
//          readable text: tags dropped, <head>, <script> and <style> dropped with
//          their content, block ends (p, div, br, li, tr, h1-h6 ...) become line
//          breaks, a link keeps its address as text ("words (address)"), the
//          common entities and numeric references decoded (as UTF-8 when `utf8`,
//          else as one byte when below 256, else "?"), runs of blanks collapsed,
//          at most one empty line in a row; lines end in CR LF
// Pure functions; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string htmlWithTagText(std::string_view html, std::string_view tagText);
std::string htmlToText(std::string_view html, bool utf8);

} // namespace postvane
