// The private messages and the notifications of the property list control.
#include "proplist/property_list.h"
#include "proplist/property_resources.h"

#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace postvane;

namespace {

// One notification reduced to its code, item and extra value; the defaulted equality lets whole
// vectors of notices be compared with a single QCOMPARE.
struct Notice {
    int code;
    int item;
    std::intptr_t extra;
    bool operator==(const Notice&) const = default;
};

// Turns an address into the integer form that send takes for wParam and lParam; the pointee must
// stay alive for the whole call.
std::intptr_t pointer(const void* p) {
    return reinterpret_cast<std::intptr_t>(p);
}

// An exchange record for inserting a text item.
struct TextItem {
    // The strings own the texts that record points into, so a record is only usable while its
    // TextItem lives, and a pointer must be set again after its string is reassigned.
    std::string label;
    std::string name;
    std::string section;
    PropertyItem record;

    // Name and section default to empty strings, so the record's name and section pointers point
    // at empty texts rather than being null.
    TextItem(std::string labelText, std::string nameText = {}, std::string sectionText = {})
        : label(std::move(labelText)), name(std::move(nameText)), section(std::move(sectionText)) {
        // The mask tells the control which record fields to read; tests OR further flags into it
        // or replace it to send a partial change.
        record.mask = PRPF_TYPE | PRPF_LABEL | PRPF_NAME | PRPF_SECTION;
        record.type = PRP_TEXT;
        record.label = label.data();
        record.name = name.data();
        record.section = section.data();
    }
};

} // namespace

// Each private slot is one test; init gives it a fresh control and cleanup destroys it, so no
// state carries over between tests.
class PropertyMessagesTest : public QObject {
    Q_OBJECT

private:
    // The list is created with this window as its Qt parent and is never deleted directly, so
    // resetting m_window also destroys the control.
    std::unique_ptr<QWidget> m_window;
    PropertyList* m_list = nullptr;
    // Every notification the default handler receives, in arrival order; tests clear it just
    // before the step whose notices they check.
    std::vector<Notice> m_notices;

    // Replaces the window, and with it any earlier control, so a test may call this again with
    // another style and discard the control that init made.
    void makeControl(const char* style) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        // 115 is the control id; the notify handler below checks that each notification carries
        // it.
        m_list = new PropertyList(m_window.get(), 115, style);
        m_list->setGeometry(0, 0, 400, 300);
        m_notices.clear();
        // Before recording, the handler checks that each notification names this control and its
        // id; tests that install their own handler drop these checks.
        m_list->setNotifyHandler([this](const PropertyNotify& notice) {
            QCOMPARE(notice.control, m_list);
            QCOMPARE(notice.id, 115);
            m_notices.push_back({notice.code, notice.item, notice.extra});
        });
    }

    // Position is passed as wParam and the result is the new item's 1-based index; position 0
    // appends, and a position past the end appends too (99 gives 5 after four items).
    int addText(const char* label, const char* name = "", const char* section = "",
                long long position = 0) {
        TextItem item(label, name, section);
        return static_cast<int>(m_list->send(PRPM_INSERTITEM, position, pointer(&item.record)));
    }

    // Reads an item's label into a 64-byte buffer and returns "(none)" when PRPM_GETITEM gives 0,
    // as for an index with no item.
    std::string labelOf(int index) {
        char buffer[64];
        PropertyItem request;
        request.mask = PRPF_LABEL;
        request.label = buffer;
        request.labelSize = sizeof buffer;
        if (m_list->send(PRPM_GETITEM, index, pointer(&request)) == 0)
            return "(none)";
        return buffer;
    }

    // Keeps only the recorded notices with the given code, in their original order.
    std::vector<Notice> noticesOf(int code) const {
        std::vector<Notice> found;
        for (const Notice& notice : m_notices)
            if (notice.code == code)
                found.push_back(notice);
        return found;
    }

private slots:
    // Runs before every test; tests that need another style call makeControl themselves.
    void init() { makeControl("LTGSE"); }
    // Runs after every test and deletes the window together with the control.
    void cleanup() { m_window.reset(); }

    // WM_SETFONT returns the previously set handle (0 at first), WM_GETFONT returns 0 while the
    // application font is in use, and an unregistered handle is refused without changing the font.
    void controlFontByHandle() {
        QFont big = QApplication::font();
        big.setPointSize(big.pointSize() + 6);
        const auto handle = registerFont(big);
        QCOMPARE(m_list->send(WM_GETFONT, 0, 0), 0);
        QCOMPARE(m_list->send(WM_SETFONT, handle, 1), 0);
        QCOMPARE(m_list->controlFont(), big);
        QCOMPARE(m_list->send(WM_GETFONT, 0, 0), std::intptr_t(handle));
        // An unknown handle changes nothing; 0 goes back to the default font.
        QCOMPARE(m_list->send(WM_SETFONT, handle + 1000, 1), 0);
        QCOMPARE(m_list->controlFont(), big);
        QCOMPARE(m_list->send(WM_SETFONT, 0, 0), std::intptr_t(handle));
        QCOMPARE(m_list->controlFont(), QApplication::font());
        QCOMPARE(m_list->send(WM_GETFONT, 0, 0), 0);
    }

    // The divider starts at 135; 1000 and the all-ones unsigned value are both refused with 0 and
    // leave it unchanged, while 999 is accepted.
    void dividerMustStayBelow1000() {
        QCOMPARE(m_list->send(PRPM_GETDIVIDER, 0, 0), 135);
        QCOMPARE(m_list->send(PRPM_SETDIVIDER, 1000, 0), 0);
        QCOMPARE(m_list->send(PRPM_GETDIVIDER, 0, 0), 135);
        QCOMPARE(m_list->send(PRPM_SETDIVIDER, static_cast<std::uintptr_t>(-1), 0), 0);
        QCOMPARE(m_list->send(PRPM_SETDIVIDER, 999, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETDIVIDER, 0, 0), 999);
    }

    // wParam 0 addresses the default row height (20) and a positive wParam an item; 251 is refused
    // for the default, 0 restores 20, and an item set to -3 then reports 0.
    void rowHeights() {
        QCOMPARE(addText("a"), 1);
        QCOMPARE(m_list->send(PRPM_SETROWHEIGHT, 0, 251), 0);
        QCOMPARE(m_list->send(PRPM_GETROWHEIGHT, 0, 0), 20);
        QCOMPARE(m_list->send(PRPM_SETROWHEIGHT, 0, 30), 1);
        QCOMPARE(m_list->send(PRPM_GETROWHEIGHT, 0, 0), 30);
        QCOMPARE(m_list->send(PRPM_SETROWHEIGHT, 0, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETROWHEIGHT, 0, 0), 20);
        QCOMPARE(m_list->send(PRPM_SETROWHEIGHT, 1, 40), 1);
        QCOMPARE(m_list->send(PRPM_GETROWHEIGHT, 1, 0), 40);
        QCOMPARE(m_list->send(PRPM_SETROWHEIGHT, 1, -3), 1);
        QCOMPARE(m_list->send(PRPM_GETROWHEIGHT, 1, 0), 0); // uses the default
        // Index 2 does not exist, so both the set and the get give 0.
        QCOMPARE(m_list->send(PRPM_SETROWHEIGHT, 2, 40), 0);
        QCOMPARE(m_list->send(PRPM_GETROWHEIGHT, 2, 0), 0);
        // Four ITEMCHANGED notices are expected here; the third is the one for item 1, with
        // PRPF_HEIGHT as its extra value.
        const std::vector<Notice> changes = noticesOf(PRPN_ITEMCHANGED);
        QCOMPARE(changes.size(), std::size_t(4));
        QCOMPARE(changes[2], (Notice{PRPN_ITEMCHANGED, 1, PRPF_HEIGHT}));
    }

    // Inserting at position 2 puts the new item before the old item 2, so "two" and "three" move
    // to indexes 3 and 4.
    void insertAtPositionTwo() {
        addText("one");
        addText("two");
        addText("three");
        QCOMPARE(addText("new", "", "", 2), 2);
        QCOMPARE(labelOf(1), std::string("one"));
        QCOMPARE(labelOf(2), std::string("new"));
        QCOMPARE(labelOf(3), std::string("two"));
        QCOMPARE(labelOf(4), std::string("three"));
        QCOMPARE(addText("last", "", "", 99), 5);
        QCOMPARE(m_list->send(PRPM_GETCOUNT, 0, 0), 5);
    }

    // The selection follows its item: with item 2 selected, inserting at position 1 shifts that
    // item to index 3 and the selection with it.
    void insertKeepsTheSelectionOnItsItem() {
        addText("one");
        addText("two");
        QCOMPARE(m_list->send(PRPM_SELECTITEM, 2, 0), 1);
        addText("zero", "", "", 1);
        QCOMPARE(m_list->send(PRPM_GETSELECTION, 0, 0), 3);
    }

    // A hidden item can be inserted (index 2) but not selected; selecting 0, the hidden item or a
    // missing index returns 0, keeps the selection and sends no SELCHANGED.
    void selectingNothingOrAHiddenItem() {
        addText("one");
        TextItem hidden("hidden");
        hidden.record.mask |= PRPF_HIDDEN;
        hidden.record.hidden = 1;
        QCOMPARE(m_list->send(PRPM_INSERTITEM, 0, pointer(&hidden.record)), 2);
        QCOMPARE(m_list->send(PRPM_SELECTITEM, 1, 0), 1);
        QCOMPARE(noticesOf(PRPN_SELCHANGED).back(), (Notice{PRPN_SELCHANGED, 1, 0}));
        m_notices.clear();
        QCOMPARE(m_list->send(PRPM_SELECTITEM, 0, 0), 0);
        QCOMPARE(m_list->send(PRPM_SELECTITEM, 2, 0), 0);
        QCOMPARE(m_list->send(PRPM_SELECTITEM, 3, 0), 0);
        QCOMPARE(m_list->send(PRPM_GETSELECTION, 0, 0), 1);
        QVERIFY(noticesOf(PRPN_SELCHANGED).empty());
        // rows() lists the shown item indexes, so the hidden item 2 is absent.
        QCOMPARE(m_list->model().rows(), std::vector<int>{1});
    }

    // Deleting an item above the selected one renumbers the selection silently, while deleting the
    // selected item itself sends SELCHANGED with item 0.
    void deletingTheSelectedItemNotifiesNoSelection() {
        addText("one");
        addText("two");
        m_list->send(PRPM_SELECTITEM, 2, 0);
        m_notices.clear();
        QCOMPARE(m_list->send(PRPM_DELETEITEM, 1, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETSELECTION, 0, 0), 1); // followed its item
        QVERIFY(m_notices.empty());
        QCOMPARE(m_list->send(PRPM_DELETEITEM, 1, 0), 1);
        QCOMPARE(m_notices, (std::vector<Notice>{{PRPN_SELCHANGED, 0, 0}}));
        QCOMPARE(m_list->send(PRPM_GETSELECTION, 0, 0), 0);
        // On an empty list both single delete and delete-all give 0.
        QCOMPARE(m_list->send(PRPM_DELETEITEM, 1, 0), 0);
        QCOMPARE(m_list->send(PRPM_DELETEALL, 0, 0), 0);
    }

    // Unlike deleting the selected item on its own, PRPM_DELETEALL clears the selection without
    // any SELCHANGED notice and returns 1 because there were items to remove.
    void deleteAllClearsTheSelectionSilently() {
        addText("one");
        m_list->send(PRPM_SELECTITEM, 1, 0);
        m_notices.clear();
        QCOMPARE(m_list->send(PRPM_DELETEALL, 0, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETSELECTION, 0, 0), 0);
        QCOMPARE(m_list->send(PRPM_GETCOUNT, 0, 0), 0);
        QVERIFY(m_notices.empty());
    }

    // wParam is the section and lParam the name, both compared without case; a null or empty
    // section matches only items that have no section, so "Name" in section "Extra" is not found
    // with 0.
    void findItemWithANullSectionFindsOnlyItemsWithoutOne() {
        addText("a", "Name", "Extra");
        addText("b", "Other");
        QCOMPARE(m_list->send(PRPM_FINDITEM, 0, pointer("Name")), 0);
        QCOMPARE(m_list->send(PRPM_FINDITEM, pointer("extra"), pointer("NAME")), 1);
        QCOMPARE(m_list->send(PRPM_FINDITEM, 0, pointer("other")), 2);
        QCOMPARE(m_list->send(PRPM_FINDITEM, pointer(""), pointer("other")), 2);
        QCOMPARE(m_list->send(PRPM_FINDITEM, 0, 0), 0);
        // The key lookup with an empty section matches any section.
        QCOMPARE(m_list->model().findItemByKey("/Name"), 1);
    }

    // The handler answers item 1's ITEMCHANGED by changing item 2; that change succeeds, but its
    // own ITEMCHANGED is not delivered while the outer notice is being handled.
    void nestedItemChangedIsDropped() {
        addText("one", "One");
        addText("two", "Two");
        std::string label = "renamed";
        // Replaces the default handler, so the control and id checks of makeControl do not run in
        // this test.
        m_list->setNotifyHandler([&](const PropertyNotify& notice) {
            m_notices.push_back({notice.code, notice.item, notice.extra});
            if (notice.code == PRPN_ITEMCHANGED && notice.item == 1) {
                PropertyItem request;
                request.mask = PRPF_LABEL;
                request.label = label.data();
                QCOMPARE(m_list->send(PRPM_SETITEM, 2, pointer(&request)), 1);
            }
        });
        PropertyItem request;
        request.mask = PRPF_DATA;
        request.data = 5;
        QCOMPARE(m_list->send(PRPM_SETITEM, 1, pointer(&request)), 1);
        QCOMPARE(noticesOf(PRPN_ITEMCHANGED),
                 (std::vector<Notice>{{PRPN_ITEMCHANGED, 1, PRPF_DATA}}));
        QCOMPARE(labelOf(2), std::string("renamed"));
        // The guard is released afterwards.
        m_notices.clear();
        // The same PRPF_DATA request now notifies for item 2, showing that nested suppression ends
        // once the outer notice returns.
        QCOMPARE(m_list->send(PRPM_SETITEM, 2, pointer(&request)), 1);
        QCOMPARE(noticesOf(PRPN_ITEMCHANGED),
                 (std::vector<Notice>{{PRPN_ITEMCHANGED, 2, PRPF_DATA}}));
    }

    // An item's type cannot be changed by set, and a name or section change is refused only when
    // it would give two items the same name in the same section, compared without case.
    void setItemRules() {
        addText("one", "One");
        addText("two", "Two", "Sec");
        TextItem change("x", "One");
        change.record.mask = PRPF_TYPE | PRPF_LABEL;
        // Because PRPF_TYPE is in the mask, the whole request is refused, including the label.
        QCOMPARE(m_list->send(PRPM_SETITEM, 1, pointer(&change.record)), 0); // type never changes
        change.record.mask = PRPF_NAME;
        QCOMPARE(m_list->send(PRPM_SETITEM, 1, pointer(&change.record)), 1); // itself is fine
        change.name = "Two";
        change.record.name = change.name.data();
        // Accepted because the existing "Two" lives in section "Sec" while item 1 has no section.
        QCOMPARE(m_list->send(PRPM_SETITEM, 1, pointer(&change.record)), 1); // other section
        change.record.mask = PRPF_SECTION;
        change.section = "sec";
        change.record.section = change.section.data();
        // Moving item 1 into "sec" would put it beside item 2's "Two" in "Sec", and the section
        // comparison ignores case.
        QCOMPARE(m_list->send(PRPM_SETITEM, 1, pointer(&change.record)), 0); // would collide
        // Empty texts on set keep tip, name, section and key.
        TextItem empty("", "", "");
        empty.record.mask = PRPF_NAME | PRPF_SECTION | PRPF_TIP;
        QCOMPARE(m_list->send(PRPM_SETITEM, 2, pointer(&empty.record)), 1);
        QCOMPARE(m_list->model().item(2)->name, std::string("Two"));
        QCOMPARE(m_list->model().item(2)->section, std::string("Sec"));
        // Index 3 does not exist; the next line sends a null record.
        QCOMPARE(m_list->send(PRPM_SETITEM, 3, pointer(&empty.record)), 0);
        QCOMPARE(m_list->send(PRPM_SETITEM, 1, 0), 0);
    }

    // Each row gives the mask flag to set, which record field receives the value (the switch
    // selector below) and a value the control must refuse on insert.
    void invalidRecordFieldsAreRefused_data() {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("disabled 2") << quint32(PRPF_DISABLED) << 0 << 2;
        QTest::newRow("hidden 2") << quint32(PRPF_HIDDEN) << 1 << 2;
        QTest::newRow("sizable 2") << quint32(PRPF_SIZABLE) << 2 << 2;
        QTest::newRow("value align 3") << quint32(PRPF_VALUEALIGN) << 3 << 3;
        QTest::newRow("label align 3") << quint32(PRPF_LABELALIGN) << 4 << 3;
        QTest::newRow("image kind 4") << quint32(PRPF_IMAGE) << 5 << 4;
        QTest::newRow("height 251") << quint32(PRPF_HEIGHT) << 6 << 251;
        QTest::newRow("type 10") << quint32(PRPF_PARAMS) << 7 << 10;
    }
    // Inserts a text item with exactly one field set to the row's value and expects the whole
    // insert to be refused, leaving the list empty.
    void invalidRecordFieldsAreRefused() {
        QFETCH(quint32, mask);
        QFETCH(int, field);
        QFETCH(int, value);
        TextItem item("label");
        item.record.mask |= mask;
        // Every value fits in a byte; only height takes the int unchanged.
        const auto byte = static_cast<std::uint8_t>(value);
        switch (field) {
        case 0:
            item.record.disabled = byte;
            break;
        case 1:
            item.record.hidden = byte;
            break;
        case 2:
            item.record.sizable = byte;
            break;
        case 3:
            item.record.valueAlign = byte;
            break;
        case 4:
            item.record.labelAlign = byte;
            break;
        case 5:
            item.record.imageKind = byte;
            break;
        case 6:
            item.record.height = value;
            break;
        default:
            item.record.type = byte;
            break;
        }
        QCOMPARE(m_list->send(PRPM_INSERTITEM, 0, pointer(&item.record)), 0);
        QCOMPARE(m_list->send(PRPM_GETCOUNT, 0, 0), 0);
    }

    // A 3-byte label buffer receives two characters and a terminator ("He"); a null text pointer
    // makes the control report the text length (10) instead of copying.
    void getItemBuffersAndLengths() {
        PropertyItem insert;
        std::string label = "Hello";
        std::string text = "value text";
        insert.mask = PRPF_ALL;
        insert.type = PRP_TEXT;
        insert.label = label.data();
        insert.typeData.text = text.data();
        insert.typeData.textLength = static_cast<std::uint32_t>(text.size());
        QCOMPARE(m_list->send(PRPM_INSERTITEM, 0, pointer(&insert)), 1);
        // Filled with 'x' so a missing terminator would show in the comparison below.
        char small[3] = {'x', 'x', 'x'};
        PropertyItem get;
        get.mask = PRPF_LABEL | PRPF_VALUE | PRPF_COLORS;
        get.label = small;
        get.labelSize = sizeof small;
        QCOMPARE(m_list->send(PRPM_GETITEM, 1, pointer(&get)), 1);
        QCOMPARE(QByteArray(small), QByteArray("He"));
        QCOMPARE(get.typeData.textLength, std::uint32_t(10)); // null pointer: the length
        QCOMPARE(get.valueColor, kColorNotSet);               // not given on insert: not set
        // 11 bytes hold the 10 characters and the terminator; textLength still reports 10, the
        // text length rather than the buffer size.
        char exact[11];
        get.typeData.text = exact;
        get.typeData.textLength = sizeof exact;
        QCOMPARE(m_list->send(PRPM_GETITEM, 1, pointer(&get)), 1);
        QCOMPARE(QByteArray(exact), QByteArray("value text"));
        QCOMPARE(get.typeData.textLength, std::uint32_t(10));
        // Indexes 0 and 2 have no item, so both reads give 0.
        QCOMPARE(m_list->send(PRPM_GETITEM, 0, pointer(&get)), 0);
        QCOMPARE(m_list->send(PRPM_GETITEM, 2, pointer(&get)), 0);
    }

    // wParam 0 stores a new list in a free slot and returns that 1-based slot; words come back
    // separated by single spaces in case-insensitive order, as "beta  alpha Gamma" becomes "alpha
    // beta Gamma".
    void wordListSlots() {
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 0, pointer("beta  alpha Gamma")), 1);
        QCOMPARE(std::string(m_list->model().wordList(1)), std::string("alpha beta Gamma"));
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 0, pointer("delta")), 2);
        // An empty text empties slot 1; the next line shows an emptied slot cannot be written by
        // number, and the one after shows wParam 0 reuses it.
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 1, pointer("")), 1);  // empties slot 1
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 1, pointer("x")), 0); // an empty slot
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 0, pointer("zeta eta")), 1);
        QCOMPARE(std::string(m_list->model().wordList(1)), std::string("eta zeta"));
        // Whitespace only, a null text and slot 7 are all refused, while an occupied slot 2 can be
        // replaced and returns its number.
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 0, pointer("   ")), 0);
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 0, 0), 0);
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 7, pointer("x")), 0);
        QCOMPARE(m_list->send(PRPM_SETWORDLIST, 2, pointer("omega")), 2);
    }

    // Colours go through wParam here; the defaults equal a value-initialized tColors, a set value
    // reads back unchanged, and PRPM_RESET restores the defaults.
    void colours() {
        tColors colors;
        QCOMPARE(m_list->send(PRPM_GETCOLORS, pointer(&colors), 0), 1);
        QVERIFY(colors == tColors{});
        colors.clrLblBack = 0x00112233;
        QCOMPARE(m_list->send(PRPM_SETCOLORS, pointer(&colors), 0), 1);
        tColors back;
        m_list->send(PRPM_GETCOLORS, pointer(&back), 0);
        QCOMPARE(back.clrLblBack, 0x00112233u);
        m_list->send(PRPM_RESET, 0, 0);
        m_list->send(PRPM_GETCOLORS, pointer(&back), 0);
        QVERIFY(back == tColors{});
    }

    // Inserting the first section makes it current and notifies SECTIONCHANGED for section 1;
    // rows() then lists only the current section's items.
    void sectionsAndTheCurrentSection() {
        makeControl("LBS");
        PropertySection section;
        section.name = "General";
        QCOMPARE(m_list->send(PRPM_INSERTSECTION, 0, pointer(&section)), 1);
        QCOMPARE(m_list->send(PRPM_GETCURSECTION, 0, 0), 1);
        QCOMPARE(m_notices, (std::vector<Notice>{{PRPN_SECTIONCHANGED, 1, 0}}));
        // section still holds "General", so this is a duplicate; "bad-name" on the next lines is
        // refused as well.
        QCOMPARE(m_list->send(PRPM_INSERTSECTION, 0, pointer(&section)), 0); // name exists
        section.name = "bad-name";
        QCOMPARE(m_list->send(PRPM_INSERTSECTION, 0, pointer(&section)), 0);
        addText("a", "A", "General");
        addText("b", "B", "Advanced"); // creates the section
        QCOMPARE(m_list->send(PRPM_GETSECTIONCOUNT, 0, 0), 2);
        // Section lookup takes the name in wParam and ignores case.
        QCOMPARE(m_list->send(PRPM_FINDSECTION, pointer("ADVANCED"), 0), 2);
        QCOMPARE(m_list->model().rows(), std::vector<int>{1});
        QCOMPARE(m_list->send(PRPM_SETCURSECTION, 2, 0), 1);
        QCOMPARE(m_list->model().rows(), std::vector<int>{2});
        QCOMPARE(m_list->send(PRPM_SETCURSECTION, 3, 0), 0);
        // Selecting with lParam shows the item's own section first.
        QCOMPARE(m_list->send(PRPM_SELECTITEM, 1, 0), 0);
        QCOMPARE(m_list->send(PRPM_SELECTITEM, 1, 1), 1);
        QCOMPARE(m_list->send(PRPM_GETCURSECTION, 0, 0), 1);
        PropertySection info;
        QCOMPARE(m_list->send(PRPM_GETSECTIONINFO, 2, pointer(&info)), 1);
        QCOMPARE(info.name.view(), std::string_view("Advanced"));
        QCOMPARE(m_list->send(PRPM_GETSECTIONINFO, 3, pointer(&info)), 0);
        // Renaming keeps the items with their section.
        info.name = "Expert";
        QCOMPARE(m_list->send(PRPM_SETSECTIONINFO, 2, pointer(&info)), 1);
        QCOMPARE(m_list->model().item(2)->section, std::string("Expert"));
        info.name = "general";
        // "general" collides with the existing "General" because names are compared without case.
        QCOMPARE(m_list->send(PRPM_SETSECTIONINFO, 2, pointer(&info)), 0);
        m_notices.clear();
        // lParam 1 deletes the section's items too; Expert moves from index 2 to 1 and stays
        // current, and removing the selected item sends SELCHANGED 0.
        QCOMPARE(m_list->send(PRPM_DELETESECTION, 1, 1), 1); // with its items
        QCOMPARE(m_list->send(PRPM_GETCOUNT, 0, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETCURSECTION, 0, 0), 1);
        QCOMPARE(m_list->model().rows(), std::vector<int>{1});
        QCOMPARE(noticesOf(PRPN_SELCHANGED), (std::vector<Notice>{{PRPN_SELCHANGED, 0, 0}}));
        QCOMPARE(noticesOf(PRPN_SECTIONCHANGED),
                 (std::vector<Notice>{{PRPN_SECTIONCHANGED, 1, 0}}));
        // With lParam 0 the items stay (count remains 1) and no section is current afterwards.
        QCOMPARE(m_list->send(PRPM_DELETESECTION, 1, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETCURSECTION, 0, 0), 0);
        QCOMPARE(m_list->send(PRPM_GETCOUNT, 0, 0), 1);
    }

    // A section created by an item's section name does not become current, unlike one made with
    // PRPM_INSERTSECTION, so both items stay listed and no SECTIONCHANGED is sent.
    void itemsNamingANewSectionLeaveTheCurrentSectionAlone() {
        makeControl("LBS");
        QCOMPARE(addText("a", "A", "General"), 1);
        QCOMPARE(addText("b", "B"), 2);
        std::string section = "Advanced";
        PropertyItem request;
        request.mask = PRPF_SECTION;
        request.section = section.data();
        QCOMPARE(m_list->send(PRPM_SETITEM, 2, pointer(&request)), 1);
        QCOMPARE(m_list->send(PRPM_GETSECTIONCOUNT, 0, 0), 2);
        QCOMPARE(m_list->send(PRPM_GETCURSECTION, 0, 0), 0);
        QCOMPARE(m_list->model().rows(), (std::vector<int>{1, 2}));
        QVERIFY(noticesOf(PRPN_SECTIONCHANGED).empty());
    }

    // Deleting the current section with lParam 0 sets the current section to 0 rather than another
    // index, lists both items again and sends one SECTIONCHANGED with item 0.
    void deletingTheCurrentSectionWithoutASectionBarListsEveryItem() {
        QCOMPARE(addText("a", "A", "General"), 1);
        QCOMPARE(addText("b", "B", "Advanced"), 2);
        QCOMPARE(m_list->send(PRPM_SETCURSECTION, 2, 0), 1);
        m_notices.clear();
        QCOMPARE(m_list->send(PRPM_DELETESECTION, 2, 0), 1);
        QCOMPARE(m_list->send(PRPM_GETCURSECTION, 0, 0), 0); // no index left behind
        QCOMPARE(m_list->model().rows(), (std::vector<int>{1, 2}));
        QCOMPARE(m_notices, (std::vector<Notice>{{PRPN_SECTIONCHANGED, 0, 0}}));
    }

    // Each row gives a style, a part number and the expected rectangle in the 400 by 300 control;
    // a null QRect means PRPM_GETPARTRECT must give 0, as for a part the style lacks.
    void partRectangles_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("part");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("L grid") << "L" << 1 << QRect(0, 0, 400, 300);
        QTest::newRow("L no status") << "L" << 2 << QRect();
        QTest::newRow("LS grid") << "LS" << 1 << QRect(0, 0, 400, 225);
        QTest::newRow("LS status") << "LS" << 2 << QRect(0, 225, 400, 75);
        QTest::newRow("B alone") << "B" << 3 << QRect(0, 0, 400, 300);
        QTest::newRow("LB bar") << "LB" << 3 << QRect(0, 0, 100, 300);
        QTest::newRow("LB grid") << "LB" << 1 << QRect(100, 0, 300, 300);
        QTest::newRow("edge client") << "LE" << 0 << QRect(0, 0, 398, 298);
        QTest::newRow("no scroll bar") << "L" << 4 << QRect();
    }
    // found starts at -1 everywhere, so a success that writes nothing cannot match an expected
    // rectangle.
    void partRectangles() {
        QFETCH(QString, style);
        QFETCH(int, part);
        QFETCH(QRect, rect);
        makeControl(style.toLatin1().constData());
        PropertyRect found{-1, -1, -1, -1};
        const auto result = m_list->send(PRPM_GETPARTRECT, part, pointer(&found));
        QCOMPARE(result, rect.isNull() ? 0 : 1);
        if (!rect.isNull())
            QCOMPARE(QRect(found.left, found.top, found.width(), found.height()), rect);
    }

    // Thirty rows of 20 pixels overflow the 300-pixel grid; the hit-test point is packed with y in
    // the high 16 bits and x in the low ones, so y 25 falls in row 2 (pixels 20 to 39).
    void hitTestAndScrolling() {
        makeControl("L");
        for (int i = 0; i < 30; ++i)
            addText("row");
        QCOMPARE(m_list->send(PRPM_HITTEST, (25 << 16) | 10, 0), 2);
        // y 5000 lies below every row, so no item is hit.
        QCOMPARE(m_list->send(PRPM_HITTEST, (5000 << 16) | 10, 0), 0);
        PropertyRect bar;
        // With rows overflowing, the scroll-bar part (4) exists, unlike the "no scroll bar" row of
        // partRectangles.
        QCOMPARE(m_list->send(PRPM_GETPARTRECT, 4, pointer(&bar)), 1);
        QCOMPARE(m_list->send(PRPM_ENSUREVISIBLE, 30, 0), 1);
        // Showing row 30 scrolls until its bottom (30 × 20 = 600) meets the grid's bottom at 300,
        // giving a scroll position of 300; y 290 then hits 290 + 300 = 590, inside row 30.
        QCOMPARE(m_list->layout().scrollPosition(), 30 * 20 - 300);
        QCOMPARE(m_list->send(PRPM_HITTEST, (290 << 16) | 10, 0), 30);
        QCOMPARE(m_list->send(PRPM_ENSUREVISIBLE, 31, 0), 0);
        // Inserting an item resets the scroll position to 0.
        addText("more"); // a rebuild shows the first row again
        QCOMPARE(m_list->layout().scrollPosition(), 0);
    }

    // wParam picks the metric; a status height of 999 is clamped to 250 instead of refused, and a
    // section-bar width of 80 is stored as given.
    void metricsAndStatusTexts() {
        QCOMPARE(m_list->send(PRPM_SETMETRIC, 2, 999), 1);
        QCOMPARE(m_list->model().statusHeight(), 250);
        QCOMPARE(m_list->send(PRPM_SETMETRIC, 3, 80), 1);
        QCOMPARE(m_list->model().sectionBarWidth(), 80);
        QCOMPARE(m_list->send(PRPM_SETMETRIC, 1, 100), 1);
        PropertyRect grid;
        m_list->send(PRPM_GETPARTRECT, 1, pointer(&grid));
        QCOMPARE(grid.bottom, 48); // status 250 leaves 48 rows of pixels
        // Metric 4 refuses 1; for metric 5 an image width of 300 is refused, 50 is accepted and a
        // null pointer is also accepted.
        QCOMPARE(m_list->send(PRPM_SETMETRIC, 4, 1), 0);
        PropertyImage image{kImageIcon, 0, 300, 10};
        QCOMPARE(m_list->send(PRPM_SETMETRIC, 5, pointer(&image)), 0);
        image.width = 50;
        QCOMPARE(m_list->send(PRPM_SETMETRIC, 5, pointer(&image)), 1);
        QCOMPARE(m_list->send(PRPM_SETMETRIC, 5, 0), 1);
        // The 500-character title is cut to 127 characters, and a zero lParam leaves the status
        // text empty.
        const std::string title(500, 'T');
        QCOMPARE(m_list->send(PRPM_SETSTATUSTEXT, pointer(title.c_str()), 0), 1);
        QCOMPARE(m_list->model().statusTitle().size(), std::size_t(127));
        QVERIFY(m_list->model().statusText().empty());
    }

    // Each row is a message with arguments that must give 0: an unknown message, null pointers,
    // indexes with no item or section, and out-of-range slot, part or kind numbers.
    void badArgumentsGiveZero_data() {
        QTest::addColumn<uint>("message");
        QTest::addColumn<qulonglong>("wParam");
        QTest::addColumn<qlonglong>("lParam");
        QTest::newRow("unknown") << 9999u << qulonglong(1) << qlonglong(1);
        QTest::newRow("getcolors null") << uint(PRPM_GETCOLORS) << qulonglong(0) << qlonglong(0);
        QTest::newRow("setcolors null") << uint(PRPM_SETCOLORS) << qulonglong(0) << qlonglong(0);
        QTest::newRow("insert null") << uint(PRPM_INSERTITEM) << qulonglong(0) << qlonglong(0);
        QTest::newRow("set null") << uint(PRPM_SETITEM) << qulonglong(1) << qlonglong(0);
        QTest::newRow("get null") << uint(PRPM_GETITEM) << qulonglong(1) << qlonglong(0);
        QTest::newRow("delete 0") << uint(PRPM_DELETEITEM) << qulonglong(0) << qlonglong(0);
        QTest::newRow("delete 3") << uint(PRPM_DELETEITEM) << qulonglong(3) << qlonglong(0);
        QTest::newRow("row height 3") << uint(PRPM_GETROWHEIGHT) << qulonglong(3) << qlonglong(0);
        QTest::newRow("part 6") << uint(PRPM_GETPARTRECT) << qulonglong(6) << qlonglong(0);
        QTest::newRow("part null") << uint(PRPM_GETPARTRECT) << qulonglong(1) << qlonglong(0);
        QTest::newRow("section null") << uint(PRPM_INSERTSECTION) << qulonglong(0) << qlonglong(0);
        QTest::newRow("section info 1")
            << uint(PRPM_GETSECTIONINFO) << qulonglong(1) << qlonglong(0);
        QTest::newRow("delete section 1")
            << uint(PRPM_DELETESECTION) << qulonglong(1) << qlonglong(0);
        QTest::newRow("current section 1")
            << uint(PRPM_SETCURSECTION) << qulonglong(1) << qlonglong(0);
        QTest::newRow("find section null")
            << uint(PRPM_FINDSECTION) << qulonglong(0) << qlonglong(0);
        QTest::newRow("image list 3") << uint(PRPM_SETIMAGELIST) << qulonglong(3) << qlonglong(5);
        QTest::newRow("edit 3") << uint(PRPM_EDITITEM) << qulonglong(3) << qlonglong(0);
        QTest::newRow("end edit") << uint(PRPM_ENDEDIT) << qulonglong(1) << qlonglong(0);
        QTest::newRow("load kind 2") << uint(PRPM_LOADVALUES) << qulonglong(2) << qlonglong(0);
        QTest::newRow("save no path") << uint(PRPM_SAVEVALUES) << qulonglong(0) << qlonglong(0);
        QTest::newRow("paint null") << uint(PRPM_PAINT) << qulonglong(0) << qlonglong(0);
        QTest::newRow("ensure visible 0")
            << uint(PRPM_ENSUREVISIBLE) << qulonglong(0) << qlonglong(1);
        QTest::newRow("hit test outside")
            << uint(PRPM_HITTEST) << qulonglong(0xFFFFFFFF) << qlonglong(0);
    }
    // Runs each row against two items and then checks that the count, the divider and the first
    // label are unchanged, so a refused message has no side effect on them.
    void badArgumentsGiveZero() {
        QFETCH(uint, message);
        QFETCH(qulonglong, wParam);
        QFETCH(qlonglong, lParam);
        addText("one", "One");
        addText("two", "Two");
        const int divider = m_list->divider();
        QCOMPARE(m_list->send(message, wParam, lParam), 0);
        QCOMPARE(m_list->count(), 2);
        QCOMPARE(m_list->divider(), divider);
        QCOMPARE(labelOf(1), std::string("one"));
    }

    // PRPM_SETIMAGELIST returns the handle it replaces (0 the first time), and slot 0 reports no
    // list.
    void imageListsReturnThePreviousHandle() {
        QCOMPARE(m_list->send(PRPM_SETIMAGELIST, 1, 7), 0);
        QCOMPARE(m_list->send(PRPM_SETIMAGELIST, 1, 9), 7);
        QCOMPARE(m_list->send(PRPM_GETIMAGELIST, 1, 0), 9);
        QCOMPARE(m_list->send(PRPM_GETIMAGELIST, 0, 0), 0);
    }

    // The same integer record (minimum 3, value 7) is inserted twice, first in section "Keep" and
    // then, after the section string is emptied, without a section.
    void resetValuesPerSection() {
        PropertyItem item;
        item.mask = PRPF_ALL;
        item.type = PRP_INTEGER;
        std::string label = "n";
        std::string section = "Keep";
        item.label = label.data();
        item.section = section.data();
        item.typeData.minimum = 3;
        item.typeData.maximum = 9;
        item.typeData.number = 7;
        QCOMPARE(m_list->send(PRPM_INSERTITEM, 0, pointer(&item)), 1);
        section = "";
        QCOMPARE(m_list->send(PRPM_INSERTITEM, 0, pointer(&item)), 2);
        // An unknown section resets nothing and gives 0; "KEEP" matches "Keep" without case and
        // resets only item 1 to 3, the minimum given in this record.
        QCOMPARE(m_list->send(PRPM_RESETVALUES, pointer("other"), 0), 0);
        QCOMPARE(m_list->model().item(1)->values.number, 7);
        m_list->send(PRPM_RESETVALUES, pointer("KEEP"), 0);
        QCOMPARE(m_list->model().item(1)->values.number, 3);
        QCOMPARE(m_list->model().item(2)->values.number, 7);
        // A null section resets every item, so item 2 also drops to 3.
        m_list->send(PRPM_RESETVALUES, 0, 0);
        QCOMPARE(m_list->model().item(2)->values.number, 3);
    }

    // Without a notify handler, notifications go to a parent that implements
    // PropertyNotifyReceiver; the list is parented to the local receiver and is destroyed with it.
    void notificationsReachAReceivingParent() {
        struct Receiver : QWidget, PropertyNotifyReceiver {
            std::vector<Notice> notices;
            void propertyNotify(const PropertyNotify& notice) override {
                notices.push_back({notice.code, notice.item, notice.extra});
            }
        } receiver;
        auto* list = new PropertyList(&receiver, 7, "L");
        TextItem item("a");
        QCOMPARE(list->send(PRPM_INSERTITEM, 0, pointer(&item.record)), 1);
        QCOMPARE(list->send(PRPM_SELECTITEM, 1, 0), 1);
        QCOMPARE(receiver.notices, (std::vector<Notice>{{PRPN_SELCHANGED, 1, 0}}));
    }

    // The handler answers the SELCHANGED caused by deleting the selected item with PRPM_DELETEALL;
    // the outer delete still returns 1 and the list ends empty.
    void handlerDeletingItemsDuringSelectionChange() {
        addText("one");
        addText("two");
        m_list->send(PRPM_SELECTITEM, 1, 0);
        m_list->setNotifyHandler([&](const PropertyNotify& notice) {
            if (notice.code == PRPN_SELCHANGED)
                m_list->send(PRPM_DELETEALL, 0, 0);
        });
        QCOMPARE(m_list->send(PRPM_DELETEITEM, 1, 0), 1);
        QCOMPARE(m_list->count(), 0);
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PropertyMessagesTest)
#include "property_messages_test.moc"
