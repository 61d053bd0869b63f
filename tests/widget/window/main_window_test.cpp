// The main window as a user meets it: layout at several sizes, the account list's
// drawing, the status bar's progress part, hints, enabled states, texts in two
// languages, and start-up and exit against a private data folder.
#include "data/busy_flag.h"
#include "data/list_columns.h"
#include "lang/language_choice.h"
#include "lang/program_text.h"
#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_page.h"
#include "pages/page_layout.h"
#include "proplist/property_list.h"
#include "support/scratch_folder.h"
#include "theme/themed_menu.h"
#include "ui/event_hooks.h"
#include "ui/gui_text.h"
#include "window/account_list.h"
#include "window/main_window.h"
#include "window/status_bar.h"
#include "window/window_texts.h"

#include "window_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <filesystem>
#include <memory>

using namespace postvane;
using namespace window_test;

namespace {

// Builds the page rectangle from the tab control's place in the central widget and its first tab's
// place in the tab bar: x is the tab control's x plus the first tab's left plus 5, y is the tab
// bar's bottom plus 35, and width and height give up 25 and 60 pixels. For example, with the tab
// control at x 195, the first tab at left 2 and its bottom at 24 (so bottom is 25), an 800-wide
// central widget gives a page at (202, 60) that is 578 wide.
QRect expectedPage(const MainWindow& window) {
    const QWidget* central = window.centralWidget();
    const QTabBar* bar = window.tabControl()->tabBar();
    const QRect firstTab = bar->tabRect(0).translated(bar->pos());
    const int left = firstTab.left();
    const int bottom = firstTab.bottom() + 1;
    const int tabs = window.tabControl()->x();
    return {tabs + left + 5, bottom + 35, central->width() - tabs - left - 25,
            central->height() - bottom - 60};
}

// Grabs the whole widget and scales the logical point by the device pixel ratio, so on a 2x screen
// the point (10, 3) reads image pixel (20, 6). The alpha byte is masked off so that only the red,
// green and blue values are compared.
QRgb pixelOf(QWidget* widget, QPoint point) {
    return widget->grab().toImage().pixel(point * widget->devicePixelRatioF()) & 0xFFFFFF;
}

// Masks the palette colour the same way as pixelOf, so the two can be compared directly.
QRgb rgbOf(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

// Takes the text by value and drops every '&', so "&Contents" is measured as "Contents" while the
// caller's string stays as it was.
QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Every text of the shown page, the tabs and the buttons that its control shows
// cut, measured with the control's own font; "" when all fit.
QStringList cutTexts(MainWindow& window) {
    // One entry per cut text, each prefixed with the kind of control, so a failure names what was
    // cut.
    QStringList cut;
    // Records `what` only when the measurement said it does not fit.
    const auto check = [&cut](bool fits, const QString& what) {
        if (!fits)
            cut << what;
    };
    // Hidden, empty and word-wrapped labels are skipped, and so is the label named "statusText".
    // Every other label's text must fit the contents width that is left after its indent.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->wordWrap() ||
            label->objectName() == "statusText")
            continue;
        check(label->fontMetrics().horizontalAdvance(withoutMnemonic(label->text())) <=
                  label->contentsRect().width() - label->indent(),
              "label " + label->text());
    }
    // A button's caption is measured against the contents rectangle the style draws it in, not
    // against the whole button, because the frame and margins take part of the width.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        // Where the style draws the caption inside the button's frame.
        QStyleOptionButton option;
        // initFrom copies the button's state, font and direction into the option. The caption text
        // is then set so that the style's rectangle is the one for this caption.
        option.initFrom(button);
        option.text = button->text();
        const QRect caption =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        check(button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text())) <=
                  caption.width(),
              "button " + button->text());
    }
    // Each tab's title plus 16 pixels of margin must fit its tab rectangle.
    const QTabBar* tabs = window.tabControl()->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab)
        check(tabs->fontMetrics().horizontalAdvance(withoutMnemonic(tabs->tabText(tab))) + 16 <=
                  tabs->tabRect(tab).width(),
              "tab " + tabs->tabText(tab));
    // Visible tables only. Each column title plus 8 pixels must fit its header section, and the
    // cells of the first 20 rows are measured as well.
    for (QTableView* list : window.findChildren<QTableView*>()) {
        if (!list->isVisibleTo(&window))
            continue;
        const QHeaderView* header = list->horizontalHeader();
        const QAbstractItemModel* rows = list->model();
        for (int column = 0; column < rows->columnCount(); ++column) {
            const QString title = rows->headerData(column, Qt::Horizontal).toString();
            check(header->fontMetrics().horizontalAdvance(title) + 8 <= header->sectionSize(column),
                  "column " + title);
            for (int row = 0; row < std::min(rows->rowCount(), 20); ++row) {
                const QString text = rows->index(row, column).data().toString();
                // The first column holds free text (addresses, subjects) that may be long.
                if (column > 0)
                    check(list->fontMetrics().horizontalAdvance(text) + 6 <=
                              header->sectionSize(column),
                          "cell " + text);
            }
        }
    }
    // Option rows are numbered from 1 to the row count. Each row is probed 2 pixels inside its
    // top-left corner, where cutTextAt returns the label's text only when that label is drawn cut.
    if (PropertyList* options = window.configPage()->propertyList(); options->isVisibleTo(&window))
        for (int row = 1; row <= int(options->model().rows().size()); ++row) {
            const PropertyRect place = options->layout().rowRect(options->model(), row);
            const QString label = options->cutTextAt(QPoint(place.left + 2, place.top + 2));
            check(label.isEmpty(), "option " + label);
        }
    return cut;
}

} // namespace

// Each test opens its own window over a fresh data folder. cleanup destroys that window and resets
// the account table and CurrentAccount, so no test sees another test's window, selection or
// accounts.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // The scratch folder outlives every test. init points the program's data at it again before
    // each test.
    test_support::ScratchFolder m_folder;
    // Owns the window under test. Resetting it destroys the window, which is how a test reopens
    // the window to check what was saved.
    std::unique_ptr<MainWindow> m_window;

    // Any window that is already open is destroyed first. The window is settled after show so that
    // its layout is done before a test measures anything.
    MainWindow& openWindow() {
        m_window = std::make_unique<MainWindow>();
        m_window->loadAccounts();
        m_window->show();
        settle();
        return *m_window;
    }

private slots:
    // Runs once, before the first test.
    void initTestCase() {
        prepareWindowTests();
    }

    // Each test starts from a fresh data folder, so the sample accounts it loads are the same
    // every time.
    void init() {
        useFreshDataFolder(m_folder.path());
    }

    // Hides the window before destroying it. Resetting the table and setting CurrentAccount to 0
    // leaves the next test starting on the new-account entry.
    void cleanup() {
        if (m_window) {
            m_window->hide();
            m_window.reset();
        }
        resetAccountTable();
        CurrentAccount = 0;
    }

    // The sizes include the minimum of 435 x 380, where the list has to shrink. The tab control
    // sits 10 pixels after the list and leaves 10 pixels on the right, and both of them leave 5
    // pixels above and 15 below.
    void controlsFollowTheLayoutAtEverySize() {
        MainWindow& window = openWindow();
        for (const QSize size : {QSize(800, 600), QSize(1200, 700), QSize(435, 380)}) {
            window.resize(size);
            settle();
            QCOMPARE(window.size(), size);
            const QWidget* central = window.centralWidget();
            QCOMPARE(central->y(), window.toolbar()->geometry().bottom() + 1);
            QCOMPARE(central->geometry().bottom() + 1, window.statusBar()->y());
            const int width = central->width();
            const int height = central->height();
            // The list keeps its 175 pixels unless the pages would get under 300.
            const int list = std::min(175, width - 300);
            QCOMPARE(window.accountList()->geometry(), QRect(10, 5, list, height - 20));
            QCOMPARE(window.tabControl()->geometry(),
                     QRect(20 + list, 5, width - list - 30, height - 20));
            const QRect page = expectedPage(window);
            QCOMPARE(window.addressPage()->geometry(), page);
            QCOMPARE(window.messagePage()->geometry(), page);
            QCOMPARE(window.configPage()->geometry(), page);
            window.selectTab(0);
            settle();
            const QLabel* count = window.addressPage()->findChild<QLabel*>("addressCountLabel");
            // The address count label takes a line of 25 pixels only while it sits above the last
            // 25 pixels of the page. The list then gives up 30 pixels plus that line.
            const int labelLine = count != nullptr && count->y() < page.height() - 25 ? 25 : 0;
            QCOMPARE(window.addressPage()->listView()->geometry(),
                     QRect(0, 0, page.width(), page.height() - 30 - labelLine));
            window.selectTab(2);
            settle();
            QCOMPARE(window.configPage()->propertyList()->geometry(),
                     QRect(QPoint(0, 0), page.size()));
        }
    }

    // Dragging the bar 80 pixels to the right (a press at x 5, a release at x 85) widens the list
    // from 175 to 255. After saving and reopening, the window must give the list that same width.
    void theSplitBarMovesTheListAndItsPlaceIsKept() {
        MainWindow& window = openWindow();
        window.resize(900, 600);
        settle();
        auto* bar = window.centralWidget()->findChild<QWidget*>("accountSplitBar");
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->x(), 10 + 175);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 50));
        // The move event is built by hand so that it carries Qt::LeftButton among the held
        // buttons, which makes the bar see a drag between the press and the release.
        QMouseEvent move(QEvent::MouseMove, QPointF(85, 50), bar->mapToGlobal(QPointF(85, 50)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(85, 50));
        settle();
        QCOMPARE(window.accountList()->width(), 255);
        QCOMPARE(window.tabControl()->x(), 10 + 255 + 10);
        QVERIFY(window.saveEverything());
        m_window.reset();
        MainWindow& again = openWindow();
        again.resize(900, 600);
        settle();
        QCOMPARE(again.accountList()->width(), 255);
    }

    // A resize to 200 x 150 is refused, and the window stays at its minimum of 435 x 380.
    void theWindowIsNeverSmallerThanItsMinimum() {
        MainWindow& window = openWindow();
        QCOMPARE(window.minimumSize(), QSize(435, 380));
        window.resize(200, 150);
        settle();
        QCOMPARE(window.size(), QSize(435, 380));
    }

    // Both sizes are checked, and the two list tabs are selected in turn so that each page lays
    // out its columns before the widths are read.
    void columnsTakeTheirWidthsAfterEveryLayout() {
        MainWindow& window = openWindow();
        QTableView* addresses = window.addressPage()->listView();
        QTableView* messages = window.messagePage()->listView();
        // The page models come with their own columns; these stand in when absent.
        if (addresses->horizontalHeader()->count() == 0)
            addresses->setModel(new QStandardItemModel(0, 1, addresses));
        if (messages->horizontalHeader()->count() == 0)
            messages->setModel(new QStandardItemModel(0, 4, messages));
        for (const QSize size : {QSize(900, 600), QSize(640, 480)}) {
            window.resize(size);
            for (int tab : {0, 1}) {
                window.selectTab(tab);
                settle();
            }
            QCOMPARE(addresses->horizontalHeader()->sectionSize(0),
                     addresses->viewport()->width() / 2);
            // Size, Files and Last Sent at least 75, 40 and 120 pixels (wider where
            // their texts need it), the subject the rest but never under its minimum
            // nor under what its title needs.
            const QHeaderView* header = messages->horizontalHeader();
            QVERIFY(header->sectionSize(1) >= 75);
            QVERIFY(header->sectionSize(2) >= 40);
            QVERIFY(header->sectionSize(3) >= 120);
            // The fifth message column keeps exactly 130 pixels at every size.
            QCOMPARE(header->sectionSize(4), 130);
            // Worked example: a viewport 600 wide with columns of 75, 40, 120 and 130 leaves 235
            // pixels for the subject, and that 235 is used only when it is above both the minimum
            // and the title's need.
            const int rest = messages->viewport()->width() - header->sectionSize(1) -
                             header->sectionSize(2) - header->sectionSize(3) -
                             header->sectionSize(4);
            QCOMPARE(header->sectionSize(0),
                     std::max({kMinimumSubjectWidth, neededTitleWidth(*messages, 0), rest}));
            const QString subject = messages->model()->headerData(0, Qt::Horizontal).toString();
            QVERIFY(header->fontMetrics().horizontalAdvance(subject) < header->sectionSize(0));
        }
    }

    // The table holds four entries, the new-account entry 0 and three sample accounts. The colours
    // of a drawn row are read straight from the viewport's pixels.
    void accountRowsAreDrawnByTheProgram() {
        MainWindow& window = openWindow();
        AccountList* list = window.accountList();
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->visualItemRect(list->item(0)).height(), kAccountRowHeight);
        window.runCommand(kAccountList); // nothing changes without a new selection
        list->setCurrentRow(1);          // the user's choice
        settle();
        QCOMPARE(CurrentAccount, 1);
        const QRect selected = list->visualItemRect(list->item(1));
        const QRect other = list->visualItemRect(list->item(2));
        QWidget* viewport = list->viewport();
        // The selected row's exact colours are checked at two points: 40 pixels in along its top
        // edge, and 3 pixels from its right end halfway down.
        QCOMPARE(pixelOf(viewport, selected.topLeft() + QPoint(40, 0)), qRgb(49, 198, 105) & 0xFFFFFF);
        QCOMPARE(pixelOf(viewport, QPoint(selected.right() - 3, selected.center().y())),
                 qRgb(189, 236, 207) & 0xFFFFFF);
        // A row that is not selected shows the list's Base colour at both points.
        const QRgb base = rgbOf(list->palette().color(QPalette::Base));
        QCOMPARE(pixelOf(viewport, other.topLeft() + QPoint(40, 0)), base);
        QCOMPARE(pixelOf(viewport, QPoint(other.right() - 3, other.center().y())), base);
    }

    // Entry 0 shows the new-account text in the current language, even when its Name holds typed
    // text. The test puts entry 0 back to an empty Account at the end, because the name was
    // changed directly in the table.
    void entryZeroAlwaysReadsNewAccount() {
        resetAccountTable();
        MainWindow& window = openWindow();
        AccountTable[0].Name = "Something typed";
        window.applyTexts();
        QCOMPARE(window.accountList()->item(0)->text(), QString("(New Account)"));
        setCurrentLanguageCode("de");
        window.applyTexts();
        QCOMPARE(window.accountList()->item(0)->text(), QString("(Neues Konto)"));
        QCOMPARE(window.statusText(), toQString(ProgramText("TIP_DEFAULT")));
        QVERIFY(window.statusText() != QString("For Help, press F1"));
        QCOMPARE(window.tabControl()->tabText(1), toQString(ProgramText("UI_TAB2")));
        AccountTable[0] = Account{};
    }

    // The progress part is probed at one fifth, three fifths and 4 pixels before its right end, in
    // pixel row 3. At 37 percent only the first of these points is filled. At 250 percent the
    // value reads back as 100, and the part is drawn full.
    void progressPartShowsItsNumber() {
        MainWindow& window = openWindow();
        QCOMPARE(window.statusParts(), 1);
        window.setStatusParts(2);
        settle();
        ProgressPart* part = window.windowStatusBar()->progressPart();
        QVERIFY(part->isVisible());
        QCOMPARE(part->width(), kProgressPartWidth);
        const QRgb bar = rgbOf(part->palette().color(QPalette::Highlight));
        const QRgb empty = rgbOf(part->palette().color(QPalette::Dark));
        const int y = 3;
        struct Case {
            int percent;
            QRgb atFifth;
            QRgb atHalfPlus;
            QRgb nearEnd;
        };
        for (const Case& test : {Case{0, empty, empty, empty}, Case{37, bar, empty, empty},
                                 Case{100, bar, bar, bar}, Case{250, bar, bar, bar}}) {
            window.setStatusProgress(test.percent);
            QCOMPARE(window.statusProgress(), std::min(test.percent, 100));
            QCOMPARE(pixelOf(part, QPoint(part->width() / 5, y)), test.atFifth);
            QCOMPARE(pixelOf(part, QPoint(part->width() * 3 / 5, y)), test.atHalfPlus);
            QCOMPARE(pixelOf(part, QPoint(part->width() - 4, y)), test.nearEnd);
        }
        window.setStatusParts(1);
        QVERIFY(!part->isVisible());
    }

    // A text of 300 characters is kept to its first 255. An empty text brings back the default
    // hint.
    void statusTextFallsBackToTheHint() {
        MainWindow& window = openWindow();
        QCOMPARE(window.statusText(), QString("For Help, press F1"));
        window.setStatusText(QString(300, QChar('x')));
        QCOMPARE(window.statusText().size(), 255);
        window.setStatusText(QString());
        QCOMPARE(window.statusText(), QString("For Help, press F1"));
    }

    // The hint shown is the one controlHint gives for the id stored in the active action's data.
    // While the busy flag is set, moving through the menu leaves the status text alone. Once the
    // flag is cleared and the menu is hidden, the default hint returns.
    void highlightedMenuItemsShowTheirHints() {
        MainWindow& window = openWindow();
        ThemedMenu* tools = window.menu(2);
        tools->popup(window.mapToGlobal(QPoint(20, 20)));
        settle();
        QCOMPARE(window.statusText(), QString("For Help, press F1"));
        auto hintOfActiveItem = [&] {
            return toQString(controlHint(tools->activeAction()->data().toInt()));
        };
        QTest::keyClick(tools, Qt::Key_Down);
        settle();
        QVERIFY(tools->activeAction() != nullptr);
        QCOMPARE(window.statusText(), hintOfActiveItem());
        QTest::keyClick(tools, Qt::Key_Down);
        settle();
        const QString shown = hintOfActiveItem();
        QCOMPARE(window.statusText(), shown);
        QVERIFY(shown != QString("For Help, press F1"));
        setBusy(); // a worker owns the status bar
        QTest::keyClick(tools, Qt::Key_Down);
        settle();
        QCOMPARE(window.statusText(), shown);
        clearBusy();
        tools->hide();
        settle();
        QCOMPARE(window.statusText(), QString("For Help, press F1"));
    }

    // Each context-menu event is sent at point (5, 5) of the control. The popup is closed before
    // the next case, so activePopupWidget cannot return the previous control's hint.
    void rightClickShowsTheControlsHint() {
        MainWindow& window = openWindow();
        struct Case {
            QWidget* widget;
            const char* key;
        };
        for (const Case& test :
             {Case{window.accountList()->viewport(), "TIP_ACCLIST"},
              Case{window.toolbar(), "TIP_TOOLBAR"},
              Case{window.statusBar(), "TIP_STATUS"},
              Case{window.tabControl()->tabBar(), "TIP_MAINTAB"}}) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    test.widget->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(test.widget, &event);
            settle();
            auto* popup = qobject_cast<QLabel*>(QApplication::activePopupWidget());
            QVERIFY2(popup != nullptr, test.key);
            QCOMPARE(popup->text(), toDisplayText(ProgramText(test.key)));
            popup->close();
            settle();
        }
    }

    // With entry 0 selected, the account commands are disabled both in the menu and on the
    // toolbar. A running mailout disables the editing and sending commands and the account list,
    // and it enables Stop only until the mailout ends.
    void commandsFollowTheAccountAndTheMailout() {
        MainWindow& window = openWindow();
        auto enabled = [&](int id) { return window.commandAction(id)->isEnabled(); };
        window.accountList()->setCurrentRow(0);
        settle();
        for (int id : {kDeleteAccount, kSendMailout, kTestMailout}) {
            QVERIFY(!enabled(id));
        }
        QVERIFY(!window.toolbarAction(kSendMailout)->isEnabled());
        QVERIFY(!window.toolbarAction(kDeleteAccount)->isEnabled());
        window.accountList()->setCurrentRow(2);
        settle();
        for (int id : {kDeleteAccount, kSendMailout, kTestMailout, kMessageEdit, kUpdate})
            QVERIFY(enabled(id));
        QVERIFY(!enabled(kStopMailout));
        window.setMailoutRunning(true);
        for (int id : {kDeleteAccount, kMessageEdit, kMessageDelete, kSendMailout, kTestMailout,
                       kUpdate})
            QVERIFY2(!enabled(id), qPrintable(QString::number(id)));
        QVERIFY(!window.toolbarAction(kSendMailout)->isEnabled());
        QVERIFY(!window.toolbarAction(kDeleteAccount)->isEnabled());
        QVERIFY(enabled(kStopMailout));
        QVERIFY(window.toolbarAction(kStopMailout)->isEnabled());
        QVERIFY(!window.accountList()->isEnabled());
        window.setMailoutRunning(false);
        QVERIFY(enabled(kSendMailout));
        QVERIFY(!enabled(kStopMailout));
    }

    // itemText joins the label, the shortcut and one more field with '|', while the action's own
    // text is the label alone. Update's shortcut is empty, hence "||". Texts are read when the
    // menu opens, so the German label appears only after the menu is popped up again.
    void menusReadTheirTextsWhenOpened() {
        MainWindow& window = openWindow();
        ThemedMenu* help = window.menu(3);
        help->popup(QPoint(0, 0));
        settle();
        QCOMPARE(help->itemText(help->action(kUpdate)), QString("&Update PostVane...||8"));
        QCOMPARE(help->itemText(help->action(kHelpContents)), QString("&Contents|F1|5"));
        QCOMPARE(help->action(kHelpContents)->text(), QString("&Contents"));
        help->hide();
        setCurrentLanguageCode("de");
        help->popup(QPoint(0, 0));
        settle();
        QCOMPARE(help->action(kHelpContents)->text(), toQString(ProgramText("UI_CONTENTS")));
        QVERIFY(help->action(kHelpContents)->text() != QString("&Contents"));
        help->hide();
        ThemedMenu* file = window.menu(0);
        // The File menu is never popped up here, so its Exit item is compared with the text of the
        // language that is current at that moment.
        QCOMPARE(file->itemText(file->action(kExit)), toQString(ProgramText("UI_EXIT")) + "|Alt+F4|9");
        setCurrentLanguageCode("");
        QStringList titles;
        for (QAction* each : window.menuBar()->actions())
            titles << each->text();
        // Setting the code to "" brings the menu bar titles back in English.
        QCOMPARE(titles, QStringList({"&File", "&Messages", "&Tools", "&Help"}));
    }

    // Closing the Tools menu first leaves the status bar showing the hint, so after the change of
    // language it must show the German hint. The message list must show its German text without a
    // reload.
    void aChangeOfLanguageRenewsEveryText() {
        MainWindow& window = openWindow();
        window.accountList()->setCurrentRow(1);
        ThemedMenu* tools = window.menu(2);
        tools->popup(window.mapToGlobal(QPoint(20, 20)));
        settle();
        tools->hide(); // the hint after a menu closes is the hint, not a fixed text
        settle();
        window.selectTab(1);
        setCurrentLanguageCode("de");
        window.applyTexts();
        settle();
        QStringList titles;
        for (QAction* each : window.menuBar()->actions())
            titles << each->text();
        QCOMPARE(titles, QStringList({"&Datei", "&Nachrichten", "E&xtras", "&Hilfe"}));
        QCOMPARE(window.statusText(), toQString(ProgramText("TIP_DEFAULT")));
        QVERIFY(window.statusText() != QString("For Help, press F1"));
        // The second sample message was never sent: its row reads so in German at once.
        const QAbstractItemModel* rows = window.messagePage()->listView()->model();
        QStringList cells;
        for (int row = 0; row < rows->rowCount(); ++row)
            for (int column = 0; column < rows->columnCount(); ++column)
                cells << rows->index(row, column).data().toString();
        QVERIFY2(cells.contains("Nicht gesendet"), qPrintable(cells.join(" | ")));
        QVERIFY(!cells.contains("Unsent"));
        setCurrentLanguageCode("");
    }

    // The window is sized to 1266 x 640, and every tab is checked in both languages. The language
    // is set back to "" at the end, so the tests that follow see English.
    void noTextIsCutAtTheDefaultSizeInEitherLanguage() {
        MainWindow& window = openWindow();
        window.accountList()->setCurrentRow(1);
        window.resize(1266, 640); // what a 1366 x 768 screen gives the window
        for (const char* language : {"", "de"}) {
            setCurrentLanguageCode(language);
            window.applyTexts();
            for (int tab = 0; tab < 3; ++tab) {
                window.selectTab(tab);
                settle();
                const QStringList cut = cutTexts(window);
                QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 tab %2: ").arg(language).arg(tab) +
                                                   cut.join(" | ")));
            }
        }
        setCurrentLanguageCode("");
    }

    // At the smallest size the options shorten their labels (the whole label is
    // the tooltip); the Addresses and Messages tabs still show every text whole,
    // their column titles and buttons included (the Messages list scrolls
    // sideways instead).
    void noTextIsCutOnTheListTabsAtTheMinimumSize() {
        // Only the Addresses and Messages tabs are checked at this size, because the options tab
        // is allowed to shorten its labels.
        MainWindow& window = openWindow();
        window.accountList()->setCurrentRow(1);
        window.resize(window.minimumSize());
        for (const char* language : {"", "de"}) {
            setCurrentLanguageCode(language);
            window.applyTexts();
            for (int tab : {0, 1}) {
                window.selectTab(tab);
                settle();
                const QStringList cut = cutTexts(window);
                QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 tab %2: ").arg(language).arg(tab) +
                                                   cut.join(" | ")));
            }
        }
        setCurrentLanguageCode("");
    }

    // Every "Menu > Item" path that a manual prints in bold must exist in the window, in that
    // manual's language.
    void everyMenuPathTheManualsNameExists() {
        MainWindow& window = openWindow();
        // "&Update PostVane..." as a manual writes it: "Update PostVane".
        const auto plain = [](QString text) {
            text = text.remove(QLatin1Char('&')).simplified();
            if (text.endsWith(QStringLiteral("...")))
                text.chop(3);
            return text;
        };
        const struct {
            const char* manual;
            const char* language;
        } manuals[] = {{"res/help/postvane.html", ""}, {"res/help/postvane_de.html", "de"}};
        for (const auto& each : manuals) {
            setCurrentLanguageCode(each.language);
            window.applyTexts();
            QSet<QString> paths;
            // All four menus are read, and their separators are skipped. refreshTexts is called
            // first, because menu texts are otherwise read only when a menu opens.
            for (int index = 0; index < 4; ++index) {
                ThemedMenu* menu = window.menu(index);
                menu->refreshTexts();
                for (QAction* item : menu->actions())
                    if (!item->isSeparator())
                        paths << plain(menu->title()) + " > " + plain(item->text());
            }
            const QString html = QString::fromUtf8(readSourceFile(each.manual));
            // Matches the bold "X &gt; Y" pairs in the help HTML, stopping at the first tag on
            // either side.
            const QRegularExpression menuPath(QStringLiteral("<b>([^<>]+?) &gt; ([^<>]+?)</b>"));
            int named = 0;
            // named counts the matches, so a check of at least 5 fails if the pattern stops
            // finding paths in a manual.
            for (auto match = menuPath.globalMatch(html); match.hasNext(); ++named) {
                const QRegularExpressionMatch found = match.next();
                const QString path = plain(found.captured(1)) + " > " + plain(found.captured(2));
                QVERIFY2(paths.contains(path), qPrintable(QString(each.manual) + ": " + path));
            }
            QVERIFY(named >= 5);
        }
        setCurrentLanguageCode("");
    }

    // Ctrl+Tab moves from tab 0 to tab 1. Two Ctrl+Shift+Backtab presses go from 1 to 0 and then
    // wrap to 2. Down in the account list selects account 1. Tab moves from the list to the tab
    // bar and then into the shown page: the address list on tab 0, the property list on tab 2.
    void keysReachEveryPart() {
        MainWindow& window = openWindow();
        QApplication::setActiveWindow(&window);
        window.accountList()->setFocus();
        QCOMPARE(window.selectedTab(), 0);
        QTest::keyClick(window.accountList(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window.selectedTab(), 1);
        QTest::keyClick(window.accountList(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(window.accountList(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.selectedTab(), 2);
        QTest::keyClick(window.accountList(), Qt::Key_Down);
        QCOMPARE(CurrentAccount, 1);
        QCOMPARE(window.accountList()->selectedAccount(), 1);
        window.selectTab(0);
        QApplication::setActiveWindow(&window);
        window.accountList()->setFocus();
        QTest::keyClick(window.accountList(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.tabControl()->tabBar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.addressPage()->listView());
        window.selectTab(2);
        window.accountList()->setFocus();
        QTest::keyClick(window.accountList(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.configPage()->propertyList());
    }

    // The stored LastAccount of 7 is beyond the four entries, so the window selects entry 3.
    // LastTab 1 shows the Messages page and hides the Addresses page.
    void lastAccountAndTabComeBack() {
        QVERIFY(writeProgramSetting("LastAccount", "7"));
        QVERIFY(writeProgramSetting("LastTab", "1"));
        MainWindow& window = openWindow();
        QCOMPARE(CurrentAccount, 3); // clamped to the last account
        QCOMPARE(window.accountList()->selectedAccount(), 3);
        QCOMPARE(window.selectedTab(), 1);
        QVERIFY(window.messagePage()->isVisible());
        QVERIFY(!window.addressPage()->isVisible());
    }

    // Closing the window goes through Exit: programEnded is sent once and no question is asked.
    // The selection and the placement are saved. The normal placement is stored as left, top,
    // right and bottom, so 120 + 700 gives 820 and 90 + 500 gives 590.
    void exitSavesTheAccountsAndThePlacement() {
        MainWindow& window = openWindow();
        window.setGeometry(120, 90, 700, 500);
        window.accountList()->setCurrentRow(2);
        window.selectTab(2);
        settle();
        QSignalSpy ended(&window, &MainWindow::programEnded);
        MessageBoxScript boxes;
        window.close(); // the close box goes through Exit
        settle();
        QCOMPARE(ended.count(), 1);
        QVERIFY(boxes.asked.empty());
        QVERIFY(!window.isVisible());
        QCOMPARE(readProgramSetting("LastAccount"), std::string("2"));
        QCOMPARE(readProgramSetting("LastTab"), std::string("2"));
        const auto placement = parsePlacement(readSetting(settingsFilePath(), "Position",
                                                          "MainWindow", ""));
        QVERIFY(placement.has_value());
        QCOMPARE(placement->normal, (ScreenRect{120, 90, 820, 590}));
        QVERIFY(loadAccounts(accountsFilePath(), {}));
        QCOMPARE(AccountTable.size(), std::size_t(4));
        // Entry 0 is the new-account entry, so table entry 3 holds the third sample account.
        QCOMPARE(AccountTable[3].Name.str(), sampleAccounts()[2].Name.str());
    }

    // Typing a server into entry 0 and moving to another account leaves an unsaved new account, so
    // Exit asks first. Cancel makes exitProgram return false, sends the window back to entry 0 on
    // tab 2 and keeps it open.
    void exitWithAnUnnamedNewAccountAsksFirst() {
        MainWindow& window = openWindow();
        window.accountList()->setCurrentRow(0);
        AccountTable[0].Server = "smtp.example.org";
        window.showAccount();
        window.accountList()->setCurrentRow(1);
        settle();
        MessageBoxScript boxes;
        boxes.answers = {MessageAnswer::Cancel};
        QVERIFY(!window.exitProgram());
        QCOMPARE(boxes.asked, std::vector<std::string>{ProgramText("MSG_UNSAVED")});
        QCOMPARE(CurrentAccount, 0);
        QCOMPARE(window.selectedTab(), 2);
        QVERIFY(window.isVisible());
        QVERIFY(window.exitProgram()); // OK this time
    }

    // The busy flag is cleared before the checks, so a failing check cannot leave it set for later
    // tests.
    void exitWhileBusyAsksFirst() {
        MainWindow& window = openWindow();
        MessageBoxScript boxes;
        boxes.answers = {MessageAnswer::Cancel};
        setBusy();
        QVERIFY(!window.exitProgram());
        clearBusy();
        QCOMPARE(boxes.asked, std::vector<std::string>{ProgramText("MSG_BUSY")});
        QVERIFY(window.isVisible());
    }

    // Pointing the data folder at a path whose parents are missing makes the save fail. Exit then
    // reports the failure, keeps the window open and keeps all four accounts. Once the folder is
    // restored, the same exit succeeds.
    void aFailedSaveKeepsTheWindowOpen() {
        MainWindow& window = openWindow();
        window.accountList()->setCurrentRow(1);
        settle();
        setDataFolder(m_folder.file("missing/deeper"));
        MessageBoxScript boxes;
        QVERIFY(!window.exitProgram());
        QCOMPARE(boxes.asked.size(), std::size_t(1));
        QVERIFY(boxes.asked[0].find("could not be saved") != std::string::npos);
        QVERIFY(window.isVisible());
        QCOMPARE(AccountTable.size(), std::size_t(4)); // nothing released
        setDataFolder(m_folder.path());
        QVERIFY(window.exitProgram());
    }
};

// QTEST_MAIN creates the application and runs the slots in the order they are declared, with init
// and cleanup around each one.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
