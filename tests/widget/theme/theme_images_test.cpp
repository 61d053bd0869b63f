// The program's pictures: all there, the right sizes, drawn (not blank), and shown
// together the way the main window uses them in <build>/screenshots/theme_pictures.png.
#include "theme/menu_images.h"
#include "theme/theme_images.h"
#include "theme/themed_menu.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace postvane;

namespace {

// Share of a picture's pixels that are drawn: neither transparent nor the key colour.
double inkShare(const QImage& picture) {
    // Counts drawn pixels: a pixel counts when its alpha is above 128, so it is more than half
    // opaque, and its colour differs from the key colour. The mask drops the alpha byte, so the
    // key colour matches at any opacity.
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            ink += qAlpha(pixel) > 128 && (pixel & 0xFFFFFF) != 0xFF00FF;
        }
    // The result is a fraction of the whole area. For a 16 x 16 block, 52 drawn pixels give 52 /
    // 256, about 0.203, which passes the 0.2 floor used below.
    return double(ink) / (picture.width() * picture.height());
}

} // namespace

class ThemeImagesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsThereAndDrawn() {
        // The strip is one image holding nine 16 x 16 pictures side by side, so it must be exactly
        // 144 x 16.
        const QImage strip(QString::fromLatin1(kMenuStripResource));
        QCOMPARE(strip.size(), QSize(9 * 16, 16));
        for (int i = 0; i < 9; ++i) {
            // Picture i starts at x = 16 * i; for example, the third picture (i = 2) covers x 32
            // to 47. The upper bound 0.95 rejects a solid square and the lower bound rejects a
            // nearly blank one. The message counts from 1, as picture() does.
            const double share = inkShare(strip.copy(16 * i, 0, 16, 16));
            QVERIFY2(share > 0.2 && share < 0.95, qPrintable(QString("picture %1").arg(i + 1)));
        }
        // Pictures are numbered from 1, so 1 to 9 are valid and 10 is past the end and must give a
        // null pixmap.
        QCOMPARE(MenuImages::program()->count(), 9);
        for (int number = 1; number <= 9; ++number)
            QVERIFY(!MenuImages::program()->picture(number, MenuImageState::Normal).isNull());
        QVERIFY(MenuImages::program()->picture(10, MenuImageState::Normal).isNull());

        const QPixmap toolbar = toolbarStrip();
        // Four 48-pixel toolbar pictures in a row make 4 * 48 = 192 by 48.
        QCOMPARE(toolbar.size(), QSize(192, 48));
        for (int i = 0; i < 4; ++i)
            QVERIFY(inkShare(toolbar.toImage().copy(48 * i, 0, 48, 48)) > 0.2);

        // Account icons exist only for ids 200 to 202. The ids on either side, 199 and 203, are
        // checked below to give null icons, and each icon must render at exactly the asked size.
        for (const int id : {200, 201, 202}) {
            const QIcon icon = accountIcon(id);
            QVERIFY(!icon.isNull());
            QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
            QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
            QVERIFY(inkShare(icon.pixmap(16, 16).toImage()) > 0.2);
        }
        QVERIFY(accountIcon(199).isNull());
        QVERIFY(accountIcon(203).isNull());
    }

    // Every menu picture in a menu, as the File, Messages, Tools and Help menus use them.
    void menuPicturesScreenshot() {
        // Indexed by id - 1 because command ids start at 1.
        static const char* const labels[] = {
            "&Delete account...", "&Add message...", "&Send a mailout...", "&Options...",
            "&Contents", "&About...", "&Edit message...", "&Update PostVane...", "E&xit"};
        // The callback returns "label|accelerator|picture number"; for id 9 that is
        // "E&xit|Alt+F4|9". Only item 9 has an accelerator.
        ThemedMenu menu("&All", [](int id) {
            return QString("%1|%2|%3").arg(labels[id - 1], id == 9 ? "Alt+F4" : "").arg(id);
        });
        for (int id = 1; id <= 9; ++id) menu.addCommand(id);
        // One grayed item and one active item put the disabled and highlighted states into the
        // same screenshot.
        menu.action(6)->setEnabled(false);
        menu.popup(QPoint(20, 20));
        // Gives the popup time to show before an item is activated and the menu is grabbed.
        QTest::qWait(20);
        menu.setActiveAction(menu.action(3));
        // POSTVANE_BINARY_DIR comes from the build as a string literal, and the two literals join
        // into one path.
        const QString folder = QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(menu.grab().save(folder + "/theme_menu_pictures.png"));
    }

    void screenshot() {
        QWidget window;
        window.setWindowTitle("PostVane");
        // The layouts and widgets are all parented to window, so they are destroyed with it at the
        // end of the slot.
        auto* layout = new QVBoxLayout(&window);
        auto* toolbar = new QToolBar(&window);
        toolbar->setIconSize(QSize(48, 48));
        const QPixmap strip = toolbarStrip();
        for (int i = 0; i < 4; ++i)
            toolbar->addAction(QIcon(strip.copy(48 * i, 0, 48, 48)), QString("Picture %1").arg(i));
        layout->addWidget(toolbar);
        auto* row = new QHBoxLayout;
        auto* accounts = new QListWidget(&window);
        accounts->setIconSize(QSize(16, 16));
        // Id 202 appears twice, so two rows share the same icon.
        const std::pair<int, const char*> items[] = {
            {200, "(New Account)"}, {201, "Newsletter"}, {202, "Customers"}, {202, "Club members"}};
        for (const auto& [id, name] : items) {
            auto* item = new QListWidgetItem(accountIcon(id), name, accounts);
            item->setSizeHint(QSize(150, 28));
        }
        // Row 1 is selected so the icon also shows on a selection highlight.
        accounts->setCurrentRow(1);
        accounts->setFixedSize(175, 130);
        row->addWidget(accounts);
        // A second list draws the same icons at 32 pixels to show the larger size.
        auto* large = new QListWidget(&window);
        large->setIconSize(QSize(32, 32));
        for (const auto& [id, name] : items) new QListWidgetItem(accountIcon(id), name, large);
        large->setFixedSize(175, 160);
        row->addWidget(large);
        layout->addLayout(row);
        window.show();
        // Lets the window lay out and paint before the grab.
        QTest::qWait(20);
        const QString folder = QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(window.grab().save(folder + "/theme_pictures.png"));
    }
};

QTEST_MAIN(ThemeImagesTest)
#include "theme_images_test.moc"
