// Pictures of what the window's long commands show, saved under
// <build>/screenshots/ to be checked by eye: the test-mailout input box.
#include "lang/program_text.h"
#include "ui/input_box.h"

#include <QDir>
#include <QTest>

using namespace postvane;

namespace {

void save(QWidget& widget, const QString& name) {
    widget.show();
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY(!image.isNull());
    const QString folder = QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(image.save(folder + "/" + name + ".png"));
}

} // namespace

class MailoutScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void testMailoutInputBox() {
        InputBox box(nullptr, ProgramText("MSG_TEST1"), ProgramText("DLG_TESTMAIL"),
                     "ann@example.org", 0);
        save(box, "test_mailout_input_box");
    }
};

QTEST_MAIN(MailoutScreenshotsTest)
#include "mailout_screenshots_test.moc"
