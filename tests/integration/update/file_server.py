#!/usr/bin/env python3
"""Serves one folder over HTTP on 127.0.0.1 with Python's http.server.

Usage: file_server.py FOLDER [--slow]
With --slow every file is sent in pieces of 32 KB, 20 ms apart, so a download
of a few megabytes takes long enough to watch its progress.
Prints the port it listens on as the first line of standard output, then
serves until it is terminated.
"""
import functools
import http.server
import sys
import time


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    slow = False

    def log_message(self, format, *args):
        pass

    def copyfile(self, source, outputfile):
        if not self.slow:
            return super().copyfile(source, outputfile)
        while True:
            piece = source.read(32768)
            if not piece:
                return
            outputfile.write(piece)
            outputfile.flush()
            time.sleep(0.02)


class QuietServer(http.server.ThreadingHTTPServer):
    # A client that hangs up after the header (a size-only request) is normal.
    def handle_error(self, request, client_address):
        pass


def main():
    QuietHandler.slow = "--slow" in sys.argv[2:]
    handler = functools.partial(QuietHandler, directory=sys.argv[1])
    server = QuietServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
