#!/usr/bin/env python3
"""Writes the sheets of this table and cases.json from the example sheets.

Each case is a sheet as a player or a mail program left it, made from one of the example
sheets by hand, and the sheet the player meant.  Run from this folder:
    python3 make_cases.py
The sheets are committed; run it again only after changing a case below.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")


def read_lines(name):
    with open(os.path.join(EXAMPLES, name), "rb") as f:
        text = f.read().decode("cp932")
    end = "\r\n" if "\r\n" in text else "\n"
    lines = text.split(end)
    assert lines[-1] == ""
    ENDS[name] = end
    return lines[:-1]


ENDS = {}


RSK = read_lines("RSK01.TXT")
HEN = read_lines("HEN02.TXT")
# E03.TXT carries its sensor type without quotes on purpose; the player meant "LC".
E03 = read_lines("E03.TXT")
assert E03[14] == '"簡易センサー",0,0,1,0,LC'
E03[14] = '"簡易センサー",0,0,1,0,"LC"'

BASES = {"RSK": (RSK, "RSK01.TXT"), "HEN": (HEN, "HEN02.TXT"), "E03": (E03, "E03.TXT")}


def sheet(lines, end="\r\n", enc="cp932"):
    return "".join(l + end for l in lines).encode(enc)


def put(lines, n, old, new):
    """Line n (1-based) with old replaced by new, which must stand there once."""
    out = list(lines)
    assert out[n - 1].count(old) == 1, (n, old, out[n - 1])
    out[n - 1] = out[n - 1].replace(old, new)
    return out


def line(lines, n, text):
    out = list(lines)
    out[n - 1] = text
    return out


CASES = []


def case(cid, base, klass, fault_lines, desc, data, meant=None, codes=None):
    lines, run_as = BASES[base]
    end = ENDS[run_as]
    CASES.append({
        "id": cid, "run_as": run_as, "class": klass, "lines": fault_lines, "codes": codes,
        "desc": desc, "data": data if isinstance(data, bytes) else sheet(data, end),
        "meant": sheet(lines, end) if meant is None else
                 (meant if isinstance(meant, bytes) else sheet(meant, end)),
    })


# ---- faults of one line or value ----
case("f01", "RSK", "fault", [1], "money with a yen sign after the machine value: 5000円,300",
     put(RSK, 1, "5000,300", "5000円,300"))
case("f02", "RSK", "fault", [1], "money in full-width digits: ５０００,３００",
     put(RSK, 1, "5000,300", "５０００,３００"))
case("f03", "HEN", "fault", [3], "money separated by an ideographic comma: 3200、-200",
     put(HEN, 3, "3200,-200", "3200、-200"))
case("f04", "RSK", "fault", [1], "money with a decimal point: 5000.0,300",
     put(RSK, 1, "5000,300", "5000.0,300"))
case("f05", "RSK", "fault", [5], "wins in full-width digits on the pilot line: ７",
     put(RSK, 5, "3,2,1,7,12,4", "3,2,1,７,12,4"))
case("f06", "RSK", "fault", [5], "battles left empty on the pilot line: 7,,4",
     put(RSK, 5, "3,2,1,7,12,4", "3,2,1,7,,4"))
case("f07", "RSK", "fault", [7], "draws in half-width digits: ［3］",
     put(RSK, 7, "［３］", "［3］"))
case("f08", "RSK", "fault", [7], "debt in half-width digits: 借金：1000Ｃｒ",
     put(RSK, 7, "：１０００Ｃｒ", "：1000Ｃｒ"))
case("f09", "E03", "fault", [7], "debt written with an ASCII colon: 借金:２５０Ｃｒ",
     put(E03, 7, "借金：", "借金:"))
case("f10", "HEN", "fault", [9], "draws in half-width digits on a sheet with a header: 引分［1］",
     put(HEN, 9, "［１］", "［1］"))
case("f11", "RSK", "fault", [8], "enemy designation labelled 敵指定［ where 敵［ is read",
     put(RSK, 8, "敵［赤い彗星］", "敵指定［赤い彗星］"))
case("f12", "RSK", "fault", [8], "alliance designation closed with an ASCII ]",
     put(RSK, 8, "同盟［青の部隊］", "同盟［青の部隊]"))
case("f13", "RSK", "fault", [15], "sensor type in lower case: \"lc\"",
     put(RSK, 15, '"LC"', '"lc"'))
case("f14", "HEN", "fault", [17], "sensor type in single quotes: 'WC'",
     put(HEN, 17, '"WC"', "'WC'"))
case("f15", "RSK", "fault", [34], "empty weapon slot named with a full-width ０",
     put(RSK, 34, '"0","",""', '"０","",""'))
case("f16", "RSK", "fault", [47], "stance split with ideographic commas: 30、40、30",
     put(RSK, 47, "30,40,30", "30、40、30"))
case("f17", "RSK", "fault", [48], "TR of slot 4 in a full-width digit: 1,0,0,２,0,0",
     put(RSK, 48, "1,0,0,2,0,0", "1,0,0,２,0,0"))
case("f18", "RSK", "fault", [52], "reaction and mobility separated by 、: 120、8",
     put(RSK, 52, "120,8", "120、8"))
case("f19", "RSK", "fault", [59], "mechanic's MTL in full-width digits: １６０",
     put(RSK, 59, ",160", ",１６０"))
case("f20", "HEN", "fault", [13], "COM level in a full-width digit on a sheet with a header",
     put(HEN, 13, '"格闘ＣＯＭ",2,', '"格闘ＣＯＭ",２,'))
case("f21", "E03", "fault", [14], "armour body value written with a long vowel mark ー1 for -1",
     put(E03, 14, ",1,-1,", ",1,ー1,"))
case("f22", "RSK", "fault", [2], "owner without quotes and with a full-width parenthesis",
     line(RSK, 2, "山田太郎（やまだたろう）"))
case("f23", "RSK", "fault", [14], "armour line lost its last part value",
     put(RSK, 14, ",1,1,1,1", ",1,1,1"))
case("f24", "RSK", "fault", [11], "プロコマ joined with an ASCII slash: 戦術/高速演算",
     put(RSK, 11, "戦術／高速演算", "戦術/高速演算"))
case("f25", "RSK", "fault", [20], "weapon credit with a thousands separator: 1,500",
     put(RSK, 20, ",12,1500,10", ",12,1,500,10"))
case("f26", "HEN", "fault", [54], "reaction and mobility with a decimal point: 152.6",
     put(HEN, 54, "152,6", "152.6"))
case("f27", "RSK", "fault", [50], "machine name without its closing quote",
     put(RSK, 50, "ファルコン\"", "ファルコン"))
case("f28", "RSK", "fault", [5], "an ASCII comma inside the quoted pilot name: ジョン,ドゥ",
     put(RSK, 5, '"ジョン・ドゥ"', '"ジョン,ドゥ"'))
case("f29", "HEN", "fault", [22], "slot 1 third line with a tab in place of a comma",
     put(HEN, 22, "2,0,0,5,0,", "2,0,0\t5,0,"))
case("f30", "E03", "fault", [18], "weapon hit values with a full-width comma",
     put(E03, 18, ",7,7,6,6,", ",7，7,6,6,"))
case("f31", "RSK", "fault", [50], "machine name pasted from a UTF-8 mail (one line in UTF-8)",
     sheet(RSK[:49]) + ('"ブルーファルコン"\r\n').encode("utf-8") + sheet(RSK[50:]))
case("f32", "HEN", "fault", [7], "a blank in place of the comma between wins and battles: 50 60",
     put(HEN, 7, ",50,60,2", ",50 60,2"))

case("f33", "RSK", "fault", [7], "kills written without their brackets: 撃墜１２",
     put(RSK, 7, "〔１２〕", "撃墜１２"))
case("f34", "RSK", "fault", [7], "an extra ： after the emblem's label: 紋章：《★》",
     put(RSK, 7, "紋章《", "紋章：《"))
case("f35", "E03", "fault", [7], "the debt's ： missing: 借金２５０Ｃｒ",
     put(E03, 7, "借金：", "借金"))
case("f36", "RSK", "fault", [21, 33, 48], "TR figures put on the slots' fourth lines, line 48 all 0",
     put(put(put(RSK, 48, "1,0,0,2,0,0", "0,0,0,0,0,0"), 21, "1,0,1", "1,0,1,1"), 33, "4,0,1",
         "4,0,1,2"))
case("f37", "RSK", "fault", [11], "プロコマ without its ／: the part before it left out",
     put(RSK, 11, '"戦術／高速演算"', '"高速演算"'))
case("f38", "RSK", "fault", [25], "slot 2's fourth line left blank",
     line(RSK, 25, ""))
case("f39", "RSK", "fault", [5], "a tab in front of the pilot name's opening quote",
     line(RSK, 5, "\t" + RSK[4]))
case("f40", "RSK", "fault", [50], "machine name quotes written as backslash escapes",
     line(RSK, 50, '\\"ブルーファルコン\\"'))
case("f41", "HEN", "fault", [1, 2, 3], "the whole sheet saved as UTF-8",
     sheet(HEN, "\n", "utf-8"))
case("f42", "RSK", "fault", [1], "the sheet saved as EUC-JP by a mail program",
     sheet(RSK, "\r\n", "euc_jp"))
case("f43", "E03", "fault", [1], "a UTF-8 byte order mark in front of the money line",
     b"\xef\xbb\xbf" + sheet(E03, "\n"))
case("f44", "RSK", "fault", [5], "the pilot line indented with a full-width space",
     line(RSK, 5, "　" + RSK[4]))
case("f45", "E03", "fault", [59], "the mechanic line indented with two spaces",
     line(E03, 59, "  " + E03[58]))
case("f46", "RSK", "fault", [50], "a double quote inside the machine name",
     line(RSK, 50, '"ブルー"ファルコン"'))
case("f47", "HEN", "fault", [11], "a label written in front of the frame's quote: フレーム：",
     line(HEN, 11, "フレーム：" + HEN[10]))
case("f48", "RSK", "fault", [2], "an escape control character in front of the owner's quote",
     line(RSK, 2, "\x1b" + RSK[1]))
case("f49", "HEN", "fault", [3], "money with units: 3200Cr,-200Cr",
     put(HEN, 3, "3200,-200", "3200Cr,-200Cr"))
case("f50", "RSK", "fault", [51, 52], "reaction and mobility written on line 51, line 52 left blank",
     line(line(RSK, 51, "120,8"), 52, ""))

# ---- line structure ----
case("s01", "RSK", "structure", [18, 19], "slot 1's first line folded in two by a mail program",
     RSK[:17] + ['"ビームライフル","右手","射撃",12,1,5,6,7,8', "9,9,8,7,6"] + RSK[18:],
     codes=["split-line"])
case("s02", "RSK", "structure", [22, 23], "slot 2's first two lines joined (line end lost)",
     RSK[:21] + [RSK[21] + RSK[22]] + RSK[23:],
     codes=["missing-line"])
case("s03", "RSK", "structure", [9, 10], "frame line and the line after it exchanged",
     RSK[:8] + [RSK[9], RSK[8]] + RSK[10:],
     codes=["lines-exchanged"])
case("s04", "RSK", "structure", [11, 12, 13], "the unread line 12 (予備) missing",
     RSK[:11] + RSK[12:],
     codes=["missing-line"])
case("s05", "RSK", "structure", [3, 4], "the mail address line doubled",
     RSK[:3] + [RSK[2]] + RSK[3:],
     codes=["extra-line"])
case("s06", "RSK", "structure", [6], "a blank line added after the pilot line",
     RSK[:5] + [""] + RSK[5:],
     codes=["extra-line"])
case("s07", "RSK", "structure", [1, 2], "two lines of mail text above the sheet, no header marker",
     ["件名：エントリーシート", "よろしくお願いします。"] + RSK,
     codes=["header", "extra-line"])
case("s08", "RSK", "structure", [2, 5], "every line indented with four spaces",
     ["    " + l if l else l for l in RSK])
case("s09", "RSK", "structure", [8, 9], "a paste cut off after line 8, then the whole sheet",
     RSK[:8] + RSK,
     codes=["extra-line", "second-sheet"])
case("s10", "RSK", "structure", [24, 25], "slot 2's third and fourth lines exchanged",
     RSK[:23] + [RSK[24], RSK[23]] + RSK[25:],
     codes=["lines-exchanged"])
case("s11", "RSK", "structure", [42, 43, 44, 45, 46], "one of the blank lines before the stance line missing",
     RSK[:45] + RSK[46:],
     codes=["missing-line"])
case("s12", "HEN", "structure", [2, 3, 4], "a double-spaced sheet (a blank line after every line)",
     [x for l in HEN for x in (l, "")],
     codes=["extra-line"])
case("s13", "HEN", "structure", [1, 2, 3], "header marker misspelt: 機体返還申請書",
     put(HEN, 1, "機体返却", "機体返還"),
     codes=["header"])
case("s14", "E03", "structure", [53, 54, 55, 56, 57, 58], "one blank line above the mechanic missing",
     E03[:53] + E03[54:],
     codes=["missing-line"])
case("s15", "RSK", "structure", [6], "a 300-byte note on the unread line 6",
     line(RSK, 6, '"' + "歴戦の傭兵、" * 24 + '"'),
     codes=["long-line"])
case("s16", "RSK", "structure", [22, 23, 24, 25], "slot 1's four lines pasted twice",
     RSK[:21] + RSK[17:21] + RSK[21:],
     codes=["extra-line"])
case("s17", "E03", "structure", [1], "lines ending in CR alone (an old Mac mail program)",
     sheet(E03, end="\r"),
     codes=["line-ends"])
case("s19", "HEN", "structure", [1, 2], "the sheet's first line (the header marker) missing",
     HEN[1:],
     codes=["header", "extra-line"])
case("s18", "HEN", "structure", [52, 53], "machine name continued on the next line",
     HEN[:51] + ['"サクラ・', 'カスタム"'] + HEN[52:],
     codes=["split-line"])
case("s20", "HEN", "structure", [1, 2], "the header's second line missing",
     HEN[:1] + HEN[2:],
     codes=["header", "missing-line"])
case("s21", "RSK", "structure", [47, 48], "the stance and TR lines exchanged",
     RSK[:46] + [RSK[47], RSK[46]] + RSK[48:],
     codes=["lines-exchanged"])
case("s22", "E03", "structure", [1], "a blank line above the sheet",
     [""] + E03,
     codes=["extra-line"])

# ---- harmless edits: tova reads them exactly as meant ----
case("h01", "RSK", "harmless", [], "CR CR LF line ends", sheet(RSK, end="\r\r\n"))
case("h02", "HEN", "harmless", [], "CR LF line ends on a sheet of LF line ends",
     sheet(HEN, end="\r\n"))
case("h03", "RSK", "harmless", [], "percent signs after the stance figures: 30%,40%,30%",
     put(RSK, 47, "30,40,30", "30%,40%,30%"))
case("h04", "RSK", "harmless", [], "wins written 7勝 on the pilot line",
     put(RSK, 5, "3,2,1,7,12,4", "3,2,1,7勝,12,4"))
case("h05", "RSK", "harmless", [], "mobility written 8.0",
     put(RSK, 52, "120,8", "120,8.0"))
case("h06", "RSK", "harmless", [], "a full-width blank behind the mobility",
     put(RSK, 52, "120,8", "120,8　"))
case("h07", "RSK", "harmless", [], "the empty slot named 0(空き)",
     put(RSK, 34, '"0","",""', '"0(空き)","",""'))
case("h08", "RSK", "harmless", [], "owner without quotes: 山田太郎(やまだたろう)",
     line(RSK, 2, "山田太郎(やまだたろう)"))
case("h09", "RSK", "harmless", [], "engine name without its closing quote",
     put(RSK, 13, 'ン",120', "ン,120"))
case("h10", "RSK", "harmless", [], "the whole sheet pasted twice", RSK + RSK)
case("h11", "RSK", "harmless", [], "designations in another order",
     line(RSK, 8, "敵［赤い彗星］出現位置［Ａ３］チーム［ＴＥＡＭ１］同盟［青の部隊］味方［白狼］"))
case("h12", "RSK", "harmless", [], "a header with 機体返却 added above the sheet",
     ["機体返却申請書", "返却日：１月５日"] + RSK)
case("h13", "RSK", "harmless", [], "a note on the unread line 54",
     line(RSK, 54, "備考：よろしくお願いします"))
case("h14", "RSK", "harmless", [], "blanks around the money comma: 5000 , 300",
     put(RSK, 1, "5000,300", "5000 , 300"))
case("h15", "RSK", "harmless", [], "a zero of the empty slot 5 written 00",
     put(RSK, 35, "0,0,0,0,0,0,0,0,0,0", "00,0,0,0,0,0,0,0,0,0"))
case("h16", "HEN", "harmless", [], "blanks before the pilot's numbers: 5, 4, 0, 50, 60, 2",
     put(HEN, 7, ",5,4,0,50,60,2", ", 5, 4, 0, 50, 60, 2"))
case("h17", "E03", "harmless", [], "- for none in the figures of the auxiliary movement named 0",
     put(E03, 16, '"0",0,0,0', '"0",-,-,-'))
case("h18", "RSK", "harmless", [], "±0 for slot 1's evasion",
     put(RSK, 20, "1,0,0,2,3,", "1,±0,0,2,3,"))
case("h19", "RSK", "harmless", [], "the amplifier's minutes written 30分",
     put(RSK, 49, ",0,0,30", ",0,0,30分"))
case("h20", "RSK", "harmless", [], "three blank lines after the sheet's last line",
     RSK + ["", "", ""])
case("h21", "HEN", "harmless", [], "a mail signature after the sheet's last line",
     HEN + ["-- ", "鈴木花子", "hanako@example.jp"])
case("h22", "RSK", "harmless", [], "a blank between the engine's closing quote and its comma",
     put(RSK, 13, 'ン",120', 'ン" ,120'))
case("h23", "RSK", "harmless", [], "a blank after the sensor type's closing quote",
     put(RSK, 15, '"LC"', '"LC" '))

# ---- contradictions across fields ----
case("c01", "RSK", "contradiction", [11], "MD named 0 (none) that still carries its figures 2 and 3",
     put(RSK, 11, '"ＭＤ３型",0,2,3', '"0",0,2,3'),
     meant=put(RSK, 11, '"ＭＤ３型",0,2,3', '"0",0,0,0'))
case("c02", "RSK", "contradiction", [8], "the same machine designated enemy and friend",
     put(RSK, 8, "味方［白狼］", "味方［赤い彗星］"))
case("c03", "RSK", "contradiction", [14], "an armour named with every part 0",
     put(RSK, 14, ",2,3,1,1,1,1", ",0,0,0,0,0,0"))
case("c04", "RSK", "contradiction", [14], "armour parts without an armour (named 0)",
     put(RSK, 14, '"複合装甲"', '"0"'))
case("c05", "E03", "contradiction", [22, 24], "an empty weapon slot (0) whose third line carries guard and weight",
     put(E03, 24, "0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,10,1,5,800,0"))
case("c06", "RSK", "contradiction", [16], "auxiliary movement named 0 that carries its figures",
     put(RSK, 16, '"ホバー",0,2,3', '"0",0,2,3'),
     meant=put(RSK, 16, '"ホバー",0,2,3', '"0",0,0,0'))
case("c07", "HEN", "contradiction", [10], "the own team's name also designated enemy",
     put(HEN, 10, "チーム［桜組］", "敵［桜組］チーム［桜組］"))
case("c08", "E03", "contradiction", [17], "escape device named 0 with a bonus",
     put(E03, 17, '"脱出ポッド",1', '"0",1'),
     meant=put(E03, 17, '"脱出ポッド",1', '"0",0'))
case("c09", "RSK", "contradiction", [15], "sensor named 0 with its type left",
     put(RSK, 15, '"広域センサー"', '"0"'),
     meant=put(RSK, 15, '"広域センサー",0,0,2,1,"LC"', '"0",0,0,0,0,""'))
case("c10", "RSK", "contradiction", [8], "the same machine designated alliance and enemy",
     put(RSK, 8, "同盟［青の部隊］", "同盟［赤い彗星］"))

case("c11", "RSK", "contradiction", [9], "frame named 0 (none) that still carries its evasion 5",
     put(RSK, 9, '"ライトフレーム",5', '"0",5'),
     meant=put(RSK, 9, '"ライトフレーム",5', '"0",0'))
case("c12", "HEN", "contradiction", [28, 30], "an empty slot (0) that keeps an attribute 盾 and a guard figure",
     put(put(HEN, 28, '"0","",""', '"0","左腕","盾"'), 30, "0,0,0,0,0,0,0,0,0,0",
         "0,0,0,0,0,8,0,0,0,0"))


def main():
    os.makedirs(os.path.join(HERE, "sheets"), exist_ok=True)
    manifest = []
    for c in CASES:
        data_name = "sheets/%s.txt" % c["id"]
        meant_name = "sheets/%s.meant.txt" % c["id"]
        for name, data in ((data_name, c["data"]), (meant_name, c["meant"])):
            with open(os.path.join(HERE, name), "wb") as f:
                f.write(data)
        manifest.append({"id": c["id"], "file": data_name, "meant": meant_name,
                         "run_as": c["run_as"], "class": c["class"], "lines": c["lines"],
                         "desc": c["desc"]})
        if c["codes"]:
            manifest[-1]["codes"] = c["codes"]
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
