#!/usr/bin/env python3
"""Writes N varied entry sheets into a folder, for timing tova on sheets unlike each other.

Each sheet takes the line shapes of one of the example sheets (examples/*.TXT) and fills them
anew: every quoted text gets another name of another length (kana, kanji, full- and half-width
letters and digits), every number another value of its kind, the weapon slots another weapon or
an empty slot, the full-width figures of lines 6 and 7 other figures. The output is Shift-JIS
with CR LF line ends, as players' sheets are. The same seed gives the same sheets, byte for
byte.

Usage: bench/make_varied.py DIR [N] [--seed S]      (defaults: N 10000, seed 1)
"""

import argparse
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "examples")

KATAKANA = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン" \
           "ガギグゲゴザジズゼゾダデドバビブベボパピプペポァィゥェォッャュョー"
HIRAGANA = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん"
KANJI = "山田川村中野木林森石井上下大小高橋本田原松竹梅鈴佐藤伊東西南北赤青白黒金銀鉄鋼炎雷風雪" \
        "光闇龍虎鷹狼剣槍弓盾砲弾装甲機体翼脚腕頭胴核電磁粒子熱線誘導爆雷撃改型式号"
FULL_LATIN = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
FULL_DIGITS = "０１２３４５６７８９"
HALF_LATIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
HALF_KANA = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝｰ"


def word(rng, length):
    """A name of about length characters, in one of the scripts players write names in."""
    kind = rng.random()
    if kind < 0.35:
        pool = KATAKANA
    elif kind < 0.55:
        pool = KANJI
    elif kind < 0.65:
        pool = HIRAGANA
    elif kind < 0.75:
        pool = HALF_LATIN + " -"
    elif kind < 0.82:
        pool = HALF_KANA
    else:
        # a mixed name: kanji or kana with a type code, "雷撃ＭＫ２", "Zガン-3"
        head = "".join(rng.choice(KATAKANA + KANJI) for _ in range(max(1, length - 3)))
        tail = "".join(rng.choice(FULL_LATIN + FULL_DIGITS + HALF_LATIN) for _ in range(3))
        return head + tail
    return "".join(rng.choice(pool) for _ in range(max(1, length))).strip() or pool[0]


def text_value(rng, original):
    """Another quoted text for original: an empty text stays empty, a "0" (no item) stays one
    now and then, a one-character code stays one character, a mail address stays one."""
    if original == "" or (original == "0" and rng.random() < 0.5):
        return original
    if "@" in original:
        return "".join(rng.choice(HALF_LATIN) for _ in range(rng.randint(2, 12))).lower() + \
            str(rng.randint(1, 999)) + "@example.jp"
    if len(original) <= 2 and original.isascii() and original != "0":
        return rng.choice(["LC", "S", "A", "B", "-", "X", "MG", ""])
    return word(rng, rng.choice([1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 18]))


def number_value(rng, original):
    """Another number of the same kind: a small value stays small, a large one large, a
    negative one may stay negative."""
    value = int(original)
    magnitude = abs(value)
    if magnitude <= 1:
        top = 3
    elif magnitude <= 20:
        top = 30
    elif magnitude <= 200:
        top = 300
    else:
        top = max(magnitude * 3, 1000)
    drawn = rng.randint(0, top)
    if value < 0 or rng.random() < 0.03:
        drawn = -rng.randint(0, min(top, 50))
    return str(drawn)


QUOTED_OR_NUMBER = re.compile(r'"([^"]*)"|(-?\d+)')
FULL_WIDTH_NUMBER = re.compile("[０-９]+")


def vary_line(rng, line):
    def replace(match):
        if match.group(1) is not None:
            return '"' + text_value(rng, match.group(1)) + '"'
        return number_value(rng, match.group(2))

    line = QUOTED_OR_NUMBER.sub(replace, line)

    def full_width(match):
        digits = str(rng.randint(0, 10 ** rng.randint(1, 5)))
        return "".join(FULL_DIGITS[int(d)] for d in digits)

    return FULL_WIDTH_NUMBER.sub(full_width, line)


def empty_slot():
    return ['"0","","",0,0,0,0,0,0,0,0,0,0,0', "0,0,0,0,0,0,0,0,0,0",
            "0,0,0,0,0,0,0,0,0,0", "0,0,0"]


def vary_sheet(rng, template):
    lines = list(template)
    out = [vary_line(rng, line) if line.strip() else line for line in lines]
    # weapon slots: lines 17 to 40 of the entry, four each; some become empty, some filled
    slots_at = 17
    for slot in range(6):
        at = slots_at + 4 * slot
        if at + 4 > len(out):
            break
        if rng.random() < 0.25:
            out[at:at + 4] = empty_slot()
    # now and then a name far longer than usual, which the report cuts to its width
    if rng.random() < 0.1:
        quoted = [i for i, line in enumerate(out) if line.startswith('"')]
        at = rng.choice(quoted)
        out[at] = '"' + word(rng, rng.randint(20, 60)) + out[at][out[at].find('"', 1):]
    return out


def read_templates():
    templates = []
    for name in sorted(os.listdir(EXAMPLES)):
        if name.upper().endswith(".TXT"):
            with open(os.path.join(EXAMPLES, name), "rb") as f:
                text = f.read().decode("shift_jis")
            templates.append(text.replace("\r\n", "\n").split("\n"))
    return templates


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("n", nargs="?", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    templates = read_templates()
    os.makedirs(args.dir, exist_ok=True)
    width = max(4, len(str(args.n)))
    for i in range(1, args.n + 1):
        sheet = vary_sheet(rng, rng.choice(templates))
        data = "\r\n".join(sheet).encode("shift_jis", errors="replace")
        with open(os.path.join(args.dir, "V%0*d.TXT" % (width, i)), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
