"""Reads the report START.txt back into its values, by the report's own formats.

The report is Shift-JIS with CR LF. Its blocks, in order: the banner, the roster table, then per
entry a heading 【No.K　[FILE]】, the pilot sheet, the weapon table and the weapon performance
table. A value keeps the text that the report prints for it, trimmed of the padding around it;
a text value may hold a line break of its own (an armour part that kept its sheet's newline), so
a value runs up to the fixed text that follows it in its format, wherever that is, and a table
row runs up to the next row's number at the start of a line.

Each text piece is decoded from its own bytes (cut names may end in half a character), as the
page shows it: what is not Shift-JIS, and control bytes, read as the text \\xNN.
"""

import re

# The report pads with ASCII and full-width spaces; a tab or a line break that a value kept
# from its sheet at its end (an armour part's line break) is no part of the value either.
PAD = " \u3000\t\r\n"


def decode(raw):
    """Shift-JIS bytes as the page shows them: character by character, where a byte that
    starts no Shift-JIS character (a lone lead byte, one of 0x80, 0xA0, 0xFD to 0xFF) and a
    control byte other than tab, line feed and CR stand as the text \\xNN."""
    out = []
    i = 0
    while i < len(raw):
        byte = raw[i]
        if byte < 0x80:
            control = (byte < 0x20 and byte not in (0x09, 0x0A, 0x0D)) or byte == 0x7F
            out.append("\\x%02X" % byte if control else chr(byte))
            i += 1
            continue
        if 0xA1 <= byte <= 0xDF:
            out.append(raw[i:i + 1].decode("cp932"))
            i += 1
            continue
        if _is_lead(byte) and i + 1 < len(raw):
            try:
                out.append(raw[i:i + 2].decode("cp932"))
                i += 2
                continue
            except UnicodeDecodeError:
                pass
        out.append("\\x%02X" % byte)
        i += 1
    return "".join(out)


def trim(text):
    return text.strip(PAD)


class ReportError(Exception):
    pass


# The roster row: "|%3d|%s|%s|%3d-%3d-%2d-%2d-%2d-%2d|%5ld|《%s》|", the owner cell exactly 14
# bytes and the pilot cell exactly 16, the rest read by pattern (a wide number moves it).
ROSTER_HEAD = ["No.", "オーナー名", "パイロット名", "戦", "勝", "分", "脱", "壊", "殺", "機体",
               "EMBLEM"]
ROSTER_BORDER = b"+---+--------------+----------------+-------------------+-----+------+"
_ROSTER_TAIL = re.compile(
    rb"\| *(-?\d+)- *(-?\d+)- *(-?\d+)- *(-?\d+)- *(-?\d+)- *(-?\d+)\| *(-?\d+)\|"
    + "《".encode("cp932") + rb"(.*)" + "》".encode("cp932") + rb"\|", re.S)


def parse_roster_row(line):
    if len(line) < 38 or line[0:1] != b"|" or line[4:5] != b"|" or line[19:20] != b"|":
        raise ReportError("not a roster row: %r" % line)
    tail = _ROSTER_TAIL.fullmatch(line[36:])
    if line[36:37] != b"|" or not tail:
        raise ReportError("not a roster row: %r" % line)
    values = [line[1:4], line[5:19], line[20:36]] + list(tail.groups())
    return [trim(decode(v)) for v in values]


# The pilot sheet, as its format lines; "{name}" stands for one printed value, named as the
# page's pilot table names its cells (data-field). A line with two forms lists both.
_SHEET_LINES = [
    ["オーナー名：{owner}　ドーラー名：{pilot}"],
    ["所持金　　：{money}Cr             　　　エンブレム：《{emblem}》",
     "所持金　　：{money}Cr(借金{debt}Cr)　　　エンブレム：《{emblem}》"],
    ["戦績　　　：{battles}戦{wins}勝({class}クラス){losses}敗 {draws}分 {destroyed}体破壊 {kills}人殺害",
     "戦績　　　：{battles}戦{wins}勝{losses}敗 {draws}分 {destroyed}体破壊 {kills}人殺害"],
    ["修正値　　：攻撃{attack_mod}　回避{evade_mod}　脱出{escape_mod} 　　　　　　　　　　　　　勝率　：{win_rate}%"],
    ["メカニック：{mechanic}　ＭＴＬ　　：{mtl}({mtl_bonus})　　 首賞金：{bounty}Cr"],
    ["-" * 78],
    ["機体名　　：{machine}({machine_value}Cr)"],
    ["反応性能　：{reaction}　　　　　　　 移動力　　：{mobility}　　　　　"
     "[移動{move_pct}%静止{still_pct}%防御{defend_pct}%]"],
    ["攻撃修正　：{attack_total}　　　　　　　 回避修正　：{evade_total}　　　　　　　 脱出修正　：{escape_total}"],
    ["追加装甲　：無し",
     "追加装甲　：{armor}[頭部({armor_head})-胴部({armor_body})-右腕({armor_right_arm})-左腕({armor_left_arm})-右脚({armor_right_leg})"
     "-左脚({armor_left_leg})]"],
    ["フレーム　：{frame}　エンジン　：{engine}"],
    ["ＣＯＭ　　：{com}　プロコマ　：{procom}"],
    ["ＭＤ　　　：{md}　出現位置　：{appear}"],
    ["センサー　：{sensor}　敵指定　　：{enemy}"],
    ["補助移動　：{aux_move}　同盟指定　：{alliance}"],
    ["脱出装置　：{escape_device}　味方指定　：{friend}"],
    ["反応増幅　：　　　　　　　　　　　　　チーム指定：{team}",
     "反応増幅　：{amplifier}[{amplifier_pct}%{amplifier_minutes}分]チーム指定：{team}"],
]


def _pieces(form):
    """A format line as its literal bytes and value names: [bytes, name, bytes, ...], always
    beginning and ending with bytes (empty where a value stands at the end)."""
    pieces = []
    for i, piece in enumerate(re.split(r"\{([^}]*)\}", form)):
        pieces.append(piece.encode("cp932") if i % 2 == 0 else piece)
    return pieces


_SHEET_FORMS = [[_pieces(form) for form in forms] for forms in _SHEET_LINES]
_ARMOR_LINE = 9


def _is_lead(byte):
    return 0x81 <= byte <= 0x9F or 0xE0 <= byte <= 0xFC


def _find_after_value(text, literal, start):
    """Where literal begins after a value that starts at start: the first place at a character
    boundary (a lead byte and its second byte are one character, so the second byte of ー,
    0x5B, is no "["), else, where a value ends in half a character, the first place at all."""
    at = start
    while at <= len(text) - len(literal):
        if text.startswith(literal, at):
            return at
        at += 2 if _is_lead(text[at]) else 1
    return text.find(literal, start)


def _match_form(text, pos, pieces, end_literal):
    """Matches one format line at pos; the line ends where end_literal begins (the next
    line's label after a line break) or at the end of text. Returns (values, position after
    the line) or None."""
    values = []
    pieces = pieces[:-1] + [pieces[-1] + end_literal if end_literal is not None else pieces[-1]]
    for i in range(0, len(pieces), 2):
        literal = pieces[i]
        if i == 0:
            if not text.startswith(literal, pos):
                return None
            pos += len(literal)
            continue
        name = pieces[i - 1]
        if end_literal is None and i == len(pieces) - 1 and not literal:
            values.append((name, text[pos:]))
            pos = len(text)
            continue
        at = _find_after_value(text, literal, pos)
        if at < 0:
            return None
        values.append((name, text[pos:at]))
        pos = at + len(literal)
    if end_literal is not None:
        pos -= len(end_literal)
    elif pos != len(text):
        return None
    return values, pos


_HEADING = re.compile(re.escape("【No.".encode("cp932")) + rb"(\d+)"
                      + re.escape("　[".encode("cp932")) + rb"(.*?)"
                      + re.escape("]】".encode("cp932")) + rb"\n", re.S)


def parse_pilot_sheet(text):
    """text: the sheet's bytes from its owner line to its last line (LF only). Returns the
    values by name, in the order of the sheet; a form that was not printed leaves its values
    out (no debt without debt, no class outside RSK files, no armour parts for 無し, whose
    armor is 無し, no amplifier when none is named).

    Each line is tried in its forms in turn; a value runs up to the literal text after it, so
    that a value holding a line break of its own still reads whole."""
    values = {}
    pos = 0
    for n, forms in enumerate(_SHEET_FORMS):
        if n + 1 < len(_SHEET_FORMS):
            nexts = {b"\n" + form[0] for form in _SHEET_FORMS[n + 1]}
        else:
            nexts = {None}
        for form in forms:
            found = None
            for end in nexts:
                found = _match_form(text, pos, form, end)
                if found:
                    break
            if found:
                break
        if not found:
            raise ReportError("not a pilot sheet (line %d):\n%s" % (n + 3, decode(text)))
        line_values, pos = found
        for name, raw in line_values:
            values[name] = trim(decode(raw))
        if n == _ARMOR_LINE and not line_values:
            values["armor"] = "無し"  # the line's first form: no armour
        if n + 1 < len(_SHEET_FORMS):
            pos += 1  # the line break
    return values


# The weapon table: "%2d %s %s %s ..." with the name 30 bytes and the attribute 18, then the
# 装備 text and five figures (or dashes) separated by spaces.
WEAPON_HEAD = ["No", "武装名", "武装属性", "装備", "攻撃", "防御", "被弾", "AP", "TR"]
WEAPON_HEADER = "No ------------武装名------------ -----武装属性----- 装備 攻撃 防御 被弾 AP TR"
PERFORMANCE_HEAD = ["No", "命中率", "威力", "破壊", "同時", "Att", "Eva", "Mov", "Com", "Sns",
                    "BC", "誘爆", "重量", "Credit", "武装"]
PERFORMANCE_HEADER = ("No --命中率- ---威力-- 破壊 同時 Att Eva Mov Com Sns BC 誘爆 重量 Credit"
                      "  武装")
EMPTY_WEAPON_ROW = ("　" * 10 + " " + "　" * 14 + " ----  ---  ---  --- --  -").encode("cp932")
EMPTY_WEAPON = ["", "", "----", "---", "---", "---", "--", "-"]


def _split_figures(tail, count):
    """tail's (bytes) last count figures, separated by spaces, and the bytes before them. The
    figures are ASCII, and no second byte of a Shift-JIS character is a space."""
    figures = tail.split(b" ")
    figures = [f for f in figures if f][-count:]
    if len(figures) < count or any(not f.isascii() for f in figures):
        return None, None
    cut = len(tail)
    for figure in reversed(figures):
        cut = tail.rindex(figure, 0, cut)
    return tail[:cut], [f.decode("ascii") for f in figures]


def parse_weapon_row(line):
    """The row's values under WEAPON_HEAD; an empty slot's row gives its number, blank name and
    attribute, and the dashes it shows."""
    if line[3:] == EMPTY_WEAPON_ROW:
        return [trim(decode(line[0:2]))] + EMPTY_WEAPON
    if len(line) < 53 or line[2:3] != b" ":
        raise ReportError("not a weapon row: %r" % line)
    equip, figures = _split_figures(line[52:], 5)
    if figures is None:
        raise ReportError("not a weapon row: %r" % line)
    return [trim(decode(line[0:2])), trim(decode(line[3:33])), trim(decode(line[34:52])),
            trim(decode(equip))] + figures


def parse_performance_row(line):
    """"%2d " + nine hit codes + " " + nine power codes + twelve figures (or dashes)."""
    codes, figures = _split_figures(line[3:], 12)
    if figures is None or line[2:3] != b" ":
        raise ReportError("not a performance row: %r" % line)
    # Nine codes, one space, nine codes, each code one byte; where a sheet gave other codes
    # (a double-byte one, fewer), the two runs split at the first space.
    before, fixed = _split_figures(line[22:], 12)
    if line[12:13] == b" " and fixed is not None and not before.strip(b" "):
        hits, powers, figures = line[3:12], line[13:22], fixed
    else:
        hits, _, powers = codes.rstrip(b" ").partition(b" ")
    return [trim(decode(line[0:2])), trim(decode(hits)), trim(decode(powers))] + figures


def _rows(text, fixed):
    """The six rows of a weapon table, each begun by its number "%2d " at the start of a line;
    a row may hold line breaks of its own, within its first `fixed` bytes (fixed-width cells)
    or after them."""
    starts = [0]
    for n in range(2, 7):
        at = text.find(b"\n" + b"%2d " % n, starts[-1] + fixed)
        if at < 0:
            raise ReportError("no row %d in:\n%s" % (n, decode(text)))
        starts.append(at + 1)
    ends = [at - 1 for at in starts[1:]] + [len(text)]
    rows = [text[a:b] for a, b in zip(starts, ends)]
    for n, row in enumerate(rows, 1):
        if not row.startswith(b"%2d " % n):
            raise ReportError("row %d out of place: %r" % (n, row))
    return rows


TOTALS_START = "　".encode("cp932") * 21 + " 総合防御率".encode("cp932")
TOTALS = re.compile(
    "　" * 21 + " 総合防御率：( *-?\\d+)% 総合被弾率：( *-?\\d+)%")


class Entry:
    def __init__(self):
        self.number = None
        self.file_label = None
        self.sheet = {}
        self.weapons = []
        self.performance = []
        self.totals = None


class Report:
    def __init__(self):
        self.roster = []
        self.entries = []


def parse_report(data):
    """data: START.txt's bytes. Returns a Report; raises ReportError where the text is not
    in the report's form."""
    text = data.replace(b"\r\n", b"\n")
    lines = text.split(b"\n")
    report = Report()
    i = lines.index(ROSTER_BORDER)
    if lines[i + 2] != ROSTER_BORDER:
        raise ReportError("no roster head")
    i += 3
    # A row may hold a line break of its own (the emblem cell can): rows end in "|".
    while lines[i] != ROSTER_BORDER:
        row = lines[i]
        while not _ROSTER_TAIL.fullmatch(row[36:]):
            i += 1
            if i >= len(lines) or lines[i] == ROSTER_BORDER:
                raise ReportError("roster row without its end: %r" % row)
            row += b"\n" + lines[i]
        report.roster.append(parse_roster_row(row))
        i += 1
    body = b"\n".join(lines[i + 1:])
    weapon_header = WEAPON_HEADER.encode("cp932")
    performance_header = PERFORMANCE_HEADER.encode("cp932")
    rule = b"-" * 78
    blocks = [m.start() for m in _HEADING.finditer(body)]
    if len(blocks) != len(report.roster):
        raise ReportError("%d roster rows but %d entry headings" % (
            len(report.roster), len(blocks)))
    for start, end in zip(blocks, blocks[1:] + [len(body)]):
        block = body[start:end]
        entry = Entry()
        heading = _HEADING.match(block)
        entry.number = int(heading.group(1))
        if entry.number != len(report.entries) + 1:
            raise ReportError("entry %d after entry %d" % (entry.number, len(report.entries)))
        entry.file_label = decode(heading.group(2))
        after = block[heading.end() - 1:]
        if not after.startswith(b"\n" + rule + b"\n"):
            raise ReportError("entry %d: no rule after the heading" % entry.number)
        after = after[len(rule) + 2:]
        at = after.rindex(b"\n" + weapon_header + b"\n")
        entry.sheet = parse_pilot_sheet(after[:at])
        tables = after[at + len(weapon_header) + 2:]
        at = tables.index(b"\n" + performance_header + b"\n")
        entry.weapons = [parse_weapon_row(row) for row in _rows(tables[:at], 52)]
        performance = tables[at + len(performance_header) + 2:]
        at = performance.index(b"\n" + TOTALS_START)
        entry.performance = [parse_performance_row(row) for row in _rows(performance[:at], 3)]
        performance_lines = performance[at + 1:].split(b"\n")
        totals = TOTALS.fullmatch(decode(performance_lines[0]))
        if len(entry.weapons) != 6 or not totals or performance_lines[1] != rule:
            raise ReportError("entry %d: tables not in the report's form" % entry.number)
        entry.totals = [trim(t) for t in totals.groups()]
        report.entries.append(entry)
    return report
