#!/usr/bin/env python3
"""A real INI reader and writer for the settings tests.

  ini_peer.py dump FILE        prints "section<TAB>key<TAB>value" for every value
  ini_peer.py write FILE       writes a settings file with configparser
Files are Windows-1252, as the program keeps them.
"""
import configparser
import sys


def parser():
    result = configparser.ConfigParser(interpolation=None, strict=False)
    result.optionxform = str  # keep the case of key names
    return result


def dump(path):
    config = parser()
    with open(path, encoding="cp1252", newline=None) as handle:
        config.read_file(handle)
    out = sys.stdout.buffer
    for section in config.sections():
        for key, value in config.items(section):
            out.write(f"{section}\t{key}\t{value}\n".encode("cp1252"))


def write(path):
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
    with open(path, "w", encoding="cp1252") as handle:
        config.write(handle)


if __name__ == "__main__":
    {"dump": dump, "write": write}[sys.argv[1]](sys.argv[2])
