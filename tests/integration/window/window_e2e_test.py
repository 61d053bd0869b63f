"""The real program under Xvfb: start with a prepared data folder, find the main
window, close it with the window manager's close request (WM_DELETE_WINDOW),
check the exit code and the files written; start twice and check that the second
start ends at once and brings the first window to the top."""
import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

from Xlib import X, Xatom, display, protocol

PROGRAM = os.environ["POSTVANE_PROGRAM"]
XVFB = os.environ.get("POSTVANE_XVFB", "Xvfb")
TIMEOUT = 60.0


def accounts_file(accounts):
    """An accounts file ("PVDAT101") holding (name, server, addresses) entries."""
    data = b"PVDAT101" + struct.pack("<I", len(accounts))
    for name, server, addresses in accounts:
        variable = addresses.encode("cp1252") + b"\0"
        record = struct.pack("<I", len(variable))
        for text, width in ((name, 128), (server, 128), ("", 128), ("", 128),
                            ("", 64), ("", 64), ("", 64)):
            record += text.encode("cp1252").ljust(width, b"\0")
        record += b"\0\0" + b"\0" * 190 + struct.pack("<IIi", 0, 0, -1)
        assert len(record) == 912
        data += record + variable
    return data


def read_accounts(path):
    """The (name, addresses) entries of an accounts file."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:5] == b"PVDAT", data[:8]
    encoding = "cp1252" if data[5:8] <= b"101" else "utf-8"
    (count,) = struct.unpack_from("<I", data, 8)
    position, entries = 12, []
    for _ in range(count):
        (length,) = struct.unpack_from("<I", data, position)
        name = data[position + 4:position + 132].split(b"\0")[0].decode(encoding)
        variable = data[position + 912:position + 912 + length]
        entries.append((name, variable.split(b"\0")[0].decode(encoding)))
        position += 912 + length
    return entries


class XServer:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [XVFB, "-displayfd", str(write_end), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        self.name = ":" + number
        self.display = display.Display(self.name)

    def close(self):
        self.display.close()
        self.process.terminate()
        self.process.wait(timeout=10)

    def top_level_windows(self):
        """Top-level windows named "PostVane" and others, bottom to top."""
        return self.display.screen().root.query_tree().children

    def find_window(self, title, minimum_width=0, timeout=TIMEOUT):
        """The viewable top-level window of that title at least that wide (the
        program's loading popup carries the same title as its main window)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for window in self.top_level_windows():
                try:
                    attributes = window.get_attributes()
                    if (attributes.map_state == X.IsViewable and window.get_wm_name() == title
                            and window.get_geometry().width >= minimum_width):
                        return window
                except Exception:  # the window went away while we looked
                    pass
            time.sleep(0.1)
        return None

    def request_close(self, window):
        """What a window manager sends when the user clicks the close box."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.display.flush()

    def stacking_position(self, window):
        ids = [child.id for child in self.top_level_windows()]
        return ids.index(window.id) if window.id in ids else -1


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.server = XServer()
        self.folder = tempfile.mkdtemp(prefix="postvane-window-")
        self.data = os.path.join(self.folder, "data")
        self.runtime = os.path.join(self.folder, "runtime")
        os.makedirs(self.data)
        os.makedirs(self.runtime, mode=0o700)
        with open(os.path.join(self.data, "postvane.dat"), "wb") as file:
            file.write(accounts_file([("Spring newsletter", "127.0.0.1:2525",
                                       "ann@example.org,bob@example.net"),
                                      ("Club", "mail.example.net", "carla@example.com")]))
        with open(os.path.join(self.data, "postvane.ini"), "w") as file:
            file.write("[Settings]\r\nLastAccount=2\r\nLastTab=2\r\n"
                       "LogFile=\r\n[Position]\r\nMainWindow=100 80 900 620 1\r\n")
        self.environment = dict(os.environ, DISPLAY=self.server.name, XDG_RUNTIME_DIR=self.runtime,
                                HOME=self.folder, QT_QPA_PLATFORM="xcb")
        self.environment.pop("WAYLAND_DISPLAY", None)

    def tearDown(self):
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self):
        return subprocess.Popen([PROGRAM, "/path:" + self.data], env=self.environment,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def close_and_wait(self, program, window):
        self.server.request_close(window)
        output, _ = program.communicate(timeout=TIMEOUT)
        return program.returncode, output.decode(errors="replace")

    def test_close_request_saves_and_exits(self):
        program = self.start()
        window = self.server.find_window("PostVane", minimum_width=435)
        self.assertIsNotNone(window, "the main window did not appear")
        code, output = self.close_and_wait(program, window)
        self.assertEqual(code, 0, output)
        self.assertEqual(read_accounts(os.path.join(self.data, "postvane.dat")),
                         [("Spring newsletter", "ann@example.org,bob@example.net"),
                          ("Club", "carla@example.com")])
        with open(os.path.join(self.data, "postvane.ini")) as file:
            settings = file.read()
        self.assertIn("LastAccount=2", settings)
        self.assertIn("LastTab=2", settings)
        placement = [line for line in settings.splitlines() if line.startswith("MainWindow=")]
        self.assertEqual(len(placement), 1, settings)
        left, top, right, bottom, show = map(int, placement[0].split("=")[1].split())
        self.assertEqual((right - left, bottom - top), (800, 540))
        self.assertEqual(show, 1)

    def test_second_start_hands_over(self):
        first = self.start()
        window = self.server.find_window("PostVane", minimum_width=435)
        self.assertIsNotNone(window, "the main window did not appear")
        cover = subprocess.Popen(["xmessage", "-title", "cover", "-geometry", "+50+50",
                                  "A window over PostVane"], env=self.environment,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            covering = self.server.find_window("cover")
            self.assertIsNotNone(covering, "the covering window did not appear")
            self.assertLess(self.server.stacking_position(window),
                            self.server.stacking_position(covering))
            second = self.start()
            output, _ = second.communicate(timeout=TIMEOUT)
            self.assertEqual(second.returncode, 0, output)
            deadline = time.monotonic() + 10
            while (self.server.stacking_position(window) <
                   self.server.stacking_position(covering)) and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertGreater(self.server.stacking_position(window),
                               self.server.stacking_position(covering),
                               "the first window was not brought to the top")
            self.assertEqual(first.poll(), None, "the first copy ended")
        finally:
            cover.terminate()
            cover.wait(timeout=10)
        code, output = self.close_and_wait(first, window)
        self.assertEqual(code, 0, output)


if __name__ == "__main__":
    unittest.main()
