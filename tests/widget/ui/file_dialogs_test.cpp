/*
 * Checks the file and folder dialogs the ui layer builds. createFileDialog and createFolderBrowser
 * are inspected directly for filters, title, mode and starting folder. openFileDialog,
 * saveFileDialog and browseForFolder are driven by a whenModalAppears handler, registered before
 * each blocking call, which picks a path and then accepts or rejects. Paths go in and come out as
 * std::string, and folders are compared after canonicalisation so that links or redundant
 * separators do not make equal paths differ. Every case works inside one temporary folder that
 * lives as long as the test object.
 */
#include "ui/file_dialogs.h"

#include "modal_helper.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace postvane;
using postvane::test::whenModalAppears;

namespace {

// Opening write-only creates an empty file. QVERIFY returns only from this helper, so a failure is
// recorded but the calling case carries on.
void createFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Accepts as the dialog's own button would (QFileDialog makes accept() protected;
// through QDialog it is the same virtual call). A dialog that refuses to close is
// cancelled, so a failing case ends instead of waiting forever.
void acceptOrCancel(QDialog* dialog) {
    dialog->accept();
    if (dialog->isVisible())
        dialog->reject();
}

// canonicalFilePath gives an empty string for a path that does not exist, so these comparisons
// only mean something for paths created on disk.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

private:
    // The folder is created with the test object and removed when it is destroyed. All slots share
    // it, so folders made by one case, such as mail.lists, stay for later cases.
    QTemporaryDir m_folder;

    // An empty name gives the folder itself, and any other name is joined under it. The result is
    // converted to UTF-8 with toStdString, the form the dialog functions take.
    std::string folderPath(const QString& name = {}) const {
        return (name.isEmpty() ? m_folder.path() : m_folder.filePath(name)).toStdString();
    }

private slots:
    // The filter argument is a description and its patterns separated by a pipe. The semicolons
    // shown in the description become spaces, an All Files entry is appended, the first filter is
    // selected and its first pattern gives the default suffix. An empty filter string yields only
    // All Files and no suffix.
    void filtersEndWithAllFilesAndTheFirstIsChosen() {
        const auto dialog = createFileDialog(nullptr, FileDialogKind::Open, folderPath(), "Import",
                                             "Address Lists (*.txt;*.csv)|*.txt;*.csv");
        QCOMPARE(dialog->nameFilters(),
                 QStringList({"Address Lists (*.txt *.csv)", "All Files (*)"}));
        QCOMPARE(dialog->selectedNameFilter(), QString("Address Lists (*.txt *.csv)"));
        QCOMPARE(dialog->windowTitle(), QString("Import"));
        QCOMPARE(dialog->defaultSuffix(), QString("txt"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);

        const auto none = createFileDialog(nullptr, FileDialogKind::Save, folderPath(), "", "");
        QCOMPARE(none->nameFilters(), QStringList({"All Files (*)"}));
        QCOMPARE(none->defaultSuffix(), QString());
        QCOMPARE(none->acceptMode(), QFileDialog::AcceptSave);
        // Save dialogs keep Qt's own overwrite confirmation switched on.
        QVERIFY(!none->testOption(QFileDialog::DontConfirmOverwrite));
    }

    // A path naming a folder starts the dialog inside it. A path naming a file starts in the
    // file's parent with the name preselected, even when the file does not exist yet.
    void startsInTheFolderOrBesideTheFile() {
        const auto inFolder =
            createFileDialog(nullptr, FileDialogKind::Open, folderPath(), "", "Text|*.txt");
        QCOMPARE(canonical(inFolder->directory().path()), canonical(m_folder.path()));
        // Qt may preselect either nothing or the directory itself, so both are accepted.
        QVERIFY(inFolder->selectedFiles().isEmpty() ||
                QFileInfo(inFolder->selectedFiles().front()).isDir());

        const auto besideFile = createFileDialog(nullptr, FileDialogKind::Save,
                                                 folderPath("list.txt"), "", "Text|*.txt");
        QCOMPARE(canonical(besideFile->directory().path()), canonical(m_folder.path()));
        QCOMPARE(QFileInfo(besideFile->selectedFiles().value(0)).fileName(), QString("list.txt"));

        // A dot in a folder name must not make it be read as a file name with an extension. The
        // folder exists, so the dialog has to open inside it.
        QDir(m_folder.path()).mkdir("mail.lists");
        const auto dottedFolder = createFileDialog(nullptr, FileDialogKind::Open,
                                                   folderPath("mail.lists"), "", "Text|*.txt");
        QCOMPARE(canonical(dottedFolder->directory().path()),
                 canonical(m_folder.filePath("mail.lists")));
    }

    void openReturnsTheChosenFileOrEmpty() {
        const QString path = m_folder.filePath("addresses.csv");
        createFile(path);
        // The handler acts on the dialog that the next blocking call shows. Selecting the created
        // file and accepting makes openFileDialog return its full path unchanged.
        whenModalAppears<QFileDialog>([&path](QFileDialog* dialog) {
            dialog->selectFile(path);
            acceptOrCancel(dialog);
        });
        QCOMPARE(openFileDialog(nullptr, folderPath(), "Import", "Lists|*.txt;*.csv"),
                 path.toStdString());

        // Rejecting yields an empty string, not the starting folder.
        whenModalAppears<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(openFileDialog(nullptr, folderPath(), "Import", "Lists|*.txt"), std::string());
    }

    // The chosen path is the system's bytes of a folder named "dossié", for
    // opening, saving and the folder browser alike.
    void pathsInANonAsciiFolderAreTheSystemsBytes() {
        const QString folder = m_folder.filePath(QString::fromUtf8("dossi\xc3\xa9"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/plan.txt");
        createFile(file);
        // encodeName gives the file system's byte form of the path. The find check below requires
        // that form to be UTF-8 here, so the expected results are both the system's bytes and
        // UTF-8.
        const std::string bytes = QFile::encodeName(file).toStdString();
        QVERIFY(bytes.find("dossi\xc3\xa9/plan.txt") != std::string::npos);

        whenModalAppears<QFileDialog>([&file](QFileDialog* dialog) {
            dialog->selectFile(file);
            acceptOrCancel(dialog);
        });
        QCOMPARE(openFileDialog(nullptr, folderPath(), "Open", "Text|*.txt"), bytes);
        // Decoding the returned bytes must lead back to the real file, so the round trip through
        // encodeName and decodeName is checked.
        QVERIFY(QFile::exists(QFile::decodeName(bytes.c_str())));

        const QString saved = folder + QStringLiteral("/new.txt");
        whenModalAppears<QFileDialog>([&saved](QFileDialog* dialog) {
            dialog->selectFile(saved);
            acceptOrCancel(dialog);
        });
        // The starting folder is passed in the same encoded form the dialogs return.
        QCOMPARE(saveFileDialog(nullptr, QFile::encodeName(folder).toStdString(), "Save",
                                "Text|*.txt"),
                 QFile::encodeName(saved).toStdString());

        whenModalAppears<QFileDialog>([&folder](QFileDialog* dialog) {
            dialog->setDirectory(folder);
            acceptOrCancel(dialog);
        });
        const std::string chosen = browseForFolder(nullptr, "Folder", folderPath());
        // QVERIFY2 prints the returned path when its ending is wrong.
        QVERIFY2(chosen.ends_with("/dossi\xc3\xa9"), chosen.c_str());
        QCOMPARE(canonical(QFile::decodeName(chosen.c_str())), canonical(folder));
    }

    void saveAddsTheDefaultExtension() {
        whenModalAppears<QFileDialog>([](QFileDialog* dialog) {
            // A bare name without an extension, relative to the starting folder, gets the default
            // suffix from the first filter, so export becomes export.txt.
            dialog->selectFile("export");
            acceptOrCancel(dialog);
        });
        const std::string chosen = saveFileDialog(nullptr, folderPath(), "Export", "Text|*.txt");
        QCOMPARE(canonical(QFileInfo(QString::fromStdString(chosen)).absolutePath()),
                 canonical(m_folder.path()));
        QCOMPARE(QFileInfo(QString::fromStdString(chosen)).fileName(), QString("export.txt"));
    }

    void saveAsksBeforeOverwriting() {
        const QString path = m_folder.filePath("backup.pvb");
        createFile(path);
        bool asked = false;
        bool stillOpen = false;
        whenModalAppears<QFileDialog>([&](QFileDialog* dialog) {
            // This handler is registered inside the file dialog handler so that it answers the
            // overwrite question that accept() raises for the existing file. Pressing No keeps the
            // file dialog open.
            whenModalAppears<QMessageBox>([&](QMessageBox* question) {
                asked = true;
                question->button(QMessageBox::No)->click();
            });
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // declining leaves the dialog open
            stillOpen = dialog->isVisible();
            // Closing the dialog explicitly ends the blocking call, and with nothing chosen the
            // result is empty.
            dialog->reject();
        });
        QCOMPARE(saveFileDialog(nullptr, folderPath(), "Backup", "Backups|*.pvb"), std::string());
        QVERIFY(stillOpen);
        QVERIFY(asked);
    }

    void folderBrowserReturnsTheFolderWithoutSeparator() {
        // A trailing separator on the start folder is accepted. The browser shows only
        // directories.
        const auto browser =
            createFolderBrowser(nullptr, "Choose the data folder", folderPath() + "/");
        QCOMPARE(browser->windowTitle(), QString("Choose the data folder"));
        QCOMPARE(browser->fileMode(), QFileDialog::Directory);
        QVERIFY(browser->testOption(QFileDialog::ShowDirsOnly));
        QCOMPARE(canonical(browser->directory().path()), canonical(m_folder.path()));

        QDir(m_folder.path()).mkdir("chosen");
        const QString chosen = m_folder.filePath("chosen");
        whenModalAppears<QFileDialog>([&chosen](QFileDialog* dialog) {
            dialog->setDirectory(chosen);
            acceptOrCancel(dialog);
        });
        const std::string result = browseForFolder(nullptr, "Choose", folderPath());
        QVERIFY(!result.empty());
        // The returned folder carries no trailing separator.
        QVERIFY(result.back() != '/');
        QCOMPARE(canonical(QString::fromStdString(result)), canonical(chosen));

        whenModalAppears<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(browseForFolder(nullptr, "Choose", folderPath()), std::string());
    }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
