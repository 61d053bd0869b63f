#!/usr/bin/env python3
"""Writes the small hand-made seed inputs of the harnesses to fuzz/corpus/<harness>/.

Run again after a format change; the files are kept in the repository so that a
fuzzing run starts from inputs that reach past the first checks of each parser.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(harness, name, data):
    folder = os.path.join(HERE, "corpus", harness)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def fixed(text, width):
    raw = text.encode("latin-1") if isinstance(text, str) else text
    return raw[: width - 1].ljust(width, b"\0")


def account_entry(name, addresses, messages, headers, text=lambda s: s.encode("latin-1")):
    data = text(addresses) + b"\0"
    for subject, body, attachments, charset in messages:
        data += fixed(text(subject), 128) + fixed(b"text/plain", 32) + fixed(charset.encode(), 32)
        data += struct.pack("<8H", 2024, 5, 3, 17, 9, 30, 0, 0)
        data += text(body) + b"\0" + text(attachments) + b"\0"
    for header_name, value in headers:
        data += text(header_name) + b"\0" + text(value) + b"\0"
    record = struct.pack("<I", len(data))
    record += fixed(text(name), 128) + fixed(b"smtp.example.org:587", 128)
    record += fixed(b"ann@example.org", 128) + fixed(text("Ann Example"), 128)
    record += fixed(b"ann", 64) + fixed(b"secret", 64) + fixed(b"test@example.org", 64)
    record += bytes([1, 2]) + bytes(190)
    record += struct.pack("<IIi", len(headers), len(messages), 0)
    assert len(record) == 912
    return record + data


def accounts_file(version, entries):
    return b"PVDAT" + version + struct.pack("<I", len(entries)) + b"".join(entries)


def accounts_seeds():
    plain = account_entry("News", "bob@example.org;carol@example.org",
                          [("Hello", "Dear reader,\r\nhello.\r\n", "/tmp/a.pdf|/tmp/b.txt",
                            "ISO-8859-1")],
                          [("X-Campaign", "spring"), ("List-Unsubscribe", "<mailto:u@example.org>")])
    write("accounts_file", "v101_one_account", accounts_file(b"101", [plain]))
    write("accounts_file", "v101_empty", accounts_file(b"101", []))
    utf8 = account_entry("Nachrichten \u00fc", "d\u00f6rte@example.org",
                         [("Gr\u00fc\u00dfe \u20ac", "K\u00e4se\r\n", "", "UTF-8")], [],
                         text=lambda s: s.encode("utf-8"))
    write("accounts_file", "v102_utf8", accounts_file(b"102", [utf8, plain]))
    return accounts_file(b"101", [plain])


def backup_seeds(accounts):
    settings = b"[Settings]\r\nLastAccount=1\r\nLanguage=de\r\n"
    write("backup_file", "whole", b"PVB.FILE" + struct.pack("<I", len(accounts)) + accounts + settings)
    write("backup_file", "settings_only", b"PVB.FILE" + struct.pack("<I", 0) + settings)


def ini_seeds():
    write("ini_file", "settings", "[Settings]\r\nLastAccount=1\r\nLogFile = \"/tmp/log.txt\"\r\n"
          "; comment\r\n[Window]\r\nPlacement=0A0B0C0D3E\r\nAlias=$LastAccount$\r\nLoop=$Loop$\r\n")
    write("ini_file", "lf_quotes", "[a]\nkey='quoted'\nKEY=second\n#c\n[A]\nother=x\n")


def language_seeds():
    text = "de,Deutsch\r\n; comment\r\n[MSG_HELLO]\r\nHallo<br>Welt\r\n[ERR_X]\r\nFehler %count%\r\n"
    write("language_file", "german", b"\xff\xfe" + text.encode("utf-16-le"))


def update_seeds():
    write("update_info", "offer", "[Settings]\r\nStub=http://updates.example.org/setup\r\n"
          "[PostVane]\r\nVersion=2.1.0\r\nModified=20240503\r\nLocation=http://updates.example.org/pv.zip\r\n"
          "Critical=0\r\nSize=123456\r\nUpdate1=UNZIP {ARCHIVE} {TEMP}\r\nUpdate2=COPY $Update1$ {APPDIR}\r\n"
          "Signature=AAAA\r\n")
    write("update_info", "server_error", "ERROR: no updates today")


def http_seeds():
    write("http_response", "ok", "HTTP/1.0 200 OK\r\nServer: x\r\nContent-Length: 12\r\n\r\nhello world\n")
    write("http_response", "not_found", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno\n")
    # The answer through a socket: piece size (0 = all at once), buffer (0 = size only,
    # else 16 bytes a step), then the answer.
    write("http_stream", "whole", b"\x00\x10HTTP/1.0 200 OK\r\nServer: x\r\nContent-Length: 12\r\n\r\nhello world\n")
    write("http_stream", "size_only_in_pieces", b"\x03\x00HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabcde")
    write("http_stream", "not_found", b"\x07\x01HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno!")
    write("http_stream", "short_body", b"\x01\x02HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nshort")


def smtp_seeds():
    write("smtp_reply", "session", b"\x07220 mail.example.org ESMTP\r\n250-mail.example.org\r\n"
          b"250-PIPELINING\r\n250-SIZE 1000\r\n250 AUTH LOGIN PLAIN CRAM-MD5\r\n")
    write("smtp_reply", "pipelined", b"\x00250 2.1.0 Ok\r\n250 2.1.5 Ok\r\n550 5.1.1 no\r\n354 go\r\n")
    write("smtp_reply", "bare_lf_split", b"\x03451-first\n451 second\n221 bye")


def script_seeds():
    write("command_script", "job", "smtp.example.org:25\r\nann\r\nsecret\r\nann@example.org\r\nAnn\r\n"
          "bob@example.org,carol@example.org\r\nHello\r\ntext/plain;ISO-8859-1\r\n/tmp/body.txt\r\n"
          "/tmp/a.pdf|/tmp/b.txt\r\nReply-To: ann@example.org\r\n")
    # Lines 11 and on: the Name: value lines, one of each and a repeated header.
    write("command_script", "job_extras", "smtp.example.org\nann\n\nann@example.org\nAnn\n"
          "bob@example.org\nHello\ntext/plain;UTF-8\n\n\n"
          "Header: X-Campaign: spring\nheader: X-Batch: 7\n\n"
          "Unsubscribe-URL: https://example.org/u?id=1\nUnsubscribe-Mail: leave@example.org\n"
          "DKIM-Domain: example.org\nDKIM-Selector: s1\nDKIM-Key: /nonexistent/dkim.pem\n")


def address_seeds():
    write("address_import", "list", "\x10Bob@Example.org; \"carol@example.org\",dave@example.org\r\n"
          "not an address\r\n")
    write("address_import", "bom_csv", b"\x05\xef\xbb\xbfname,address\r\nAnn,ann@example.org\r\n")


def header_seeds():
    write("header_lines", "lines", "X-Campaign: spring\nList-Unsubscribe: <https://example.org/u?a=1>\n"
          "\nbad name: x\nNoColon\nReply-To:   \n")


def dib_seeds():
    # 2x2 at 8 bits with a two-colour table, and 3x1 at 24 bits, top-down.
    header = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 8, 0, 8, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    pixels = bytes([0, 1, 0, 0, 1, 0, 0, 0])
    dib = header + palette + pixels
    write("dib_image", "dib_8bit", dib)
    write("dib_image", "bmp_8bit", b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + 40 + 8) + dib)
    header = struct.pack("<IiiHHIIiiII", 40, 3, -1, 1, 24, 0, 12, 0, 0, 0, 0)
    dib = header + bytes([1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0])
    write("dib_image", "bmp_24bit_top_down", b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 54) + dib)


def charset_seeds():
    # The first line names the set, the rest is the body.
    write("body_charset", "latin1_text", b"ISO-8859-1\nGr\xfc\xdfe\r\nzweite Zeile\r\n")
    write("body_charset", "utf8_text", "UTF-8\nK\u00e4se \u20ac\r\n\u65e5\u672c\r\n")
    write("body_charset", "iso2022jp", b"ISO-2022-JP\n\x1b$B$3$s\x1b(B\r\n")
    write("body_charset", "utf16_bom", b"UTF-16\n\xff\xfeA\x00\r\x00\n\x00")


if __name__ == "__main__":
    backup_seeds(accounts_seeds())
    ini_seeds()
    language_seeds()
    update_seeds()
    http_seeds()
    smtp_seeds()
    script_seeds()
    address_seeds()
    header_seeds()
    dib_seeds()
    charset_seeds()
