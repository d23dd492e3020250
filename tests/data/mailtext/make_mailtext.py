#!/usr/bin/env python3
"""Writes the messages of tests/check_mailtext_test.cc from the example sheets.

Each is a sheet as a Japanese mail program of its decade leaves it: a reply quoting it under an
attribution line, a saved message with its header lines, a signature below, and what a mail's
way can do to it (a fold, a stripped eighth bit, a code page without Japanese, a Western code
page, a line in another encoding).  The messages are made with Python's email module and its
codecs, which write them independently of tova-check.  Run from this folder:
    python3 make_mailtext.py
The files are committed; run it again only after changing a message below.
"""

import email.charset
import email.header
import email.message
import email.policy
import os

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")


def example(name):
    with open(os.path.join(EXAMPLES, name), "rb") as f:
        data = f.read()
    end = b"\r\n" if b"\r\n" in data else b"\n"
    lines = data.split(end)
    assert lines[-1] == b""
    return lines[:-1], end


RSK, RSK_END = example("RSK01.TXT")
HEN, HEN_END = example("HEN02.TXT")


def text(lines, end=b"\r\n"):
    return b"".join(l + end for l in lines)


def sjis(s):
    return s.encode("cp932")


def quoted(lines, mark, bare=None, end=b"\r\n"):
    """Each line behind the quote mark; an empty one behind bare (the mark without its blank)."""
    bare = mark.rstrip() if bare is None else bare
    return b"".join(((bare if not l else mark + l) + end) for l in lines)


def message(subject, body, charset, sender="山田 太郎 <taro@example.jp>", mailer=None,
            date="Wed, 01 Apr 2009 12:00:00 +0900"):
    """A saved message: its header and a text body in charset (7bit or 8bit as it needs)."""
    m = email.message.Message()
    m["From"] = email.header.Header(sender, charset).encode() if charset == "iso-2022-jp" \
        else sender
    m["To"] = "gm@example.net"
    m["Subject"] = email.header.Header(subject, charset).encode()
    m["Date"] = date
    m["Message-ID"] = "<%s@example.jp>" % date.replace(" ", "").replace(":", "")
    if mailer:
        m["X-Mailer"] = mailer
    m["MIME-Version"] = "1.0"
    m["Content-Type"] = 'text/plain; charset="%s"' % charset.upper().replace("SHIFT_JIS",
                                                                               "Shift_JIS")
    m["Content-Transfer-Encoding"] = "7bit" if charset == "iso-2022-jp" else "8bit"
    head = m.as_bytes(policy=email.policy.compat32.clone(linesep="\r\n"))
    return head + body.decode("cp932").encode(charset).replace(b"\n", b"\r\n") \
        if charset == "iso-2022-jp" else head + body


FILES = {}

# 1990s: Eudora-J 3.0, a reply in ISO-2022-JP: "At ... wrote:" and "> " on every line, a
# signature below.
body = (b"At 12:00 98/04/01 +0900, " + sjis("山田 太郎") + b" wrote:\n"
        + quoted(RSK, b"> ", end=b"\n") + b"\n-- \n" + sjis("鈴木 次郎 (GM)") + b"\n")
FILES["1998_eudora_reply.eml"] = message("Re: エントリー", body, "iso-2022-jp",
                                         mailer="Eudora-J(3.0.1-J)",
                                         date="Wed, 01 Apr 1998 12:00:00 +0900")

# 1990s: a body saved as text from a PC-VAN style log, quoted with the full-width ＞.
FILES["1996_fullwidth_quote.txt"] = (sjis("山田さんの発言:") + b"\r\n"
                                     + quoted(RSK, sjis("＞"), sjis("＞")))

# 2000s: Outlook Express 6, a message quoted whole under its separator and header fields.
FILES["2003_outlook_express.txt"] = (
    b"----- Original Message -----\r\n"
    + sjis('From: "山田 太郎" <taro@example.jp>') + b"\r\n"
    b"To: <gm@example.net>\r\n"
    b"Sent: Tuesday, April 01, 2003 12:00 PM\r\n"
    + sjis("Subject: エントリーシート") + b"\r\n\r\n"
    + quoted(RSK, b"> ", b">"))

# 2000s: Becky! 2, a two-line attribution (the date on the first), "> " quoting, a signature.
FILES["2006_becky_reply.txt"] = (
    b"On Sat, 01 Apr 2006 12:00:00 +0900\r\n"
    + sjis("山田 太郎 <taro@example.jp> wrote:") + b"\r\n\r\n"
    + quoted(HEN, b"> ", b">") + b"\r\n-- \r\n" + sjis("鈴木 次郎") + b"\r\n")

# 2010s: Thunderbird, "(2012/04/01 12:00), ... wrote:" and ">" quoting of a bare line, saved
# as a whole message in ISO-2022-JP.
body = (sjis("(2012/04/01 12:00), 山田 太郎 wrote:") + b"\n" + quoted(HEN, b"> ", b">", b"\n"))
FILES["2012_thunderbird_reply.eml"] = message("Re: 機体返却", body, "iso-2022-jp",
                                              mailer=None,
                                              date="Sun, 01 Apr 2012 12:00:00 +0900")

# 2010s: Outlook 2013, Japanese: the message forwarded below "-----Original Message-----" and
# its Japanese header fields, not quoted.
FILES["2015_outlook_forward.txt"] = (
    b"-----Original Message-----\r\n"
    + sjis("差出人: 山田 太郎 [mailto:taro@example.jp]") + b"\r\n"
    + sjis("送信日時: 2015年4月1日 12:00") + b"\r\n"
    + sjis("宛先: gm@example.net") + b"\r\n"
    + sjis("件名: エントリーシート") + b"\r\n\r\n" + text(RSK))

# 2020s: Gmail, "2021年4月1日(木) 12:00 山田 太郎 <taro@example.jp>:" and "> ".
FILES["2021_gmail_reply.txt"] = (
    sjis("2021年4月1日(木) 12:00 山田 太郎 <taro@example.jp>:") + b"\r\n\r\n"
    + quoted(RSK, b"> ", b">"))

# 2020s: a phone's reply, the reply's own words above "...のメッセージ:", saved as Shift_JIS.
body = (sjis("確認しました。下のとおりで登録します。") + b"\r\n\r\n"
        + sjis("2024/04/01 12:00、山田 太郎 <taro@example.jp> のメッセージ:") + b"\r\n"
        + quoted(RSK, b"> ", b">"))
FILES["2024_phone_reply.eml"] = message("Re: エントリー", body, "shift_jis",
                                        date="Mon, 01 Apr 2024 12:00:00 +0900")

# A quoted sheet with a fault of its own: a thousands separator in its money line.
faulty = list(RSK)
faulty[0] = b"5,000,300"
FILES["quoted_fault.txt"] = sjis("山田さんは書きました:") + b"\r\n" + quoted(faulty, b"> ", b">")

# Not taken out: the reply's own words below the quotation.
FILES["reply_words_below.txt"] = (sjis("山田さんは書きました:") + b"\r\n" + quoted(RSK, b"> ", b">")
                                  + b"\r\n" + sjis("以上、よろしくお願いします。") + b"\r\n")

# What the way did. Folded at 72 columns by a program of the 2000s: line 8 is 78 bytes.
folded = list(RSK)
folded[7:8] = [RSK[7][:72], RSK[7][72:]]
FILES["folded_72.txt"] = text(folded)
# A gateway of the 1990s that stripped the eighth bit.
FILES["stripped.txt"] = bytes(b & 0x7F for b in text(RSK))
# A program that wrote the sheet in a Western code page: every kana and kanji a ?.
FILES["questioned.txt"] = text(RSK).decode("cp932").encode("cp1252", errors="replace")
# Read as CP1252 and saved as UTF-8 (the bytes CP1252 lacks kept as U+0081 and so on), and
# read as Latin-1.
CP1252_LACKS = {0x81, 0x8D, 0x8F, 0x90, 0x9D}
FILES["mojibake_cp1252.txt"] = "".join(
    chr(b) if b in CP1252_LACKS else bytes([b]).decode("cp1252") for b in text(RSK)
).encode("utf-8")
FILES["mojibake_latin1.txt"] = text(RSK).decode("latin-1").encode("utf-8")
# Read and written again in CP1252: the bytes it lacks lost as ?.
FILES["cp1252_lost.txt"] = bytes(ord("?") if b in CP1252_LACKS else b for b in text(RSK))
# The machine's name pasted in EUC-JP.
mixed = list(RSK)
mixed[49] = RSK[49].decode("cp932").encode("euc_jp")
FILES["euc_jp_line.txt"] = text(mixed)

# The guides' example: a reply quoting the player's entry, its text saved.
FILES["YAMADA.TXT"] = sjis("山田さんは書きました:") + b"\r\n" + quoted(RSK, b"> ", b">")

# The sheets inside, as meant.
FILES["RSK01.TXT"] = text(RSK)
FILES["HEN02.TXT"] = text(HEN)

for name, data in sorted(FILES.items()):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
