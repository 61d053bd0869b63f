#!/usr/bin/env python3
"""Every link inside the manuals resolves: each href and src of every .html file in
the help folder names an existing file of that folder (pictures included) and, with
a "#name", an element id or anchor name in the file it points to. Addresses on the
web (http, https, mailto) are not fetched. Ids must be unique within a manual.

Usage: manual_links_test.py HELP_FOLDER
"""
import html.parser
import os
import sys
import urllib.parse

EXTERNAL = ("http:", "https:", "mailto:")


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.anchors = []
        self.duplicates = []
        self.references = []  # (line, attribute value)

    def handle_starttag(self, tag, attributes):
        for name, value in attributes:
            if value is None:
                continue
            if name == "id" or (tag == "a" and name == "name"):
                if value in self.anchors:
                    self.duplicates.append(value)
                self.anchors.append(value)
            elif name in ("href", "src"):
                self.references.append((self.getpos()[0], value))


def parse(path):
    links = Links()
    with open(path, encoding="utf-8") as text:
        links.feed(text.read())
    return links


def faults_of(folder, name, parsed):
    links = parsed[name]
    faults = ["%s: id %r used twice" % (name, anchor) for anchor in links.duplicates]
    for line, reference in links.references:
        if reference.startswith(EXTERNAL):
            continue
        target, _, fragment = reference.partition("#")
        target = urllib.parse.unquote(target) or name
        path = os.path.normpath(os.path.join(folder, target))
        where = "%s:%d: %s" % (name, line, reference)
        if not path.startswith(os.path.normpath(folder) + os.sep) or not os.path.isfile(path):
            faults.append(where + " - no such file beside the manual")
            continue
        if fragment:
            if not target.endswith(".html"):
                faults.append(where + " - an anchor into a file that is not a page")
                continue
            if target not in parsed:
                parsed[target] = parse(path)
            if urllib.parse.unquote(fragment) not in parsed[target].anchors:
                faults.append(where + " - no such anchor")
    return faults


def main():
    folder = os.path.abspath(sys.argv[1])
    manuals = sorted(name for name in os.listdir(folder) if name.endswith(".html"))
    if not manuals:
        print("no manual in " + folder)
        return 1
    parsed = {name: parse(os.path.join(folder, name)) for name in manuals}
    faults = []
    for name in manuals:
        faults += faults_of(folder, name, parsed)
        print("%s: %d links" % (name, len(parsed[name].references)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
