/*
 * Drives the busy popup only through openBusyPopup, updateBusyPopup and closeBusyPopup, with a
 * BusyPopupRequest whose style is a set of PopupStyle flags. Opening fills in style flags from the
 * request's texts and icon, refuses some owner combinations, and for Modal only returns once the
 * popup is closed. Update and close answer 1 while the popup is open and 0 once it is closed,
 * while the handle stays usable and turns null after deletion. Two helpers observe side effects:
 * one counts paint events, and one owner widget counts the cancel event the popup sends it.
 */
#include "data/progress_popup_model.h"
#include "ui/busy_popup.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace postvane;
using namespace postvane::PopupStyle;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter returns false, so paint events still reach the widget; it only counts them.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// An owner that records the cancel notification.
class Owner : public QWidget {
public:
    int cancelEvents = 0;

protected:
    bool event(QEvent* event) override {
        // The cancel notification arrives as a custom event type. It is accepted and counted here
        // instead of being passed on.
        if (event->type() == BusyPopupCancelEvent::eventType()) {
            ++cancelEvents;
            return true;
        }
        return QWidget::event(event);
    }
};

// Every request uses a 380 x 100 rectangle and a maximum of 3, which the layout and bar-text
// numbers below depend on.
BusyPopupRequest request(std::uint32_t style, QWidget* owner = nullptr) {
    BusyPopupRequest popup;
    popup.owner = owner;
    popup.style = style;
    popup.rectangle = QRect(40, 40, 380, 100);
    popup.maximum = 3;
    return popup;
}

// Lets the popup settle: shown, laid out and painted once.
void settle() {
    // Three rounds let events posted while handling earlier ones, such as the show, the layout and
    // then the paint, also be handled.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

QColor pixelAt(QWidget* widget, QPoint point) {
    // Renders the widget offscreen and reads one pixel in widget coordinates.
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

class BusyPopupTest : public QObject {
    Q_OBJECT

private slots:
    void completesTheStyleFromTitleTextButtonAndIcon() {
        BusyPopupRequest given = request(Percent);
        given.title = "PostVane - Loading Data";
        given.text = "Loading address list, please wait...";
        given.buttonText = "Cancel";
        given.iconName = "postvane";
        BusyPopupHandle popup = openBusyPopup(given);
        QVERIFY(popup != nullptr);
        // A title adds Caption, text adds Label, button text adds CancelButton and a loaded icon
        // adds Icon. Close answers 1 because the popup was open.
        QCOMPARE(popup->style(), Percent | Caption | Label | CancelButton | Icon);
        QCOMPARE(popup->windowTitle(), QString("PostVane - Loading Data"));
        QCOMPARE(popup->textLabel()->text(), QString("Loading address list, please wait..."));
        QCOMPARE(popup->cancelButton()->text(), QString("Cancel"));
        QVERIFY(!popup->iconLabel()->pixmap().isNull());
        QCOMPARE(closeBusyPopup(popup), 1);

        // An icon that does not load adds nothing.
        BusyPopupRequest missingIcon = request(0);
        missingIcon.iconName = "no_such_icon";
        popup = openBusyPopup(missingIcon);
        // The icon failed to load, so neither the Icon flag nor an icon label is added.
        QCOMPARE(popup->style(), 0u);
        QVERIFY(popup->iconLabel() == nullptr);
        closeBusyPopup(popup);
    }

    void refusesWhenTheOwnerConditionFails() {
        QWidget owner;
        // Child and NotifyOwner need an owner, and Child cannot be combined with Modal even with
        // one. A valid Child popup becomes a child widget of the owner, not a window.
        QVERIFY(openBusyPopup(request(Child)) == nullptr);
        QVERIFY(openBusyPopup(request(NotifyOwner)) == nullptr);
        QVERIFY(openBusyPopup(request(Child | Modal, &owner)) == nullptr);
        BusyPopupHandle child = openBusyPopup(request(Child, &owner));
        QVERIFY(child != nullptr);
        QVERIFY(!child->isWindow());
        QCOMPARE(child->parentWidget(), &owner);
        closeBusyPopup(child);
    }

    void placesItsPartsByTheLayout() {
        BusyPopupRequest given = request(Percent);
        given.text = "Working";
        given.buttonText = "Stop";
        given.iconName = "postvane";
        BusyPopupHandle popup = openBusyPopup(given);
        settle();
        QCOMPARE(popup->size(), QSize(380, 100));
        // In 380 x 100 the 80 x 25 button sits 10 from the right and 5 from the bottom. The
        // 32-wide icon is at x 10, the text starts 8 after it at 50 and runs to 370, and the bar
        // spans 380 - 20 = 360 at y 45.
        QCOMPARE(popup->cancelButton()->geometry(), QRect(290, 70, 80, 25));
        QCOMPARE(popup->iconLabel()->geometry(), QRect(10, 8, 32, 29));
        QCOMPARE(popup->textLabel()->geometry(), QRect(50, 8, 320, 29));
        QCOMPARE(popup->barRect(), QRect(10, 45, 360, 20));
        closeBusyPopup(popup);

        BusyPopupRequest resizable = request(Resizable | ListMode);
        resizable.text = "first";
        popup = openBusyPopup(resizable);
        popup->resize(500, 200);
        settle();
        // After resizing to 500 x 200 the list grows to 480 wide, and the bar moves to 200 - 25 =
        // 175 with 5 left below it.
        QCOMPARE(popup->lineList()->geometry(), QRect(10, 8, 480, 164));
        QCOMPARE(popup->barRect(), QRect(10, 175, 480, 20));
        closeBusyPopup(popup);
    }

    void showsTheBarText() {
        BusyPopupHandle percent = openBusyPopup(request(Percent));
        // A maximum of 0 keeps the request's 3, so position 1 shows 1/3 as "33%", the fraction cut
        // off. PositionText takes precedence over Percent and gives "1 / 3", and with neither flag
        // the bar has no text.
        QCOMPARE(updateBusyPopup(percent, "", "", 1, 0), 1);
        QCOMPARE(percent->barText(), QString("33%"));
        BusyPopupHandle counted = openBusyPopup(request(PositionText | Percent));
        updateBusyPopup(counted, "", "", 1, 0);
        QCOMPARE(counted->barText(), QString("1 / 3"));
        BusyPopupHandle plain = openBusyPopup(request(0));
        updateBusyPopup(plain, "", "", 1, 0);
        QCOMPARE(plain->barText(), QString());
        for (const BusyPopupHandle& popup : {percent, counted, plain})
            closeBusyPopup(popup);
    }

    void clipsThePositionAndFillsTheBar() {
        BusyPopupRequest given = request(OwnColour);
        given.barColour = QColor(200, 30, 30);
        BusyPopupHandle popup = openBusyPopup(given);
        settle();
        const QRect bar = popup->barRect();
        const QPoint nearRightEnd(bar.right() - 3, bar.center().y());
        // Mid grey marks the unfilled part of the bar.
        QCOMPARE(pixelAt(popup, nearRightEnd), QColor(128, 128, 128));
        updateBusyPopup(popup, "", "", 7, 0);
        // Position 7 is clipped to the maximum 3, so the bar fills from end to end in the
        // requested colour.
        QCOMPARE(popup->progress().position(), 3);
        QCOMPARE(pixelAt(popup, nearRightEnd), QColor(200, 30, 30));
        QCOMPARE(pixelAt(popup, QPoint(bar.left() + 3, bar.center().y())), QColor(200, 30, 30));
        closeBusyPopup(popup);

        BusyPopupHandle green = openBusyPopup(request(0));
        updateBusyPopup(green, "", "", 3, 0);
        // Without OwnColour the fill is green. Raising the maximum to 6 puts position 3 at half,
        // leaving the right end grey again.
        QCOMPARE(pixelAt(green, nearRightEnd), QColor(0, 196, 0));
        updateBusyPopup(green, "", "", 3, 6); // half of a larger maximum
        QCOMPARE(pixelAt(green, nearRightEnd), QColor(128, 128, 128));
        closeBusyPopup(green);
    }

    void repaintsOnlyWhenSomethingChanged() {
        BusyPopupHandle popup = openBusyPopup(request(Percent));
        settle();
        PaintCounter paints(popup);
        // 0 of 3 is the state the popup already shows, so nothing repaints. 1 of 3 repaints once.
        updateBusyPopup(popup, "", "", 0, 3);
        settle();
        QCOMPARE(paints.count, 0);
        updateBusyPopup(popup, "", "", 1, 3);
        settle();
        QCOMPARE(paints.count, 1);
        updateBusyPopup(popup, "", "", 1, 0);
        // A maximum of 0 or -5 is ignored, and setting 3 again changes nothing, so the count stays
        // at one.
        updateBusyPopup(popup, "", "", 1, -5);
        updateBusyPopup(popup, "", "", 1, 3);
        settle();
        QCOMPARE(paints.count, 1);
        closeBusyPopup(popup);
    }

    void replacesClearsOrAppendsText() {
        BusyPopupRequest labelled = request(0);
        labelled.text = "first";
        BusyPopupHandle label = openBusyPopup(labelled);
        updateBusyPopup(label, "second", "", 0, 0);
        QCOMPARE(label->textLabel()->text(), QString("second"));
        updateBusyPopup(label, "", "", 0, 0);
        // An empty text leaves the label as it was, while a lone escape character clears it.
        QCOMPARE(label->textLabel()->text(), QString("second"));
        updateBusyPopup(label, "\x1b", "", 0, 0);
        QCOMPARE(label->textLabel()->text(), QString());
        closeBusyPopup(label);

        BusyPopupRequest listed = request(ListMode);
        listed.title = "Import";
        // In list mode the text is split at CRLF into lines, and a title does not set Caption. A
        // new text is appended as a line, and an escape empties the list.
        listed.text = "one\r\ntwo";
        BusyPopupHandle list = openBusyPopup(listed);
        QCOMPARE(list->style() & Caption, 0u);
        QCOMPARE(list->lineList()->count(), 2);
        updateBusyPopup(list, "three", "", 0, 0);
        QCOMPARE(list->lineList()->count(), 3);
        QCOMPARE(list->lineList()->item(2)->text(), QString("three"));
        updateBusyPopup(list, "\x1b", "", 0, 0);
        QCOMPARE(list->lineList()->count(), 0);
        closeBusyPopup(list);
    }

    void disablesTheOwnerUntilClosed() {
        QWidget owner;
        owner.show();
        BusyPopupHandle popup =
            openBusyPopup(request(DisableOwner | ProcessEvents | Label, &owner));
        // The owner stays disabled while the popup remains enabled, and closing enables the owner
        // again.
        QVERIFY(!owner.isEnabled());
        QVERIFY(popup->isEnabled());
        QCOMPARE(closeBusyPopup(popup), 1);
        QVERIFY(owner.isEnabled());
    }

    void hidesTheOwnerUntilClosed() {
        QWidget owner;
        owner.show();
        BusyPopupHandle popup = openBusyPopup(request(HideOwner, &owner));
        QVERIFY(owner.isHidden());
        QVERIFY(popup->isVisible());
        closeBusyPopup(popup);
        QVERIFY(owner.isVisible());
    }

    void isGoneAfterClose() {
        BusyPopupHandle popup = openBusyPopup(request(Percent));
        QCOMPARE(closeBusyPopup(popup), 1);
        // Once closed, update and close both answer 0 even though the handle still points to the
        // popup.
        QCOMPARE(updateBusyPopup(popup, "late", "", 2, 0), 0);
        QCOMPARE(closeBusyPopup(popup), 0);
        settle();
        // processEvents does not run deferred deletions, so they are sent explicitly; only then
        // does the guarded handle read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popup.isNull());
        QCOMPARE(updateBusyPopup(popup, "late", "", 2, 0), 0);
        QCOMPARE(closeBusyPopup(BusyPopupHandle()), 0);
    }

    void processesPendingEventsOnlyWhenAsked() {
        for (const bool asked : {false, true}) {
            // The queued call can only run inside updateBusyPopup when ProcessEvents is set.
            // Settling first makes sure no earlier events are waiting.
            BusyPopupHandle popup = openBusyPopup(request(asked ? ProcessEvents : 0u));
            settle();
            bool ran = false;
            QMetaObject::invokeMethod(
                qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
            updateBusyPopup(popup, "", "", 1, 0);
            QCOMPARE(ran, asked);
            closeBusyPopup(popup);
            // Settling inside the loop runs a queued call that was left over while ran is still in
            // scope.
            settle();
        }
    }

    void cancelButtonNotifiesTheOwnerAndCloses() {
        Owner owner;
        BusyPopupRequest given = request(NotifyOwner, &owner);
        given.buttonText = "Cancel";
        BusyPopupHandle popup = openBusyPopup(given);
        bool cancelled = false;
        connect(popup, &BusyPopup::cancelled, [&cancelled] { cancelled = true; });
        // One click sends the owner one cancel event, emits cancelled and closes the popup, so a
        // later update answers 0.
        QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
        QCOMPARE(owner.cancelEvents, 1);
        QVERIFY(cancelled);
        QCOMPARE(updateBusyPopup(popup, "", "", 1, 0), 0);
    }

    void closeBoxPressesCancelOrIsIgnored() {
        BusyPopupRequest withButton = request(0);
        withButton.buttonText = "Cancel";
        BusyPopupHandle popup = openBusyPopup(withButton);
        bool cancelled = false;
        connect(popup, &BusyPopup::cancelled, [&cancelled] { cancelled = true; });
        // With a cancel button the close box acts like pressing it. Without one, the close request
        // is ignored and the popup stays open.
        popup->close();
        QVERIFY(cancelled);
        QCOMPARE(updateBusyPopup(popup, "", "", 1, 0), 0);

        BusyPopupHandle noButton = openBusyPopup(request(Caption));
        noButton->close();
        QVERIFY(noButton->isVisible());
        QCOMPARE(updateBusyPopup(noButton, "", "", 1, 0), 1);
        closeBusyPopup(noButton);
    }

    void modalOpenReturnsWhenClosed() {
        bool closedFromInside = false;
        // The single-shot timer fires inside the modal loop that openBusyPopup runs. It finds the
        // open, visible popup among the top-level widgets and closes it, which ends the loop.
        QTimer::singleShot(0, [&closedFromInside] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* popup = qobject_cast<BusyPopup*>(widget);
                if (popup != nullptr && !popup->isClosed() && popup->isVisible()) {
                    closedFromInside = closeBusyPopup(popup) == 1;
                    return;
                }
            }
        });
        BusyPopupRequest given = request(Modal);
        given.text = "modal";
        // A modal open returns no handle, because the popup is already closed when the call
        // returns.
        QVERIFY(openBusyPopup(given) == nullptr);
        QVERIFY(closedFromInside);
    }

    void defaultRectangleIsCentredInTheWorkArea() {
        BusyPopupRequest given = request(0);
        // Resetting the optional rectangle asks for the default size, centred in the screen's
        // available area. One pixel of tolerance covers halving an odd size.
        given.rectangle.reset();
        BusyPopupHandle popup = openBusyPopup(given);
        QCOMPARE(popup->size(), QSize(kDefaultPopupWidth, kDefaultPopupHeight));
        const QRect area = popup->screen()->availableGeometry();
        QVERIFY(qAbs(popup->geometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(popup->geometry().center().y() - area.center().y()) <= 1);
        closeBusyPopup(popup);
    }
};

QTEST_MAIN(BusyPopupTest)
#include "busy_popup_test.moc"
