/*
 * Checks the About box built from an AboutBoxInfo, whose logo name decides the layout. A banner
 * adds a top margin that moves every row down, an icon adds a left margin that moves the text
 * lines right, and a name that yields neither leaves both margins at zero. Expected geometry is
 * written in dialog units and turned into pixels by a DialogUnits made from the box's own font, so
 * the checks hold at any font size. Other slots cover the shown texts, empty and overlong fields,
 * the system information text and the unit conversion itself.
 */
#include "platform/program_info.h"
#include "ui/about_box.h"
#include "ui/dialog_units.h"
#include "ui/system_info_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace postvane;

namespace {

// Starts from the program's real info so only the logo differs between layouts.
AboutBoxInfo infoWithLogo(const std::string& logoName) {
    AboutBoxInfo info = programAboutInfo();
    info.logoName = logoName;
    return info;
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void layoutWithBanner() {
        AboutBox box(nullptr, infoWithLogo("#100"));
        const DialogUnits units(box.font());
        // The margin equals the banner height, 65 units, so each row sits 65 lower than without a
        // logo: the title moves from 15 to 80 and the box height from 130 to 195.
        QCOMPARE(box.topMargin(), 65);
        QCOMPARE(box.leftMargin(), 0);
        QVERIFY(box.picture() != nullptr);
        QVERIFY(box.icon() == nullptr);
        QCOMPARE(box.size(), units.size(285, 195));
        QCOMPARE(box.picture()->geometry(), units.rect(7, 7, 270, 65));
        QCOMPARE(box.titleLine()->geometry(), units.rect(7, 80, 270, 10));
        QCOMPARE(box.releaseLine()->geometry(), units.rect(7, 91, 270, 10));
        QCOMPARE(box.linkLine()->pos(), QPoint(units.x(7), units.y(101)));
        QCOMPARE(box.descriptionBox()->geometry(), units.rect(7, 114, 270, 50));
        QCOMPARE(box.donateButton()->geometry(), units.rect(7, 169, 65, 20));
        QCOMPARE(box.systemInfoButton()->geometry(), units.rect(142, 169, 65, 20));
        QCOMPARE(box.closeButton()->geometry(), units.rect(212, 169, 65, 20));
        // The banner fits inside its frame.
        const QSize banner = box.picture()->pixmap().size();
        // The pixmap must not be larger than the label's inside, so the banner is never cropped.
        QVERIFY(banner.width() <= box.picture()->contentsRect().width());
        QVERIFY(banner.height() <= box.picture()->contentsRect().height());
    }

    void layoutWithIcon() {
        AboutBox box(nullptr, infoWithLogo("postvane"));
        const DialogUnits units(box.font());
        QCOMPARE(box.topMargin(), 0);
        // The text lines shift 25 units right and lose 25 of width: the title goes from x 7, width
        // 270 to x 32, width 245.
        QCOMPARE(box.leftMargin(), 25);
        QVERIFY(box.picture() == nullptr);
        QVERIFY(box.icon() != nullptr);
        QCOMPARE(box.size(), units.size(285, 130));
        // The icon's size is 32 x 32 pixels, not dialog units, and only its position is converted.
        QCOMPARE(box.icon()->geometry(), QRect(units.x(7), units.y(13), 32, 32));
        QCOMPARE(box.titleLine()->geometry(), units.rect(32, 15, 245, 10));
        QCOMPARE(box.releaseLine()->geometry(), units.rect(32, 26, 245, 10));
        QCOMPARE(box.descriptionBox()->geometry(), units.rect(7, 49, 270, 50));
        QCOMPARE(box.closeButton()->geometry(), units.rect(212, 104, 65, 20));
    }

    void missingLogoLaysOutWithout() {
        // Names that load nothing: an unknown number, an empty name, a path-like name and an
        // unknown icon name. Each must give the plain layout.
        for (const std::string name : {"#999", "", "../../etc/passwd", "no_such_icon"}) {
            AboutBox box(nullptr, infoWithLogo(name));
            const DialogUnits units(box.font());
            QCOMPARE(box.topMargin(), 0);
            QCOMPARE(box.leftMargin(), 0);
            QVERIFY(box.picture() == nullptr);
            QVERIFY(box.icon() == nullptr);
            QCOMPARE(box.size(), units.size(285, 130));
            // With no logo the title is back at the left margin of 7 units and at 15 down.
            QCOMPARE(box.titleLine()->geometry(), units.rect(7, 15, 270, 10));
        }
    }

    void showsTheTexts() {
        AboutBoxInfo info = programAboutInfo();
        AboutBox box(nullptr, info);
        QCOMPARE(box.windowTitle(), QString("About PostVane"));
        QCOMPARE(box.titleLine()->text(),
                 QString("PostVane v%1, %2").arg(kProgramVersion, kCopyright));
        QVERIFY(box.titleLine()->font().bold());
        QCOMPARE(box.releaseLine()->text(), QString("Release Date: %1").arg(kReleaseDate));
        QCOMPARE(box.linkLine()->text(), QString(kWebAddress));
        QVERIFY(box.linkLine()->font().underline());
        QCOMPARE(box.linkLine()->cursor().shape(), Qt::PointingHandCursor);
        const QString description = box.descriptionBox()->toPlainText();
        QVERIFY(description.startsWith(QString::fromStdString(info.description) + "\n\n"));
        QVERIFY(description.contains("copyright"));
        QVERIFY(box.descriptionBox()->isReadOnly());
        QCOMPARE(box.donateButton()->text(), QString("Donate..."));
        QCOMPARE(box.systemInfoButton()->text(), QString("&System Info..."));
        QCOMPARE(box.closeButton()->text(), QString("Close"));
        QVERIFY(box.closeButton()->isDefault());
        box.show();
        // Only after show() can focus be checked; it lands on the default Close button.
        QCOMPARE(box.focusWidget(), box.closeButton());
    }

    void leavesOutEmptyLinesAndCutsTheDescription() {
        AboutBoxInfo info = programAboutInfo();
        info.releaseDate.clear();
        info.webAddress.clear();
        info.description = std::string(3000, 'x');
        AboutBox box(nullptr, info);
        // An empty release date or web address removes that line entirely, leaving a null pointer.
        QVERIFY(box.releaseLine() == nullptr);
        QVERIFY(box.linkLine() == nullptr);
        // 3000 characters are cut to 2047.
        QCOMPARE(box.descriptionBox()->toPlainText(), QString(2047, 'x'));
    }

    void systemInformationDescribesThisComputer() {
        const QString text = systemInformationText();
        QVERIFY(text.contains("Operating system: "));
        // Expects a Linux kernel line, so this slot assumes it runs on Linux.
        QVERIFY(text.contains("Kernel: Linux "));
        QVERIFY(text.contains(QString("Program: PostVane %1").arg(kProgramVersion)));
        QVERIFY(!text.contains("Operating system: unknown"));
    }

    void dialogUnitsFollowTheFont() {
        QFont small("DejaVu Sans");
        small.setPixelSize(10);
        QFont large = small;
        large.setPixelSize(20);
        const DialogUnits smallUnits(small);
        const DialogUnits largeUnits(large);
        QVERIFY(largeUnits.x(100) > smallUnits.x(100));
        QVERIFY(largeUnits.y(100) > smallUnits.y(100));
        // Four horizontal units are one average character, eight vertical ones a line.
        QCOMPARE(smallUnits.x(4), smallUnits.averageCharWidth());
        QCOMPARE(smallUnits.y(8), smallUnits.charHeight());
        QCOMPARE(smallUnits.x(0), 0);
        QCOMPARE(smallUnits.rect(4, 8, 8, 16),
                 QRect(smallUnits.averageCharWidth(), smallUnits.charHeight(),
                       2 * smallUnits.averageCharWidth(), 2 * smallUnits.charHeight()));
    }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
