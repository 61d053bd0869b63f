// Saves pictures of the main window with the sample accounts under
// <build>/screenshots/: every tab at the size a 1366 x 768 screen gives it and at
// the minimum size, and every dialog as it opens and at its minimum size, in
// English and German, and with a menu open, so their look can be checked by eye.
#include "data/account_table.h"
#include "lang/language_choice.h"
#include "pages/attachments_dialog.h"
#include "pages/config_page.h"
#include "pages/custom_headers_dialog.h"
#include "pages/message_editor.h"
#include "support/scratch_folder.h"
#include "theme/themed_menu.h"
#include "ui/event_hooks.h"
#include "ui/options_dialog.h"
#include "ui/send_errors_dialog.h"
#include "window/account_list.h"
#include "window/main_window.h"

#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <memory>

using namespace postvane;
using namespace window_test;

namespace {

// The build folder comes from a compile-time macro joined to the literal, so pictures land next to
// the build, not in the scratch folder.
QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

// A failed QVERIFY here returns only from save(); the failure is still recorded. mkpath also
// succeeds if the folder already exists. For example, the name "options_dialog_de_default" becomes
// screenshots/options_dialog_de_default.png.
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
    // "en" is turned into the empty language code by useLanguage(); other codes are passed through
    // unchanged.
    static constexpr const char* kLanguages[] = {"en", "de"};
    test_support::ScratchFolder m_folder;
    std::unique_ptr<MainWindow> m_window;

    // applyTexts() relabels the existing window after the code changes, so one window serves both
    // languages.
    void useLanguage(const char* language) {
        setCurrentLanguageCode(std::string_view(language) == "en" ? "" : language);
        m_window->applyTexts();
        settle();
    }

    // The window as it opens, then at its minimum size.
    static void atTwoSizes(QWidget& window, const QString& name) {
        window.show();
        settle();
        save(window.grab().toImage(), name + "_default");
        // minimumSize() is null (0 x 0) when no explicit minimum is set. In that case the size
        // hint is used as the smallest size.
        const QSize smallest =
            window.minimumSize().isNull() ? window.minimumSizeHint() : window.minimumSize();
        window.resize(smallest);
        settle();
        save(window.grab().toImage(), name + "_minimum");
        window.hide();
    }

    // Takes the pictures of the modal dialog that opens next, then closes it.
    static void whenModalOpens(const QString& name) {
        // The run functions called after this block until their dialog closes, so the timer fires
        // inside the dialog's own event loop, where the dialog is the active modal widget.
        // reject() then ends that loop, and the run call returns.
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY2(dialog != nullptr, qPrintable(name));
            settle();
            save(dialog->grab().toImage(), name + "_default");
            const QSize smallest =
                dialog->minimumSize().isNull() ? dialog->minimumSizeHint() : dialog->minimumSize();
            dialog->resize(smallest);
            settle();
            save(dialog->grab().toImage(), name + "_minimum");
            dialog->reject();
        });
    }

private slots:
    // A single window serves every test in this class. Row 1 is selected so a sample account with
    // messages is shown.
    void initTestCase() {
        installWaitHooks();
        setLanguagesFolder(POSTVANE_SOURCE_DIR "/res/Languages");
        loadLanguageTable();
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

    void everyTabAtTwoSizesInBothLanguages() {
        const struct {
            QSize size;
            const char* name;
        } sizes[] = {{QSize(1266, 640), "default"}, {QSize(435, 380), "minimum"}};
        // The order matches selectTab() indices 0 to 2.
        const char* const tabs[] = {"addresses", "messages", "options"};
        for (const char* language : kLanguages) {
            useLanguage(language);
            for (const auto& size : sizes) {
                m_window->resize(size.size);
                for (int tab = 0; tab < 3; ++tab) {
                    m_window->selectTab(tab);
                    settle();
                    save(m_window->grab().toImage(), QString("main_window_%1_%2_%3")
                                                         .arg(tabs[tab], size.name, language));
                }
            }
        }
        // English is restored so the later tests start from the default texts.
        useLanguage("en");
    }

    // Each dialog as it opens and at its minimum size, in both languages.
    void everyDialogAtTwoSizesInBothLanguages() {
        m_window->resize(1266, 640);
        settle();
        for (const char* language : kLanguages) {
            useLanguage(language);
            const QString suffix = QString("_%1").arg(language);
            // Each whenModalOpens() must be queued before the blocking call that opens its dialog.
            whenModalOpens("options_dialog" + suffix);
            runOptionsDialog(m_window.get());
            whenModalOpens("custom_headers_dialog" + suffix);
            runCustomHeadersDialog(m_window.get(), AccountTable[1]);
            {
                // Each dialog is built in its own scope, so it is destroyed before the next one is
                // made. at(0) throws if sample account 1 has no message.
                MessageEditor editor(m_window.get(), AccountTable[1].Messages.at(0));
                atTwoSizes(editor, "message_editor" + suffix);
            }
            {
                AttachmentsDialog attachments(m_window.get(),
                                              AccountTable[1].Messages.at(0).Attachments);
                atTwoSizes(attachments, "attachments_dialog" + suffix);
            }
            {
                // The fixed two-line error list, separated by CRLF, gives the errors box some
                // content; the callback does nothing.
                SendErrorsDialog errors(m_window.get(),
                                        "bob@example.net: 550 Mailbox unavailable\r\n"
                                        "carla@example.com: 451 Try again later",
                                        [] {});
                atTwoSizes(errors, "send_errors_dialog" + suffix);
            }
        }
        useLanguage("en");
    }

    void anOpenMenu() {
        m_window->resize(900, 600);
        m_window->selectTab(1);
        settle();
        ThemedMenu* menu = m_window->menu(1);
        // The popup is placed at the bottom-left corner of the menu's entry in the menu bar,
        // mapped to screen coordinates.
        const QPoint at = m_window->menuBar()->actionGeometry(menu->menuAction()).bottomLeft();
        menu->popup(m_window->mapToGlobal(at));
        settle();
        // The popup is a window of its own and is not part of the window's grab, so its picture is
        // painted onto the window picture at its position mapped back into window coordinates. The
        // painter's scope closes before saving.
        QImage picture = m_window->grab().toImage();
        {
            QPainter painter(&picture);
            painter.drawImage(m_window->mapFromGlobal(menu->pos()), menu->grab().toImage());
        }
        save(picture, "main_window_messages_menu");
        menu->hide();
    }

    // The options tab in German, saved as a picture; afterwards the default language is restored
    // and the texts are applied again.
    void theSelectedAccountInGerman() {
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
