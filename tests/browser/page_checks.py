"""What a reader of START.html meets, checked in a real browser, and the figures read from the
page's cells set against those of START.txt.

The page's hooks: the roster <table class="roster"> with one <tr data-entry="K"> per entry whose
first link is <a href="#entry-K">; each entry a <section class="entry" id="entry-K"> holding
<table class="pilot">, <table class="weapons"> and <table class="performance">, whose cells hold
each value's text as START.txt shows it, trimmed of its padding; the grade charts
<svg class="grades">, the findings <ul class="findings">.
"""

import base64
import json
import os
import re

import report_text

WIDTHS = (375, 1280)

# Everything the figures are compared on, read in one pass: per table its column heads and
# its body's rows of cell texts; the pilot table and the totals by their cells' data-field.
_READ_PAGE = r"""
(() => {
  const texts = list => [...list].map(e => e.textContent);
  const table = (root, name) => {
    const t = root.querySelector('table.' + name);
    return t && {heads: texts(t.querySelectorAll('thead th')),
                 rows: [...t.querySelectorAll('tbody tr')].map(tr => texts(tr.querySelectorAll('td'))),
                 titles: [...t.querySelectorAll('tbody tr')].map(
                     tr => [...tr.querySelectorAll('td')].map(td => td.title))};
  };
  const fields = t => t && Object.fromEntries([...t.querySelectorAll('td[data-field]')].map(
      td => [td.dataset.field, td.textContent]));
  return {
    lang: document.documentElement.lang,
    charset: document.characterSet,
    roster: table(document, 'roster'),
    rosterEntries: [...document.querySelectorAll('table.roster tr[data-entry]')].map(
        tr => tr.dataset.entry),
    marks: [...document.querySelectorAll('table.roster tr[data-entry]')].map(
        tr => texts(tr.querySelectorAll('.mark')).join(' ')),
    entries: [...document.querySelectorAll('section.entry')].map(s => ({
      id: s.id,
      pilot: fields(s.querySelector('table.pilot')),
      weapons: table(s, 'weapons'),
      performance: table(s, 'performance'),
      totals: fields(s.querySelector('table.performance tfoot')),
      charts: s.querySelectorAll('svg.grades').length,
      findings: texts(s.querySelectorAll('ul.findings > li')),
    })),
    tags: [...new Set([...document.getElementsByTagName('*')].map(e => e.localName))].sort(),
    outside: [...document.querySelectorAll('link[href], script[src], img[src], iframe, object')]
        .map(e => e.outerHTML.slice(0, 120)),
  };
})()
"""

# Sideways scrolling at the window's width: the page may not be wider than the window; where it
# is, the widest elements that stick out (and are not inside a box that scrolls by itself). A
# phone lays out a page that is wider, or has no viewport of the device's width, in a wider
# window and shrinks it: so the page's width is set against the device's width, not innerWidth.
_SIDEWAYS = r"""
(width => {
  // Entries far from the window are not laid out (content-visibility): lay them all out,
  // so that whatever would stick out of any of them is measured.
  const all = document.head.appendChild(document.createElement('style'));
  all.textContent = 'section.entry{content-visibility:visible!important}';
  const page = document.scrollingElement;
  const out = [];
  const meta = document.querySelector('meta[name="viewport"]');
  if (page.scrollWidth > width) {
    const scrolls = e => { for (let p = e.parentElement; p; p = p.parentElement) {
      const o = getComputedStyle(p).overflowX;
      if (o !== 'visible' && p !== page && p !== document.body) return true; } return false; };
    const name = e => e.tagName.toLowerCase() +
        (typeof e.className === 'string' && e.className ?
         '.' + e.className.split(' ').join('.') : '') + (e.id ? '#' + e.id : '') +
        (e.closest('section') ? ' in #' + e.closest('section').id : '');
    for (const e of document.body.querySelectorAll('*')) {
      const r = e.getBoundingClientRect();
      if (r.right > width + 0.5 && !scrolls(e)) out.push([Math.round(r.right), name(e)]);
    }
    // A line of text can stick out of a box that fits (a run of spaces that cannot wrap).
    const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    for (let n; (n = walk.nextNode());) {
      if (scrolls(n)) continue;
      range.selectNodeContents(n);
      let right = 0;
      for (const line of range.getClientRects()) right = Math.max(right, line.right);
      if (right > width + 0.5)
        out.push([Math.round(right), 'text in ' + name(n.parentElement) + ': ' +
                  JSON.stringify(n.textContent.slice(0, 60))]);
    }
    out.sort((a, b) => b[0] - a[0]);
  }
  const scrollWidth = page.scrollWidth;
  all.remove();
  return {scrollWidth: scrollWidth, innerWidth: innerWidth, culprits: out.slice(0, 5),
          count: out.length, viewport: meta ? meta.content : null};
})
"""


# Every roster link, clicked as a reader would: its target must be its entry's section, and
# after the click the section must stand at the top of the window (or the page must be scrolled
# to its end, when the section is among the last). A smooth scroll is waited for, 2 s at most.
_LINKS = r"""
(async () => {
  const frame = () => new Promise(r => requestAnimationFrame(() => r()));
  const failures = [];
  const rows = [...document.querySelectorAll('table.roster tr[data-entry]')];
  for (const row of rows) {
    const k = row.dataset.entry;
    const a = row.querySelector('a');
    const href = a && a.getAttribute('href');
    if (href !== '#entry-' + k) { failures.push(k + ': first link is ' + href); continue; }
    const target = document.getElementById('entry-' + k);
    if (!target || !target.matches('section.entry')) {
      failures.push(k + ': no section.entry#entry-' + k); continue; }
    window.scrollTo(0, 0);
    a.click();
    // What the reader sees is the visual viewport: on a phone it can scroll within a wider
    // layout viewport. A jump is done at once; a smooth scroll is waited for, frame by frame.
    const view = window.visualViewport;
    const there = () => {
      const top = target.getBoundingClientRect().top + window.scrollY - view.pageTop;
      const end = document.scrollingElement.scrollHeight - view.height;
      return top >= -2 && (top <= 100 || view.pageTop >= end - 1);
    };
    let last = NaN;
    const start = performance.now();
    while (!there() && performance.now() - start < 2000) {
      await frame();
      if (view.pageTop === last) break;
      last = view.pageTop;
    }
    const top = target.getBoundingClientRect().top + window.scrollY - view.pageTop;
    if (!there())
      failures.push(k + ': after the click the section is at ' + Math.round(top) +
                    ' px from the top, the page scrolled to ' + Math.round(view.pageTop));
    if (decodeURIComponent(location.hash) !== href)
      failures.push(k + ': address is ' + location.hash);
  }
  window.scrollTo(0, 0);
  return {count: rows.length, failures: failures};
})()
"""

# The page's own clock, in milliseconds from the start of its navigation: its first paint,
# the end of its parsing (DOMContentLoaded) and of its load event.
_TIMING = r"""
(() => { const n = performance.getEntriesByType('navigation')[0];
         const paint = performance.getEntriesByType('paint')[0];
         return {paint: paint ? paint.startTime : null, parsed: n.domContentLoadedEventEnd,
                 load: n.loadEventEnd, elements: document.getElementsByTagName('*').length}; })()
"""


class Findings:
    """The faults found, each under the name of its check."""

    def __init__(self):
        self.faults = []

    def add(self, check, message):
        self.faults.append((check, message))

    def checks(self):
        return {check for check, _ in self.faults}

    def __str__(self):
        return "\n".join("[%s] %s" % fault for fault in self.faults)


def page_url(path):
    return "file://" + os.path.abspath(path)


def _measures(browser, seconds):
    """The load just done, in seconds: first paint, parsed, loaded, and open, until the browser
    answered after the load, its layout of the page done."""
    timing = browser.evaluate(_TIMING)
    return {"open": seconds, "load": timing["load"] / 1000.0,
            "parsed": timing["parsed"] / 1000.0,
            "paint": (timing["paint"] or timing["load"]) / 1000.0,
            "elements": timing["elements"]}


def time_load(browser, html_path, width):
    """One more load of the page at width: its measures, as look() gives them."""
    browser.set_width(width, mobile=width < 600)
    measures = _measures(browser, browser.open(page_url(html_path)))
    browser.console_errors()
    return measures


def look(browser, html_path, findings, shots=None, tables_shot=None, pdf=None):
    """Opens the page at each width and checks it: no console error, no sideways scrolling, every
    roster link reaching its section; printed, each entry on a page of its own. shots: {width:
    png path}; tables_shot: the first weapon tables at 375 px; pdf: the page printed on A4.
    Returns the page as read by _READ_PAGE and the load times."""
    url = page_url(html_path)
    measures = {}
    page = None
    for width in WIDTHS:
        mobile = width < 600
        browser.set_width(width, mobile=mobile)
        measures[width] = _measures(browser, browser.open(url))
        for error in browser.console_errors():
            findings.add("console", "%d px: %s" % (width, error))
        side = browser.evaluate("(%s)(%d)" % (_SIDEWAYS, width))
        if mobile and "width=device-width" not in (side["viewport"] or "").replace(" ", ""):
            findings.add("viewport", "%d px: no viewport of the device's width: %s" % (
                width, side["viewport"]))
        if side["scrollWidth"] > width:
            findings.add("sideways", "%d px: the page is %d px wide; %d things stick out, the "
                         "widest: %s" % (width, side["scrollWidth"], side["count"],
                                         _json(side["culprits"])))
        if shots and width in shots:
            browser.screenshot(shots[width])  # as the page opens, before any click
        links = browser.evaluate(_LINKS, timeout=60 + 3 * 300)
        for failure in links["failures"]:
            findings.add("links", "%d px: %s" % (width, failure))
        if page is None:
            page = browser.evaluate(_READ_PAGE)
        if tables_shot and mobile:
            browser.evaluate("document.querySelector('section.entry table.weapons')"
                             "?.scrollIntoView({block: 'start'})")
            browser.screenshot(tables_shot)
            browser.evaluate("window.scrollTo(0, 0)")
        for error in browser.console_errors():
            findings.add("console", "%d px, after the clicks: %s" % (width, error))
    # Printed, each entry starts on a page of its own.
    browser.call("Emulation.setEmulatedMedia", {"media": "print"})
    breaks = browser.evaluate("[...document.querySelectorAll('section.entry')].map("
                              "s => getComputedStyle(s).breakBefore)")
    browser.call("Emulation.setEmulatedMedia", {"media": ""})
    for k, value in enumerate(breaks, 1):
        if value not in ("page", "left", "right", "recto", "verso"):
            findings.add("print", "entry %d starts no page when printed (break-before: %s)" % (
                k, value))
            break
    if pdf:
        data = browser.call("Page.printToPDF", {
            "paperWidth": 8.27, "paperHeight": 11.69, "printBackground": True},
            timeout=120)["data"]
        with open(pdf, "wb") as f:
            f.write(base64.b64decode(data))
    if page["outside"]:
        findings.add("offline", "the page loads from outside: %s" % page["outside"])
    if page["lang"] != "ja":
        findings.add("lang", 'lang is "%s", not "ja"' % page["lang"])
    return page, measures


# Comparing the page with START.txt, value by value.

def _json(value):
    return json.dumps(value, ensure_ascii=False)


_BYTE_ESCAPE = re.compile(r"\\x([0-9A-Fa-f]{2})")


def _norm(text):
    """A text as the page and the report are compared on: a CR as a line feed (HTML reads a CR
    in the page as one), a byte shown as \\xNN in either case of hex digits, trimmed of
    padding."""
    text = _BYTE_ESCAPE.sub(lambda m: "\\x" + m.group(1).upper(), text)
    return report_text.trim(text.replace("\r\n", "\n").replace("\r", "\n"))


def compare(page, report, findings, check_findings=None):
    """Sets the page's cells against the report's values: the roster row by row, and per entry
    its pilot sheet (field by field), weapon table and performance table (row by row, cell by
    cell) and totals. check_findings: per entry, the lines tova-check prints for its sheet
    (without the file name), which the entry's findings list must show in order."""
    ks = [str(k) for k in range(1, len(report.roster) + 1)]
    if page["rosterEntries"] != ks:
        findings.add("roster", "roster rows for entries %s, START.txt has %d" % (
            page["rosterEntries"], len(report.roster)))
    _compare_table(findings, "roster", "roster", page["roster"], report_text.ROSTER_HEAD,
                   report.roster)
    if len(page["entries"]) != len(report.entries):
        findings.add("entries", "%d sections, START.txt has %d entries" % (
            len(page["entries"]), len(report.entries)))
    for section, entry in zip(page["entries"], report.entries):
        where = "entry %d" % entry.number
        if section["id"] != "entry-%d" % entry.number:
            findings.add("entries", "%s: section id %s" % (where, section["id"]))
        _compare_fields(findings, "pilot", where, section["pilot"], entry.sheet)
        _compare_table(findings, "weapons", where + " weapons", section["weapons"],
                       report_text.WEAPON_HEAD, entry.weapons)
        _compare_table(findings, "performance", where + " performance",
                       section["performance"], report_text.PERFORMANCE_HEAD,
                       entry.performance)
        _compare_fields(findings, "performance", where + " totals", section["totals"],
                        dict(zip(("total_defense", "total_hit_taken"), entry.totals)))
        # A chart for each weapon with a grade above 0 (a code 1 to 9, or A and beyond); a
        # weapon whose grades are all 0 shows a word instead of an empty chart.
        slots = sum(1 for row, perf in zip(entry.weapons, entry.performance)
                    if row[1:] != report_text.EMPTY_WEAPON and _has_bars(perf[1] + perf[2]))
        if section["charts"] != slots:
            findings.add("charts", "%s: %d grade charts for %d weapons with a grade above 0" % (
                where, section["charts"], slots))
        if check_findings is not None:
            want = check_findings[entry.number - 1]
            got = [" ".join(f.split()) for f in section["findings"]]
            if got != [" ".join(f.split()) for f in want]:
                findings.add("findings", "%s: the page lists %s, tova-check prints %s" % (
                    where, _json(got), _json(want)))
            mark = page["marks"][entry.number - 1] if entry.number <= len(page["marks"]) else ""
            if bool(mark) != bool(want):
                findings.add("findings", "%s: roster mark %s for %d findings" % (
                    where, _json(mark), len(want)))


def _has_bars(codes):
    return any("1" <= c <= "9" or c >= "A" for c in codes)


def _compare_table(findings, check, where, table, heads, want):
    if table is None:
        findings.add(check, "%s: no table" % where)
        return
    if table["heads"][:len(heads)] != heads:
        findings.add(check, "%s: column heads %s, START.txt has %s" % (
            where, _json(table["heads"]), _json(heads)))
        return
    rows = [[_norm(c) for c in row[:len(heads)]] for row in table["rows"]]
    want = [[_norm(c) for c in row] for row in want]
    if len(rows) != len(want):
        findings.add(check, "%s: %d rows, START.txt has %d" % (where, len(rows), len(want)))
    for n, (got, row) in enumerate(zip(rows, want), 1):
        if len(got) != len(row):
            findings.add(check, "%s row %d: %d cells %s, START.txt has %d %s" % (
                where, n, len(got), _json(got), len(row), _json(row)))
            continue
        for head, g, w in zip(heads, got, row):
            if g != w:
                findings.add(check, "%s row %d, %s: page %s, START.txt %s" % (
                    where, n, head, _json(g), _json(w)))


def _compare_fields(findings, check, where, cells, want):
    if cells is None:
        findings.add(check, "%s: no table" % where)
        return
    got = {field: _norm(text) for field, text in cells.items()}
    want = {field: _norm(text) for field, text in want.items()}
    for field in list(want) + [f for f in got if f not in want]:
        if field not in got:
            findings.add(check, "%s: no %s on the page (START.txt: %s)" % (
                where, field, _json(want[field])))
        elif field not in want:
            findings.add(check, "%s: %s %s on the page, not in START.txt" % (
                where, field, _json(got[field])))
        elif got[field] != want[field]:
            findings.add(check, "%s, %s: page %s, START.txt %s" % (
                where, field, _json(got[field]), _json(want[field])))
