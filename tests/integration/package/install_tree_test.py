#!/usr/bin/env python3
"""The install tree: `cmake --install` of a built tree into a temporary prefix, then
 - the launcher entry, the metainfo and the backup file type pass their validators
   and the file type is recognised by name and by content;
 - the program folder holds the program, its languages and the manual, every icon
   size is there at its size, and <prefix>/bin/postvane leads to the program;
 - the installed program, started through the bin link, runs a command-mode mailout
   against the local capture server and finds its language files beside itself
   (the German log line), which is where help looks for the manual.
Exits 77 (skipped) only when a validator it needs is not installed.

Usage: install_tree_test.py BUILD_DIR SOURCE_DIR
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77
APP_ID = "org.postvane.PostVane"
TOOLS = ["desktop-file-validate", "appstreamcli", "update-mime-database"]
ICON_SIZES = [16, 32, 48, 64, 128, 256]

BUILD_DIR = ""
SOURCE_DIR = ""
PREFIX = ""


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def png_size(path):
    with open(path, "rb") as image:
        header = image.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


class InstalledFiles(unittest.TestCase):
    def installed(self, *parts):
        return os.path.join(PREFIX, *parts)

    def test_program_folder_holds_program_languages_and_manual(self):
        folder = self.installed("lib", "postvane")
        self.assertTrue(os.access(os.path.join(folder, "postvane"), os.X_OK))
        self.assertTrue(os.path.isfile(os.path.join(folder, "Languages", "de.lng")))
        for manual in sorted(os.listdir(os.path.join(SOURCE_DIR, "res", "help"))):
            if manual.endswith(".html"):
                self.assertTrue(os.path.isfile(os.path.join(folder, manual)), manual)

    def test_bin_link_leads_to_the_program_folder(self):
        link = self.installed("bin", "postvane")
        self.assertTrue(os.path.islink(link))
        self.assertFalse(os.path.isabs(os.readlink(link)), "the link moves with the prefix")
        self.assertEqual(os.path.realpath(link),
                         os.path.realpath(self.installed("lib", "postvane", "postvane")))

    def test_manual_lies_where_help_looks_for_it(self):
        # Help opens postvane.html (or postvane_<language>.html) in the folder of
        # the program's real file, which the bin link resolves to.
        program_folder = os.path.dirname(os.path.realpath(self.installed("bin", "postvane")))
        self.assertTrue(os.path.isfile(os.path.join(program_folder, "postvane.html")))

    def test_launcher_entry_validates(self):
        entry = self.installed("share", "applications", APP_ID + ".desktop")
        result = run(["desktop-file-validate", entry])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.strip(), "", "no warnings or hints either")

    def test_metainfo_validates(self):
        metainfo = self.installed("share", "metainfo", APP_ID + ".metainfo.xml")
        result = run(["appstreamcli", "validate", "--no-net", metainfo])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_icons_at_every_size(self):
        for size in ICON_SIZES:
            icon = self.installed("share", "icons", "hicolor", "%dx%d" % (size, size),
                                  "apps", "postvane.png")
            self.assertEqual(png_size(icon), (size, size), icon)
        svg = self.installed("share", "icons", "hicolor", "scalable", "apps", "postvane.svg")
        with open(svg, encoding="utf-8") as text:
            self.assertIn("<svg", text.read())

    def test_backup_file_type_by_name_and_content(self):
        mime = tempfile.mkdtemp(prefix="postvane-mime-")
        try:
            shutil.copytree(self.installed("share", "mime"), os.path.join(mime, "mime"))
            result = run(["update-mime-database", "-V", os.path.join(mime, "mime")])
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertNotIn("error", (result.stdout + result.stderr).lower())
            with open(os.path.join(mime, "mime", "globs2"), encoding="utf-8") as globs:
                self.assertIn("application/x-postvane-backup:*.pvb", globs.read())
            with open(os.path.join(mime, "mime", "magic"), "rb") as magic:
                self.assertIn(b"PVB.FILE", magic.read())
            self.assertTrue(os.path.isfile(os.path.join(
                mime, "mime", "application", "x-postvane-backup.xml")))
        finally:
            shutil.rmtree(mime)

    def test_manual_page_and_package_documents(self):
        for parts in [("share", "man", "man1", "postvane.1.gz"),
                      ("share", "doc", "postvane", "changelog.gz"),
                      ("share", "doc", "postvane", "copyright")]:
            self.assertTrue(os.path.isfile(self.installed(*parts)), "/".join(parts))

    def test_launcher_offers_the_program_for_backups(self):
        entry = self.installed("share", "applications", APP_ID + ".desktop")
        with open(entry, encoding="utf-8") as text:
            lines = text.read().splitlines()
        self.assertIn("MimeType=application/x-postvane-backup;", lines)
        self.assertIn("Exec=postvane", lines)
        self.assertIn("Icon=postvane", lines)


class InstalledProgram(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="postvane-installed-")
        self.mail = os.path.join(self.work, "mail")
        os.mkdir(self.mail)
        self.server = subprocess.Popen(
            [sys.executable, os.path.join(SOURCE_DIR, "scripts", "capture_smtp_server.py"),
             "0", self.mail])
        port_file = os.path.join(self.mail, "port")
        for _ in range(200):
            if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
                break
            time.sleep(0.05)
        with open(port_file, encoding="ascii") as text:
            self.port = int(text.read().strip())

    def tearDown(self):
        self.server.terminate()
        self.server.wait(timeout=10)
        shutil.rmtree(self.work)

    def write_crlf(self, name, lines):
        path = os.path.join(self.work, name)
        with open(path, "wb") as out:
            out.write("".join(line + "\r\n" for line in lines).encode("latin-1"))
        return path

    def test_command_mode_mailout_from_the_installed_location(self):
        data = os.path.join(self.work, "data")
        os.mkdir(data)
        self.write_crlf(os.path.join("data", "postvane.ini"),
                        ["[Settings]", "LogFile=", "Language=Deutsch", "IgnoreErr=1"])
        body = self.write_crlf("body.txt", ["Hello from the installed program."])
        script = self.write_crlf("job.txt", [
            "127.0.0.1:%d" % self.port, "", "", "news@sender.test", "Installed Sender",
            "first@one.test,second@two.test", "Installed test", "text/plain;ISO-8859-1",
            body, ""])
        log = os.path.join(self.work, "run.log")
        program = os.path.join(PREFIX, "bin", "postvane")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        result = run([program, "/path:" + data, "/cmd:" + script, "/log:" + log],
                     env=environment, timeout=120, cwd=self.work)
        self.assertEqual(result.returncode, 0, result.stderr)
        messages = sorted(name for name in os.listdir(self.mail) if name.endswith(".eml"))
        self.assertEqual(len(messages), 2, result.stderr)
        with open(os.path.join(self.mail, messages[0]), "rb") as message:
            self.assertIn(b"Subject: Installed test", message.read())
        with open(log, "rb") as text:
            # The German summary line: the language file was found beside the program.
            self.assertIn(b"2 von 2 Nachricht(en) wurden erfolgreich gesendet.", text.read())


def main():
    global BUILD_DIR, SOURCE_DIR, PREFIX
    BUILD_DIR, SOURCE_DIR = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIP
    root = tempfile.mkdtemp(prefix="postvane-prefix-")
    PREFIX = os.path.join(root, "usr")
    try:
        result = run(["cmake", "--install", BUILD_DIR, "--prefix", PREFIX])
        if result.returncode != 0:
            print(result.stdout + result.stderr)
            return 1
        suite = unittest.TestSuite()
        loader = unittest.TestLoader()
        suite.addTests(loader.loadTestsFromTestCase(InstalledFiles))
        suite.addTests(loader.loadTestsFromTestCase(InstalledProgram))
        outcome = unittest.TextTestRunner(verbosity=2).run(suite)
        return 0 if outcome.wasSuccessful() else 1
    finally:
        shutil.rmtree(root)


if __name__ == "__main__":
    sys.exit(main())
