// The options dialog driven through its real widgets: every value changed by
// keyboard and stored on OK (read back by our INI reader and by Python's
// configparser), comments and foreign keys of the file kept, nothing written on
// Cancel, Escape or the close box, the language switched at once, "Language
// Error" for a language without its file, context help, and screenshots.
#include "ui/options_dialog.h"

#include "data/ini_file.h"
#include "data/settings.h"
#include "lang/language_choice.h"
#include "lang/program_text.h"
#include "mail/log_file.h"
#include "platform/message_box.h"
#include "proplist/property_list.h"

#include "modal_helper.h"
#include "property_list_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <map>

using namespace postvane;
using postvane::test::chooseByKeys;
using postvane::test::openEditorByKeys;
using postvane::test::whenModalAppears;

namespace {

// The starting settings file, with CRLF line ends, a ';' and a '#' comment, a key the dialog does
// not own (Foreign), keys of another section and a whole section of its own. The OK test checks
// that each of these lines is still in the file after a save.
const char* const kStartFile = "; Settings of PostVane - this comment stays\r\n"
                               "[Settings]\r\n"
                               "# so does this one\r\n"
                               "ContentType=1\r\n"
                               "Foreign=kept by every save\r\n"
                               "LastAccount=2\r\n"
                               "[Position]\r\n"
                               "MainWindow=10 20 810 620 3\r\n"
                               "[Plugin]\r\n"
                               "colour=blue\r\n";

// A file that cannot be opened yields an empty array, so a missing file and an empty file read the
// same here.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY inside this void helper only returns from the helper on failure, and the calling test
// goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A language file as the program reads it: UTF-16 LE with its mark.
void writeLanguageFile(const QString& path, const QString& text) {
    // Each UTF-16 code unit is written low byte first after the FF FE mark. For example 'ç'
    // (U+00E7) becomes E7 00, and 'N' becomes 4E 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    writeBytes(path, bytes);
}

// Looks the list up by object name. The first test checks that this does not give null.
PropertyList* optionsList(QDialog* dialog) {
    return dialog->findChild<PropertyList*>("optionsList");
}

// Path rows get their text set directly. Text rows get Ctrl+A first so the typed keys replace the
// old value, and the check after Ctrl+A shows that selecting did not end the edit. Return then
// commits, and an editedItem() of 0 means no row is being edited any more.
void typeText(PropertyList* list, int item, const QString& text, bool path) {
    openEditorByKeys(list, item);
    QLineEdit* editor = path ? list->editors().pathEditor() : list->editors().textEditor();
    if (path) {
        editor->setText(text); // typed, a path would open the completion pop-up
    } else {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list->editedItem(), item);
        QTest::keyClicks(editor, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(list->editedItem(), 0);
}

// Asks only for the label (mask PRPF_LABEL) into a zeroed 260-byte buffer, so the result is an
// empty string unless getItem writes a label; labelSize tells the list how much room there is.
std::string labelOf(PropertyList* list, int item) {
    char label[260] = {};
    PropertyItem request;
    request.mask = PRPF_LABEL;
    request.label = label;
    request.labelSize = int(sizeof label);
    list->getItem(item, &request);
    return label;
}

void click(QDialog* dialog, const char* button) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
}

// "section\tkey" -> value, as Python's configparser reads the file.
std::map<QString, QString> readWithConfigParser(const QString& path) {
    // Gives an empty map when python3 is not on the path, which the OK test turns into a failure
    // through its non-empty check. The helper script's output is split into lines and then on
    // tabs, and only lines with exactly three fields (section, key, value) are kept, under the key
    // "section\tkey".
    std::map<QString, QString> values;
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        return values;
    QProcess process;
    process.start(python, {QStringLiteral(POSTVANE_SOURCE_DIR
                                          "/tests/integration/settings/ini_peer.py"),
                           "dump", path});
    // Waits at most 30 seconds for the script to end before reading what it printed.
    process.waitForFinished(30000);
    const QString out = QString::fromLatin1(process.readAllStandardOutput());
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('\t');
        if (parts.size() == 3)
            values[parts[0] + "\t" + parts[1]] = parts[2];
    }
    return values;
}

QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

// Three rounds of event processing let pending layout and paint events run before the grab. The
// picture goes to <build>/screenshots/<name>.png.
void saveScreenshot(QWidget* widget, const QString& name) {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    QVERIFY(QDir().mkpath(screenshotFolder()));
    const QImage image = widget->grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(screenshotFolder() + "/" + name + ".png"));
}

} // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. Each case gets its own folder (case1, case2, ...) in the
    // temporary directory. HOME points there and XDG_DOCUMENTS_DIR is removed, so the environment
    // holds no real user folder during the case.
    void init() {
        QVERIFY(m_data.isValid());
        m_folder = m_data.path() + "/case" + QString::number(++m_case);
        QVERIFY(QDir().mkpath(m_folder + "/Languages"));
        qputenv("HOME", m_folder.toLocal8Bit());
        qunsetenv("XDG_DOCUMENTS_DIR");
        setDataFolder(m_folder.toStdString());
        // Built-in languages come from the source tree; user languages come from the case folder.
        setLanguagesFolder(POSTVANE_SOURCE_DIR "/res/Languages");
        setUserLanguagesFolder((m_folder + "/Languages").toStdString());
        // A user's own translation, and one whose file is not named after its code.
        writeLanguageFile(m_folder + "/Languages/nl.lng", "nl,Nederlands\r\n[UI_OK]Goed\r\n");
        writeLanguageFile(m_folder + "/Languages/wrong.lng", "fr,Fran\u00e7ais\r\n[UI_OK]Bon\r\n");
        // The table is loaded after both user files exist, so the language list includes
        // Nederlands and Français.
        loadLanguageTable();
        m_boxes.clear();
        // Every message box request is recorded in m_boxes and answered Ok without showing
        // anything. A test that expects a real QMessageBox waits for it with whenModalAppears
        // instead.
        setMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return MessageAnswer::Ok;
        });
        // The file is written first, memory is reset to defaults and then read from the file, so
        // each case starts from kStartFile.
        writeBytes(iniPath(), kStartFile);
        programSettings() = ProgramSettings{};
        readProgramSettings();
    }

    // Undoes the global state set by init, so the next case does not inherit a handler, language,
    // log file or data folder.
    void cleanup() {
        setMessageBoxHandler({});
        setCurrentLanguageCode("");
        setUserLanguagesFolder("");
        setLanguagesFolder("");
        releaseLanguageTable();
        resetLogFile();
        programSettings() = ProgramSettings{};
        setDataFolder("");
    }

    // The checks run inside the dialog's own event loop. `checked` shows that the lambda reached
    // its end before Cancel closed the dialog.
    void opensWithTheTwelveItemsAndTheCurrentValues() {
        bool checked = false;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Options"));
            PropertyList* list = optionsList(dialog);
            QVERIFY(list != nullptr);
            QCOMPARE(list->id(), 300);
            QCOMPARE(list->count(), 12);
            // Rows are numbered from 1, and the first row is selected when the dialog opens.
            QCOMPARE(list->selection(), 1);
            // 190 pixels, or more where a label needs it.
            QVERIFY(list->divider() >= 190);
            QVERIFY(list->divider() <= list->width() / 2);
            QCOMPARE(labelOf(list, 8), std::string("Language"));
            // The values in memory; "Computer" as the file holds it (blank).
            QCOMPARE(list->valueDisplayText(2), std::string("Plain Text"));
            QCOMPARE(list->valueDisplayText(3), std::string("Western European (ISO)"));
            QCOMPARE(list->valueDisplayText(4), std::string("All Messages"));
            // The Computer row is blank even though memory holds a host name (see
            // computerLeftBlankStaysBlank).
            QCOMPARE(list->valueDisplayText(5), std::string());
            QCOMPARE(list->valueDisplayText(6), std::string("Yes"));
            QCOMPARE(list->valueDisplayText(7), programSettings().logFile.str());
            QCOMPARE(list->valueDisplayText(8), std::string("English (default)"));
            QCOMPARE(list->valueDisplayText(10), std::string("No"));
            QCOMPARE(list->valueDisplayText(11), std::string("0"));
            QCOMPARE(list->valueDisplayText(12), std::string("1"));
            QVERIFY(dialog->findChild<QPushButton*>("okButton")->isDefault());
            // Every language file of both folders is offered after "English (default)".
            openEditorByKeys(list, 8);
            QComboBox* languages = list->editors().choiceEditor();
            QStringList offered;
            for (int i = 0; i < languages->count(); ++i)
                offered << languages->itemText(i);
            // The expected order is the default entry first, then the built-in German, then the
            // two user files.
            QCOMPARE(offered,
                     (QStringList{"English (default)", "Deutsch", "Nederlands", "Fran\u00e7ais"}));
            saveScreenshot(dialog, "options_dialog_english");
            checked = true;
            click(dialog, "cancelButton");
        });
        // Cancel makes runOptionsDialog return false.
        QVERIFY(!runOptionsDialog(nullptr));
        QVERIFY(checked);
    }

    // All twelve rows are changed in order by keyboard, except that path rows get their text set
    // directly, and then OK is pressed.
    void okStoresEveryChangedValue() {
        const QString logFile = m_folder + "/mail.log";
        const QString templateFile = m_folder + "/template.txt";
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            PropertyList* list = optionsList(dialog);
            typeText(list, 1, templateFile, true);
            chooseByKeys(list, 2, "HTML");
            chooseByKeys(list, 3, "Unicode (UTF-8)"); // shown by name, stored by code
            chooseByKeys(list, 4, "10");
            typeText(list, 5, "relay-7", false);
            chooseByKeys(list, 6, "No");
            typeText(list, 7, logFile, true);
            chooseByKeys(list, 8, "Deutsch");
            typeText(list, 9, "Sent with care: 100% ours", false);
            chooseByKeys(list, 10, "Yes");
            typeText(list, 11, "3600", false);
            chooseByKeys(list, 12, "4");
            click(dialog, "okButton");
        });
        // OK makes runOptionsDialog return true.
        QVERIFY(runOptionsDialog(nullptr));

        // The value expected in [Settings] for each key. Choices are stored as codes or numbers:
        // "HTML" as 2, the Yes/No rows as 1/0, and "Unicode (UTF-8)" as UTF-8. The language is
        // stored by its name, Deutsch.
        const std::map<std::string, std::string> expected = {
            {"MessageTemplate", templateFile.toStdString()},
            {"ContentType", "2"},
            {"CharacterSet", "UTF-8"},
            {"MaxPerConnect", "4"},
            {"Computer", "relay-7"},
            {"IgnoreErr", "0"},
            {"LogFile", logFile.toStdString()},
            {"Language", "Deutsch"},
            {"TagText", "Sent with care: 100% ours"},
            {"ShowISO", "1"},
            {"MaxPerHour", "3600"},
            {"Connections", "4"},
        };
        const std::map<QString, QString> python = readWithConfigParser(iniPath());
        QVERIFY2(!python.empty(), "python3 and configparser read nothing");
        for (const auto& [key, value] : expected) {
            // value_or("<missing>") makes an absent key fail with a readable value instead of an
            // empty one.
            QCOMPARE(ini::readKey(iniPath().toStdString(), "Settings", key).value_or("<missing>"),
                     value);
            // Stored as quoted texts, as the profile functions do.
            QCOMPARE(python.at("Settings\t" + QString::fromStdString(key)),
                         "\"" + QString::fromStdString(value) + "\"");
        }

        // Everything else in the file stays.
        const QByteArray bytes = readBytes(iniPath());
        for (const char* kept : {"; Settings of PostVane - this comment stays", "# so does this one",
                                 "Foreign=kept by every save", "LastAccount=2",
                                 "MainWindow=10 20 810 620 3", "[Plugin]", "colour=blue"})
            QVERIFY2(bytes.contains(kept), kept);
        // These values come back from configparser without quotes, because the save did not
        // rewrite them.
        QCOMPARE(python.at("Plugin\tcolour"), QString("blue"));
        QCOMPARE(python.at("Settings\tForeign"), QString("kept by every save"));

        // The settings in memory follow at once.
        const ProgramSettings& s = programSettings();
        QCOMPARE(s.messageTemplate.str(), templateFile.toStdString());
        QCOMPARE(int(s.contentType), 2);
        QCOMPARE(s.characterSet.str(), std::string("UTF-8"));
        QCOMPARE(int(s.maxPerConnect), 4);
        QCOMPARE(s.computer.str(), std::string("relay-7"));
        QCOMPARE(int(s.ignoreErrors), 0);
        QCOMPARE(s.logFile.str(), logFile.toStdString());
        QCOMPARE(s.language.str(), std::string("Deutsch"));
        QCOMPARE(s.tagText.str(), std::string("Sent with care: 100% ours"));
        QCOMPARE(int(s.showIso), 1);
        // Choosing Deutsch switches the current code to "de" at once, without a restart.
        QCOMPARE(currentLanguageCode(), std::string("de"));
        // The log moves to the new path at once, and the file is created there.
        QCOMPARE(activeLogPath(), logFile.toStdString());
        QVERIFY(QFile::exists(logFile));
        // A clean save shows no message box.
        QVERIFY(m_boxes.empty());

        // Opened again, the dialog speaks German.
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Optionen"));
            PropertyList* list = optionsList(dialog);
            // The label is compared with the text table and with the literal German text, so both
            // the lookup and the table are checked.
            QCOMPARE(labelOf(list, 1), ProgramText("UI_OPTION01"));
            QCOMPARE(QString::fromStdString(labelOf(list, 1)), QString("Nachrichtenvorlage"));
            QCOMPARE(dialog->findChild<QPushButton*>("cancelButton")->text(), QString("Abbrechen"));
            openEditorByKeys(list, 2);
            QCOMPARE(list->editors().choiceEditor()->currentText(), QString("HTML"));
            QCOMPARE(list->editors().choiceEditor()->itemText(0), QString("Nur Text"));
            saveScreenshot(dialog, "options_dialog_german");
            click(dialog, "cancelButton");
        });
        QVERIFY(!runOptionsDialog(nullptr));
    }

    // In German the character sets are listed by their German names; the file
    // and the settings keep the code.
    void germanCharacterSetNamesStoreTheirCodes() {
        // German is made current directly, without going through the settings file.
        setCurrentLanguageCode("de");
        const QString central = QString::fromUtf8("Mitteleurop\xC3\xA4isch (ISO)");
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            PropertyList* list = optionsList(dialog);
            QCOMPARE(QString::fromStdString(list->valueDisplayText(3)),
                     QString::fromUtf8("Westeurop\xC3\xA4isch (ISO)"));
            chooseByKeys(list, 3, central);
            chooseByKeys(list, 8, "Deutsch"); // and German it stays
            click(dialog, "okButton");
        });
        QVERIFY(runOptionsDialog(nullptr));
        // The file keeps the code ISO-8859-2, not the German name that was picked.
        QCOMPARE(ini::readKey(iniPath().toStdString(), "Settings", "CharacterSet").value_or("-"),
                 std::string("ISO-8859-2"));
        QCOMPARE(programSettings().characterSet.str(), std::string("ISO-8859-2"));
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            // When the dialog is opened again, the stored code maps back to the German name.
            QCOMPARE(QString::fromStdString(optionsList(dialog)->valueDisplayText(3)), central);
            click(dialog, "cancelButton");
        });
        QVERIFY(!runOptionsDialog(nullptr));
    }

    // All three ways of ending run in one case, so the file bytes and memory are captured again
    // before each round. Every change, including the language, must be dropped.
    void cancelEscapeAndCloseBoxWriteNothing() {
        for (const char* how : {"cancel", "escape", "close"}) {
            const QByteArray before = readBytes(iniPath());
            const ProgramSettings memory = programSettings();
            whenModalAppears<QDialog>([&](QDialog* dialog) {
                PropertyList* list = optionsList(dialog);
                typeText(list, 5, "changed-host", false);
                chooseByKeys(list, 2, "HTML");
                chooseByKeys(list, 8, "Deutsch");
                if (QByteArray(how) == "cancel") {
                    click(dialog, "cancelButton");
                } else if (QByteArray(how) == "escape") {
                    // Escape goes to the list itself with no editor open; Escape inside an editor
                    // is tested separately.
                    list->setFocus();
                    QTest::keyClick(list, Qt::Key_Escape);
                } else {
                    dialog->close();
                }
            });
            QVERIFY2(!runOptionsDialog(nullptr), how);
            QCOMPARE(readBytes(iniPath()), before);
            QCOMPARE(int(programSettings().contentType), int(memory.contentType));
            QCOMPARE(programSettings().computer.str(), memory.computer.str());
            // The language stays empty (English) because Deutsch was never applied.
            QCOMPARE(currentLanguageCode(), std::string());
        }
    }

    // Escape in an open text editor ends only the edit: afterwards the dialog is still visible and
    // no row is being edited.
    void escapeInsideAnEditorOnlyCancelsTheEdit() {
        bool stillOpen = false;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            PropertyList* list = optionsList(dialog);
            openEditorByKeys(list, 5);
            QTest::keyClicks(list->editors().textEditor(), "abandoned");
            QTest::keyClick(list->editors().textEditor(), Qt::Key_Escape);
            stillOpen = dialog->isVisible() && list->editedItem() == 0;
            click(dialog, "cancelButton");
        });
        QVERIFY(!runOptionsDialog(nullptr));
        QVERIFY(stillOpen);
    }

    // Français comes from wrong.lng, whose first line declares fr. Choosing it and pressing OK
    // yields exactly one "Language Error" box naming "fr". The current code and the stored
    // language end up empty, and the program texts are English again.
    void languageWithoutItsFileReportsAndFallsBackToEnglish() {
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            chooseByKeys(optionsList(dialog), 8, "Fran\u00e7ais");
            click(dialog, "okButton");
        });
        QVERIFY(runOptionsDialog(nullptr));
        QCOMPARE(int(m_boxes.size()), 1);
        QCOMPARE(m_boxes[0].caption, std::string("Language Error"));
        QVERIFY(m_boxes[0].text.find("\"fr\"") != std::string::npos);
        QCOMPARE(currentLanguageCode(), std::string());
        QCOMPARE(programSettings().language.str(), std::string());
        QCOMPARE(ProgramText("UI_CANCEL"), std::string("Cancel"));
    }

    // Nederlands comes from the user folder, and its UI_OK text "Goed" is used at once. Going back
    // to "English (default)" empties the current code, yet the file stores that entry's text.
    void userLanguageAndUseDefault() {
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            chooseByKeys(optionsList(dialog), 8, "Nederlands");
            click(dialog, "okButton");
        });
        QVERIFY(runOptionsDialog(nullptr));
        QCOMPARE(currentLanguageCode(), std::string("nl"));
        QCOMPARE(ProgramText("UI_OK"), std::string("Goed"));
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            chooseByKeys(optionsList(dialog), 8, "English (default)");
            click(dialog, "okButton");
        });
        QVERIFY(runOptionsDialog(nullptr));
        QCOMPARE(currentLanguageCode(), std::string());
        QCOMPARE(ini::readKey(iniPath().toStdString(), "Settings", "Language").value_or(""),
                 std::string("English (default)"));
        QVERIFY(m_boxes.empty());
    }

    void computerLeftBlankStaysBlank() {
        QVERIFY(!programSettings().computer.empty()); // the host name in memory
        whenModalAppears<QDialog>([&](QDialog* dialog) { click(dialog, "okButton"); });
        QVERIFY(runOptionsDialog(nullptr));
        QCOMPARE(ini::readKey(iniPath().toStdString(), "Settings", "Computer").value_or("<none>"),
                 std::string());
    }

    // A folder at the settings path makes the write fail. The error is a real QMessageBox, so its
    // watcher is queued before OK is clicked, and its timer fires inside the box's own loop. The
    // click returns only after the box is accepted, and then the dialog must still be open with
    // memory unchanged.
    void aSettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays() {
        QVERIFY(QFile::remove(iniPath()));
        QVERIFY(QDir().mkpath(iniPath())); // a folder where the file should be
        const ProgramSettings memory = programSettings();
        QString reported;
        bool stayedOpen = false;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            chooseByKeys(optionsList(dialog), 2, "HTML");
            whenModalAppears<QMessageBox>([&](QMessageBox* box) {
                reported = box->text();
                box->accept();
            });
            click(dialog, "okButton");
            stayedOpen = dialog->isVisible();
            click(dialog, "cancelButton");
        });
        QVERIFY(!runOptionsDialog(nullptr));
        QVERIFY(stayedOpen);
        QVERIFY2(reported.contains(iniPath()), qPrintable(reported));
        QCOMPARE(int(programSettings().contentType), int(memory.contentType));
    }

    // A synthetic mouse context-menu event goes to the centre of each widget. The help shows as
    // the active popup QLabel; its text is recorded and the popup is closed so the next widget
    // gets its own. An empty string stands for no popup.
    void rightClickShowsContextHelp() {
        QStringList shown;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            for (const char* name : {"okButton", "cancelButton", "optionsList"}) {
                QWidget* target = dialog->findChild<QWidget*>(name);
                const QPoint centre = target->rect().center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, centre,
                                        target->mapToGlobal(centre));
                QApplication::sendEvent(target, &event);
                auto* popup = qobject_cast<QLabel*>(QApplication::activePopupWidget());
                shown << (popup ? popup->text() : QString());
                if (popup)
                    popup->close();
            }
            click(dialog, "cancelButton");
        });
        QVERIFY(!runOptionsDialog(nullptr));
        QCOMPARE(shown, (QStringList{QString::fromStdString(ProgramText("TIP_OK")),
                                     QString::fromStdString(ProgramText("TIP_CANCEL")),
                                     QString::fromStdString(ProgramText("TIP_OPTIONS2"))}));
    }

private:
    // The settings file of the current case.
    QString iniPath() const { return m_folder + "/postvane.ini"; }

    // The temporary directory lives as long as the test object and holds the folders of all cases.
    QTemporaryDir m_data;
    QString m_folder;
    int m_case = 0;
    std::vector<MessageBoxRequest> m_boxes;
};

// QTEST_MAIN creates the QApplication and runs the private slots, with init and cleanup around
// each one.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
