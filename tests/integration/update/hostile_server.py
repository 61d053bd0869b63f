#!/usr/bin/env python3
"""A scripted HTTP server on 127.0.0.1 that answers well or badly on purpose.

Prints its port as the first line of standard output, then serves until it is
terminated. The request path chooses the answer:

  /echo, /         200, the body is the request exactly as received
  /ok/N            200 with N bytes of body and a correct Content-Length
  /pieces          200, the header with 10 body bytes, then 1000 and 500 bytes
                   in separate pieces (1510 in all)
  /last-header     Content-Length is the last header line
  /short           Content-Length 100, 99 bytes
  /long            Content-Length 100, 101 bytes
  /overflow        Content-Length 10, then a body that never ends
  /no-length       200 without Content-Length
  /lower-case      "content-length: 10"
  /not-found       404 with a Content-Length and a body
  /stall           reads the request, answers nothing
  /stall-body      the header (Content-Length 1000) and 10 bytes, then nothing
  /endless-header  header lines that never end
  /no-header-end   a header without an empty line, then closes
  /gigantic        Content-Length of a terabyte, then endless body
  /garbage         a status line that is not HTTP, then closes
  /drip-header     the header one byte every 50 ms
  /drip-body       a good header, then one body byte every 50 ms
  /drip-small      Content-Length 4000, then one body byte every 50 ms (a small
                   file that would take 200 s)
"""
import socketserver
import sys
import time


def body_of(size):
    pattern = bytes(range(256))
    return (pattern * (size // 256 + 1))[:size]


def header(status="200 OK", length=None, extra=()):
    lines = ["HTTP/1.0 " + status, "Server: hostile"]
    lines += list(extra)
    if length is not None:
        lines.append("Content-Length: %d" % length)
    return ("\r\n".join(lines) + "\r\n\r\n").encode()


class Handler(socketserver.BaseRequestHandler):
    def read_request(self):
        data = b""
        while b"\r\n\r\n" not in data and len(data) < 65536:
            piece = self.request.recv(4096)
            if not piece:
                break
            data += piece
        return data

    def send(self, data):
        try:
            self.request.sendall(data)
            return True
        except OSError:
            return False

    def send_forever(self, chunk, pause=0.0):
        while self.send(chunk):
            if pause:
                time.sleep(pause)

    def wait_for_close(self):
        self.request.settimeout(30)
        try:
            while self.request.recv(4096):
                pass
        except OSError:
            pass

    def handle(self):
        request = self.read_request()
        try:
            path = request.split(b" ")[1].decode()
        except IndexError:
            return
        self.answer(path, request)

    def answer(self, path, request):
        if path in ("/", "/echo"):
            self.send(header(length=len(request)) + request)
        elif path.startswith("/ok/"):
            size = int(path[4:])
            self.send(header(length=size) + body_of(size))
        elif path == "/pieces":
            body = body_of(1510)
            self.send(header(length=1510) + body[:10])
            time.sleep(0.2)
            self.send(body[10:1010])
            time.sleep(0.2)
            self.send(body[1010:])
        elif path == "/last-header":
            self.send(b"HTTP/1.0 200 OK\r\nServer: x\r\nContent-Length: 5\r\n\r\nhello")
        elif path == "/short":
            self.send(header(length=100) + body_of(99))
        elif path == "/long":
            self.send(header(length=100) + body_of(101))
        elif path == "/overflow":
            self.send(header(length=10))
            self.send_forever(body_of(8192))
        elif path == "/no-length":
            self.send(header() + b"no length here")
        elif path == "/lower-case":
            self.send(b"HTTP/1.0 200 OK\r\ncontent-length: 10\r\n\r\n0123456789")
        elif path == "/not-found":
            self.send(header("404 Not Found", length=9) + b"not found")
        elif path == "/stall":
            self.wait_for_close()
        elif path == "/stall-body":
            self.send(header(length=1000) + body_of(10))
            self.wait_for_close()
        elif path == "/endless-header":
            self.send(b"HTTP/1.0 200 OK\r\n")
            self.send_forever(b"X-Filler: " + b"a" * 1000 + b"\r\n")
        elif path == "/no-header-end":
            self.send(b"HTTP/1.0 200 OK\r\nContent-Length: 5\r\nhello")
        elif path == "/gigantic":
            self.send(header(length=1 << 40))
            self.send_forever(b"\0" * 65536)
        elif path == "/garbage":
            self.send(b"\x00\xffSSH-2.0-not-http\r\nContent-Length: 5\r\n\r\nhello")
        elif path == "/drip-header":
            for byte in header(length=5) + b"hello":
                if not self.send(bytes([byte])):
                    return
                time.sleep(0.05)
        elif path == "/drip-small":
            self.send(header(length=4000))
            for _ in range(4000):
                if not self.send(b"x"):
                    return
                time.sleep(0.05)
        elif path == "/drip-body":
            self.send(header(length=1000000))
            self.send_forever(b"x", pause=0.05)
        else:
            self.send(header("404 Not Found", length=0))


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
