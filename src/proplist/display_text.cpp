/*
 * Turns a stored item's value into the one line of text its row shows, chosen by the item's type.
 * The boolean words and the no-font text are looked up by number through PropertyListProviderText,
 * falling back to English when that gives nothing. Integers go through formatIntegerValue and
 * fonts through writeFontDescription. Every result is cut with codepage::cut to kDisplayTextSize -
 * 1 bytes.
 */
#include "proplist/display_text.h"

#include "data/text_list.h"
#include "lang/text_providers.h"
#include "platform/codepage.h"
#include "proplist/font_description.h"
#include "proplist/property_words.h"

namespace postvane {

namespace {

// The word of `number` in the current language, else its English text.
std::string propertyWord(int number, const char* english) {
    std::string text = PropertyListProviderText(number);
    // An empty provider text means the current language has no word for `number`, so the English
    // text is used.
    return text.empty() ? std::string(english) : text;
}

} // namespace

std::pair<std::string, std::string> booleanWords(std::uint8_t wording) {
    static const char* const kEnglish[][2] = {{"False", "True"},
                                              {"No", "Yes"},
                                              {"Disabled", "Enabled"},
                                              {"Off", "On"},
                                              {"Remove", "Add"}};
    // Wordings above 4 fall back to form 0, the "False"/"True" pair.
    const int form = wording <= 4 ? wording : 0;
    // Each form owns two consecutive provider numbers, false first: wording 2 gives 104 for
    // "Disabled" and 105 for "Enabled".
    const int first = 100 + 2 * form;
    return {propertyWord(first, kEnglish[form][0]), propertyWord(first + 1, kEnglish[form][1])};
}

std::string formatIntegerValue(long long number, int digits) {
    // Only the magnitude is formatted, so padding and cutting apply to the digits alone: -5 with
    // digits 3 gives "005" and then "-005".
    std::string text = formatNumber(number < 0 ? -number : number);
    if (digits > 0) {
        if (text.size() < static_cast<std::size_t>(digits))
            text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
        // Digits beyond d are dropped from the front: 12345 with digits 3 gives "345".
        text = text.substr(text.size() - static_cast<std::size_t>(digits));
    }
    return number < 0 ? "-" + text : text;
}

std::string displayText(const StoredItem& item, int dpi) {
    const ItemTypeValues& values = item.values;
    std::string text;
    switch (item.type) {
    case PRP_TEXT:
        // Password text shows one '*' for each byte of the stored value.
        text = values.password != 0 ? std::string(values.text.size(), '*') : values.text;
        break;
    case PRP_USER:
    case PRP_MEMO:
    case PRP_FOLDER:
    case PRP_FILE:
        text = values.text;
        break;
    case PRP_LIST:
        text = std::string(itemAt(values.choices, '|', values.choice));
        break;
    case PRP_BOOL: {
        const auto words = booleanWords(values.wording);
        text = values.state != 0 ? words.second : words.first;
        break;
    }
    case PRP_FONT:
        // A font with an empty face counts as no font.
        text = values.font && !values.font->face.empty() ? writeFontDescription(*values.font, dpi)
                                                         : propertyWord(110, "(No selected font)");
        break;
    case PRP_COLOR:
        // Only the first six characters of the colour text are shown.
        text = values.hideHex != 0 ? std::string() : formatColorText(values.color).substr(0, 6);
        break;
    case PRP_INTEGER:
        text = formatIntegerValue(values.number, values.digits);
        break;
    default:
        break;
    }
    return codepage::cut(text, kDisplayTextSize - 1);
}

} // namespace postvane
