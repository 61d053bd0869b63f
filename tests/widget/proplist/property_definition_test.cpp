// Definition strings, parameter and value texts, keys and the function layer.
#include "proplist/definition_text.h"
#include "proplist/font_description.h"
#include "proplist/property_functions.h"
#include "proplist/property_list.h"
#include "proplist/property_words.h"
#include "proplist/user_callback.h"

#include <QLabel>
#include <QtTest>

#include <memory>
#include <string>

using namespace postvane;

namespace {

// Holds the two strings PropertyList_GetItem writes for one item.
struct Texts {
    std::string parameters;
    std::string value;
};

// The parameter and value texts of an item, or nullopt when GetItem refuses.
std::optional<Texts> itemTexts(const char* key) {
    // Fixed 512-byte buffers: GetItem cuts longer texts to fit, as getItemHonoursBufferSizes
    // shows.
    char parameters[512];
    char value[512];
    // A return of 0 means refusal, which the tests show for unknown keys and for U and F items.
    if (PropertyList_GetItem(key, parameters, sizeof parameters, value, sizeof value) == 0)
        return std::nullopt;
    return Texts{parameters, value};
}

// Items are numbered from 1, matching the index AddItem returns. The pointer is dereferenced
// without a check, so the index must exist in the current control.
const StoredItem& storedItem(int index) {
    return *PropertyList_Current()->model().item(index);
}

} // namespace

class PropertyDefinitionTest : public QObject {
    Q_OBJECT

private:
    // The control is created as a child of this window, so resetting the window also destroys the
    // control and leaves no current control.
    std::unique_ptr<QWidget> m_window;

private slots:
    // Runs before each test: a fresh window and a control with ID 115 and style "LTGES", selected
    // so that the PropertyList_* functions act on it.
    void init() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        PropertyList* control = PropertyList_Create(m_window.get(), 115, "LTGES", 0, 0, 400, 300);
        QVERIFY(control != nullptr);
        QCOMPARE(PropertyList_Select(control), 1);
    }
    void cleanup() { m_window.reset(); }

    // Definition fields are split on '/': type letter, label, section and name. FindItem takes
    // "section/name", ignores case and surrounding spaces, and an empty part before the slash
    // matches items without a section. A key with no slash, or with an empty name, finds nothing.
    void textItemFromTheShortestDefinition() {
        QCOMPARE(PropertyList_AddItem("T/1//Name", "", ""), 1);
        const StoredItem& item = storedItem(1);
        QCOMPARE(item.type, PRP_TEXT);
        QCOMPARE(item.label, std::string("1"));
        QVERIFY(item.section.empty());
        QCOMPARE(item.name, std::string("Name"));
        QCOMPARE(PropertyList_FindItem("/Name"), 1);
        QCOMPARE(PropertyList_FindItem("/NAME"), 1);
        QCOMPARE(PropertyList_FindItem(" / name "), 1);
        QCOMPARE(PropertyList_FindItem("/"), 0);
        QCOMPARE(PropertyList_FindItem("Name"), 0);
    }

    // A name must be unique within its section, ignoring case, but the same name may appear in
    // another section. Refused adds return 0 and are not counted, so the next accepted item still
    // gets index 2.
    void duplicateNamesWithinAndAcrossSections() {
        QCOMPARE(PropertyList_AddItem("T/1//Name", "", ""), 1);
        QCOMPARE(PropertyList_AddItem("T/2//name", "", ""), 0);
        QCOMPARE(PropertyList_AddItem("T/3/Other/Name", "", ""), 2);
        QCOMPARE(PropertyList_AddItem("T/4/other/NAME", "", ""), 0);
        QCOMPARE(PropertyList_FindItem("/Name"), 1);
        QCOMPARE(PropertyList_FindItem("Other/Name"), 2);
        QCOMPARE(PropertyList_FindItem("Missing/Name"), 0);
        QCOMPARE(PropertyList_Current()->count(), 2);
    }

    void namesAndSectionsAllowOnlyLettersDigitsAndSpaces_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<int>("expected");
        QTest::newRow("hyphen in name") << "T/x//Na-me" << 0;
        QTest::newRow("dot in name") << "T/x//a.b" << 0;
        QTest::newRow("letters digits spaces") << "T/x//Name 2 b" << 1;
        QTest::newRow("underscore in section") << "T/x/Sec_1/Name" << 0;
        QTest::newRow("section with spaces") << "T/x/My Section/Name" << 1;
        // The name field may be empty and the item is still added, even though FindItem("/") finds
        // nothing.
        QTest::newRow("no name at all") << "T/x//" << 1;
    }
    void namesAndSectionsAllowOnlyLettersDigitsAndSpaces() {
        QFETCH(QString, definition);
        QFETCH(int, expected);
        QCOMPARE(PropertyList_AddItem(definition.toLatin1().constData(), "", ""), expected);
    }

    void malformedDefinitionsAddNothing_data() {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QByteArray>("parameters");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("unknown letter") << QByteArray("X/a") << QByteArray("");
        QTest::newRow("lower-case letter") << QByteArray("t/a") << QByteArray("");
        QTest::newRow("two letters") << QByteArray("TT/a") << QByteArray("");
        QTest::newRow("no type") << QByteArray("/a") << QByteArray("");
        QTest::newRow("no label") << QByteArray("T") << QByteArray("");
        QTest::newRow("empty label") << QByteArray("T//S/N") << QByteArray("");
        QTest::newRow("height above 250") << QByteArray("T/a//N//////251") << QByteArray("");
        QTest::newRow("negative height") << QByteArray("T/a//N//////-1") << QByteArray("");
        QTest::newRow("list without choices") << QByteArray("L/a//N") << QByteArray("");
        QTest::newRow("user without callback") << QByteArray("U/a//N") << QByteArray("");
        QTest::newRow("user with an unregistered number")
            << QByteArray("U/a//N") << QByteArray("4000000000/1");
        QTest::newRow("integer digits above 10") << QByteArray("I/a//N") << QByteArray("0/9/0/11");
        QTest::newRow("integer spin 2") << QByteArray("I/a//N") << QByteArray("0/9/2/0");
    }
    void malformedDefinitionsAddNothing() {
        QFETCH(QByteArray, definition);
        QFETCH(QByteArray, parameters);
        QCOMPARE(PropertyList_AddItem(definition.constData(), parameters.constData(), "x"), 0);
        // A count of 0 shows the refused definition left no partial item behind.
        QCOMPARE(PropertyList_Current()->count(), 0);
    }

    // A null definition or key is refused. Null parameters and value are accepted for a T item,
    // and GetItem with null buffers and zero sizes still reports 1 for an existing item.
    void nullTextsAreHarmless() {
        QCOMPARE(PropertyList_AddItem(nullptr, nullptr, nullptr), 0);
        QCOMPARE(PropertyList_AddItem("T/a//N", nullptr, nullptr), 1);
        QCOMPARE(PropertyList_SetItem(nullptr, "1", "1"), 0);
        QCOMPARE(PropertyList_FindItem(nullptr), 0);
        QCOMPARE(PropertyList_GetItem(nullptr, nullptr, 0, nullptr, 0), 0);
        QCOMPARE(PropertyList_GetItem("/N", nullptr, 0, nullptr, 0), 1);
    }

    // An L item needs a non-empty choices text, and a single space is enough. With an empty value,
    // the choice starts at 1.
    void listNeedsAChoicesTextButASpaceIsEnough() {
        QCOMPARE(PropertyList_AddItem("L/Auth//Auth", "", ""), 0);
        QCOMPARE(PropertyList_AddItem("L/Auth//Auth", " ", ""), 1);
        QCOMPARE(storedItem(1).values.choice, 1);
    }

    // The parameters are "callback number/user number", and the second part is stored as
    // userNumber. Once the callback is unregistered, the same parameters are refused for a new
    // item.
    void userItemNeedsARegisteredCallback() {
        const std::uint32_t number = registerUserCallback(
            [](PropertyList*, int, int, char*, std::size_t) -> long { return 1; });
        const std::string parameters = std::to_string(number) + "/7";
        QCOMPARE(PropertyList_AddItem("U/9//Headers", parameters.c_str(), "a: b"), 1);
        QCOMPARE(storedItem(1).values.userNumber, 7u);
        QVERIFY(!itemTexts("/Headers").has_value()); // U items give no texts
        unregisterUserCallback(number);
        QCOMPARE(PropertyList_AddItem("U/9//Other", parameters.c_str(), ""), 0);
    }

    // Numeric values are clamped to 1 through the number of choices: 3 becomes 2 and -4 becomes 1.
    // When parameters come in the same call, the value is matched against the choice texts
    // ignoring case, and an unmatched text gives 1. The empty middle parameter field is returned
    // as 0.
    void listValueIsClampedAndMayBeChosenByText() {
        QCOMPARE(PropertyList_AddItem("L/x//Pick", "First|Second", "1"), 1);
        QCOMPARE(PropertyList_SetItem("/Pick", nullptr, "3"), 1);
        QCOMPARE(storedItem(1).values.choice, 2);
        QCOMPARE(PropertyList_SetItem("/Pick", nullptr, "-4"), 1);
        QCOMPARE(storedItem(1).values.choice, 1);
        QCOMPARE(PropertyList_SetItem("/Pick", "First|Second//1", "sEcOnD"), 1);
        QCOMPARE(storedItem(1).values.choice, 2);
        QCOMPARE(itemTexts("/Pick")->value, std::string("Second"));
        QCOMPARE(itemTexts("/Pick")->parameters, std::string("First|Second/0/1"));
        QCOMPARE(PropertyList_SetItem("/Pick", "First|Second//1", "Third"), 1);
        QCOMPARE(storedItem(1).values.choice, 1);
        // Without parameters in the same call the value is a number again.
        QCOMPARE(PropertyList_SetItem("/Pick", nullptr, "Second"), 1);
        QCOMPARE(storedItem(1).values.choice, 1);
    }

    // Limits given as "10/5" are swapped to 5 through 10, and the value 20 is clamped to 10. New
    // limits 1 through 3 clamp the stored 10 to 3 even without a new value, and -7 then becomes 1.
    // Missing fields come back as "/0/0".
    void integerSwapsItsLimitsAndClamps() {
        QCOMPARE(PropertyList_AddItem("I/x//Count", "10/5", "20"), 1);
        const ItemTypeValues& values = storedItem(1).values;
        QCOMPARE(values.minimum, 5);
        QCOMPARE(values.maximum, 10);
        QCOMPARE(values.number, 10);
        QCOMPARE(itemTexts("/Count")->parameters, std::string("5/10/0/0"));
        QCOMPARE(PropertyList_SetItem("/Count", "1/3/1/2", nullptr), 1);
        QCOMPARE(storedItem(1).values.number, 3);
        QCOMPARE(PropertyList_SetItem("/Count", nullptr, "-7"), 1);
        QCOMPARE(storedItem(1).values.number, 1);
    }

    // The first parameter is the maximum length, so "abcdefgh" is cut to four characters. The
    // empty second field comes back as 0, and "yes" comes back as 1.
    void textValueIsCutToTheMaximumLength() {
        QCOMPARE(PropertyList_AddItem("T/x//Short", "4/0/yes", "abcdefgh"), 1);
        QCOMPARE(itemTexts("/Short")->value, std::string("abcd"));
        QCOMPARE(itemTexts("/Short")->parameters, std::string("4/0/1"));
    }

    // Accepted words are trimmed and compared ignoring case; "2", "Yess" and "on" are false. An
    // empty text cannot name a row, so that row is named "empty".
    void booleanWords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("expected");
        for (const char* word : {"Y", "yes", " TRUE ", "t", "1", "-1"})
            QTest::newRow(word) << word << true;
        for (const char* word : {"", "0", "no", "2", "Yess", "on"})
            QTest::newRow(*word ? word : "empty") << word << false;
    }
    void booleanWords() {
        QFETCH(QString, word);
        QFETCH(bool, expected);
        QCOMPARE(isTrueWord(word.toStdString()), expected);
    }

    // Hex pairs are stored from the low byte upward: "102030" gives 0x00302010. "000000FF" maps to
    // kColorNotSet. formatColorText writes upper case, and its output starts with the parsed text,
    // so a six-digit input is compared only on its first six characters.
    void colourTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("color");
        QTest::newRow("pure red") << "FF000000" << 0x000000FFu;
        QTest::newRow("not set") << "000000FF" << kColorNotSet;
        QTest::newRow("lower case blue") << "0000ff00" << 0x00FF0000u;
        QTest::newRow("six digits") << "102030" << 0x00302010u;
    }
    void colourTexts() {
        QFETCH(QString, text);
        QFETCH(quint32, color);
        QCOMPARE(parseColorText(text.toStdString()).value(), color);
        QCOMPARE(QString::fromStdString(formatColorText(color)).left(text.size()), text.toUpper());
    }

    // The eleventh and twelfth definition fields are the value colour and back colour. A C item's
    // value is parsed the same way, and an empty or unparsable value gives 0 while the item is
    // still added.
    void colourFieldsOfADefinition() {
        QCOMPARE(PropertyList_AddItem("T/x//A//////0/FF000000/000000FF", "", ""), 1);
        QCOMPARE(storedItem(1).valueColor, 0x000000FFu);
        QCOMPARE(storedItem(1).valueBackColor, kColorNotSet);
        QCOMPARE(PropertyList_AddItem("C/x//Tint", "", "FF000000"), 2);
        QCOMPARE(storedItem(2).values.color, 0x000000FFu);
        QCOMPARE(itemTexts("/Tint")->value, std::string("FF000000"));
        QCOMPARE(PropertyList_AddItem("C/x//Black", "", ""), 3);
        QCOMPARE(storedItem(3).values.color, 0u);
        QCOMPARE(PropertyList_AddItem("C/x//Garbage", "", "zz"), 4);
        QCOMPARE(storedItem(4).values.color, 0u);
    }

    // Fields five to fourteen are tip, key, disabled, hidden, sizable, height, value colour, back
    // colour, "image file,kind" and data. The three flags accept words as booleanWords does, so
    // yes gives 1, no gives 0 and TRUE gives 1. An empty back colour gives kColorNotSet, and
    // findSection matches "paths" ignoring case.
    void allFourteenFields() {
        const char* definition = "P/Folder/Paths/Home/The tip/key text/yes/no/TRUE/40/00FF0000/"
                                 "/missing-image.png,BMP/77";
        QCOMPARE(PropertyList_AddItem(definition, "Pick a folder", "/tmp"), 1);
        const StoredItem& item = storedItem(1);
        QCOMPARE(item.type, PRP_FOLDER);
        QCOMPARE(item.label, std::string("Folder"));
        QCOMPARE(item.section, std::string("Paths"));
        QCOMPARE(item.name, std::string("Home"));
        QCOMPARE(item.tip, std::string("The tip"));
        QCOMPARE(item.key, std::string("key text"));
        QCOMPARE(item.disabled, 1);
        QCOMPARE(item.hidden, 0);
        QCOMPARE(item.sizable, 1);
        QCOMPARE(item.height, 40);
        QCOMPARE(item.valueColor, 0x0000FF00u);
        QCOMPARE(item.valueBackColor, kColorNotSet);
        QCOMPARE(item.imageKind, kImageBitmap);
        QCOMPARE(item.image, 0u); // the file does not exist
        QCOMPARE(item.data, 77u);
        QCOMPARE(item.values.prompt, std::string("Pick a folder"));
        QCOMPARE(item.values.text, std::string("/tmp"));
        QCOMPARE(PropertyList_Current()->model().findSection("paths"), 1);
    }

    // The label is cut to 259 characters and the key to 1023, while a 200000-character value is
    // kept whole.
    void longFieldsAreCut() {
        const std::string label(100000, 'L');
        const std::string key(5000, 'K');
        const std::string definition = "M/" + label + "//Memo";
        const std::string value(200000, 'v');
        QCOMPARE(PropertyList_AddItem(definition.c_str(), "", value.c_str()), 1);
        QCOMPARE(storedItem(1).label.size(), std::size_t(259));
        QCOMPARE(storedItem(1).values.text.size(), value.size());
        const std::string withKey = "M/x//Memo2//" + key;
        QCOMPARE(PropertyList_AddItem(withKey.c_str(), "", ""), 2);
        QCOMPARE(storedItem(2).key.size(), std::size_t(1023));
    }

    // A 4-byte buffer receives "Hel" plus the terminator, and a 1-byte buffer receives only the
    // terminator. With sizes 0 and -5, nothing is written to the buffer, so its first byte stays
    // 'x'.
    void getItemHonoursBufferSizes() {
        QCOMPARE(PropertyList_AddItem("T/x//Name", "", "Hello"), 1);
        char value[4] = {'x', 'x', 'x', 'x'};
        QCOMPARE(PropertyList_GetItem("/Name", nullptr, 0, value, sizeof value), 1);
        QCOMPARE(QByteArray(value), QByteArray("Hel"));
        char tiny[1] = {'x'};
        QCOMPARE(PropertyList_GetItem("/Name", nullptr, 0, tiny, 1), 1);
        QCOMPARE(tiny[0], '\0');
        char untouched[2] = {'x', 'y'};
        QCOMPARE(PropertyList_GetItem("/Name", untouched, 0, untouched, -5), 1);
        QCOMPARE(untouched[0], 'x');
    }

    // Each row gives the parameters and value passed in, then the texts GetItem returns. Words
    // become 1 or 0, a six-digit colour comes back as eight digits, and list parameters gain
    // "/0/0".
    void typeTextsPerType_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("parametersBack");
        QTest::addColumn<QString>("valueBack");
        QTest::newRow("password text") << "T/x//N"
                                       << "//1"
                                       << "pw"
                                       << "0/0/1"
                                       << "pw";
        QTest::newRow("memo") << "M/x//N"
                              << "100/2"
                              << "a\r\nb"
                              << "100/2"
                              << "a\r\nb";
        QTest::newRow("bool yes/no") << "B/x//N"
                                     << "TRUE"
                                     << "yes"
                                     << "1"
                                     << "1";
        QTest::newRow("bool false/true") << "B/x//N"
                                         << ""
                                         << "no"
                                         << "0"
                                         << "0";
        QTest::newRow("folder") << "P/x//N"
                                << "Where?"
                                << "/home"
                                << "Where?"
                                << "/home";
        QTest::newRow("save file") << "N/x//N"
                                   << "Text|*.txt/TRUE"
                                   << "a.txt"
                                   << "Text|*.txt/1"
                                   << "a.txt";
        QTest::newRow("colour") << "C/x//N"
                                << "1/30"
                                << "00FF00"
                                << "1/30"
                                << "00FF0000";
        QTest::newRow("per connection") << "L/x//N"
                                        << "All|1|5|10"
                                        << "3"
                                        << "All|1|5|10/0/0"
                                        << "3";
    }
    void typeTextsPerType() {
        QFETCH(QString, definition);
        QFETCH(QString, parameters);
        QFETCH(QString, value);
        QFETCH(QString, parametersBack);
        QFETCH(QString, valueBack);
        QCOMPARE(PropertyList_AddItem(definition.toLatin1().constData(),
                                      parameters.toLatin1().constData(),
                                      value.toLatin1().constData()),
                 1);
        const std::optional<Texts> texts = itemTexts("/N");
        QVERIFY(texts.has_value());
        QCOMPARE(QString::fromStdString(texts->parameters), parametersBack);
        QCOMPARE(QString::fromStdString(texts->value), valueBack);
    }

    // mulDiv(9, 96, 72) gives 12, so a height of -12 is 9 points at 96 dpi. The written text lists
    // the face, the size, Bold for weight 700, Italic, empty fields for underline, strike-out and
    // angle, and a name for character set 204.
    void fontDescriptionRoundTrip() {
        FontDescription font;
        font.face = "DejaVu Sans";
        font.height = -mulDiv(9, 96, 72);
        font.weight = 700;
        font.italic = true;
        font.charSet = 204;
        const std::string text = writeFontDescription(font, 96);
        QCOMPARE(text, std::string("DejaVu Sans, 9, Bold, Italic, , , , RUSSIAN_CHARSET"));
        const std::optional<FontDescription> back = readFontDescription(text, 96);
        QVERIFY(back.has_value());
        QCOMPARE(back->face, font.face);
        QCOMPARE(back->height, -12);
        QCOMPARE(back->weight, 700);
        QVERIFY(back->italic);
        QVERIFY(!back->underline && !back->strikeOut);
        QCOMPARE(back->charSet, std::uint8_t(204));
        QVERIFY(*back == font);
    }

    // The reader accepts surrounding spaces and numeric flags, where 1 sets a flag. The writer
    // drops trailing empty fields, and an unknown or ansi_charset character set is written as
    // nothing. At 120 dpi, a size of 9 still round-trips.
    void fontDescriptionFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("writtenBack");
        QTest::newRow("plain") << "Arial,10" << 96 << "Arial, 10";
        QTest::newRow("numbers as flags")
            << " Arial , 12 , 1 , 0 , 1 , 1 " << 96 << "Arial, 12, Bold, , Underlined, Strikeout";
        QTest::newRow("angle") << "Arial, 8, , , , , 45.5" << 96 << "Arial, 8, , , , , 45.5";
        QTest::newRow("unknown set") << "Arial, 8, , , , , , KLINGON" << 96 << "Arial, 8";
        QTest::newRow("ansi set has no name")
            << "Arial, 8, , , , , , ansi_charset" << 96 << "Arial, 8";
        QTest::newRow("other dpi") << "Arial, 9" << 120 << "Arial, 9";
    }
    void fontDescriptionFields() {
        QFETCH(QString, text);
        QFETCH(int, dpi);
        QFETCH(QString, writtenBack);
        const std::optional<FontDescription> font = readFontDescription(text.toStdString(), dpi);
        QVERIFY(font.has_value());
        QCOMPARE(QString::fromStdString(writeFontDescription(*font, dpi)), writtenBack);
    }

    // A font text with an empty face leaves the font unset, but the item is still added. F items
    // refuse GetItem, and a 40-point font raises the item height above 20.
    void fontItemWithoutFace() {
        QCOMPARE(PropertyList_AddItem("F/x//Font", "1/1", ", 9, Bold"), 1);
        QVERIFY(!storedItem(1).values.font.has_value());
        QVERIFY(!itemTexts("/Font").has_value()); // F items give no texts
        QCOMPARE(PropertyList_AddItem("F/x//Big", "1/1", "Arial, 40"), 2);
        QVERIFY(storedItem(2).values.font.has_value());
        QVERIFY(storedItem(2).height > 20); // fitted to the font
    }

    // An empty style text gives LIST, SIZEDIVIDER and STATUS. Letter order does not matter, 'E'
    // sets the edge flag, lower-case letters set no bits, and "CLVSBITG" sets all eight bits.
    void emptyStyleTextGivesGridStatusAndDivider() {
        QCOMPARE(PropertyList::styleFromText(""),
                 std::uint8_t(PRPS_LIST | PRPS_SIZEDIVIDER | PRPS_STATUS));
        bool edge = false;
        QCOMPARE(PropertyList::styleFromText("LTGSE", &edge), PropertyList::styleFromText("LTGES"));
        QVERIFY(edge);
        QCOMPARE(PropertyList::styleFromText("lt"), std::uint8_t(0)); // letters are case-sensitive
        QCOMPARE(PropertyList::styleFromText("CLVSBITG"), std::uint8_t(255));
    }

    // Selecting a window that is not a property list, or null, returns 0 and keeps the current
    // control. Given a parent and an ID, Select searches the parent's children, and the second
    // control is owned by the window through its parent.
    void selectRefusesOtherWindows() {
        PropertyList* first = PropertyList_Current();
        QLabel other(m_window.get());
        QCOMPARE(PropertyList_Select(&other), 0);
        QCOMPARE(PropertyList_Current(), first);
        QCOMPARE(PropertyList_Select(nullptr), 0);
        QCOMPARE(PropertyList_Current(), first);
        // A dialog and a control ID find the control among its children.
        auto* second = new PropertyList(m_window.get(), 300, "L");
        QCOMPARE(PropertyList_Select(m_window.get(), 300), 1);
        QCOMPARE(PropertyList_Current(), second);
        QCOMPARE(PropertyList_Select(m_window.get(), 301), 0);
        QCOMPARE(PropertyList_Current(), second);
    }

    // Resetting the window deletes the child control, so every function finds no current control
    // and returns 0. Create also refuses a null parent.
    void functionsDoNothingWithoutAControl() {
        m_window.reset();
        QCOMPARE(PropertyList_Current(), nullptr);
        QCOMPARE(PropertyList_AddItem("T/1//Name", "", ""), 0);
        QCOMPARE(PropertyList_FindItem("/Name"), 0);
        QCOMPARE(PropertyList_SetItem("/Name", "", "x"), 0);
        QCOMPARE(PropertyList_Create(nullptr, 1, "L", 0, 0, 10, 10), nullptr);
    }
};

// QTEST_MAIN creates the application and runs each private slot, calling init before and cleanup
// after every test.
QTEST_MAIN(PropertyDefinitionTest)
#include "property_definition_test.moc"
