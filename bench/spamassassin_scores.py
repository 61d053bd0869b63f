#!/usr/bin/python3
"""SpamAssassin's offline verdict on the messages PostVane sends, next to the
same messages built with Python's EmailMessage (the anchor).

For each case of the table (ASCII; UTF-8 subject and name with emoji; an
ISO-8859-1 subject; a 1,500-byte line; "." and "From " lines; a binary and a
non-ASCII-named attachment; HTML) the release program sends one message in
command mode to the local capture server (scripts/capture_smtp_server.py, on
127.0.0.1), Python builds the anchor, and `spamassassin -t -L` (local tests
only: no network, no DNS) scores both. Prints a Markdown table and exits 1 when
one of the rules the composition must never trigger fires on our message, or
when ours scores higher than the anchor.

Usage: bench/spamassassin_scores.py [path of the postvane program]
(default build-bench/postvane, then build/postvane). Needs Debian's
spamassassin package; the script installs it when it is missing and it runs as
root.
"""
import email.policy
import email.utils
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from email.message import EmailMessage

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NEVER = ["MISSING_MID", "SUBJ_ILLEGAL_CHARS", "SUBJECT_NEEDS_ENCODING",
         "CONTENT_AFTER_HTML", "MIME_HTML_ONLY"]
FROM_ADDR = "news@example.org"
TO_ADDR = "reader@example.net"
PNG = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                    "0000000d49444154789c6360000002000154a24f5d0000000049454e44ae426082")

PROSE = ("Dear reader,\n\nthe spring issue of our club letter is here. We meet on "
         "Saturday at ten in the hall behind the station; bring a friend.\n\n"
         "Kind regards,\nthe committee\n")


def cases():
    return [
        {"name": "ASCII text", "subject": "Spring letter", "from_name": "Club News",
         "type": "text/plain", "charset": "UTF-8", "body": PROSE},
        {"name": "UTF-8 subject and name, emoji", "subject": "Frühling 🌷 im Verein",
         "from_name": "Vereinsbüro 🌼", "type": "text/plain", "charset": "UTF-8",
         "body": "Grüße aus dem Vereinsbüro! 🌷\n\n" + PROSE},
        {"name": "ISO-8859-1 subject", "subject": "Preisliste für März",
         "from_name": "Café Müller", "type": "text/plain", "charset": "ISO-8859-1",
         "body": "Unsere Preise für März: Kaffee 2,50 €\n".replace("€", "EUR") + PROSE},
        {"name": "1,500-byte line", "subject": "Long line", "from_name": "Club News",
         "type": "text/plain", "charset": "UTF-8",
         "body": PROSE + ("word " * 300).strip() + "\n"},
        {"name": "'.' and 'From ' lines", "subject": "Dots and From", "from_name": "Club News",
         "type": "text/plain", "charset": "UTF-8",
         "body": "First line\n.\n..\nFrom the committee: hello.\n" + PROSE},
        {"name": "binary + non-ASCII-named attachment", "subject": "Photos and list",
         "from_name": "Club News", "type": "text/plain", "charset": "UTF-8", "body": PROSE,
         "attachments": [("bild-größe.png", PNG), ("preisliste-März.csv",
                                                   "Artikel;Preis\nKaffee;2,50\n".encode())]},
        {"name": "HTML", "subject": "Spring letter (HTML)", "from_name": "Club News",
         "type": "text/html", "charset": "UTF-8",
         "body": "<html><head><title>Spring</title></head><body><h1>Spring letter</h1>"
                 "<p>Dear reader, the spring issue of our club letter is here. We meet on "
                 "Saturday at ten; see <a href=\"https://example.org/spring\">the "
                 "programme</a>.</p><p>Kind regards, the committee</p></body></html>\n"},
    ]


def ensure_spamassassin():
    if shutil.which("spamassassin"):
        return
    if os.geteuid() != 0:
        sys.exit("spamassassin is missing: apt-get install spamassassin")
    subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends",
                    "spamassassin"], check=True, env={**os.environ,
                                                      "DEBIAN_FRONTEND": "noninteractive"})


def find_program():
    if len(sys.argv) > 1:
        return sys.argv[1]
    for candidate in ("build-bench/postvane", "build/postvane"):
        path = os.path.join(TOP, candidate)
        if os.access(path, os.X_OK):
            return path
    sys.exit("no postvane program: build it first (scripts/build.sh)")


def start_capture(folder):
    server = subprocess.Popen([sys.executable, os.path.join(TOP, "scripts",
                                                            "capture_smtp_server.py"),
                               "0", folder])
    port_file = os.path.join(folder, "port")
    for _ in range(200):
        if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
            with open(port_file) as handle:
                return server, int(handle.read().strip())
        time.sleep(0.05)
    server.kill()
    sys.exit("the capture server did not start")


def send_ours(program, port, case, work, mail_folder):
    """One command-mode mailout of the case; the captured message's bytes."""
    data = os.path.join(work, "data")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "postvane.ini"), "w") as handle:
        handle.write("[Settings]\r\nLogFile=\r\nComputer=client.example.org\r\nIgnoreErr=1\r\n"
                     "TagText=\r\n")
    body_path = os.path.join(work, "body.txt")
    with open(body_path, "wb") as handle:
        handle.write(case["body"].encode("latin-1" if case["charset"] == "ISO-8859-1"
                                         else "utf-8"))
    paths = []
    for name, content in case.get("attachments", []):
        path = os.path.join(work, name)
        with open(path, "wb") as handle:
            handle.write(content)
        paths.append(path)
    script = [f"127.0.0.1:{port}", "", "", FROM_ADDR, case["from_name"], TO_ADDR,
              case["subject"], f"{case['type']};{case['charset']}", body_path, "|".join(paths)]
    script_path = os.path.join(work, "job.txt")
    with open(script_path, "w", encoding="utf-8") as handle:
        handle.write("\r\n".join(script) + "\r\n")
    before = set(os.listdir(mail_folder))
    subprocess.run([program, f"/path:{data}", f"/cmd:{script_path}",
                    f"/log:{os.path.join(work, 'job.log')}"], check=True,
                   env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    new = sorted(set(os.listdir(mail_folder)) - before - {"port"})
    if len(new) != 1:
        with open(os.path.join(work, "job.log"), encoding="utf-8", errors="replace") as log:
            sys.exit(f"{case['name']}: {len(new)} messages captured\n{log.read()}")
    with open(os.path.join(mail_folder, new[0]), "rb") as handle:
        raw = handle.read()
    # The capture server's envelope lines are not part of the message.
    return re.sub(rb"\A(X-Envelope-[^\r\n]*\r\n)+", b"", raw)


def anchor(case):
    message = EmailMessage(policy=email.policy.SMTP)
    message["From"] = email.utils.formataddr((case["from_name"], FROM_ADDR))
    message["To"] = TO_ADDR
    message["Subject"] = case["subject"]
    message["Date"] = email.utils.formatdate(localtime=True)
    message["Message-ID"] = email.utils.make_msgid(domain="example.org")
    charset = "iso-8859-1" if case["charset"] == "ISO-8859-1" else "utf-8"
    if case["type"] == "text/html":
        text = re.sub(r"<[^>]+>", " ", case["body"])
        message.set_content(re.sub(r"[ \t]+", " ", text).strip() + "\n", charset=charset)
        message.add_alternative(case["body"], subtype="html", charset=charset)
    else:
        message.set_content(case["body"], charset=charset)
    for name, content in case.get("attachments", []):
        maintype, subtype = ("image", "png") if name.endswith(".png") else ("text", "csv")
        if maintype == "text":
            message.add_attachment(content.decode(), subtype=subtype, filename=name)
        else:
            message.add_attachment(content, maintype=maintype, subtype=subtype, filename=name)
    return message.as_bytes()


def score(raw):
    result = subprocess.run(["spamassassin", "-t", "-L"], input=raw, capture_output=True,
                            check=True)
    header = result.stdout.split(b"\r\n\r\n" if b"\r\n\r\n" in result.stdout else b"\n\n", 1)[0]
    header = re.sub(rb"\r?\n[ \t]+", b" ", header).decode("utf-8", "replace")
    status = re.search(r"^X-Spam-Status: .*?score=(-?[\d.]+).*?tests=(\S*)", header, re.M)
    if not status:
        sys.exit("no X-Spam-Status in spamassassin's answer")
    rules = [rule for rule in status.group(2).split(",") if rule and rule != "none"]
    return float(status.group(1)), rules


def main():
    ensure_spamassassin()
    program = find_program()
    work = tempfile.mkdtemp(prefix="postvane-spam-")
    mail_folder = os.path.join(work, "mail")
    os.makedirs(mail_folder)
    server, port = start_capture(mail_folder)
    failures = []
    try:
        print("| Case | PostVane score | PostVane rules | Anchor score | Anchor rules |")
        print("|---|---|---|---|---|")
        for index, case in enumerate(cases()):
            case_work = os.path.join(work, f"case{index}")
            os.makedirs(case_work)
            ours, our_rules = score(send_ours(program, port, case, case_work, mail_folder))
            theirs, their_rules = score(anchor(case))
            print(f"| {case['name']} | {ours:.1f} | {', '.join(our_rules) or '-'} | "
                  f"{theirs:.1f} | {', '.join(their_rules) or '-'} |")
            forbidden = [rule for rule in our_rules if rule in NEVER]
            if forbidden:
                failures.append(f"{case['name']}: {', '.join(forbidden)}")
            if ours > theirs + 1e-9:
                failures.append(f"{case['name']}: {ours:.1f} above the anchor's {theirs:.1f}")
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
