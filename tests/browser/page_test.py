"""START.html as tova-html writes it, in headless Chromium, set against START.txt as tova writes
it for the same sheets: the examples, a sample of the regression corpus, and a page of 300
entries whose load time is measured.

For each case the sheets are copied into a temporary folder, where tova, tova-html and
tova-check run on them in the same order; the page is opened at 375 px (as a phone) and at
1280 px. Screenshots go to $TOVA_BROWSER_OUT (build/browser), with the measures in
measures.txt there and the examples' page printed on A4, START.pdf.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import chromium
import page_checks
import report_text

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TOVA_SOURCE_DIR", os.path.join(HERE, "..", ".."))
BUILD = os.path.join(SOURCE, "build", "default")
TOVA = os.environ.get("TOVA_BINARY", os.path.join(BUILD, "tova"))
TOVA_HTML = os.environ.get("TOVA_HTML_BINARY", os.path.join(BUILD, "tova-html"))
TOVA_CHECK = os.environ.get("TOVA_CHECK_BINARY", os.path.join(BUILD, "tova-check"))
OUT = os.environ.get("TOVA_BROWSER_OUT", os.path.join(SOURCE, "build", "browser"))
REGRESSION = os.path.join(SOURCE, "tests", "data", "regression")

# The 300-entry page, in the best of three loads, must show its first part within PAINT_LIMIT
# seconds and end its load event within LOAD_LIMIT. On the 15-core development machine, busy
# with other builds (a load average of 12 to 20), single loads painted after 0.3 to 1.2 s and
# loaded after 1.8 to 12 s, the best of three within 3 s: the margins cover a slower machine
# and catch a page that became several times slower.
PAINT_LIMIT_SECONDS = 4.0
LOAD_LIMIT_SECONDS = 12.0
# A program's run on 300 sheets.
RUN_LIMIT_SECONDS = 120


def regression_sample():
    """30 sheets, every 20th of realistic/, every 30th of edge/ and every 10th of bytes/, as
    paths relative to the regression folder (a sheet's label is its file name)."""
    names = []
    for folder, step in (("realistic", 20), ("edge", 30), ("bytes", 10)):
        sheets = sorted(os.listdir(os.path.join(REGRESSION, folder)))
        names += [folder + "/" + name for name in sheets[::step]]
    return names


def run(program, names, folder):
    start = time.monotonic()
    done = subprocess.run([program] + names + ["/w"], cwd=folder, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=RUN_LIMIT_SECONDS)
    if done.returncode < 0 or done.returncode > 2:
        raise AssertionError("%s ended with %d:\n%s" % (
            program, done.returncode, done.stderr.decode("utf-8", "replace")))
    return done, time.monotonic() - start


def check_lines(output, names):
    """tova-check's findings per sheet, each without the sheet's name."""
    lines = output.decode("utf-8", "replace").splitlines()
    per_sheet = []
    for name in names:
        prefix = name + ":"
        per_sheet.append([line[len(prefix):] for line in lines if line.startswith(prefix)])
    return per_sheet


class Case:
    """One run of the three programs on some sheets, and the page checked in the browser."""

    def __init__(self, browser, source_dir, names, shot_prefix=None, loads=1, print_pdf=False):
        self.findings = page_checks.Findings()
        with tempfile.TemporaryDirectory(prefix="tova-page-") as folder:
            for name in names:
                os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
                shutil.copyfile(os.path.join(source_dir, name), os.path.join(folder, name))
            _, self.tova_seconds = run(TOVA, names, folder)
            _, self.html_seconds = run(TOVA_HTML, names, folder)
            checked, _ = run(TOVA_CHECK, names, folder)
            html = os.path.join(folder, "START.html")
            if not os.path.exists(html):
                raise AssertionError("tova-html wrote no START.html")
            self.page_bytes = os.path.getsize(html)
            shots = tables = pdf = None
            if shot_prefix:
                os.makedirs(OUT, exist_ok=True)
                shots = {w: os.path.join(OUT, "%s-%d.png" % (shot_prefix, w))
                         for w in page_checks.WIDTHS}
                tables = os.path.join(OUT, "%s-375-tables.png" % shot_prefix)
                pdf = os.path.join(OUT, "%s.pdf" % shot_prefix) if print_pdf else None
            page, self.measures = page_checks.look(browser, html, self.findings, shots, tables,
                                                   pdf)
            # The best of several loads: the machine may be busy with other work.
            self.all_loads = {w: [m] for w, m in self.measures.items()}
            for width in page_checks.WIDTHS:
                for _ in range(loads - 1):
                    self.all_loads[width].append(page_checks.time_load(browser, html, width))
                self.measures[width] = min(self.all_loads[width], key=lambda m: m["load"])
            with open(os.path.join(folder, "START.txt"), "rb") as f:
                report = report_text.parse_report(f.read())
            page_checks.compare(page, report, self.findings,
                                check_lines(checked.stdout, names))
            self.page = page
        self.entries = len(names)

    def summary(self):
        def best(width):
            loads = self.all_loads[width]
            if len(loads) == 1:
                return ""
            return " (best of %d loads; the worst loaded in %.2f s)" % (
                len(loads), max(x["load"] for x in loads))
        times = "; ".join(
            "%d px: first paint %.2f s, parsed %.2f s, loaded %.2f s, laid out %.2f s%s" % (
                width, m["paint"], m["parsed"], m["load"], m["open"], best(width))
            for width, m in sorted(self.measures.items()))
        return ("%d entries: START.html %d bytes (%.1f KB per entry), %d elements; %s; "
                "tova %.3f s, tova-html %.3f s (%.2f ms per entry, tova %.2f)" % (
                    self.entries, self.page_bytes, self.page_bytes / 1024.0 / self.entries,
                    self.measures[375]["elements"], times, self.tova_seconds,
                    self.html_seconds, 1000 * self.html_seconds / self.entries,
                    1000 * self.tova_seconds / self.entries))


def note(line):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "measures.txt"), "a", encoding="utf-8") as f:
        f.write(line + "\n")
    print(line, flush=True)


@unittest.skipIf(chromium.find_chromium() is None, "no chromium (make deps-browser)")
class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = chromium.Browser(chromium.find_chromium()).__enter__()
        os.makedirs(OUT, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def test_the_examples(self):
        case = Case(self.browser, os.path.join(SOURCE, "examples"),
                    ["RSK01.TXT", "HEN02.TXT", "E03.TXT"], shot_prefix="START", print_pdf=True)
        note("examples: " + case.summary())
        self.assertFalse(case.findings.faults, "\n" + str(case.findings))

    # Texts of a sheet that are markup, as bytes of its lines: each must stay text on the page.
    MARKUP = [
        (1, b'"<script>x=1</script>"(<b>)'),            # owner, cut in the roster
        (4, b'"<b>&amp;</b>",20,"x",3,2,1,7,12,4'),    # pilot
        (6, '紋章《<》〔１２〕［３］'.encode("cp932")),  # emblem
    ]

    def test_markup_in_a_sheet_stays_text(self):
        with open(os.path.join(SOURCE, "examples", "RSK01.TXT"), "rb") as f:
            lines = f.read().split(b"\n")
        for number, text in self.MARKUP:
            lines[number] = text + (b"\r" if lines[number].endswith(b"\r") else b"")
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "RSK01.TXT"), "wb") as f:
                f.write(b"\n".join(lines))
            case = Case(self.browser, folder, ["RSK01.TXT"])
        self.assertFalse(case.findings.faults, "\n" + str(case.findings))
        self.assertEqual(case.page["entries"][0]["pilot"]["owner"], "<script>x=1</script>")
        self.assertNotIn("script", case.page["tags"])
        self.assertNotIn("b", case.page["tags"])

    def test_a_sample_of_the_regression_corpus(self):
        case = Case(self.browser, REGRESSION, regression_sample(), shot_prefix="sample")
        note("regression sample: " + case.summary())
        self.assertFalse(case.findings.faults, "\n" + str(case.findings))

    def test_a_page_of_300_entries_opens_quickly(self):
        names = ["edge/" + name for name in sorted(os.listdir(os.path.join(REGRESSION, "edge")))]
        self.assertEqual(len(names), 300)
        case = Case(self.browser, REGRESSION, names, shot_prefix="300", loads=3)
        note("300 entries: " + case.summary())
        self.assertFalse(case.findings.faults, "\n" + str(case.findings))
        for width, measure in case.measures.items():
            self.assertLess(measure["paint"], PAINT_LIMIT_SECONDS,
                            "first paint at %d px" % width)
            self.assertLess(measure["load"], LOAD_LIMIT_SECONDS, "load at %d px" % width)


if __name__ == "__main__":
    unittest.main()
