// The options dialog reached from the real main window: Ctrl+O opens it, choosing
// German and OK relabels the tabs and menus at once, Cancel leaves the window and
// the settings file as they were.
#include "data/settings.h"
#include "lang/language_choice.h"
#include "lang/program_text.h"
#include "proplist/property_list.h"
#include "support/scratch_folder.h"
#include "ui/event_hooks.h"
#include "ui/gui_text.h"
#include "window/main_window.h"

#include "../ui/modal_helper.h"
#include "../ui/property_list_keys.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <memory>

using namespace postvane;
using namespace window_test;
using postvane::test::chooseByKeys;
using postvane::test::whenModalAppears;

namespace {

// Returns an empty array when the file cannot be opened, so a settings file that is missing before
// and after still compares equal.
QByteArray readBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the window active first so that the Ctrl+O key press reaches it.
void pressCtrlO(MainWindow& window) {
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
}

} // namespace

class OptionsDialogWindowTest : public QObject {
    Q_OBJECT

private:
    test_support::ScratchFolder m_folder;
    std::unique_ptr<MainWindow> m_window;

    MainWindow& openWindow() {
        m_window = std::make_unique<MainWindow>();
        m_window->loadAccounts();
        m_window->show();
        settle();
        return *m_window;
    }

private slots:
    void initTestCase() {
        prepareWindowTests();
    }

    void init() {
        useFreshDataFolder(m_folder.path());
        // Settings are reset to their defaults before each test and again in cleanup.
        programSettings() = ProgramSettings{};
    }

    void cleanup() {
        m_window.reset();
        // Restores the language code, the settings and the data folder once the window is gone.
        setCurrentLanguageCode("");
        programSettings() = ProgramSettings{};
        setDataFolder("");
    }

    void choosingGermanRelabelsTheWindowAtOnce() {
        MessageBoxScript boxes;
        MainWindow& window = openWindow();
        QCOMPARE(window.tabControl()->tabText(2), QString("Options"));
        // Set by the callback, which proves the dialog actually appeared.
        bool opened = false;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            opened = true;
            // Selects "Deutsch" for entry 8 of the options list, then confirms the dialog with OK.
            chooseByKeys(dialog->findChild<PropertyList*>("optionsList"), 8, "Deutsch");
            QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        });
        pressCtrlO(window);
        settle();
        QVERIFY(opened);
        QCOMPARE(currentLanguageCode(), std::string("de"));
        QCOMPARE(window.tabControl()->tabText(2), QString("Optionen"));
        // Each of the three tab labels must equal the program text for its tab. Tab index 0 maps
        // to the key "UI_TAB1", and so on up to "UI_TAB3".
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(window.tabControl()->tabText(tab),
                     toQString(ProgramText("UI_TAB" + std::to_string(tab + 1))));
        QAction* options = window.commandAction(kOptions);
        QVERIFY(options != nullptr);
        // '&' is removed from both strings, so the check ignores where the keyboard accelerator
        // sits in the menu text.
        const QString german = toQString(ProgramText("UI_OPTIONS")).remove('&');
        QVERIFY2(options->text().remove('&').contains(german), qPrintable(options->text()));
        // The language change must not raise any message box.
        QVERIFY(boxes.asked.empty());
    }

    void cancelLeavesWindowAndFileAlone() {
        MainWindow& window = openWindow();
        (void)writeProgramSetting("ContentType", "1");
        const QByteArray before = readBytes(settingsFilePath());
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            chooseByKeys(dialog->findChild<PropertyList*>("optionsList"), 8, "Deutsch");
            QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        });
        pressCtrlO(window);
        settle();
        // Cancel must leave the settings file unchanged, byte for byte, even though "Deutsch" was
        // chosen in the dialog.
        QCOMPARE(readBytes(settingsFilePath()), before);
        // The language code keeps its earlier value, and the tab labels stay in English.
        QCOMPARE(currentLanguageCode(), std::string());
        QCOMPARE(window.tabControl()->tabText(2), QString("Options"));
    }
};

QTEST_MAIN(OptionsDialogWindowTest)
#include "options_dialog_window_test.moc"
