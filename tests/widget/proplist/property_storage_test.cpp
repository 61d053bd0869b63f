// Saving, loading and removing item values through INI files and the key store;
// the files are read back by our INI engine and the text forms by Python's
// configparser.
#include "data/ini_file.h"
#include "platform/file_system.h"
#include "proplist/property_functions.h"
#include "proplist/property_list.h"
#include "proplist/rc4.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <string>

using namespace postvane;

namespace {

std::intptr_t pointer(const void* p) {
    // Message parameters are integers, so paths and other pointers are cast to std::intptr_t
    // before being sent.
    return reinterpret_cast<std::intptr_t>(p);
}

// Every "key = value" of a section as Python's configparser reads it (keys in
// lower case, values as written, quotes included).
std::map<std::string, std::string> pythonSection(const QString& file, const QString& section) {
    // Keys and values pass through latin-1 on both sides, so every byte survives unchanged.
    // interpolation=None keeps '%' literal, and strict=False accepts repeated keys.
    const QString script =
        QStringLiteral("import configparser, sys\n"
                       "p = configparser.ConfigParser(interpolation=None, strict=False)\n"
                       "p.read(sys.argv[1], encoding='latin-1')\n"
                       "for k, v in p[sys.argv[2]].items():\n"
                       "    sys.stdout.buffer.write((k + '\\t' + v + '\\n').encode('latin-1'))\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, file, section});
    // On a timeout or an error exit, the result is a single entry holding Python's stderr. Every
    // later comparison then fails and shows why.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {{"(python failed)", python.readAllStandardError().toStdString()}};
    std::map<std::string, std::string> values;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        const int tab = line.indexOf('\t');
        // Lines without a tab, or with one at the start, carry no key and are skipped; this
        // includes the empty line after the last '\n'.
        if (tab > 0)
            values[line.left(tab).toStdString()] = line.mid(tab + 1).toStdString();
    }
    return values;
}

} // namespace

class PropertyStorageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_folder;
    std::string m_ini;

    PropertyList* newControl() {
        // The control is created with `new` and parented to m_window. Replacing or resetting
        // m_window deletes it.
        auto* control = new PropertyList(m_window.get(), 300, "LTGSE");
        // Selected so that the free PropertyList_AddItem calls land in this control.
        PropertyList_Select(control);
        return control;
    }

    // The options-like set of items, in `order` for the list choices.
    void addItems(const char* choices) {
        // The first item names the Settings section. Later items with an empty section field still
        // go to Settings, while Tint goes to Looks.
        QVERIFY(PropertyList_AddItem("T/Lead/Settings/LeadText", "", " lead") != 0);
        QVERIFY(PropertyList_AddItem("M/Body//TagText", "", "line 1\r\nline 2\nline 3") != 0);
        QVERIFY(PropertyList_AddItem("C/Tint/Looks/Tint", "", "FF000000") != 0);
        // The choices arrive in `choices`, so a second control can list them in another order. The
        // stored value "two" is text, not a position.
        const std::string parameters = std::string(choices) + "//1";
        QVERIFY(PropertyList_AddItem("L/Pick//ContentType", parameters.c_str(), "two") != 0);
        QVERIFY(PropertyList_AddItem("B/Flag//ShowISO", "", "yes") != 0);
        QVERIFY(PropertyList_AddItem("I/Count//MaxPerConnect", "1/50", "25") != 0);
        // The fifth field, "k3y", is the key that enciphers this item's value when it is saved.
        QVERIFY(PropertyList_AddItem("T/Secret//Password//k3y", "", "hidden text") != 0);
        // This item has no key name. Saves skip it, which is why the counts below are 9 for ten
        // items.
        QVERIFY(PropertyList_AddItem("T/No name//", "", "never stored") != 0);
        QVERIFY(PropertyList_AddItem("N/File//LogFile", "", "/tmp/a b.log") != 0);
        QVERIFY(PropertyList_AddItem("F/Font//Face", "", "DejaVu Sans, 9, Bold") != 0);
    }

    const StoredItem& item(PropertyList* control, const char* key) {
        // Looks up an item by its key path. It dereferences without a check, so the key must
        // exist.
        return *control->model().item(control->model().findItemByKey(key));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        // The key store file lives in the temporary folder and is shared by every test in this
        // class.
        PropertyList::setKeyStoreFile((m_folder.path() + "/keystore.ini").toStdString());
    }
    void init() {
        m_window = std::make_unique<QWidget>();
        m_ini = (m_folder.path() + "/postvane.ini").toStdString();
        // Removed before each test, so every test starts without an INI file.
        fs::removeFile(m_ini);
    }
    void cleanup() { m_window.reset(); }

    void saveWritesEveryNamedItem() {
        PropertyList* control = newControl();
        addItems("one|two|three");
        // Returns the number of items written: the nine named items out of ten.
        QCOMPARE(control->send(PRPM_SAVEVALUES, 0, pointer(m_ini.c_str())), 9);
        // Our INI engine reads the text forms back.
        QCOMPARE(ini::readKey(m_ini, "Settings", "LeadText"), std::optional<std::string>(" lead"));
        // The colour is stored as six hex digits, with the last two digits of "FF000000" dropped.
        QCOMPARE(ini::readKey(m_ini, "Looks", "Tint"), std::optional<std::string>("FF0000"));
        QCOMPARE(ini::readKey(m_ini, "Settings", "ContentType"), std::optional<std::string>("two"));
        QCOMPARE(ini::readKey(m_ini, "Settings", "ShowISO"), std::optional<std::string>("1"));
        QCOMPARE(ini::readKey(m_ini, "Settings", "MaxPerConnect"),
                 std::optional<std::string>("25"));
        QCOMPARE(ini::readKey(m_ini, "Settings", "Face"),
                 std::optional<std::string>("DejaVu Sans, 9, Bold"));
        // The memo is bytes with its length beside it.
        const std::string memo = "line 1\r\nline 2\nline 3";
        // The memo's line breaks cannot sit in an INI text. The memo is therefore stored as bytes,
        // with its byte count under the key name plus "Length".
        QCOMPARE(ini::readKey(m_ini, "Settings", "TagTextLength"),
                 std::optional<std::string>(std::to_string(memo.size())));
        QCOMPARE(ini::readStruct(m_ini, "Settings", "TagText", memo.size()),
                 std::optional<std::string>(memo));
        // The keyed item is enciphered: the plain text is nowhere in the file.
        const std::string file = fs::readWholeFile(m_ini).value_or("");
        QVERIFY(file.find("hidden text") == std::string::npos);
        QVERIFY(file.find("never stored") == std::string::npos);
        // 11 is the length of "hidden text". Applying the cipher again with the same key gives
        // back the plain text.
        std::optional<std::string> secret = ini::readStruct(m_ini, "Settings", "Password", 11);
        QVERIFY(secret.has_value());
        rc4Apply(*secret, "k3y");
        QCOMPARE(*secret, std::string("hidden text"));
        // Python's configparser sees the same text values.
        std::map<std::string, std::string> python =
            pythonSection(QString::fromStdString(m_ini), "Settings");
        // Texts are written inside double quotes, which keeps the leading space. configparser
        // keeps the quotes, while our INI engine strips them.
        QCOMPARE(python["leadtext"], std::string("\" lead\""));
        QCOMPARE(python["contenttype"], std::string("\"two\""));
        QCOMPARE(python["maxperconnect"], std::string("\"25\""));
        QCOMPARE(python["logfile"], std::string("\"/tmp/a b.log\""));
        // The length is written as a bare number, without quotes.
        QCOMPARE(python["tagtextlength"], std::to_string(memo.size()));
        QCOMPARE(pythonSection(QString::fromStdString(m_ini), "Looks")["tint"],
                 std::string("\"FF0000\""));
    }

    void loadRestoresValues() {
        newControl();
        addItems("one|two|three");
        QCOMPARE(PropertyList_Current()->saveValues(0, m_ini.c_str()), 9);
        // Replacing the window destroys the first control, so only the reloading control remains.
        m_window = std::make_unique<QWidget>();
        PropertyList* control = newControl();
        // The reloading control lists its choices in another order.
        addItems("two|three|one");
        // Clears the values added by addItems, so the checks below can only pass through loading.
        control->resetValues(nullptr);
        QCOMPARE(control->send(PRPM_LOADVALUES, 0, pointer(m_ini.c_str())), 9);
        QCOMPARE(item(control, "/LeadText").values.text, std::string(" lead"));
        QCOMPARE(item(control, "/TagText").values.text, std::string("line 1\r\nline 2\nline 3"));
        // "FF000000" reloads as 0x000000FF, with red in the low byte.
        QCOMPARE(item(control, "/Tint").values.color, 0x000000FFu);
        // Choices count from 1. The saved text "two" is matched by name and is first in the new
        // order.
        QCOMPARE(item(control, "/ContentType").values.choice, 1); // "two" is first now
        QCOMPARE(item(control, "/ShowISO").values.state, 1);
        QCOMPARE(item(control, "/MaxPerConnect").values.number, 25);
        QCOMPARE(item(control, "/Password").values.text, std::string("hidden text"));
        QCOMPARE(item(control, "/LogFile").values.text, std::string("/tmp/a b.log"));
        QVERIFY(item(control, "/Face").values.font.has_value());
        // The "Bold" in the font text loads as weight 700.
        QCOMPARE(item(control, "/Face").values.font->weight, 700);
        // Item 8 is the nameless item. It is neither saved nor loaded, so its cleared text stays
        // empty.
        QVERIFY(control->model().item(8)->values.text.empty()); // no name: not loaded
    }

    void missingValuesKeepTheItemsValue() {
        PropertyList* control = newControl();
        QVERIFY(PropertyList_AddItem("T/a//Absent", "", "kept") != 0);
        QVERIFY(PropertyList_AddItem("I/b//Number", "0/99", "42") != 0);
        QVERIFY(PropertyList_AddItem("M/c//Memo", "", "memo kept") != 0);
        QVERIFY(PropertyList_AddItem("T/d//Empty", "", "also kept") != 0);
        // A stored empty text, "\"\"", counts like a missing key and leaves the item's value
        // alone.
        QVERIFY(ini::writeKey(m_ini, "Settings", "Empty", "\"\""));
        // Nothing usable is found, so the count is 0 and every item keeps the value it was given.
        QCOMPARE(control->loadValues(0, m_ini.c_str()), 0);
        QCOMPARE(item(control, "/Absent").values.text, std::string("kept"));
        QCOMPARE(item(control, "/Number").values.number, 42);
        QCOMPARE(item(control, "/Memo").values.text, std::string("memo kept"));
        QCOMPARE(item(control, "/Empty").values.text, std::string("also kept"));
        const std::string missingFile = m_folder.path().toStdString() + "/none/x.ini";
        // A file in a folder that does not exist also loads nothing and gives 0.
        QCOMPARE(control->loadValues(0, missingFile.c_str()), 0);
    }

    void loadedValuesAreCheckedAgainstTheItem() {
        PropertyList* control = newControl();
        QVERIFY(PropertyList_AddItem("I/a//Number", "0/99", "42") != 0);
        QVERIFY(PropertyList_AddItem("L/b//Choice", "a|b", "2") != 0);
        QVERIFY(PropertyList_AddItem("T/c//Short", "3", "abc") != 0);
        QVERIFY(PropertyList_AddItem("M/d//Bad", "", "old") != 0);
        QVERIFY(ini::writeKey(m_ini, "Settings", "Number", "\"1000\""));
        QVERIFY(ini::writeKey(m_ini, "Settings", "Choice", "\"9\""));
        QVERIFY(ini::writeKey(m_ini, "Settings", "Short", "\"abcdef\""));
        QVERIFY(ini::writeKey(m_ini, "Settings", "BadLength", "4"));
        QVERIFY(ini::writeKey(m_ini, "Settings", "Bad", "not hex"));
        // All four keys are read and counted, even though each value is then corrected or
        // rejected.
        QCOMPARE(control->loadValues(0, m_ini.c_str()), 4);
        // The range "0/99" clamps 1000 to its top, 99.
        QCOMPARE(item(control, "/Number").values.number, 99);
        // There are only two choices, so 9 is rejected and the earlier choice 2 stays.
        QCOMPARE(item(control, "/Choice").values.choice, 2);
        QCOMPARE(item(control, "/Short").values.text, std::string("abc"));
        // The length key promises 4 bytes, but the data cannot be read as bytes, so the memo ends
        // empty.
        QCOMPARE(item(control, "/Bad").values.text, std::string()); // unreadable bytes: empty
    }

    void deleteRemovesTheKeysOfNamedItems() {
        PropertyList* control = newControl();
        addItems("one|two|three");
        QVERIFY(ini::writeKey(m_ini, "Settings", "Unrelated", "stays"));
        QCOMPARE(control->saveValues(0, m_ini.c_str()), 9);
        // Deleting counts the same nine named items as saving did.
        QCOMPARE(control->send(PRPM_DELETEVALUES, 0, pointer(m_ini.c_str())), 9);
        QVERIFY(!ini::readKey(m_ini, "Settings", "LeadText"));
        // Deleting a memo also removes its companion length key.
        QVERIFY(!ini::readKey(m_ini, "Settings", "TagTextLength"));
        QVERIFY(!ini::readKey(m_ini, "Looks", "Tint"));
        QCOMPARE(ini::readKey(m_ini, "Settings", "Unrelated"), std::optional<std::string>("stays"));
    }

    void keyStoreUsesTheKeyPathAsSection() {
        PropertyList* control = newControl();
        QVERIFY(PropertyList_AddItem("T/a//Plain", "", "v1") != 0);
        QVERIFY(PropertyList_AddItem("T/b/Sub/Deep", "", "v2") != 0);
        const std::string store = PropertyList::keyStoreFile();
        // Mode 1 writes to the key store. A path without a root gains "HKEY_CURRENT_USER\\", and
        // its trailing backslash is dropped to form the section name.
        QCOMPARE(control->saveValues(1, "Software\\Tarsel\\"), 2);
        QCOMPARE(ini::readKey(store, "HKEY_CURRENT_USER\\Software\\Tarsel", "Plain"),
                 std::optional<std::string>("v1"));
        QCOMPARE(control->saveValues(1, "HKEY_LOCAL_MACHINE\\Soft"), 2);
        // An item's own section, here Sub, is appended to the key path as one more level.
        QCOMPARE(ini::readKey(store, "HKEY_LOCAL_MACHINE\\Soft\\Sub", "Deep"),
                 std::optional<std::string>("v2"));
        control->resetValues(nullptr);
        // Loading with the root written out reaches the same sections that the rootless save
        // created.
        QCOMPARE(control->loadValues(1, "HKEY_CURRENT_USER\\Software\\Tarsel"), 2);
        QCOMPARE(item(control, "/Deep").values.text, std::string("v2"));
        QCOMPARE(control->deleteValues(1, "Software\\Tarsel"), 2);
        QVERIFY(!ini::readKey(store, "HKEY_CURRENT_USER\\Software\\Tarsel", "Plain"));
    }

    void badStoreArguments() {
        PropertyList* control = newControl();
        QVERIFY(PropertyList_AddItem("T/a//Plain", "", "v1") != 0);
        // Only modes 0 and 1 are accepted; mode 2 stores nothing and returns 0.
        QCOMPARE(control->send(PRPM_SAVEVALUES, 2, pointer(m_ini.c_str())), 0);
        QCOMPARE(control->send(PRPM_SAVEVALUES, 0, 0), 0);
        QCOMPARE(control->send(PRPM_SAVEVALUES, 0, pointer("")), 0);
        // A mode of -1 with a null path is also refused.
        QCOMPARE(control->send(PRPM_LOADVALUES, static_cast<std::uintptr_t>(-1), 0), 0);
        // None of the refused calls created the INI file.
        QVERIFY(!fs::fileExists(m_ini));
        // A value with a line break cannot be an INI text: that item alone fails.
        QVERIFY(PropertyList_AddItem("T/b//Broken", "", "a\nb") != 0);
        // The count is 1: Plain is written, while Broken fails because of its line break.
        QCOMPARE(control->saveValues(0, m_ini.c_str()), 1);
    }

    void hugeValuesAreCut() {
        PropertyList* control = newControl();
        const std::string big(100000, 'x');
        QVERIFY(PropertyList_AddItem("T/a//Big", "", big.c_str()) != 0);
        QVERIFY(PropertyList_AddItem("M/b//BigMemo", "", big.c_str()) != 0);
        QCOMPARE(control->saveValues(0, m_ini.c_str()), 2);
        control->resetValues(nullptr);
        QCOMPARE(control->loadValues(0, m_ini.c_str()), 2);
        // The 100000-character values come back cut to 32000 characters, for both the text and the
        // memo item.
        QCOMPARE(item(control, "/Big").values.text.size(), std::size_t(32000));
        QCOMPARE(item(control, "/BigMemo").values.text.size(), std::size_t(32000));
    }

    void rc4KnownAnswer() {
        std::string bytes = "Plaintext";
        rc4Apply(bytes, "Key");
        // The cipher output is compared with a fixed byte sequence. The second call with the same
        // key must restore the input.
        QCOMPARE(QByteArray::fromStdString(bytes).toHex(), QByteArray("bbf316e8d940af0ad3"));
        rc4Apply(bytes, "Key");
        QCOMPARE(bytes, std::string("Plaintext"));
        std::string unchanged = "abc";
        // An empty key leaves the bytes unchanged.
        rc4Apply(unchanged, "");
        QCOMPARE(unchanged, std::string("abc"));
    }
};

QTEST_MAIN(PropertyStorageTest)
#include "property_storage_test.moc"
