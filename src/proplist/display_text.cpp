#include "proplist/display_text.h"

#include "data/text_list.h"
#include "platform/codepage.h"
#include "proplist/font_description.h"
#include "proplist/property_words.h"

namespace postvane {

std::pair<const char*, const char*> booleanWords(std::uint8_t wording) {
    switch (wording) {
    case 1:
        return {"No", "Yes"};
    case 2:
        return {"Disabled", "Enabled"};
    case 3:
        return {"Off", "On"};
    case 4:
        return {"Remove", "Add"};
    default:
        return {"False", "True"};
    }
}

std::string formatIntegerValue(long long number, int digits) {
    std::string text = formatNumber(number < 0 ? -number : number);
    if (digits > 0) {
        if (text.size() < static_cast<std::size_t>(digits))
            text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
        text = text.substr(text.size() - static_cast<std::size_t>(digits));
    }
    return number < 0 ? "-" + text : text;
}

std::string displayText(const StoredItem& item, int dpi) {
    const ItemTypeValues& values = item.values;
    std::string text;
    switch (item.type) {
    case PRP_TEXT:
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
        text = values.font && !values.font->face.empty() ? writeFontDescription(*values.font, dpi)
                                                         : "(No selected font)";
        break;
    case PRP_COLOR:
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
