// Saves pictures of the about box, the input box and the progress popup under
// <build>/screenshots/ so their look can be checked by eye.
#include "data/progress_popup_model.h"
#include "ui/about_box.h"
#include "ui/busy_popup.h"
#include "ui/input_box.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace postvane;

namespace {

// The same folder that the other widget tests write their pictures to.
QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

// Saves the widget's picture and checks that it really shows something.
void save(QWidget& widget, const QString& name) {
    widget.show();
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 100 && image.height() > 50);
    QVERIFY(QDir().mkpath(screenshotFolder()));
    const QString path = screenshotFolder() + "/" + name + ".png";
    QVERIFY2(image.save(path), qPrintable(path));
}

} // namespace

class ScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void aboutBox() {
        // One box with the default information, and one with logoName set to "postvane".
        AboutBox withBanner(nullptr, programAboutInfo());
        save(withBanner, "about_box");
        AboutBoxInfo iconInfo = programAboutInfo();
        iconInfo.logoName = "postvane";
        AboutBox withIcon(nullptr, iconInfo);
        save(withIcon, "about_box_icon");
    }

    void inputBox() {
        InputBox box(nullptr,
                     "Enter the e-mail address to add to the list.\r\nOne address, such as "
                     "ann@example.org.",
                     "Add Address", "ann@example.org", 255);
        save(box, "input_box");
    }

    void popup() {
        // A Percent popup with a maximum of 3 and a value of 1, then a PositionText popup with
        // 2500 and 1800. Each popup is closed after its picture is saved.
        BusyPopupRequest request;
        request.title = "PostVane - Loading Data";
        request.text = "Importing address list, please wait...";
        request.buttonText = "Cancel";
        request.iconName = "postvane";
        request.maximum = 3;
        request.style = PopupStyle::Percent;
        BusyPopupHandle withEverything = openBusyPopup(request);
        updateBusyPopup(withEverything, "", "", 1, 0);
        save(*withEverything, "busy_popup");
        closeBusyPopup(withEverything);

        BusyPopupRequest plain;
        plain.text = "Loading address list, please wait...";
        plain.style = PopupStyle::PositionText;
        plain.maximum = 2500;
        BusyPopupHandle counted = openBusyPopup(plain);
        updateBusyPopup(counted, "", "", 1800, 0);
        save(*counted, "busy_popup_plain");
        closeBusyPopup(counted);
    }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
