#!/usr/bin/env python3
"""Serves one folder over HTTP on 127.0.0.1 with Python's http.server.

Usage: file_server.py FOLDER
Prints the port it listens on as the first line of standard output, then
serves until it is terminated.
"""
import functools
import http.server
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    # A client that hangs up after the header (a size-only request) is normal.
    def handle_error(self, request, client_address):
        pass


def main():
    handler = functools.partial(QuietHandler, directory=sys.argv[1])
    server = QuietServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
