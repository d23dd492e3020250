#!/usr/bin/env python3
"""Writes the messages of this table and cases.json from the example sheets.

Each case is a sheet as mail leaves it (a body in a transfer encoding or another charset, a
saved message, an attachment, a reply, a fold, a lost bit), made with Python's email, quopri
and base64 modules and its codecs, which encode independently of tova-check, and beside it
the sheet inside as the player meant it.  Run from this folder:
    python3 make_messages.py
The messages are committed; run it again only after changing a case below.
"""

import base64
import email.header
import email.message
import email.policy
import json
import os
import quopri
from email.mime.application import MIMEApplication
from email.mime.base import MIMEBase
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText
from email import encoders

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")


def read_lines(name):
    with open(os.path.join(EXAMPLES, name), "rb") as f:
        text = f.read().decode("cp932")
    end = "\r\n" if "\r\n" in text else "\n"
    lines = text.split(end)
    assert lines[-1] == ""
    return lines[:-1], end


RSK, RSK_END = read_lines("RSK01.TXT")
HEN, HEN_END = read_lines("HEN02.TXT")
E03, E03_END = read_lines("E03.TXT")
# E03.TXT carries its sensor type without quotes on purpose; the player meant "LC".
assert E03[14] == '"簡易センサー",0,0,1,0,LC'
E03[14] = '"簡易センサー",0,0,1,0,"LC"'
BASES = {"RSK": (RSK, RSK_END, "RSK01.TXT"), "HEN": (HEN, HEN_END, "HEN02.TXT"),
         "E03": (E03, E03_END, "E03.TXT")}


def text_of(lines, end="\n"):
    return "".join(l + end for l in lines)


def sjis(lines, end="\n"):
    return text_of(lines, end).encode("cp932")


def headers(subject, ctype=None, cte=None, extra=()):
    """The head of a saved message, as bytes ending in its blank line (CR LF line ends)."""
    m = email.message.Message()
    m["Return-Path"] = "<yamada@example.jp>"
    m["Date"] = "Sun, 20 Dec 2026 21:14:03 +0900"
    m["From"] = email.header.Header("山田太郎", "iso-2022-jp").encode() + " <yamada@example.jp>"
    m["To"] = "gm@example.net"
    m["Subject"] = email.header.Header(subject, "iso-2022-jp").encode()
    m["Message-ID"] = "<20261220211403.0042@example.jp>"
    m["MIME-Version"] = "1.0"
    if ctype:
        m["Content-Type"] = ctype
    if cte:
        m["Content-Transfer-Encoding"] = cte
    for k, v in extra:
        m[k] = v
    return m.as_bytes(policy=email.policy.compat32.clone(linesep="\r\n"))


def crlf(data):
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def saved(msg):
    """A whole message as a mail program saves it (CR LF line ends)."""
    return msg.as_bytes(policy=email.policy.compat32.clone(linesep="\r\n"))


def stamp(msg, subject):
    msg["Date"] = "Mon, 21 Dec 2026 08:02:41 +0900"
    msg["From"] = email.header.Header("鈴木花子", "iso-2022-jp").encode() + " <hanako@example.jp>"
    msg["To"] = "gm@example.net"
    msg["Subject"] = email.header.Header(subject, "iso-2022-jp").encode()
    msg["Message-ID"] = "<20261221080241.7@example.jp>"


def line_of(data, needle):
    """The 1-based line of data on which needle (bytes) first stands."""
    at = data.index(needle)
    return data[:at].count(b"\n") + 1


def upto(data, needle):
    """Lines 1 to the line of needle: the place where what mail did begins."""
    return list(range(1, line_of(data, needle) + 1))


def fold(lines, width):
    """Lines folded at width bytes of Shift-JIS, never inside a double-byte character."""
    out = []
    for l in lines:
        cur, n = "", 0
        for ch in l:
            w = len(ch.encode("cp932"))
            if n + w > width:
                out.append(cur)
                cur, n = "", 0
            cur += ch
            n += w
        out.append(cur)
    return out


CASES = []

# The codes that name what mail did. Those tova-check has (utf8-sheet, euc-jp-sheet,
# utf8-line, second-sheet) are its own; the others are the names this table proposes for the
# kinds it does not name yet, to be renamed here to the codes it comes to use.
CODES = {
    "m01": ["iso-2022-jp-sheet"],
    "m02": ["mail-message", "iso-2022-jp-sheet"],
    "m03": ["mail-message", "quoted-printable"],
    "m04": ["mail-message", "base64-sheet"],
    "m05": ["mail-message", "utf8-sheet"],
    "m06": ["mail-message", "euc-jp-sheet"],
    "m07": ["mail-message", "quoted-printable"],
    "m08": ["quoted-printable"],
    "m09": ["base64-sheet"],
    "m10": ["mail-message", "mail-attachment"],
    "m11": ["mail-message", "mail-attachment"],
    "m12": ["mail-message", "html-body"],
    "m13": ["mail-message", "html-body"],
    "m14": ["mail-message", "html-body"],
    "m15": ["mail-quoting"],
    "m16": ["mail-message", "iso-2022-jp-sheet", "mail-quoting"],
    "m17": ["mail-quoting"],
    "m18": ["mail-quoting"],
    "m19": ["mail-quoting"],
    "m20": ["mail-headers", "mail-message"],
    "m21": ["mail-folded"],
    "m22": ["mail-message", "eighth-bit-stripped"],
    "m23": ["no-japanese-code-page"],
    "m24": ["mojibake"],
    "m25": ["mojibake"],
    "m26": ["mail-quoting", "mail-folded"],
    "m27": ["utf8-line"],
    "m28": ["mail-message", "second-sheet"],
    "m29": ["mail-message", "mail-sheets", "mail-attachment", "second-sheet"],
}


def case(cid, base, klass, data, lines, desc, expect, meant=None):
    base_lines, end, run_as = BASES[base]
    meant_bytes = sjis(base_lines if meant is None else meant, end)
    CASES.append({"id": cid, "run_as": run_as, "class": klass, "data": data,
                  "meant": meant_bytes, "lines": lines, "codes": CODES[cid], "desc": desc,
                  "expect": expect})


SHEET_AS_IS = "mend to the sheet inside"
NO_MEND = "no mend"

# ---- transfer encodings and charsets ----
d = crlf(text_of(RSK).encode("iso2022_jp"))
case("m01", "RSK", "mail-exact", d, upto(d, b"\x1b$B"),
     "the body in ISO-2022-JP, saved without its headers",
     "names ISO-2022-JP where its first escape stands (line 2); " + SHEET_AS_IS)

HEN_KANA = list(HEN)
HEN_KANA[51] = '"ｻｸﾗ･ｶｽﾀﾑ"'
body = text_of(HEN_KANA).encode("iso2022_jp_ext")
d = headers("機体返却申請", 'text/plain; charset="ISO-2022-JP"', "7bit") + crlf(body)
case("m02", "HEN", "mail-exact", d, upto(d, b"\x1b$B"),
     "a saved message in ISO-2022-JP whose machine name is in JIS X 0201 kana (ESC ( I)",
     "names the saved message and its ISO-2022-JP body with kana; " + SHEET_AS_IS,
     meant=HEN_KANA)

body = quopri.encodestring(sjis(RSK))
d = headers("エントリーシート", 'text/plain; charset="Shift_JIS"', "quoted-printable") + crlf(body)
case("m03", "RSK", "mail-exact", d, upto(d, b"=82"),
     "a saved message with a Quoted-Printable Shift_JIS body",
     "names the saved message and Quoted-Printable; " + SHEET_AS_IS)

body = base64.encodebytes(sjis(E03))
d = headers("シート送ります", 'text/plain; charset="Shift_JIS"', "base64") + crlf(body)
case("m04", "E03", "mail-exact", d, upto(d, body[:20]),
     "a saved message with a Base64 Shift_JIS body",
     "names the saved message and Base64; " + SHEET_AS_IS)

body = text_of(HEN).encode("utf-8")
d = headers("機体返却申請書", 'text/plain; charset="UTF-8"', "8bit") + crlf(body)
case("m05", "HEN", "mail-exact", d, upto(d, "機体返却".encode("utf-8")),
     "a saved message with an 8bit UTF-8 body",
     "names the saved message and its UTF-8 charset; " + SHEET_AS_IS)

body = text_of(RSK).encode("euc_jp")
d = headers("参戦", 'text/plain; charset="EUC-JP"', "8bit") + crlf(body)
case("m06", "RSK", "mail-exact", d, upto(d, "山田".encode("euc_jp")),
     "a saved message with an 8bit EUC-JP body",
     "names the saved message and its EUC-JP charset; " + SHEET_AS_IS)

body = quopri.encodestring(text_of(E03).encode("utf-8"))
d = headers("佐々木です", 'text/plain; charset="UTF-8"', "quoted-printable") + crlf(body)
case("m07", "E03", "mail-exact", d, upto(d, b"=E4"),
     "a saved message with a Quoted-Printable UTF-8 body",
     "names the saved message, Quoted-Printable and UTF-8; " + SHEET_AS_IS)

d = crlf(quopri.encodestring(sjis(HEN)))
case("m08", "HEN", "mail-exact", d, [1],
     "a Quoted-Printable Shift_JIS body saved alone, without the headers that named it",
     "names Quoted-Printable on line 1 (every =XX a byte, = at line ends soft breaks); "
     + SHEET_AS_IS)

d = base64.encodebytes(sjis(RSK, "\r\n"))
case("m09", "RSK", "mail-exact", d, [1],
     "a Base64 body saved alone in lines of 76 characters",
     "names Base64 on line 1; " + SHEET_AS_IS)

# ---- multipart messages and attachments ----
msg = MIMEMultipart(boundary="=_tova_0001")
stamp(msg, "エントリー")
msg.attach(MIMEText("今期のシートを添付します。\nよろしくお願いします。\n", "plain", "iso-2022-jp"))
att = MIMEApplication(sjis(RSK, "\r\n"), Name="RSK01.TXT")
att.add_header("Content-Disposition", "attachment", filename="RSK01.TXT")
msg.attach(att)
d = saved(msg)
case("m10", "RSK", "mail-exact", d, list(range(1, line_of(d, b'filename="RSK01.TXT"') + 2)),
     "multipart/mixed: a note in ISO-2022-JP and the sheet as a Base64 octet-stream attachment",
     "names the saved message and the attachment RSK01.TXT where its part begins; "
     + SHEET_AS_IS)

msg = MIMEMultipart(boundary="=_tova_0002")
stamp(msg, "返却申請")
note = MIMEText("", "plain", "utf-8")
note.replace_header("Content-Transfer-Encoding", "quoted-printable")
note.set_payload(quopri.encodestring("添付で送ります。\n".encode("utf-8")).decode("ascii"))
msg.attach(note)
att = MIMEBase("text", "plain", charset="Shift_JIS", name="HEN02.TXT")
att.set_payload(sjis(HEN))
encoders.encode_base64(att)
att.add_header("Content-Disposition", "attachment", filename="HEN02.TXT")
msg.attach(att)
d = saved(msg)
case("m11", "HEN", "mail-exact", d, list(range(1, line_of(d, b'filename="HEN02.TXT"') + 2)),
     "multipart/mixed: a QP UTF-8 note and the sheet as a text/plain Shift_JIS Base64 attachment",
     "names the saved message and the attachment HEN02.TXT; " + SHEET_AS_IS)

msg = MIMEMultipart("alternative", boundary="=_tova_0003")
stamp(msg, "シート")
msg.attach(MIMEText(text_of(E03), "plain", "iso-2022-jp"))
html = "<html><body><pre>" + text_of(E03).replace("&", "&amp;").replace('"', "&quot;") \
    + "</pre></body></html>\n"
msg.attach(MIMEText(html, "html", "utf-8"))
d = saved(msg)
case("m12", "E03", "mail-exact", d, list(range(1, line_of(d, b"\x1b$B") + 1)),
     "multipart/alternative: the sheet as ISO-2022-JP text and as HTML",
     "names the saved message with its text and HTML parts; mends to the text part's sheet")

html = ("<html><head><meta charset=\"Shift_JIS\"></head><body><pre>\n"
        + text_of(RSK).replace("&", "&amp;").replace('"', "&quot;") + "</pre></body></html>\n")
d = headers("シート", 'text/html; charset="Shift_JIS"', "8bit") + crlf(html.encode("cp932"))
case("m13", "RSK", "mail-exact", d, list(range(1, line_of(d, b"<pre>") + 2)),
     "an HTML body (Shift_JIS, 8bit) with the sheet in <pre>, its quotes written &quot;",
     "names the HTML body; the <pre> keeps every line, so the decoding is exact: "
     + SHEET_AS_IS + " with \" for &quot;")

paras = "".join("<p>%s</p>\n" % l.replace('"', "&quot;") for l in HEN if l)
html = "<html><body>\n" + paras + "</body></html>\n"
d = headers("返却", 'text/html; charset="UTF-8"', "quoted-printable") \
    + crlf(quopri.encodestring(html.encode("utf-8")))
case("m14", "HEN", "mail-lost", d, list(range(1, line_of(d, b"<p>") + 1)),
     "an HTML body of paragraphs, one per non-empty line: the sheet's blank lines are lost",
     "names the HTML body; " + NO_MEND + " (which blank lines stood where cannot be known)")

# ---- replies, quoting, headers and signatures ----
d = ("2026/12/20 21:14、山田太郎 <yamada@example.jp> のメッセージ:\n"
     + "".join("> " + l + "\n" for l in RSK)).encode("cp932")
case("m15", "RSK", "mail-exact", crlf(d), [1, 2],
     "a reply quoting the sheet with \"> \" on every line under an attribution line",
     "names the quoting from line 2 and the attribution on line 1; " + SHEET_AS_IS)

body = ("鈴木花子 さんは書きました:\n" + "".join("＞" + l + "\n" for l in HEN)).encode("iso2022_jp")
d = headers("Re: 機体返却申請書", 'text/plain; charset="ISO-2022-JP"', "7bit") + crlf(body)
case("m16", "HEN", "mail-exact", d, upto(d, "＞".encode("iso2022_jp")),
     "a saved reply in ISO-2022-JP quoting with the full-width ＞ on every line",
     "names the saved message, ISO-2022-JP and the ＞ quoting; " + SHEET_AS_IS)

d = ("On Sun, 20 Dec 2026, Sasaki wrote:\n" + "".join(">" + l + "\n" for l in E03)).encode("cp932")
case("m17", "E03", "mail-exact", d, [1, 2],
     "a reply quoting with \">\" and no blank on every line",
     "names the quoting from line 2; " + SHEET_AS_IS)

d = "".join("| " + l + "\r\n" for l in HEN).encode("cp932")
case("m18", "HEN", "mail-exact", d, [1],
     "the sheet quoted with \"| \" on every line, no attribution",
     "names the | quoting from line 1; " + SHEET_AS_IS)

d = ("確認しました。下のとおりで登録します。\n\n"
     "2026/12/21 9:30、GM <gm@example.net> のメッセージ:\n"
     "> 2026/12/20 21:14、山田太郎 のメッセージ:\n"
     + "".join(">> " + l + "\n" for l in RSK)).encode("cp932")
case("m19", "RSK", "mail-exact", crlf(d), [1, 2, 3, 4, 5],
     "a reply to a reply: text above, two attribution lines, the sheet quoted \">> \"",
     "names the text and attributions above and the >> quoting from line 5; " + SHEET_AS_IS)

d = ("From: 佐々木 <sasaki@example.jp>\nSubject: エントリー\nDate: Sun, 20 Dec 2026 10:00:00 +0900\n\n"
     + text_of(E03) + "-- \n佐々木\nsasaki@example.jp\n").encode("cp932")
case("m20", "E03", "mail-exact", d, [1, 2, 3, 4],
     "a message's headers copied above the sheet and a signature (\"-- \") below it",
     "names the headers above (lines 1 to 4) and the signature; " + SHEET_AS_IS)

# ---- what was lost cannot be known ----
d = crlf(sjis(fold(RSK, 40)))
case("m21", "RSK", "mail-lost", d, [8, 9],
     "every line folded at 40 bytes by a mail program (line 8 is the first that is longer)",
     "names the folds from line 8; " + NO_MEND + " (which line ends were the sheet's cannot be "
     "known for certain)")

body = bytes(b & 0x7F for b in sjis(HEN))
d = headers("返却", 'text/plain; charset="Shift_JIS"', "8bit") + crlf(body)
case("m22", "HEN", "mail-lost", d, list(range(1, line_of(d, bytes([0x8B & 0x7F, 0x40])) + 1)),
     "a Shift_JIS body whose eighth bit a gateway stripped",
     "names the stripped eighth bit where the body begins; " + NO_MEND)

d = text_of(HEN).encode("cp1252", errors="replace")
case("m23", "HEN", "mail-lost", crlf(d), [1],
     "the sheet saved in a Western code page: every kana and kanji a ?",
     "names the characters turned into ? from line 1; " + NO_MEND)

d = crlf(text_of(RSK).encode("cp932").decode("cp1252", errors="replace").encode("utf-8"))
case("m24", "RSK", "mail-lost", d, [1, 2],
     "mojibake: the Shift-JIS sheet read as CP1252 (undefined bytes replaced) and saved as UTF-8",
     "names the mojibake from line 2; " + NO_MEND)

d = text_of(E03).encode("cp932").decode("latin-1").encode("utf-8")
case("m25", "E03", "mail-exact", d, [1, 2],
     "mojibake: the Shift-JIS sheet read as Latin-1 and saved as UTF-8",
     "names the mojibake from line 2; mend to the sheet inside (Latin-1 gives every byte back)")

d = ("> " + "\n> ".join(RSK[:7]) + "\n" + "> " + RSK[7][:23] + "\n" + RSK[7][23:] + "\n"
     + "".join("> " + l + "\n" for l in RSK[8:])).encode("cp932")
case("m26", "RSK", "mail-lost", crlf(d), [8, 9],
     "a quoted reply whose line 8 was folded, its rest on line 9 without the \"> \"",
     "names the quoting and the fold on lines 8 and 9; " + NO_MEND
     + " (not every line carries the prefix)")

UTF8_LINES = [4, 49]
d = b"".join((l.encode("utf-8") if i in UTF8_LINES else l.encode("cp932")) + b"\r\n"
             for i, l in enumerate(RSK))
case("m27", "RSK", "mail-exact", d, [5],
     "the pilot line (5) and the machine name (50) pasted in UTF-8 into a Shift-JIS sheet",
     "names the UTF-8 lines 5 and 50; mends them to Shift-JIS (the conversion is exact)")

# ---- two sheets in one message ----
body = sjis(RSK) + b"\n" + sjis(HEN)
d = headers("二機分です", 'text/plain; charset="Shift_JIS"', "8bit") + crlf(body)
case("m28", "RSK", "mail-lost", d,
     [1, line_of(d, b"5000,300"), line_of(d, "機体返却".encode("cp932"))],
     "two sheets in one 8bit Shift_JIS body, a blank line between them",
     "names both sheets where each begins; " + NO_MEND)

msg = MIMEMultipart(boundary="=_tova_0004")
stamp(msg, "二機分")
msg.attach(MIMEText("二機分のシートです。\n", "plain", "iso-2022-jp"))
for base in ("RSK", "E03"):
    lines, end, name = BASES[base]
    att = MIMEApplication(sjis(lines, end), Name=name)
    att.add_header("Content-Disposition", "attachment", filename=name)
    msg.attach(att)
d = saved(msg)
case("m29", "RSK", "mail-lost", d,
     [1] + [line_of(d, b'Name="%s"' % n) + k for n in (b"RSK01.TXT", b"E03.TXT") for k in range(5)],
     "two sheets as two attachments, RSK01.TXT and E03.TXT",
     "names both attachments where each begins; " + NO_MEND)


def main():
    os.makedirs(os.path.join(HERE, "messages"), exist_ok=True)
    manifest = []
    for c in CASES:
        data_name = "messages/%s.eml" % c["id"]
        meant_name = "messages/%s.meant.txt" % c["id"]
        for name, data in ((data_name, c["data"]), (meant_name, c["meant"])):
            with open(os.path.join(HERE, name), "wb") as f:
                f.write(data)
        manifest.append({"id": c["id"], "file": data_name, "meant": meant_name,
                         "run_as": c["run_as"], "class": c["class"], "lines": c["lines"],
                         "codes": c["codes"], "desc": c["desc"], "expect": c["expect"]})
    old = {}
    path = os.path.join(HERE, "cases.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = {c["id"]: c for c in json.load(f)}
    for c in manifest:
        if "gap" in old.get(c["id"], {}):
            c["gap"] = old[c["id"]]["gap"]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)
        f.write("\n")


main()
