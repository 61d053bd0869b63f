#!/usr/bin/env python3
"""A local capture SMTP server for the demonstration: it accepts every message
sent to it on 127.0.0.1 and stores each one as a .eml file, so a mailout can be
watched without sending anything anywhere.

Usage: capture_smtp_server.py PORT FOLDER   (PORT 0 picks a free port; the port
in use is written to FOLDER/port once the server listens)
"""
import asyncio
import os
import sys

MAX_LINE = 64 * 1024
MAX_MESSAGE = 50 * 1024 * 1024


class Capture:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def store(self, envelope_from, recipients, lines):
        self.count += 1
        name = os.path.join(self.folder, "message-%04d.eml" % self.count)
        with open(name, "wb") as out:
            out.write(b"X-Envelope-From: " + envelope_from + b"\r\n")
            for recipient in recipients:
                out.write(b"X-Envelope-To: " + recipient + b"\r\n")
            out.write(b"\r\n".join(lines) + b"\r\n")

    async def session(self, reader, writer):
        def reply(text):
            writer.write(text.encode("ascii") + b"\r\n")

        reply("220 capture.localhost ESMTP demonstration capture server")
        envelope_from, recipients = b"", []
        try:
            while True:
                line = await reader.readline()
                if not line:
                    break
                line = line[:MAX_LINE].rstrip(b"\r\n")
                verb = line[:4].upper()
                if verb in (b"EHLO", b"HELO"):
                    reply("250-capture.localhost\r\n250-SIZE %d\r\n250 8BITMIME" % MAX_MESSAGE)
                elif verb == b"MAIL":
                    envelope_from, recipients = line[10:].strip(), []
                    reply("250 sender ok")
                elif verb == b"RCPT":
                    recipients.append(line[8:].strip())
                    reply("250 recipient ok")
                elif verb == b"DATA":
                    reply("354 end with a line holding a single dot")
                    await writer.drain()
                    lines, size = [], 0
                    while True:
                        data = await reader.readline()
                        if not data:
                            return
                        data = data.rstrip(b"\r\n")
                        if data == b".":
                            break
                        size += len(data) + 2
                        if size <= MAX_MESSAGE:
                            lines.append(data[1:] if data.startswith(b"..") else data)
                    self.store(envelope_from, recipients, lines)
                    reply("250 message %d captured" % self.count)
                elif verb == b"QUIT":
                    reply("221 bye")
                    await writer.drain()
                    break
                elif verb in (b"RSET", b"NOOP"):
                    envelope_from, recipients = b"", []
                    reply("250 ok")
                else:
                    reply("502 command not implemented")
                await writer.drain()
        except (ConnectionError, ValueError, asyncio.IncompleteReadError):
            pass
        finally:
            writer.close()


async def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    capture = Capture(folder)
    server = await asyncio.start_server(capture.session, "127.0.0.1", port, limit=MAX_LINE * 2)
    with open(os.path.join(folder, "port"), "w") as out:
        out.write(str(server.sockets[0].getsockname()[1]))
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
