// Saves pictures of the main window with the sample accounts under
// <build>/screenshots/: every tab at the size a 1366 x 768 screen gives it and at
// the minimum size, and with a menu open, so their look can be checked by eye.
#include "lang/language_choice.h"
#include "pages/config_page.h"
#include "support/scratch_folder.h"
#include "theme/themed_menu.h"
#include "ui/event_hooks.h"
#include "window/account_list.h"
#include "window/main_window.h"

#include "window_fixture.h"

#include <QDir>
#include <QMenuBar>
#include <QPainter>

#include <memory>

using namespace postvane;
using namespace window_test;

namespace {

QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

void save(const QImage& image, const QString& name) {
    QVERIFY(!image.isNull());
    QVERIFY(QDir().mkpath(screenshotFolder()));
    const QString path = screenshotFolder() + "/" + name + ".png";
    QVERIFY2(image.save(path), qPrintable(path));
}

} // namespace

class WindowScreenshotsTest : public QObject {
    Q_OBJECT

private:
    test_support::ScratchFolder m_folder;
    std::unique_ptr<MainWindow> m_window;

private slots:
    void initTestCase() {
        installWaitHooks();
        setDataFolder(m_folder.path());
        writeAccounts(sampleAccounts());
        m_window = std::make_unique<MainWindow>();
        m_window->loadAccounts();
        m_window->show();
        m_window->accountList()->setCurrentRow(1);
        settle();
    }

    void cleanupTestCase() {
        m_window->hide();
        m_window.reset();
        resetAccountTable();
    }

    void everyTabAtTwoSizes() {
        const struct {
            QSize size;
            const char* name;
        } sizes[] = {{QSize(1266, 640), "default"}, {QSize(435, 380), "minimum"}};
        const char* const tabs[] = {"addresses", "messages", "options"};
        for (const auto& size : sizes) {
            m_window->resize(size.size);
            for (int tab = 0; tab < 3; ++tab) {
                m_window->selectTab(tab);
                settle();
                save(m_window->grab().toImage(),
                     QString("main_window_%1_%2").arg(tabs[tab], size.name));
            }
        }
    }

    void anOpenMenu() {
        m_window->resize(900, 600);
        m_window->selectTab(1);
        settle();
        ThemedMenu* menu = m_window->menu(1);
        const QPoint at = m_window->menuBar()->actionGeometry(menu->menuAction()).bottomLeft();
        menu->popup(m_window->mapToGlobal(at));
        settle();
        QImage picture = m_window->grab().toImage();
        {
            QPainter painter(&picture);
            painter.drawImage(m_window->mapFromGlobal(menu->pos()), menu->grab().toImage());
        }
        save(picture, "main_window_messages_menu");
        menu->hide();
    }

    void theSelectedAccountInGerman() {
        setLanguagesFolder(POSTVANE_SOURCE_DIR "/res/Languages");
        loadLanguageTable();
        setCurrentLanguageCode("de");
        m_window->applyTexts();
        m_window->resize(900, 600);
        m_window->selectTab(2);
        settle();
        save(m_window->grab().toImage(), "main_window_options_german");
        setCurrentLanguageCode("");
        m_window->applyTexts();
    }
};

QTEST_MAIN(WindowScreenshotsTest)
#include "window_screenshots_test.moc"
