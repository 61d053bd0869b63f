#!/usr/bin/env python3
"""The comparison client of the TLS benchmark: Python's smtplib sending `count`
messages of the body file over one connection, after starttls() (or plain)."""
import smtplib
import ssl
import sys

port, count, body_path, cafile, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
body = open(body_path, "rb").read()
message = b"From: Bench <sender@bench.test>\r\nTo: user@bench.test\r\nSubject: Throughput\r\n\r\n" + body
with smtplib.SMTP("127.0.0.1", port) as client:
    client.ehlo("bench.client")
    if mode == "starttls":
        client.starttls(context=ssl.create_default_context(cafile=cafile))
        client.ehlo("bench.client")
    for number in range(count):
        client.sendmail("sender@bench.test", [f"user{number}@bench.test"], message)
