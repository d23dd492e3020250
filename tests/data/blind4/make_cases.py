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
case("f01", "HEN", "fault", [3], "money with a full-width comma: 3200，-200",
     put(HEN, 3, "3200,-200", "3200，-200"))
case("h13", "E03", "harmless", [], "money written with a unit: 900Cr",
     line(E03, 1, "900Cr"))
case("h14", "RSK", "harmless", [], "pilot age in kanji numerals: 二十",
     put(RSK, 5, '",20,"', '",二十,"'))
case("f04", "HEN", "fault", [7], "pilot sex without its quotes: 女",
     put(HEN, 7, '"女"', "女"))
case("f05", "RSK", "fault", [5], "pilot battles in full-width digits: ４",
     put(RSK, 5, ",12,4", ",12,４"))
case("h15", "HEN", "harmless", [], "kills in half-width digits: 撃墜〔0〕",
     put(HEN, 9, "〔０〕", "〔0〕"))
case("f07", "RSK", "fault", [8], "appearance position in half-width letters: ［A3］",
     put(RSK, 8, "［Ａ３］", "［A3］"))
case("f08", "HEN", "fault", [11], "frame evasion with a semicolon: \"重装フレーム\";2",
     put(HEN, 11, '",2', '";2'))
case("h16", "RSK", "harmless", [], "engine output in full-width digits: １２０",
     put(RSK, 13, ",120", ",１２０"))
case("f10", "E03", "fault", [14], "armour part -1 written with a full-width minus: －1",
     put(E03, 14, ",1,-1,", ",1,－1,"))
case("f11", "HEN", "fault", [18], "auxiliary movement figures split with slashes: 0/1/1",
     put(HEN, 18, ",0,1,1", ",0/1/1"))
case("f12", "E03", "fault", [17], "escape bonus with a plus in full width: ＋1",
     put(E03, 17, '",1', '",＋1'))
case("h17", "HEN", "harmless", [], "weapon attack with a unit: 35点",
     put(HEN, 20, '",35,', '",35点,'))
case("f14", "RSK", "fault", [31], "slot 4's second line lost a comma: 1212",
     put(RSK, 31, "12,12,12,12,12,12,12,12,12,5", "12,12,12,1212,12,12,12,12,5"))
case("f15", "RSK", "fault", [32], "slot 4's credit with a yen sign: \\2000",
     put(RSK, 32, ",2000,", ",\\2000,"))
case("h18", "HEN", "harmless", [], "slot 2's credit with a decimal point: 1200.5",
     put(HEN, 26, ",1200,", ",1200.5,"),
     meant=HEN)
case("f17", "RSK", "fault", [33], "slot 4's fourth line in full-width digits: ４,０,１",
     put(RSK, 33, "4,0,1", "４,０,１"))
case("f18", "HEN", "fault", [49], "stance figures in full-width digits: ５０,２０,３０",
     put(HEN, 49, "50,20,30", "５０,２０,３０"))
case("h19", "E03", "harmless", [], "TR line with one value missing: 0,0,0,0,0",
     put(E03, 48, "0,0,0,0,0,0", "0,0,0,0,0"))
case("h20", "RSK", "harmless", [], "amplifier percentage with a percent sign: 20%",
     put(RSK, 49, '",20,', '",20%,'))
case("f21", "HEN", "fault", [54], "reaction in full-width digits: １５２",
     put(HEN, 54, "152,6", "１５２,6"))
case("h21", "E03", "harmless", [], "mechanic's MTL left empty: \"見習い\",",
     put(E03, 59, '",0', '",'))
case("h22", "RSK", "harmless", [], "mechanic's name without its quotes: 佐藤整備士",
     put(RSK, 59, '"佐藤整備士"', "佐藤整備士"))
case("h23", "HEN", "harmless", [], "TR figures separated by ideographic commas",
     put(HEN, 50, "3,0,0,0,0,0", "3、0、0、0、0、0"))

case("f25", "RSK", "fault", [18], "slot 1 hit value in a full-width digit: ６",
     put(RSK, 18, ",5,6,7,", ",5,６,7,"))
case("f26", "HEN", "fault", [7], "pilot wins and battles split with a slash: 5/4",
     put(HEN, 7, '"女",5,4,', '"女",5/4,'))
case("f27", "RSK", "fault", [52], "reaction and mobility with a full-width comma: 120，8",
     put(RSK, 52, "120,8", "120，8"))
case("f28", "E03", "fault", [5], "pilot name without its closing quote",
     put(E03, 5, '"ルーキー",', '"ルーキー,'))
case("f29", "RSK", "fault", [9], "frame evasion as a kanji numeral: 五",
     put(RSK, 9, ",5", ",五"))
case("h26", "HEN", "harmless", [], "slot 2's hand without its quotes: 左腕",
     put(HEN, 24, '"左腕"', "左腕"))
case("f31", "RSK", "fault", [28], "slot 3's third line with a doubled comma",
     put(RSK, 28, "0,2,0,0,0,10,1", "0,2,0,,0,10,1"))
case("f32", "E03", "fault", [52], "reaction in full-width digits: ６０",
     put(E03, 52, "60,5", "６０,5"))
case("f33", "RSK", "fault", [16], "auxiliary movement name in full-width quotes: ”ホバー”",
     put(RSK, 16, '"ホバー"', "”ホバー”"))
case("f34", "HEN", "fault", [22], "slot 1's weight in a full-width digit: ２０",
     put(HEN, 22, ",1,20,5000,", ",1,２０,5000,"))

# ---- line structure ----
case("s01", "HEN", "structure", [20, 21], "slot 1's first and second lines exchanged",
     HEN[:19] + [HEN[20], HEN[19]] + HEN[21:], codes=["lines-exchanged"])
case("s02", "RSK", "structure", [9, 10], "the frame line missing",
     RSK[:8] + RSK[9:], codes=["missing-line"])
case("s03", "E03", "structure", [5, 6], "the pilot line doubled",
     E03[:5] + [E03[4]] + E03[5:], codes=["extra-line"])
case("s04", "HEN", "structure", [13, 14], "the COM line folded after its third value",
     HEN[:12] + ['"格闘ＣＯＭ",2,0,', '"格闘","0／なし","0",0,0,0'] + HEN[13:],
     codes=["split-line"])
case("s05", "RSK", "structure", [14, 15], "armour and sensor lines joined (line end lost)",
     RSK[:13] + [RSK[13] + RSK[14]] + RSK[15:], codes=["missing-line"])
case("s06", "RSK", "structure", [1, 2], "a greeting line above the money line",
     ["お世話になります。"] + RSK, codes=["extra-line", "header"])
case("h24", "E03", "harmless", [], "CR CR LF line ends on a sheet of LF line ends",
     sheet(E03, end="\r\r\n"))
case("s08", "HEN", "structure", [49, 50], "stance line missing, the TR line moved up",
     HEN[:48] + HEN[49:] + [""], codes=["missing-line"])
case("s09", "RSK", "structure", [22, 23, 24], "a blank line inside slot 2 after its first line",
     RSK[:22] + [""] + RSK[22:], codes=["extra-line"])
case("s10", "E03", "structure", [13, 14], "the engine line missing",
     E03[:12] + E03[13:], codes=["missing-line"])
case("s11", "RSK", "structure", [50, 51], "the machine name and colour lines exchanged",
     RSK[:49] + [RSK[50], RSK[49]] + RSK[51:], codes=["lines-exchanged"])
case("h25", "HEN", "harmless", [], "the sheet pasted twice with a mail quote mark",
     HEN + ["> " + l for l in HEN])
case("s13", "RSK", "structure", [30, 31], "slot 4's first line folded after the hand",
     RSK[:29] + ['"ミサイルポッド","肩",', '"射撃",30,4,3,4,5,6,5,4,3,2,1'] + RSK[30:],
     codes=["split-line"])
case("s14", "E03", "structure", [18], "slot 1's first line indented with a full-width blank",
     line(E03, 18, "　" + E03[17]))

# ---- harmless edits: tova reads them exactly as meant ----
case("h01", "RSK", "harmless", [], "a note behind the unread line 4",
     line(RSK, 4, "第３期参戦（よろしく）"))
case("h02", "RSK", "harmless", [], "the mail address changed on line 3",
     line(RSK, 3, '"taro.yamada@example.org"'))
case("h03", "HEN", "harmless", [], "the return date on line 2 written in half-width digits",
     line(HEN, 2, "返却日：12月1日"))
case("h04", "RSK", "harmless", [], "the unread frame class line 10 left empty",
     line(RSK, 10, ""))
case("h05", "RSK", "harmless", [], "the unread line 12 written without quotes",
     line(RSK, 12, "予備"))
case("h06", "E03", "harmless", [], "trailing blank lines after the mechanic removed",
     E03[:59])
case("h07", "RSK", "harmless", [], "a note on the blank line 42 after the slots",
     line(RSK, 42, "（武器ここまで）"))
case("h08", "HEN", "harmless", [], "the machine colour line 53 given a note",
     line(HEN, 53, "桜色"))
case("h09", "E03", "harmless", [], "the unread line 6 given a title",
     line(E03, 6, '"新人"'))
case("h10", "RSK", "harmless", [], "the emblem symbol changed to another mark: 《☆》",
     put(RSK, 7, "《★》", "《☆》"),
     meant=put(RSK, 7, "《★》", "《☆》"))
case("h11", "RSK", "harmless", [], "a note on the blank line 55 before the mechanic",
     line(RSK, 55, "整備士は下記"))
case("h12", "HEN", "harmless", [], "the unread line 5 after the owner given a note",
     line(HEN, 5, "（代理申請）"))

# ---- contradictions across fields ----
case("h27", "E03", "harmless", [], "armour named 0 (none) that keeps its parts",
     put(E03, 14, '"簡易装甲"', '"0"'),
     meant=put(E03, 14, '"簡易装甲",1,-1,0,0,0,0', '"0",0,0,0,0,0,0'))
case("h28", "HEN", "harmless", [], "engine named 0 (none) that keeps its output 150",
     put(HEN, 15, '"ツインエンジン"', '"0"'),
     meant=put(HEN, 15, '"ツインエンジン",150', '"0",0'))
case("h29", "RSK", "harmless", [], "amplifier named 0 (none) with its percentage 20",
     put(RSK, 49, '"ブースター",20,0,0,30', '"0",20,0,0,0'),
     meant=put(RSK, 49, '"ブースター",20,0,0,30', '"0",0,0,0,0'))
case("c04", "RSK", "contradiction", [30], "an empty slot (0) that keeps its attack and credit",
     put(RSK, 30, '"ミサイルポッド","肩","射撃"', '"0","",""'),
     meant=RSK[:29] + ['"0","","",0,0,0,0,0,0,0,0,0,0,0', "0,0,0,0,0,0,0,0,0,0",
                       "0,0,0,0,0,0,0,0,0,0", "0,0,0"] + RSK[33:47] + ["1,0,0,0,0,0"]
     + RSK[48:])
case("c05", "HEN", "contradiction", [10], "the own team also designated friend and enemy",
     put(HEN, 10, "チーム［桜組］", "敵［桜組］チーム［桜組］"),
     meant=HEN)
case("c06", "RSK", "contradiction", [8], "the alliance's name also designated friend",
     put(RSK, 8, "味方［白狼］", "味方［青の部隊］"),
     meant=RSK)
case("c07", "RSK", "contradiction", [11], "COM named 0 (none) keeping its MD ＭＤ３型",
     put(RSK, 11, '"標準ＣＯＭ"', '"0"'),
     meant=put(RSK, 11, '"標準ＣＯＭ",4,', '"0",0,'))
case("c08", "RSK", "contradiction", [38], "slot 6 named 0 (none) that keeps its figures",
     put(RSK, 38, '"アンカー","腰","受"', '"0","",""'),
     meant=RSK[:37] + ['"0","","",0,0,0,0,0,0,0,0,0,0,0', "0,0,0,0,0,0,0,0,0,0",
                       "0,0,0,0,0,0,0,0,0,0", "0,0,0"] + RSK[41:])
case("c09", "E03", "contradiction", [8], "one name designated enemy and friend on line 8",
     line(E03, 8, "敵［黒騎士団］味方［黒騎士団］"),
     meant=line(E03, 8, "味方［黒騎士団］"))
case("c10", "RSK", "contradiction", [8], "the friend's name also the own team's",
     put(RSK, 8, "味方［白狼］チーム［ＴＥＡＭ１］", "味方［ＴＥＡＭ１］チーム［ＴＥＡＭ１］"),
     meant=RSK)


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
