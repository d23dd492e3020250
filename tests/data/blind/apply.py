#!/usr/bin/env python3
"""Apply one case of cases.json to its base sheet and produce the sheet's bytes.

Usage:
  apply.py CASES.json NAME [OUT]     write the edited sheet of case NAME to OUT (or stdout)
  apply.py CASES.json --all DIR      write every case's sheet to DIR/NAME/<basename of base>

Model: the file is a list of physical lines; each line is (content, terminator) where the
terminator is b"\r\n", b"\n" or b"" (only the last line may lack one).  A file with CR-only line
ends is therefore a single physical line.  Line indexes are 0-based and refer to the file as it is
after the previous edits of the case.

Operations (applied in order):
  {"op":"replace","line":N,"text_utf8":S}    content of line N becomes S converted with
                                              `iconv -f UTF-8 -t CP932`; "raw_hex":H instead gives
                                              the bytes directly.  The line keeps its terminator.
  {"op":"insert","line":N,"text_utf8":S}     a new line before line N (N = number of lines: at the
                                              end), with the file's dominant terminator.
  {"op":"delete","line":N,"count":K}         remove lines N..N+K-1 (count defaults to 1).
  {"op":"duplicate","line":N,"count":K}      lines N..N+K-1 are repeated right after themselves.
  {"op":"swap","line":N,"with":M}            the contents of lines N and M change places; each
                                              position keeps its own terminator.
  {"op":"encode","to":E}                     whole file from CP932 to E: "UTF-8", "UTF-8-BOM",
                                              "UTF-16LE", "UTF-16BE" (both with their byte-order
                                              mark, as Windows Notepad writes them),
                                              "UTF-16LE-NOBOM", "UTF-16BE-NOBOM", "EUC-JP".
  {"op":"line_ends","to":T}                  "CR" (every line end CR alone), "LF", "CRLF",
                                              "mixed" (CR LF and LF alternating, first line CR LF).
  {"op":"append_file","path":P}              the bytes of file P are added at the end (as
                                              `copy /b A+B` does); with "position":"start" they are
                                              put in front instead.
Encoding and line-end operations work on bytes, so they are best placed last.
"""
import json
import os
import subprocess
import sys


def iconv(data, frm, to):
    r = subprocess.run(["iconv", "-f", frm, "-t", to], input=data,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise ValueError("iconv %s->%s failed: %s" % (frm, to, r.stderr.decode(errors="replace")))
    return r.stdout


def split_lines(data):
    lines = []
    pos = 0
    while pos < len(data):
        nl = data.find(b"\n", pos)
        if nl < 0:
            lines.append([data[pos:], b""])
            break
        body = data[pos:nl]
        if body.endswith(b"\r"):
            lines.append([body[:-1], b"\r\n"])
        else:
            lines.append([body, b"\n"])
        pos = nl + 1
    return lines


def join_lines(lines):
    return b"".join(c + t for c, t in lines)


def dominant_terminator(lines):
    crlf = sum(1 for _, t in lines if t == b"\r\n")
    lf = sum(1 for _, t in lines if t == b"\n")
    return b"\r\n" if crlf > lf else b"\n"


def text_of(edit):
    if "raw_hex" in edit:
        return bytes.fromhex(edit["raw_hex"])
    return iconv(edit["text_utf8"].encode("utf-8"), "UTF-8", "CP932")


def check_index(lines, n, allow_end=False):
    limit = len(lines) + (1 if allow_end else 0)
    if not (0 <= n < limit):
        raise IndexError("line %d out of range (file has %d lines)" % (n, len(lines)))


def apply_edits(data, edits):
    for e in edits:
        op = e["op"]
        if op in ("encode", "line_ends", "append_file"):
            if op == "encode":
                data = encode(data, e["to"])
            elif op == "line_ends":
                data = line_ends(data, e["to"])
            else:
                with open(e["path"], "rb") as f:
                    extra = f.read()
                data = extra + data if e.get("position") == "start" else data + extra
            continue
        lines = split_lines(data)
        n = e["line"]
        if op == "replace":
            check_index(lines, n)
            lines[n][0] = text_of(e)
        elif op == "insert":
            check_index(lines, n, allow_end=True)
            term = dominant_terminator(lines)
            if n == len(lines) and lines and lines[-1][1] == b"":
                lines[-1][1] = term
            lines.insert(n, [text_of(e), term])
        elif op == "delete":
            k = e.get("count", 1)
            check_index(lines, n + k - 1)
            del lines[n:n + k]
        elif op == "duplicate":
            k = e.get("count", 1)
            check_index(lines, n + k - 1)
            block = [list(x) for x in lines[n:n + k]]
            if block[-1][1] == b"":
                block[-1][1] = dominant_terminator(lines)
            lines[n + k:n + k] = [list(x) for x in block]
            lines[n:n + k] = block
        elif op == "swap":
            m = e["with"]
            check_index(lines, n)
            check_index(lines, m)
            lines[n][0], lines[m][0] = lines[m][0], lines[n][0]
        else:
            raise ValueError("unknown op %r" % op)
        data = join_lines(lines)
    return data


def encode(data, to):
    u8 = iconv(data, "CP932", "UTF-8")
    if to == "UTF-8":
        return u8
    if to == "UTF-8-BOM":
        return b"\xef\xbb\xbf" + u8
    if to == "UTF-16LE":
        return b"\xff\xfe" + iconv(u8, "UTF-8", "UTF-16LE")
    if to == "UTF-16BE":
        return b"\xfe\xff" + iconv(u8, "UTF-8", "UTF-16BE")
    if to == "UTF-16LE-NOBOM":
        return iconv(u8, "UTF-8", "UTF-16LE")
    if to == "UTF-16BE-NOBOM":
        return iconv(u8, "UTF-8", "UTF-16BE")
    if to == "EUC-JP":
        return iconv(u8, "UTF-8", "EUC-JP")
    raise ValueError("unknown encoding %r" % to)


def line_ends(data, to):
    norm = data.replace(b"\r\n", b"\n")
    if to == "LF":
        return norm
    if to == "CR":
        return norm.replace(b"\n", b"\r")
    if to == "CRLF":
        return norm.replace(b"\n", b"\r\n")
    if to == "mixed":
        parts = norm.split(b"\n")
        out = []
        for i, p in enumerate(parts[:-1]):
            out.append(p + (b"\r\n" if i % 2 == 0 else b"\n"))
        out.append(parts[-1])
        return b"".join(out)
    raise ValueError("unknown line end %r" % to)


def build(case):
    with open(case["base"], "rb") as f:
        data = f.read()
    return apply_edits(data, case["edits"])


def load_cases(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    cases = load_cases(argv[1])
    if argv[2] == "--all":
        out = argv[3]
        for c in cases:
            d = os.path.join(out, c["name"])
            os.makedirs(d, exist_ok=True)
            with open(os.path.join(d, os.path.basename(c["base"])), "wb") as f:
                f.write(build(c))
        return 0
    byname = {c["name"]: c for c in cases}
    data = build(byname[argv[2]])
    if len(argv) > 3:
        with open(argv[3], "wb") as f:
            f.write(data)
    else:
        sys.stdout.buffer.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
