"""The browser checks themselves, on a page of one entry kept as it is (fixture/START.html, as
tova-html wrote it for examples/RSK01.TXT, a clean sheet, beside the START.txt that tova
writes for it; its shield, whose grades are all 0, since shown with a word and no chart): the page passes every check, and each fault put into it is caught by its own
check and by no other.

Also the reading of START.txt back into values, on the regression corpus's whole reports.
"""

import os
import tempfile
import unittest

import chromium
import page_checks
import report_text

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TOVA_SOURCE_DIR", os.path.join(HERE, "..", ".."))
FIXTURE_HTML = os.path.join(HERE, "fixture", "START.html")
FIXTURE_TXT = os.path.join(HERE, "fixture", "START.txt")

# Faults put into the hand-made page: the text replaced, its replacement, and the checks that
# must catch it (and no other).
FAULTS = [
    ("a figure changed", "<td>(20)</td>", "<td>20</td>", {"weapons"}),
    ("a cut name shown whole", "<td>ジョン・ドゥ</td><td>12</td>",
     "<td>ジョン・ドゥー</td><td>12</td>", {"roster"}),
    ("a pilot value lost", '<td data-field="bounty">528</td>', '<td data-field="bounty"></td>',
     {"pilot"}),
    ("a pilot value that START.txt does not show", '<td data-field="debt">1000</td>',
     '<td data-field="debt">1000</td><td data-field="class2">Ｅ</td>', {"pilot"}),
    ("a column head renamed", "<th>被弾</th>", "<th>被弾率</th>", {"weapons"}),
    ("a performance row missing", "<tr><td>6</td><td>111111111</td>", "<tr><td>6</td>",
     {"performance"}),
    ("a wide box", "<body>", '<body><div style="width: 1400px">wide</div>', {"sideways"}),
    ("a table without its scrolling box", '<div class="box"><table class="performance">',
     '<div><table class="performance">', {"sideways"}),
    ("a chart drawn for a weapon whose grades are all 0",
     '<figure class="flat"><p>1 以上のグレードなし</p>',
     '<figure><svg class="grades" viewBox="0 0 90 40"></svg>', {"charts"}),
    ("a chart lost", '<svg class="grades" viewBox="0 0 90 40" role="img" aria-label="6 ',
     '<svg class="lost" viewBox="0 0 90 40" role="img" aria-label="6 ', {"charts"}),
    ("findings for a clean sheet", "<h2>【No.1　[RSK01.TXT]】</h2>",
     '<h2>【No.1　[RSK01.TXT]】</h2><ul class="findings"><li>1:1: x y</li></ul>',
     {"findings"}),
    ("no viewport", '<meta name="viewport" content="width=device-width, initial-scale=1">',
     "", {"viewport", "sideways"}),
    ("a link to nowhere", '<a href="#entry-1">', '<a href="#entry-9">', {"links"}),
    ("a section without its id", 'id="entry-1"', 'id="e1"', {"links", "entries"}),
    ("a link that does not scroll", "</body>",
     "<script>document.addEventListener('click', e => e.preventDefault())</script></body>",
     {"links"}),
    ("a console error", "</body>", "<script>console.error('bad')</script></body>",
     {"console"}),
    ("a script error", "</body>", "<script>undefinedFunction()</script></body>", {"console"}),
    ("a stylesheet from outside", "<title>TOVA",
     '<link rel="stylesheet" href="x.css"><title>TOVA',
     {"console", "offline"}),
    ("no lang", '<html lang="ja">', "<html>", {"lang"}),
    ("entries printed one after the other", "@media print{.entry{break-before:page}",
     "@media print{.entry{}", {"print"}),
]


def check(browser, html):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "START.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(html)
        findings = page_checks.Findings()
        page, _ = page_checks.look(browser, path, findings)
        with open(FIXTURE_TXT, "rb") as f:
            page_checks.compare(page, report_text.parse_report(f.read()), findings, [[]])
        return findings


@unittest.skipIf(chromium.find_chromium() is None, "no chromium (make deps-browser)")
class KeptPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = chromium.Browser(chromium.find_chromium()).__enter__()
        with open(FIXTURE_HTML, encoding="utf-8") as f:
            cls.html = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def test_the_page_passes(self):
        findings = check(self.browser, self.html)
        self.assertFalse(findings.faults, "\n" + str(findings))

    def test_each_fault_is_caught_by_its_check(self):
        for name, old, new, expected in FAULTS:
            with self.subTest(fault=name):
                self.assertEqual(self.html.count(old), 1, "fixture text: " + old)
                findings = check(self.browser, self.html.replace(old, new))
                self.assertEqual(findings.checks(), expected,
                                 "%s:\n%s" % (name, findings))


class ReportTextTest(unittest.TestCase):
    def test_the_whole_reports_read_back(self):
        folder = os.path.join(SOURCE, "tests", "data")
        for name in ("examples.START.txt", "regression/realistic.START.txt",
                     "regression/edge.START.txt", "regression/bytes.START.txt"):
            with self.subTest(report=name):
                with open(os.path.join(folder, name), "rb") as f:
                    report = report_text.parse_report(f.read())
                self.assertEqual(len(report.roster), len(report.entries))
                self.assertEqual([e.number for e in report.entries],
                                 list(range(1, len(report.entries) + 1)))

    # Values that a reading by bytes alone, or line by line, gets wrong.
    CASES = [
        # entry, where, expected
        (1, "amplifier", "ブースター"),     # ー's second byte is "[": not the bracket
        (1, "amplifier_pct", "+20"),
        (1, "armor_left_leg", "1"),         # the sheet's line break after it is no part of it
        (1, "armor_right_leg", "1"),
        (1, "debt", "1000"),
        (2, "debt", None),                  # no debt: the line's first form
        (2, "armor", "無し"),
        (2, "armor_head", None),
        (3, "class", None),                 # not an RSK file: no class
        (1, ("weapons", 2), ["2", "ヒートソード", "白兵剣", "左手", "(20)", "---", "7", "3",
                             "-"]),
        (1, ("weapons", 5), ["5", "", "", "----", "---", "---", "---", "--", "-"]),
        (2, ("performance", 1), ["1", "BBBAAA999", "NNNMMMLLL", "4", "1", "2", "---", "---",
                                 "0", "0", "o", "0", "20", "5000", "3"]),
        (2, ("roster",), ["2", "鈴木花子", "サクラ", "60", "50", "1", "0", "2", "0", "3200",
                          "花"]),
    ]

    def test_values_read_as_the_report_shows_them(self):
        with open(os.path.join(SOURCE, "tests", "data", "examples.START.txt"), "rb") as f:
            report = report_text.parse_report(f.read())
        for k, where, expected in self.CASES:
            with self.subTest(entry=k, where=where):
                entry = report.entries[k - 1]
                if isinstance(where, str):
                    got = entry.sheet.get(where)
                elif where[0] == "roster":
                    got = report.roster[k - 1]
                else:
                    got = getattr(entry, where[0])[where[1] - 1]
                self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
