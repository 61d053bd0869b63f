// Painting of the property list: colours of the parts, swatches, highlighted rows,
// and screenshots under <build>/screenshots for a look by eye.
#include "proplist/property_functions.h"
#include "proplist/property_list.h"
#include "proplist/property_painter.h"
#include "proplist/user_callback.h"

#include <QDir>
#include <QPainter>
#include <QToolTip>
#include <QtTest>

#include <memory>
#include <string>

using namespace postvane;

namespace {

QString screenshotPath(const char* name) {
    // POSTVANE_BINARY_DIR is pasted as a string literal beside "/screenshots". mkpath also
    // succeeds when the folder already exists, so every test can call this before each save.
    const QString folder = QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
}

} // namespace

class PropertyPaintingTest : public QObject {
    Q_OBJECT

private:
    // Owns the top-level window. The property list is created as its child, so resetting this
    // pointer in cleanup() also destroys m_list.
    std::unique_ptr<QWidget> m_window;
    PropertyList* m_list = nullptr;
    // Id returned by registerUserCallback in initTestCase(). addEveryType() passes it as text in
    // the parameters of the U item.
    std::uint32_t m_callback = 0;

    void makeControl(const char* style, int width = 420, int height = 330) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, height);
        // The control fills the whole window. Selecting it makes it the target of the free
        // PropertyList_AddItem calls that follow.
        m_list = PropertyList_Create(m_window.get(), 115, style, 0, 0, width, height);
        PropertyList_Select(m_list);
        m_window->show();
        // Waiting until the window is active lets the focus set below take hold before any grab or
        // pixel check.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_list->setFocus();
    }

    void addEveryType() {
        // The U item looks up its callback by this number, sent as decimal text.
        const std::string user = std::to_string(m_callback);
        PropertyList_AddItem("T/Account name//Name//////////", "", "Newsletter");
        PropertyList_AddItem("T/Password//Password", "//1", "secret");
        PropertyList_AddItem("M/Tag text//TagText//////44", "", "First line\r\nSecond line");
        PropertyList_AddItem("L/Authentication//Auth", "Automatic|Never|AUTH LOGIN", "3");
        PropertyList_AddItem("B/Ignore errors//IgnoreErr", "yes", "1");
        PropertyList_AddItem("P/Folder//Folder", "", "/home/ann/Documents/Mailings/2026/December");
        PropertyList_AddItem("N/Log file//LogFile", "Log|*.log/1", "/var/log/postvane/mailout.log");
        PropertyList_AddItem("F/Font//Font", "1", "DejaVu Sans, 10, Bold");
        PropertyList_AddItem("C/Colour//Colour", "", "3366CC00");
        PropertyList_AddItem("I/Per connection//Max", "0/99/1/2", "5");
        PropertyList_AddItem("U/Headers//Headers/Custom header lines sent with every message",
                             user.c_str(), "");
        // Added last, so it is item 12. Items are counted from 1: the colour item is 9, the spin
        // item is 10 and the U item is 11, as the tests below use.
        PropertyList_AddItem("T/Disabled item//Off///yes", "", "cannot change");
    }

    // Grabs only the list widget. Pixel positions into it must therefore add
    // clientArea().topLeft(), as most tests do.
    QImage shot() { return m_list->grab().toImage(); }

private slots:
    void initTestCase() {
        // Every display-text request is answered with one fixed header line. snprintf cuts it to
        // the caller's size and keeps the result terminated.
        m_callback = registerUserCallback(
            [](PropertyList*, int, int command, char* text, std::size_t size) -> long {
                if (command == kUserCommandDisplayText)
                    std::snprintf(text, size, "%s", "X-Campaign: winter");
                return 0;
            });
    }
    void cleanup() { m_window.reset(); }

    void everyItemTypeWithASelectedRowAndItsTip() {
        makeControl("LTGSE");
        addEveryType();
        m_list->setStatusText("Properties", "Choose a row to see its description.");
        // Selects the U item, the one with a description, so the status area has text in the
        // screenshot.
        QCOMPARE(m_list->selectItem(11), 1);
        const QImage image = shot();
        QVERIFY(image.save(screenshotPath("proplist_every_type")));
        // The selected row's label cell is highlighted.
        const PropertyRect row = m_list->layout().rowRect(m_list->model(), 11);
        const QPoint origin = m_list->clientArea().topLeft();
        // The point sits 3 pixels into the label cell of row 11, measured from the client origin.
        QCOMPARE(image.pixelColor(origin + QPoint(3, row.top + 3)),
                 m_list->palette().color(QPalette::Highlight));
        // The swatch shows the colour's value.
        const PropertyRect colour = m_list->layout().rowRect(m_list->model(), 9);
        // The value "3366CC00" should paint red 0x33, green 0x66 and blue 0xCC. The point lies 10
        // pixels right of the divider, inside the swatch.
        QCOMPARE(image.pixelColor(origin + QPoint(m_list->divider() + 10, colour.top + 8)),
                 QColor(0x33, 0x66, 0xCC));
    }

    // The tooltip a help event (the mouse resting) brings at a client point.
    QString tooltipAt(const QPoint& clientPoint) {
        // The help event takes widget coordinates, while QHelpEvent also needs the global
        // position. Both come from the same client point, shifted by the client-area origin.
        const QPoint at = m_list->clientArea().topLeft() + clientPoint;
        QHelpEvent help(QEvent::ToolTip, at, m_list->mapToGlobal(at));
        QCoreApplication::sendEvent(m_list, &help);
        // Returns empty when no tip came up, so callers can tell "no tooltip" apart from a wrong
        // one.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // A description ending in "...", a shortened title, label or value shows
    // whole as the tooltip where it is cut; where everything fits, none shows.
    void cutTextsShowWholeAsTooltips() {
        QString description;
        for (int sentence = 1; sentence <= 7; ++sentence)
            description += QString("Sentence %1 of a long description. ").arg(sentence);
        description = description.trimmed();
        const QString label = "A label much longer than its cell can hold";
        const QString value = "A value much longer than its cell can hold";
        const std::string item = "T/" + label.toStdString() + "//Long/" + description.toStdString();
        // Each case sets the control's width. The divider is put at half of it, so the label and
        // value cells shrink together.
        const struct {
            int width;
            QString status; // expected at the status area, "" for none
            QString cell;   // expected at the label and at the value cell
        } cases[] = {
            {1600, "", ""},                           // room for everything
            {420, description, label},                // the description ends in "..."
            {150, label + "\n" + description, label}, // the title is shortened too
        };
        for (const auto& each : cases) {
            // Each pass builds a fresh window and list, so the single item is always item 1.
            makeControl("LTGSE", each.width, 330);
            PropertyList_AddItem(item.c_str(), "", value.toUtf8().constData());
            m_list->setDivider(each.width / 2);
            QCOMPARE(m_list->selectItem(1), 1);
            const PropertyRect status = m_list->layout().part(m_list->model(), kPartStatus);
            const PropertyRect row = m_list->layout().rowRect(m_list->model(), 1);
            const QPoint onStatus(status.left + 10, status.bottom - 10);
            const QPoint onLabel(row.left + 4, row.top + 4);
            const QPoint onValue(row.left + m_list->divider() + 4, row.top + 4);
            QCOMPARE(m_list->cutTextAt(onStatus), each.status);
            QCOMPARE(m_list->cutTextAt(onLabel), each.cell);
            // The value is as long as the label, so it is cut exactly when the label is; with
            // width 1600 neither is.
            QCOMPARE(m_list->cutTextAt(onValue), each.cell.isEmpty() ? QString() : value);
            if (!each.status.isEmpty())
                QCOMPARE(tooltipAt(onStatus), each.status);
            if (!each.cell.isEmpty()) {
                QCOMPARE(tooltipAt(onLabel), each.cell);
                QCOMPARE(tooltipAt(onValue), value);
            }
            // Hiding the tip stops a tooltip from one case from showing as visible in the next.
            QToolTip::hideText();
        }
    }

    void rowBeingEdited() {
        makeControl("LTGSE");
        addEveryType();
        QCOMPARE(m_list->editItem(1), 1);
        QVERIFY(shot().save(screenshotPath("proplist_editing_text")));
        QCOMPARE(m_list->editItem(10), 1); // spin: the value stays visible
        QVERIFY(shot().save(screenshotPath("proplist_editing_spin")));
    }

    void sectionBarWithThreeSections() {
        makeControl("LBSTGE", 480, 300);
        const char* sections[][3] = {{"General", "General", "Server and login"},
                                     {"Sending", "Sending", "How messages go out"},
                                     {"Logging", "Log", "Where the log is written"}};
        for (const auto& section : sections) {
            PropertySection record;
            record.name = section[0];
            record.caption = section[1];
            record.description = section[2];
            // All three sections go in at position 0, and a zero result would mean the insert
            // failed.
            QVERIFY(m_list->insertSection(0, &record) != 0);
        }
        PropertyList_AddItem("T/Server/General/Server/The SMTP server", "", "mail.example.org");
        PropertyList_AddItem("T/User name/General/User", "", "ann");
        PropertyList_AddItem("I/Per connection/Sending/Max", "1/50/1", "10");
        PropertyList_AddItem("N/Log file/Logging/LogFile", "", "/tmp/postvane.log");
        QCOMPARE(m_list->setCurrentSection(2), 1);
        QCOMPARE(m_list->selectItem(3), 1);
        const QImage image = shot();
        QVERIFY(image.save(screenshotPath("proplist_section_bar")));
        // The bar's own grey behind the buttons.
        const QPoint origin = m_list->clientArea().topLeft();
        // The point 5 pixels in from the left, 200 down, falls on the bar's own background below
        // its buttons.
        QCOMPARE(image.pixelColor(origin + QPoint(5, 200)), QColor(128, 128, 128));
    }

    void selectedValueBackgroundOfOneItem() {
        makeControl("L");
        PropertyList_AddItem("T/Plain//A", "", "a");
        // Only this item carries a selected-value back colour. The control-wide slot stays unset,
        // as the check on clrValBackSel shows.
        PropertyList_AddItem("T/Tinted//B////////FF000000", "", "b"); // selected back: red
        tColors colors;
        m_list->getColors(&colors);
        QCOMPARE(colors.clrValBackSel, kColorNotSet);
        const QPoint origin = m_list->clientArea().topLeft();
        const auto valuePixel = [&](int row) {
            const PropertyRect rect = m_list->layout().rowRect(m_list->model(), row);
            // Takes a new grab on each call, so the pixel reflects the selection made just before
            // it.
            return shot().pixelColor(origin + QPoint(m_list->divider() + 150, rect.top + 3));
        };
        m_list->selectItem(1);
        QCOMPARE(valuePixel(1), m_list->palette().color(QPalette::Base));
        m_list->selectItem(2);
        QCOMPARE(valuePixel(2), QColor(255, 0, 0));
        // Once item 2 is selected, row 1 falls back to the Base colour, so the red belongs to the
        // item and not to its row.
        QCOMPARE(valuePixel(1), m_list->palette().color(QPalette::Base));
    }

    void colourSlotsOverrideThePalette() {
        makeControl("LS");
        PropertyList_AddItem("T/Row//A", "", "a");
        tColors colors;
        // Slot colours are stored as 0x00BBGGRR. For example, 0x00203040 has red 0x40, green 0x30
        // and blue 0x20, as the checks below read back.
        colors.clrLblBack = 0x00203040;
        colors.clrValBack = 0x00506070;
        colors.clrStsBack = 0x00102030;
        QCOMPARE(m_list->setColors(&colors), 1);
        const QImage image = shot();
        PropertyRect status;
        m_list->partRect(kPartStatus, &status);
        // These points are plain image coordinates without the client offset. They rely on x=5
        // being in the label column and x=300 in the value column at width 420.
        QCOMPARE(image.pixelColor(5, 100), QColor(0x40, 0x30, 0x20));   // label column
        QCOMPARE(image.pixelColor(300, 100), QColor(0x70, 0x60, 0x50)); // value column
        QCOMPARE(image.pixelColor(200, status.top + 30), QColor(0x30, 0x20, 0x10));
    }

    void paintMessageDrawsIntoAGivenPainter() {
        makeControl("LS");
        PropertyList_AddItem("T/Row//A", "", "a");
        QImage target(420, 330, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter painter(&target);
        const PropertyRect rect{0, 0, 100, 100};
        // The painter and the rectangle travel as the message's two integer parameters. A result
        // of 1 means the paint ran.
        QCOMPARE(m_list->send(PRPM_PAINT, reinterpret_cast<std::uintptr_t>(&painter),
                              reinterpret_cast<std::intptr_t>(&rect)),
                 1);
        // Ending the painter flushes its drawing into target before the pixels are read.
        painter.end();
        QVERIFY(target.pixelColor(50, 50) != QColor(Qt::black));
        // Only the 100×100 rectangle is painted; the rest keeps the black fill.
        QCOMPARE(target.pixelColor(200, 200), QColor(Qt::black)); // outside the rectangle
    }

    void handlerChangingTheControlWhilePainting() {
        makeControl("LS");
        // The items have empty names, so nothing ties them to a key.
        for (int i = 0; i < 5; ++i)
            PropertyList_AddItem("T/Row//", "", "a");
        m_list->setNotifyHandler([this](const PropertyNotify& notice) {
            if (notice.code == PRPN_GETDISPTEXT)
                m_list->deleteItem(m_list->count());
        });
        const QImage image = shot();
        QVERIFY(!image.isNull());
        // At least one notification fired during the grab, so fewer than five items remain.
        QVERIFY(m_list->count() < 5);
    }
};

QTEST_MAIN(PropertyPaintingTest)
#include "property_painting_test.moc"
