// Which manual help opens: the current language's own beside the program when there
// is one, the English manual otherwise.
#include "lang/language_choice.h"
#include "ui/help_opener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace postvane;

class HelpManualTest : public QObject {
    Q_OBJECT

    static QString besideProgram(const QString& name) {
        return QDir(QCoreApplication::applicationDirPath()).filePath(name);
    }
    // Only the file name of the chosen manual is taken, so the cases compare names while the check
    // after them compares the folder.
    static QString manualName() {
        return QFileInfo(QString::fromStdString(helpManualPath())).fileName();
    }

private slots:
    // Runs after every slot and resets the language and the test manual, so neither leaks into
    // other cases. QFile::remove on a missing file just returns false.
    void cleanup() {
        setCurrentLanguageCode("");
        QFile::remove(besideProgram("postvane_zz.html"));
    }

    // The cases show that the language code is matched case-insensitively (ZZ finds the lowercase
    // file), that an empty code gives the English manual, and that a code with no file of its own
    // (yy) falls back to English.
    void languageManualChosenOnlyWhenItExists() {
        const struct {
            const char* code;
            bool translatedFileExists;
            const char* expected;
        } cases[] = {
            {"", false, "postvane.html"},
            {"", true, "postvane.html"},
            {"zz", false, "postvane.html"},
            {"zz", true, "postvane_zz.html"},
            {"ZZ", true, "postvane_zz.html"},
            {"yy", true, "postvane.html"},
        };
        for (const auto& test : cases) {
            // Removed first in every case so that a file left by an earlier case cannot make a
            // later one pass.
            QFile::remove(besideProgram("postvane_zz.html"));
            if (test.translatedFileExists) {
                QFile manual(besideProgram("postvane_zz.html"));
                QVERIFY(manual.open(QIODevice::WriteOnly));
                manual.write("<html></html>");
            }
            setCurrentLanguageCode(test.code);
            QCOMPARE(manualName(), QString(test.expected));
            QCOMPARE(QFileInfo(QString::fromStdString(helpManualPath())).absolutePath(),
                     QCoreApplication::applicationDirPath());
        }
    }
};

QTEST_MAIN(HelpManualTest)
#include "help_manual_test.moc"
