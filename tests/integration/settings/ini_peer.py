#!/usr/bin/env python3
"""A real INI reader and writer for the settings tests.

  ini_peer.py dump FILE        prints "section<TAB>key<TAB>value" for every value
  ini_peer.py write-ENCODING FILE
                               writes a settings file with configparser in that
                               encoding (utf-8 as the program writes, or cp1252 as
                               older versions did)
The program writes UTF-8; dump reads and prints UTF-8.
"""
import configparser
import sys


def parser():
    result = configparser.ConfigParser(interpolation=None, strict=False)
    result.optionxform = str  # keep the case of key names
    return result


def dump(path):
    config = parser()
    with open(path, encoding="utf-8", newline=None) as handle:
        config.read_file(handle)
    out = sys.stdout.buffer
    for section in config.sections():
        for key, value in config.items(section):
            out.write(f"{section}\t{key}\t{value}\n".encode("utf-8"))


def write(path, encoding):
    config = parser()
    config["Settings"] = {
        "MessageTemplate": "/home/ann/Vorlagen/template.txt",
        "ContentType": "2",
        "CharacterSet": "UTF-8",
        "TagText": "Gesendet mit PostVane - Grüße aus Köln, 100% sicher",
        "MaxPerConnect": "4",
        "Computer": "workstation-7",
        "Language": "Deutsch",
    }
    config["Position"] = {"MainWindow": "10 20 810 620 3"}
    with open(path, "w", encoding=encoding) as handle:
        config.write(handle)


if __name__ == "__main__":
    if sys.argv[1].startswith("write-"):
        write(sys.argv[2], sys.argv[1][len("write-"):])
    else:
        dump(sys.argv[2])
