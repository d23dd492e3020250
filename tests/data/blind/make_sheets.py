#!/usr/bin/env python3
"""Turns the table of hand-entry cases (cases.json) into the sheets the table test reads.

Each case names a base sheet of examples/ and the edits a player made to it; the edits are
applied by apply.py (written with the table) and each sheet is written to sheets/NAME with
one line per case in cases.tsv: name, class, base file name, expected line (0 when none).
Run from this folder: ./make_sheets.py /path/to/apply.py
"""
import json
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.abspath(os.path.join(here, "..", "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
import apply  # noqa: E402

with open(os.path.join(here, "cases.json"), encoding="utf-8") as f:
    cases = json.load(f)
os.makedirs(os.path.join(here, "sheets"), exist_ok=True)
rows = []
for c in cases:
    # The sheets are the project's own examples and regression corpus.
    def local(path):
        for far, near in (("/examples/", "examples"), ("/regression/", "tests/data/regression")):
            if far in path:
                return os.path.join(root, near, path.split(far, 1)[1])
        return path
    c["base"] = local(c["base"])
    for e in c["edits"]:
        if "path" in e:
            e["path"] = local(e["path"])
    data = apply.build(c)
    with open(os.path.join(here, "sheets", c["name"]), "wb") as f:
        f.write(data)
    rows.append("%s\t%s\t%s\t%d" % (c["name"], c["class"], os.path.basename(c["base"]),
                                    c.get("expect_line", 0)))
with open(os.path.join(here, "cases.tsv"), "w", encoding="utf-8") as f:
    f.write("\n".join(rows) + "\n")
