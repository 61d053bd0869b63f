#!/usr/bin/python3
"""Reads captured messages with Python's email package (policy.default) and
verifies their DKIM signatures with dkimpy, the public keys coming from a local
table instead of DNS.

Usage: message_check.py RECORDS_JSON FILE...
RECORDS_JSON maps "selector._domainkey.domain" to the TXT text of the key.
Prints a JSON list, one entry per file: defects, subject, from name, text,
html, attachments (file name, type, base64 bytes) and dkim (true, false, or
null when the message is not signed).
"""
import base64
import email
import email.policy
import json
import sys

import dkim


def defects_of(message):
    found = []
    for part in message.walk():
        found += [type(defect).__name__ for defect in part.defects]
        for name, value in part.items():
            found += ["%s: %s" % (name, type(defect).__name__)
                      for defect in getattr(value, "defects", ())]
    return found


def main():
    records = json.loads(sys.argv[1])

    def lookup(name, timeout=5):
        if isinstance(name, bytes):
            name = name.decode()
        return records.get(name.rstrip("."), "").encode()

    results = []
    for path in sys.argv[2:]:
        with open(path, "rb") as handle:
            raw = handle.read()
        message = email.message_from_bytes(raw, policy=email.policy.default)
        text = message.get_body(preferencelist=("plain",))
        html = message.get_body(preferencelist=("html",))
        attachments = [{"filename": part.get_filename(),
                        "type": part.get_content_type(),
                        "data": base64.b64encode(part.get_payload(decode=True)).decode()}
                       for part in message.iter_attachments()]
        from_header = message["From"]
        results.append({
            "defects": defects_of(message),
            "subject": str(message["Subject"]) if message["Subject"] is not None else None,
            "fromName": from_header.addresses[0].display_name if from_header else None,
            "text": text.get_content() if text is not None else None,
            "html": html.get_content() if html is not None and html is not text else None,
            "attachments": attachments,
            "dkim": bool(dkim.verify(raw, dnsfunc=lookup)) if "DKIM-Signature" in message else None,
        })
    json.dump(results, sys.stdout)


if __name__ == "__main__":
    main()
