// Themed menus: measured and drawn as the Classic scheme says, checked on the pixels
// of a grabbed menu; texts asked afresh at every opening; mnemonics by position.
// Saves pictures of the menus under <build>/screenshots/.
#include "theme/themed_menu.h"
#include "theme/themed_menu_style.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace postvane;

namespace {

// The only place the screenshot path is built; saveScreenshot writes into it.
QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

// These values are the command ids given to addCommand and to the text callback. They need not be
// consecutive.
enum Command { Edit = 111, Delete = 112, Send = 116, Options = 118, Toolbar = 130, Contents = 120 };

// Only Edit and Delete change with german, which lets the test change widths between openings.
struct Texts {
    bool german = false;
    QString operator()(int id) const {
        switch (id) {
        // The third field is the picture number: Edit uses picture 7 and Delete picture 1, which
        // the pixel checks below compare against. Toolbar leaves it empty, so it gets no picture
        // and shows a check mark instead.
        case Edit: return german ? "&Nachricht bearbeiten...||7" : "&Edit message...||7";
        case Delete: return german ? "&Nachricht l\u00f6schen...||1" : "&Delete message...||1";
        case Send: return "&Send a mailout...||3";
        case Options: return "&Options...|Ctrl+O|4";
        case Toolbar: return "Show &toolbar||";
        case Contents: return "&Contents|F1|5";
        }
        // An unknown id gives an empty text.
        return {};
    }
};

struct Fixture {
    // The Texts object is shared so the test can flip german after the menu exists and the menu
    // sees the change. texts must be declared before menu, because menu's initializer copies it.
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    ThemedMenu menu{"&Messages", [texts = texts](int id) { return (*texts)(id); }};

    Fixture() {
        menu.addCommand(Edit);
        // Delete starts grayed; the disabled-picture and grayed-text checks and the mnemonic
        // checks rely on this.
        menu.addCommand(Delete)->setEnabled(false);
        // The separator becomes the third action, which is why tests reach it as actions().at(2).
        menu.addSeparatorLine();
        menu.addCommand(Send);
        menu.addCommand(Options);
        // Checked but without a picture, so the check box is drawn.
        QAction* toolbar = menu.addCommand(Toolbar);
        toolbar->setCheckable(true);
        toolbar->setChecked(true);
        menu.addCommand(Contents);
    }

    // Shows the menu and optionally activates an item by id; 0 means none, since no command uses
    // that id. processEvents lets the selection repaint before the grab, and RGB32 drops alpha so
    // pixels compare equal to opaque QColors.
    QImage open(int selected = 0) {
        menu.popup(QPoint(40, 40));
        QTest::qWait(20);
        if (selected) menu.setActiveAction(menu.action(selected));
        QCoreApplication::processEvents();
        return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Geometry of the item for a command id, in the menu's own coordinates, which match the
    // grabbed image.
    QRect rectOf(int id) const { return menu.actionGeometry(menu.action(id)); }
};

QColor at(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// A scheme colour in the form the pixels of a grab compare with.
QColor scheme(MenuColourRole role) {
    // rgb() discards alpha so the scheme colour compares equal to a pixel of the RGB32 grab.
    return QColor(menuSchemeColour(role).rgb());
}

// The first column from `from` on whose pixels in the row band differ from `background`.
int firstInk(const QImage& image, const QRect& band, int from, const QColor& background) {
    for (int x = from; x < band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (at(image, x, y) != background) return x;
    return -1;
}

// The area is inclusive on all four edges, unlike firstInk's right edge.
bool hasColour(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(image, x, y) == colour) return true;
    return false;
}

// Menu pictures are 16 x 16, so this cuts one picture's worth of pixels at the given corner.
QImage block(const QImage& image, int x, int y) {
    return image.copy(x, y, 16, 16);
}

void saveScreenshot(const QImage& image, const QString& name) {
    QVERIFY(QDir().mkpath(screenshotFolder()));
    QVERIFY(image.save(screenshotFolder() + "/" + name + ".png"));
}

// Fixed colours that the grabbed pixels must match exactly.
const QColor kWhite(255, 255, 255);
const QColor kSelectionFill(189, 236, 207);
const QColor kSelectionFrame(49, 198, 105);
const QColor kGrayedText(192, 192, 192);

} // namespace

class ThemedMenuTest : public QObject {
    Q_OBJECT

private slots:
    void itemsAreMeasuredFromTheirText() {
        Fixture fixture;
        fixture.open();
        const QFontMetrics metrics(fixture.menu.font());
        // Item height is the larger of the font height and 16, plus 8. A 13-pixel font gives 24
        // and a 20-pixel font gives 28; the separator is always 8.
        const int height = std::max(metrics.height(), 16) + 8;
        QCOMPARE(fixture.rectOf(Send).height(), height);
        QCOMPARE(fixture.menu.actionGeometry(fixture.menu.actions().at(2)).height(), 8);
        // Every item is as wide as the widest text: label, 8 blanks, accelerator.
        int widest = 0;
        for (const int id : {Edit, Delete, Send, Options, Toolbar, Contents}) {
            const MenuItemText text = parseMenuItemText((*fixture.texts)(id));
            // Trimming drops the eight blanks when there is no accelerator, so such items count
            // only their label. The width adds 16 before and 14 after: a text advance of 100 gives
            // 130.
            const QString measured = (text.label + QString(8, ' ') + text.accelerator).trimmed();
            widest = std::max(widest, 16 + metrics.horizontalAdvance(measured) + 14);
        }
        QCOMPARE(fixture.rectOf(Edit).width(), widest);
    }

    void itemsAreDrawnInTheClassicScheme() {
        Fixture fixture;
        // Options has picture 4, so this checks that the picture wins over the check mark.
        fixture.menu.action(Options)->setCheckable(true); // checked, but has a picture
        fixture.menu.action(Options)->setChecked(true);
        // Send is active, so its item is drawn selected.
        const QImage image = fixture.open(Send);
        saveScreenshot(image, "themed_menu");
        const MenuImages& images = fixture.menu.images();
        const QColor column = scheme(MenuColourRole::ImageColumn);

        // The selected item: filled and framed, its highlighted picture at x = 3.
        const QRect send = fixture.rectOf(Send);
        // The frame lies on the outermost columns, and the fill starts one pixel inside the
        // top-left corner.
        QCOMPARE(at(image, send.left(), send.center().y()), kSelectionFrame);
        QCOMPARE(at(image, send.right(), send.center().y()), kSelectionFrame);
        QCOMPARE(at(image, send.left() + 1, send.top() + 1), kSelectionFill);
        // Pictures are centred vertically: an item at top 50 with height 24 puts the picture at
        // 54.
        const int imageTop = send.top() + send.height() / 2 - 8;
        QCOMPARE(block(image, send.left() + 3, imageTop),
                 images.picture(3, MenuImageState::Highlighted).toImage().convertToFormat(QImage::Format_RGB32));
        // The band loses one row at top and bottom to skip the frame. The scan starts 20 in, past
        // the picture, and the two-pixel range allows for a glyph's side bearing.
        const int labelX = firstInk(image, send.adjusted(0, 1, 0, -1), send.left() + 20, kSelectionFill);
        QVERIFY2(labelX >= send.left() + 30 && labelX <= send.left() + 32, qPrintable(QString::number(labelX)));

        // A plain item: white with the image column, label at x = 30, black text.
        const QRect edit = fixture.rectOf(Edit);
        // x + 22 is still inside the picture column and x + 26 is already past it, so the column
        // ends between them.
        QCOMPARE(at(image, edit.left() + 22, edit.center().y()), column);
        QCOMPARE(at(image, edit.left() + 26, edit.center().y()), kWhite);
        // Starting at 24 skips the image column, so the first ink found is the label.
        const int editX = firstInk(image, edit, edit.left() + 24, kWhite);
        QVERIFY2(editX >= edit.left() + 30 && editX <= edit.left() + 32, qPrintable(QString::number(editX)));
        QCOMPARE(block(image, edit.left() + 4, edit.top() + edit.height() / 2 - 8),
                 images.picture(7, MenuImageState::Normal).toImage().convertToFormat(QImage::Format_RGB32));
        // Starting 30 in skips the picture, so any black found belongs to the label text.
        QVERIFY(hasColour(image, edit.adjusted(30, 0, 0, 0), Qt::black));

        // A grayed item: its disabled picture at x = 4, light grey text, no black.
        const QRect grayed = fixture.rectOf(Delete);
        QCOMPARE(block(image, grayed.left() + 4, grayed.top() + grayed.height() / 2 - 8),
                 images.picture(1, MenuImageState::Disabled).toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(hasColour(image, grayed.adjusted(30, 0, 0, 0), kGrayedText));
        QVERIFY(!hasColour(image, grayed.adjusted(30, 0, 0, 0), Qt::black));

        // The separator: one shadow-coloured line at half height from x = 30.
        const QRect separator = fixture.menu.actionGeometry(fixture.menu.actions().at(2));
        const QColor line = scheme(MenuColourRole::Separator);
        // Half height of the 8-pixel separator, so top + 4.
        const int lineY = separator.top() + separator.height() / 2;
        QCOMPARE(at(image, separator.left() + 30, lineY), line);
        QCOMPARE(separator.width(), fixture.rectOf(Send).width());
        QCOMPARE(at(image, separator.right(), lineY), line);
        // Both pixels must differ from the line colour: the line starts exactly at x = 30 and is
        // one pixel thick.
        QVERIFY(at(image, separator.left() + 29, lineY) != line);
        QVERIFY(at(image, separator.left() + 30, lineY - 1) != line);

        // The checked item without a picture: a sunken box with a black check mark.
        const QRect toolbar = fixture.rectOf(Toolbar);
        // The check box is a 16 x 16 square 5 in and vertically centred. Its edge is shaded (not
        // white), its inside is white, and the mark lies within the inner margin of 2.
        const QRect box(toolbar.left() + 5, toolbar.top() + toolbar.height() / 2 - 8, 16, 16);
        QVERIFY(at(image, box.left(), box.top()) != kWhite);
        QCOMPARE(at(image, box.left() + 3, box.top() + 3), kWhite);
        QVERIFY(hasColour(image, box.adjusted(2, 2, -2, -2), Qt::black));

        // A checked item with a picture shows the picture, not the check mark.
        const QRect options = fixture.rectOf(Options);
        QCOMPARE(block(image, options.left() + 4, options.top() + options.height() / 2 - 8),
                 images.picture(4, MenuImageState::Normal).toImage().convertToFormat(QImage::Format_RGB32));

        // The accelerator column: item width - widest accelerator - 10.
        const int widest = fixture.menu.widestAccelerator(QFontMetrics(fixture.menu.font()));
        // Starting half-way plus 10 skips the label. The expected column is left + width - widest
        // - 10; a width of 200 with widest 40 gives left + 150, with two pixels of tolerance for
        // the glyph's side bearing.
        const int accelerator = firstInk(image, options, options.left() + options.width() / 2 + 10, kWhite);
        const int expected = options.left() + options.width() - widest - 10;
        QVERIFY2(accelerator >= expected && accelerator <= expected + 2,
                 qPrintable(QString("%1 vs %2").arg(accelerator).arg(expected)));
    }

    void aSelectedGrayedItemShowsItsDisabledHighlightedPicture() {
        Fixture fixture;
        // A disabled item can still be made active; it then gets the selection fill and a picture
        // state of its own.
        const QImage image = fixture.open(Delete);
        const QRect grayed = fixture.rectOf(Delete);
        QCOMPARE(at(image, grayed.left() + 1, grayed.top() + 1), kSelectionFill);
        QCOMPARE(block(image, grayed.left() + 4, grayed.top() + grayed.height() / 2 - 8),
                 fixture.menu.images()
                     .picture(1, MenuImageState::DisabledHighlighted)
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32));
        QVERIFY(hasColour(image, grayed.adjusted(30, 1, 0, -1), kGrayedText));
    }

    void withoutPicturesThereIsNoImageColumn() {
        Fixture fixture;
        // An empty MenuImages has no pictures, so the menu draws no image column, yet labels keep
        // their x = 30 start.
        fixture.menu.setImages(std::make_shared<MenuImages>());
        const QImage image = fixture.open(Send);
        saveScreenshot(image, "themed_menu_no_strip");
        const QRect edit = fixture.rectOf(Edit);
        for (int x = edit.left(); x < edit.left() + 28; ++x)
            QCOMPARE(at(image, x, edit.top() + 1), kWhite);
        const int editX = firstInk(image, edit, edit.left(), kWhite);
        QVERIFY2(editX >= edit.left() + 30 && editX <= edit.left() + 32, qPrintable(QString::number(editX)));
        // The check mark still shows; pictures do not.
        const QRect toolbar = fixture.rectOf(Toolbar);
        // The rectangle spans left + 7 to left + 19 and two rows in from top and bottom, which is
        // where the check box's mark falls.
        QVERIFY(hasColour(image, toolbar.adjusted(7, 2, -toolbar.width() + 20, -2), Qt::black));
    }

    void textsAreAskedAgainAtEveryOpening() {
        Fixture fixture;
        fixture.open();
        const int englishWidth = fixture.rectOf(Edit).width();
        QCOMPARE(fixture.menu.action(Edit)->text(), QString("&Edit message..."));
        // Hiding first makes the next popup ask for the texts again rather than reuse the shown
        // ones.
        fixture.menu.hide();
        fixture.texts->german = true;
        fixture.open();
        QCOMPARE(fixture.menu.action(Edit)->text(), QString("&Nachricht bearbeiten..."));
        // The German Edit label is longer, and every item takes the widest width, so Edit grows.
        QVERIFY(fixture.rectOf(Edit).width() > englishWidth);
        saveScreenshot(fixture.menu.grab().toImage(), "themed_menu_german");
    }

    void mnemonicsTakeTheFirstEnabledMatch() {
        Fixture fixture;
        // Matching ignores case: 'e' finds "&Edit" and 'S' finds "&Send". 'd' finds nothing while
        // Delete is disabled and finds Delete once it is enabled.
        QCOMPARE(fixture.menu.mnemonicItem('e'), fixture.menu.action(Edit));
        QCOMPARE(fixture.menu.mnemonicItem('S'), fixture.menu.action(Send));
        QCOMPARE(fixture.menu.mnemonicItem('d'), nullptr); // grayed
        QCOMPARE(fixture.menu.mnemonicItem('z'), nullptr);
        fixture.menu.action(Delete)->setEnabled(true);
        QCOMPARE(fixture.menu.mnemonicItem('d'), fixture.menu.action(Delete));

        // Two items sharing a letter: the first by position answers.
        auto texts = [](int id) { return id == 1 ? QString("&Save||") : QString("&Send||"); };
        ThemedMenu clash("&Tools", texts);
        clash.addCommand(1);
        clash.addCommand(2);
        QCOMPARE(clash.mnemonicItem('s'), clash.action(1));
    }

    void typingAMnemonicTriggersTheItem() {
        Fixture fixture;
        // The spy records each triggered command's id as the signal's first argument.
        QSignalSpy spy(&fixture.menu, &ThemedMenu::commandTriggered);
        fixture.open();
        // 'O' picks "&Options" and closes the menu. QTRY_VERIFY keeps polling because the hide
        // need not be immediate.
        QTest::keyClick(&fixture.menu, Qt::Key_O, Qt::NoModifier);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(Options));
        QTRY_VERIFY(!fixture.menu.isVisible());

        fixture.open();
        // Neither key may emit or close the menu: D belongs to a grayed item and Q to no item.
        QTest::keyClick(&fixture.menu, Qt::Key_D, Qt::NoModifier); // grayed: nothing
        QTest::keyClick(&fixture.menu, Qt::Key_Q, Qt::NoModifier); // no such item
        QCOMPARE(spy.count(), 1);
        QVERIFY(fixture.menu.isVisible());
        // Arrow keys and Return stay Qt's.
        fixture.menu.setActiveAction(fixture.menu.action(Send));
        // Down moves from Send to the next item, Options, and Return then triggers it as a second
        // emission.
        QTest::keyClick(&fixture.menu, Qt::Key_Down);
        QCOMPARE(fixture.menu.activeAction(), fixture.menu.action(Options));
        QTest::keyClick(&fixture.menu, Qt::Key_Return);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), int(Options));
    }

    void submenusAreThemedToo() {
        Fixture fixture;
        // Parented to the fixture's menu, so it is destroyed with it. Every item of the submenu
        // gets the same text.
        auto* sub = new ThemedMenu("&More", [](int) { return QString("&Inner item||5"); }, &fixture.menu);
        sub->addCommand(1);
        fixture.menu.addMenu(sub);
        QVERIFY(qobject_cast<ThemedMenuStyle*>(sub->style()));
        fixture.open();
        // "&More" makes 'm' answer with the submenu's own action.
        QCOMPARE(fixture.menu.mnemonicItem('m'), sub->menuAction());

        // A plain Qt submenu, and its own submenu, take the same look.
        auto* plain = new QMenu("&Plain", &fixture.menu);
        auto* deeper = plain->addMenu("&Deeper");
        deeper->addAction("&Leaf");
        fixture.menu.addMenu(plain);
        QVERIFY(qobject_cast<ThemedMenuStyle*>(plain->style()));
        QVERIFY(qobject_cast<ThemedMenuStyle*>(deeper->style()));
        // A tab also separates label from accelerator, besides '|'.
        const MenuItemText tabbed = parseMenuItemText("&Copy\tCtrl+C");
        QCOMPARE(tabbed.label, QString("&Copy"));
        QCOMPARE(tabbed.accelerator, QString("Ctrl+C"));
    }
};

QTEST_MAIN(ThemedMenuTest)
#include "themed_menu_test.moc"
