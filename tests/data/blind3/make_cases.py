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
case("f01", "RSK", "fault", [1], "money behind a full-width yen sign: ￥5000,300",
     put(RSK, 1, "5000,300", "￥5000,300"))
case("f02", "RSK", "fault", [1], "money split with a slash: 5000/300",
     put(RSK, 1, "5000,300", "5000/300"))
case("f03", "HEN", "fault", [3], "cash written with the accounting minus ▲: 3200,▲200",
     put(HEN, 3, "3200,-200", "3200,▲200"))
case("f04", "RSK", "fault", [2], "owner name in curly quotes: “山田太郎”(やまだたろう)",
     line(RSK, 2, "“山田太郎”(やまだたろう)"))
case("f05", "E03", "fault", [2], "owner's reading in full-width parentheses inside the quotes",
     line(E03, 2, '"佐々木（ささき）"'))
case("f06", "RSK", "fault", [5], "escape modifier with a full-width minus: －1",
     put(RSK, 5, ",3,2,1,7,", ",3,2,－1,7,"),
     meant=put(RSK, 5, ",3,2,1,7,", ",3,2,-1,7,"))
case("f07", "RSK", "fault", [7], "kills in lenticular brackets: 【１２】",
     put(RSK, 7, "〔１２〕", "【１２】"))
case("f08", "RSK", "fault", [7], "debt with a full-width thousands comma: １，０００Ｃｒ",
     put(RSK, 7, "：１０００Ｃｒ", "：１，０００Ｃｒ"))
case("f09", "HEN", "fault", [9], "draws with a blank in front of the digit: ［ １］",
     put(HEN, 9, "［１］", "［ １］"))
case("f10", "RSK", "fault", [8], "appearance position labelled 出現地点 where 置［ is read",
     put(RSK, 8, "出現位置［", "出現地点［"))
case("f11", "RSK", "fault", [8], "team designation in half-width brackets: チーム[ＴＥＡＭ１]",
     put(RSK, 8, "チーム［ＴＥＡＭ１］", "チーム[ＴＥＡＭ１]"))
case("f12", "RSK", "fault", [8], "a full-width blank between 敵 and its bracket",
     put(RSK, 8, "敵［", "敵　［"))
case("f13", "RSK", "fault", [9], "frame evasion in a full-width digit: ５",
     put(RSK, 9, ",5", ",５"))
case("f14", "RSK", "fault", [11], "COM level written Lv4",
     put(RSK, 11, '"標準ＣＯＭ",4,', '"標準ＣＯＭ",Lv4,'))
case("f15", "RSK", "fault", [11], "プロコマ with a doubled slash: 戦術／／高速演算",
     put(RSK, 11, "戦術／高速演算", "戦術／／高速演算"))
case("f16", "RSK", "fault", [14], "an armour part in a full-width digit: ３",
     put(RSK, 14, ",2,3,1,", ",2,３,1,"))
case("f17", "RSK", "fault", [14], "armour parts split with slashes: 2/3/1/1/1/1",
     put(RSK, 14, ",2,3,1,1,1,1", ",2/3/1/1/1/1"))
case("f18", "RSK", "fault", [15], "sensor type in full-width letters: ＬＣ",
     put(RSK, 15, '"LC"', '"ＬＣ"'))
case("f19", "RSK", "fault", [15], "sensor type without its closing quote: \"LC",
     put(RSK, 15, '"LC"', '"LC'))
case("f20", "RSK", "fault", [15], "the sensor's two unused values left empty: ,,,2,1",
     put(RSK, 15, '",0,0,2,1,', '",,,2,1,'))
case("f21", "RSK", "fault", [16], "auxiliary movement attack in a full-width digit: ２",
     put(RSK, 16, ",0,2,3", ",0,２,3"))
case("f22", "RSK", "fault", [17], "escape bonus as a kanji numeral: 二",
     put(RSK, 17, '"射出座席",2', '"射出座席",二'))
case("f23", "RSK", "fault", [18], "slot 1 attack in full-width digits: １２",
     put(RSK, 18, '"射撃",12,', '"射撃",１２,'))
case("f24", "RSK", "fault", [19], "slot 1 destruction in a full-width digit: ２",
     put(RSK, 19, ",9,9,9,2", ",9,9,9,２"))
case("f25", "RSK", "fault", [20], "slot 1 hit bonus 10 in full-width digits: １０",
     put(RSK, 20, ",1500,10", ",1500,１０"))
case("f26", "RSK", "fault", [22], "close-combat attribute with a blank: 白兵 剣 (剣 at an odd byte)",
     put(RSK, 22, '"白兵剣"', '"白兵 剣"'))
case("f27", "RSK", "fault", [47], "stance written with hyphens: 30-40-30",
     put(RSK, 47, "30,40,30", "30-40-30"))
case("f28", "RSK", "fault", [48], "TR figures separated by blanks: 1 0 0 2 0 0",
     put(RSK, 48, "1,0,0,2,0,0", "1 0 0 2 0 0"))
case("f29", "RSK", "fault", [50], "machine name in full-width quotes: ”ブルーファルコン”",
     put(RSK, 50, '"ブルーファルコン"', "”ブルーファルコン”"))
case("f30", "RSK", "fault", [52], "mobility in a full-width digit: 120,８",
     put(RSK, 52, "120,8", "120,８"))
case("f31", "RSK", "fault", [59], "MTL with its label: MTL160",
     put(RSK, 59, ",160", ",MTL160"))
case("f32", "HEN", "fault", [54], "reaction and mobility split with a slash: 152/6",
     put(HEN, 54, "152,6", "152/6"))
case("f33", "HEN", "fault", [61], "mechanic's MTL in full-width digits: ３０",
     put(HEN, 61, ",30", ",３０"))
case("f34", "HEN", "fault", [22], "slot 1 credit in full-width digits: ５０００",
     put(HEN, 22, ",5000,", ",５０００,"))
case("f35", "E03", "fault", [13], "engine name in curly quotes: “標準エンジン”",
     put(E03, 13, '"標準エンジン"', "“標準エンジン”"))
case("f36", "E03", "fault", [18], "slot 1 missing one of its nine hit values",
     put(E03, 18, ",8,2,7,7,6,6,5,5,4,4,3", ",8,2,7,7,6,6,5,4,4,3"))
case("f37", "E03", "fault", [59], "an ideographic comma between the mechanic's quoted values",
     put(E03, 59, '"整備","見習い"', '"整備"、"見習い"'))
case("f38", "HEN", "fault", [7], "pilot's attack modifier with a plus in full width: ＋5",
     put(HEN, 7, '"女",5,', '"女",＋5,'))

# ---- line structure ----
case("s01", "RSK", "structure", [13, 14], "engine and armour lines exchanged",
     RSK[:12] + [RSK[13], RSK[12]] + RSK[14:], codes=["lines-exchanged"])
case("s02", "RSK", "structure", [16, 17], "the auxiliary movement line missing",
     RSK[:15] + RSK[16:], codes=["missing-line"])
case("s03", "HEN", "structure", [1, 2, 3], "a title line written above the header",
     ["エントリーシート（鈴木）"] + HEN, codes=["header", "extra-line"])
case("s04", "E03", "structure", [2, 5], "every line indented with a tab",
     ["\t" + l if l else l for l in E03])
case("s05", "E03", "structure", [41, 42], "a paste cut off after slot 6, then the whole sheet",
     E03[:40] + E03, codes=["extra-line", "second-sheet"])
case("s06", "RSK", "structure", [52, 53], "the reaction line doubled",
     RSK[:52] + [RSK[51]] + RSK[52:], codes=["extra-line"])
case("s07", "RSK", "structure", [18, 19], "two blank lines added between the escape device and slot 1",
     RSK[:17] + ["", ""] + RSK[17:], codes=["extra-line"])
case("s08", "RSK", "structure", [2, 3], "the owner line folded before its reading",
     RSK[:1] + ['"山田太郎"', "(やまだたろう)"] + RSK[2:], codes=["split-line"])
case("s09", "RSK", "structure", [8, 9], "the designation line folded by a mail program",
     RSK[:7] + ["出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］", "味方［白狼］チーム［ＴＥＡＭ１］"]
     + RSK[8:], codes=["split-line"])
case("s10", "RSK", "structure", [47, 48], "the stance and TR lines joined (line end lost)",
     RSK[:46] + [RSK[46] + RSK[47]] + RSK[48:], codes=["missing-line"])
case("s11", "E03", "structure", [1, 2], "the money and owner lines joined",
     [E03[0] + E03[1]] + E03[2:], codes=["missing-line"])
case("s12", "RSK", "structure", [41, 42], "slot 6's fourth line missing",
     RSK[:40] + RSK[41:], codes=["missing-line"])
case("s13", "RSK", "structure", [22, 23], "slot 2's first line doubled",
     RSK[:22] + [RSK[21]] + RSK[22:], codes=["extra-line"])
case("s14", "RSK", "structure", [5, 6], "the pilot line and the unread line after it exchanged",
     RSK[:4] + [RSK[5], RSK[4]] + RSK[6:], codes=["lines-exchanged"])
# One blank line less before the mechanic and one more after it reads the same.
case("s15", "E03", "structure", [53, 54, 55, 56, 57, 58, 59],
     "the mechanic line and the blank line above it exchanged",
     E03[:57] + [E03[58], E03[57]], codes=["lines-exchanged", "missing-line"])
case("s16", "RSK", "structure", [19, 20], "slot 1's second and third lines joined by a blank",
     RSK[:18] + [RSK[18] + " " + RSK[19]] + RSK[20:], codes=["missing-line"])
case("s17", "E03", "structure", [18], "slot 1's lines indented with two spaces",
     E03[:17] + ["  " + l for l in E03[17:21]] + E03[21:])
case("s18", "HEN", "structure", [5, 6], "the two blank lines after the owner missing",
     HEN[:4] + HEN[6:], codes=["missing-line"])

# ---- harmless edits: tova reads them exactly as meant ----
case("h01", "RSK", "harmless", [], "debt unit in lower-case full-width letters: １０００ｃｒ",
     put(RSK, 7, "：１０００Ｃｒ", "：１０００ｃｒ"))
case("h02", "RSK", "harmless", [], "draws written before kills on the emblem line",
     put(RSK, 7, "〔１２〕［３］", "［３］〔１２〕"))
case("h03", "RSK", "harmless", [], "MD figures with plus signs: +2,+3",
     put(RSK, 11, ",0,2,3", ",0,+2,+3"))
case("h04", "RSK", "harmless", [], "the engine's unread figure in full-width digits: １２０",
     put(RSK, 13, ",120", ",１２０"))
case("h05", "E03", "harmless", [], "a full-width blank before the debt's Ｃｒ",
     put(E03, 7, "２５０Ｃｒ", "２５０　Ｃｒ"))
case("h06", "RSK", "harmless", [], "the mail address written without quotes",
     line(RSK, 3, "yamada@example.jp"))
case("h07", "RSK", "harmless", [], "機体返却 in a note on the unread line 6",
     line(RSK, 6, '"歴戦の傭兵（機体返却予定）"'))
case("h08", "RSK", "harmless", [], "draws with a leading full-width zero: ［０３］",
     put(RSK, 7, "［３］", "［０３］"))
case("h09", "RSK", "harmless", [], "kills with a unit: 〔１２人〕",
     put(RSK, 7, "〔１２〕", "〔１２人〕"))
case("h10", "HEN", "harmless", [], "the header marker inside a longer first line",
     line(HEN, 1, "件名：機体返却のお願い"))
case("h11", "RSK", "harmless", [], "line ends written LF CR",
     sheet(RSK, end="\n\r"))
case("h12", "RSK", "harmless", [], "the COM's unread third value written -",
     put(RSK, 11, '",4,0,"', '",4,-,"'))
case("h13", "RSK", "harmless", [], "slot 3's fourth line with two more values behind it",
     put(RSK, 29, "0,1,1", "0,1,1,0,0"))
case("h14", "HEN", "harmless", [], "the pilot's age in full-width digits: １８",
     put(HEN, 7, ",18,", ",１８,"))
case("h15", "E03", "harmless", [], "a tab before slot 1's destruction figure",
     put(E03, 19, ",2,0", ",2,\t0"))

# ---- contradictions across fields ----
case("c01", "RSK", "contradiction", [11], "COM named 0 (none) that keeps its level 4",
     put(RSK, 11, '"標準ＣＯＭ",4,', '"0",4,'),
     meant=put(RSK, 11, '"標準ＣＯＭ",4,', '"0",0,'))
case("h16", "RSK", "harmless", [], "amplifier named 0 (none) that keeps its percentage and minutes",
     put(RSK, 49, '"ブースター"', '"0"'),
     meant=put(RSK, 49, '"ブースター",20,0,0,30', '"0",0,0,0,0'))
case("c03", "E03", "contradiction", [15], "sensor named 0 (none) with its type LC and attack",
     put(E03, 15, '"簡易センサー"', '"0"'),
     meant=put(E03, 15, '"簡易センサー",0,0,1,0,"LC"', '"0",0,0,0,0,""'))
case("c04", "RSK", "contradiction", [8], "the friend also named in a list of enemies",
     put(RSK, 8, "敵［赤い彗星］", "敵［赤い彗星・白狼］"),
     meant=RSK)
case("c05", "RSK", "contradiction", [14], "an armour whose non-zero parts add up to 0",
     put(RSK, 14, ",2,3,1,1,1,1", ",2,-2,1,-1,0,0"))
case("c06", "RSK", "contradiction", [17], "escape device named 0 (none) with its bonus 2",
     put(RSK, 17, '"射出座席",2', '"0",2'),
     meant=put(RSK, 17, '"射出座席",2', '"0",0'))
case("c07", "HEN", "contradiction", [10], "the same name designated alliance and enemy",
     put(HEN, 10, "チーム［桜組］", "同盟［赤組］敵［赤組］チーム［桜組］"),
     meant=put(HEN, 10, "チーム［桜組］", "同盟［赤組］チーム［桜組］"))
case("c08", "HEN", "contradiction", [11], "frame named 0 (none) with its evasion 2",
     put(HEN, 11, '"重装フレーム",2', '"0",2'),
     meant=put(HEN, 11, '"重装フレーム",2', '"0",0'))
case("h17", "RSK", "harmless", [], "a TR given to the empty slot 5",
     put(RSK, 48, "1,0,0,2,0,0", "1,0,0,2,3,0"))
case("h18", "HEN", "harmless", [], "the sheet with its header pasted twice, a line of dashes between",
     HEN + ["-" * 40] + HEN)
case("h19", "E03", "harmless", [], "the debt written in five full-width digits: ００２５０",
     put(E03, 7, "：２５０Ｃｒ", "：００２５０Ｃｒ"))
case("c10", "RSK", "contradiction", [24], "slot 2's weight negative: -8",
     put(RSK, 24, ",2,8,900,", ",2,-8,900,"))
case("c11", "HEN", "contradiction", [13], "MD named 0 (none) with its attack and evasion 1 and 2",
     put(HEN, 13, '"0",0,0,0', '"0",0,1,2'))
case("c12", "E03", "contradiction", [8], "one name designated enemy and alliance on an empty line 8",
     line(E03, 8, "敵［黒騎士団］同盟［黒騎士団］"),
     meant=line(E03, 8, "同盟［黒騎士団］"))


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
