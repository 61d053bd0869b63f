#!/usr/bin/env python3
"""A fast SMTP sink on 127.0.0.1 for the TLS benchmark: answers every command,
offers STARTTLS (or speaks TLS from the first byte with --implicit, or no TLS with
--plain), swallows message content, and appends one line per finished connection
to --stats: "<messages> <resumed 0|1>"."""
import argparse
import asyncio
import ssl


async def serve(reader, writer, context, arguments):
    messages = 0
    resumed = 0

    async def answer(text):
        writer.write(text)
        await writer.drain()

    await answer(b"220 sink ESMTP\r\n")
    try:
        while True:
            line = await reader.readline()
            if not line:
                break
            verb = line[:4].upper()
            if verb == b"EHLO":
                offer = b"" if arguments.plain or arguments.implicit or writer.get_extra_info("ssl_object") \
                    else b"250-STARTTLS\r\n"
                await answer(b"250-sink\r\n" + offer + b"250 8BITMIME\r\n")
            elif verb == b"STAR":
                await answer(b"220 go ahead\r\n")
                await writer.start_tls(context)
            elif verb == b"DATA":
                await answer(b"354 go on\r\n")
                while True:
                    content = await reader.readline()
                    if not content or content == b".\r\n":
                        break
                messages += 1
                await answer(b"250 queued\r\n")
            elif verb == b"QUIT":
                await answer(b"221 bye\r\n")
                break
            else:
                await answer(b"250 ok\r\n")
    except (ConnectionError, ssl.SSLError):
        pass
    tls = writer.get_extra_info("ssl_object")
    if tls is not None and tls.session_reused:
        resumed = 1
    with open(arguments.stats, "a") as stats:
        stats.write(f"{messages} {resumed}\n")
    writer.close()


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--stats", required=True)
    parser.add_argument("--implicit", action="store_true")
    parser.add_argument("--plain", action="store_true")
    arguments = parser.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(arguments.cert, arguments.key)
    server = await asyncio.start_server(
        lambda r, w: serve(r, w, context, arguments), "127.0.0.1", arguments.port,
        ssl=context if arguments.implicit else None, limit=1 << 20)
    async with server:
        await server.serve_forever()


asyncio.run(main())
