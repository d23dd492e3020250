"""What a reader of START.html meets, checked in a real browser, and the figures read from the
page's cells set against those of START.txt.

The page's hooks: the roster <table class="roster"> with one <tr data-entry="K"> per entry whose
first link is <a href="#entry-K">; each entry a <section class="entry" id="entry-K"> holding
<table class="pilot">, <table class="weapons"> and <table class="performance">, whose cells hold
each value's text as START.txt shows it, trimmed of its padding; the grade charts
<svg class="grades">, the findings <ul class="findings">.
"""

import json
import os

import report_text

WIDTHS = (375, 1280)

# Everything the figures are compared on, read in one pass: per table its rows, per row its
# cells with their tag, text and tooltip.
_READ_PAGE = r"""
(() => {
  const rows = table => table ? [...table.querySelectorAll('tr')].map(tr =>
      [...tr.children].map(c => [c.tagName.toLowerCase(), c.textContent, c.title || ''])) : null;
  return {
    lang: document.documentElement.lang,
    charset: document.characterSet,
    roster: rows(document.querySelector('table.roster')),
    rosterEntries: [...document.querySelectorAll('table.roster tr[data-entry]')].map(
        tr => tr.dataset.entry),
    entries: [...document.querySelectorAll('section.entry')].map(s => ({
      id: s.id,
      pilot: rows(s.querySelector('table.pilot')),
      weapons: rows(s.querySelector('table.weapons')),
      performance: rows(s.querySelector('table.performance')),
      charts: s.querySelectorAll('svg.grades').length,
      findings: [...s.querySelectorAll('ul.findings > li')].map(li => li.textContent),
    })),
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
  const page = document.scrollingElement;
  const out = [];
  const meta = document.querySelector('meta[name="viewport"]');
  if (page.scrollWidth > width) {
    const scrolls = e => { for (let p = e.parentElement; p; p = p.parentElement) {
      const o = getComputedStyle(p).overflowX;
      if ((o === 'auto' || o === 'scroll' || o === 'hidden') && p !== page &&
          p !== document.body) return true; } return false; };
    for (const e of document.body.querySelectorAll('*')) {
      const r = e.getBoundingClientRect();
      if (r.right > width + 0.5 && !scrolls(e))
        out.push([Math.round(r.right), e.tagName.toLowerCase() +
                  (e.className && e.className.baseVal === undefined && e.className ?
                   '.' + String(e.className).split(' ').join('.') : '') +
                  (e.id ? '#' + e.id : '')]);
    }
    out.sort((a, b) => b[0] - a[0]);
  }
  return {scrollWidth: page.scrollWidth, innerWidth: innerWidth, culprits: out.slice(0, 5),
          viewport: meta ? meta.content : null};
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
    await frame();
    a.click();
    // What the reader sees is the visual viewport: on a phone it can scroll within a wider
    // layout viewport.
    const view = window.visualViewport;
    let last = NaN;
    const start = performance.now();
    while (performance.now() - start < 2000) {
      await frame();
      if (view.pageTop === last) break;
      last = view.pageTop;
    }
    const top = target.getBoundingClientRect().top + window.scrollY - view.pageTop;
    const end = document.scrollingElement.scrollHeight - view.height;
    if (!(top >= -2 && (top <= 100 || view.pageTop >= end - 1)))
      failures.push(k + ': after the click the section is at ' + Math.round(top) +
                    ' px from the top, the page scrolled to ' + Math.round(view.pageTop));
    if (decodeURIComponent(location.hash) !== href)
      failures.push(k + ': address is ' + location.hash);
  }
  window.scrollTo(0, 0);
  return {count: rows.length, failures: failures};
})()
"""

_TIMING = r"""
(() => { const n = performance.getEntriesByType('navigation')[0];
         return {domContentLoaded: n.domContentLoadedEventEnd, load: n.loadEventEnd}; })()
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


def look(browser, html_path, findings, shots=None, tables_shot=None):
    """Opens the page at each width and checks it: no console error, no sideways scrolling, every
    roster link reaching its section. shots: {width: png path}. Returns the page as read by
    _READ_PAGE and the load times."""
    url = page_url(html_path)
    measures = {}
    page = None
    for width in WIDTHS:
        mobile = width < 600
        browser.set_width(width, mobile=mobile)
        seconds = browser.open(url)
        timing = browser.evaluate(_TIMING)
        measures[width] = {"open": seconds, "load": timing["load"] / 1000.0}
        for error in browser.console_errors():
            findings.add("console", "%d px: %s" % (width, error))
        side = browser.evaluate("(%s)(%d)" % (_SIDEWAYS, width))
        if mobile and "width=device-width" not in (side["viewport"] or "").replace(" ", ""):
            findings.add("viewport", "%d px: no viewport of the device's width: %s" % (
                width, side["viewport"]))
        if side["scrollWidth"] > width:
            findings.add("sideways", "%d px: the page is %d px wide; sticking out: %s" % (
                width, side["scrollWidth"], side["culprits"]))
        links = browser.evaluate(_LINKS, timeout=60 + 3 * 300)
        for failure in links["failures"]:
            findings.add("links", "%d px: %s" % (width, failure))
        if shots and width in shots:
            browser.screenshot(shots[width])
        if page is None:
            page = browser.evaluate(_READ_PAGE)
        if tables_shot and mobile:
            browser.evaluate("document.querySelector('section.entry table.weapons')"
                             "?.scrollIntoView({block: 'start'})")
            browser.screenshot(tables_shot)
            browser.evaluate("window.scrollTo(0, 0)")
        for error in browser.console_errors():
            findings.add("console", "%d px, after the clicks: %s" % (width, error))
    if page["outside"]:
        findings.add("offline", "the page loads from outside: %s" % page["outside"])
    if page["lang"] != "ja":
        findings.add("lang", 'lang is "%s", not "ja"' % page["lang"])
    return page, measures


# Comparing the page with START.txt, value by value.

def _cells(rows, tag="td"):
    return [[text for t, text, _ in row if t == tag] for row in rows or []]


def _norm(text):
    return report_text.trim(text)


def compare(page, report, findings):
    """Sets the page's cells against the report's values: the roster row by row, and per entry
    its pilot sheet (by label), weapon table and performance table (row by row, cell by
    cell)."""
    roster = [row for row in _cells(page["roster"]) if row]
    if page["rosterEntries"] != [str(k) for k in range(1, len(report.roster) + 1)]:
        findings.add("roster", "roster rows for entries %s, START.txt has %d" % (
            page["rosterEntries"], len(report.roster)))
    for k, (got, want) in enumerate(zip(roster, report.roster), 1):
        _compare_row(findings, "roster", "roster row %d" % k, [_norm(c) for c in got], want)
    if len(page["entries"]) != len(report.entries):
        findings.add("entries", "%d sections, START.txt has %d entries" % (
            len(page["entries"]), len(report.entries)))
    for section, entry in zip(page["entries"], report.entries):
        where = "entry %d" % entry.number
        if section["id"] != "entry-%d" % entry.number:
            findings.add("entries", "%s: section id %s" % (where, section["id"]))
        _compare_sheet(findings, where, section["pilot"], entry.sheet)
        for name, rows, want in (("weapons", section["weapons"], entry.weapons),
                                 ("performance", section["performance"], entry.performance)):
            got = [[_norm(c) for c in row] for row in _cells(rows) if row]
            if len(got) != len(want):
                findings.add(name, "%s: %d rows, START.txt has %d" % (where, len(got),
                                                                     len(want)))
            for n, (g, w) in enumerate(zip(got, want), 1):
                _compare_row(findings, name, "%s %s row %d" % (where, name, n), g, w)


def _compare_row(findings, check, where, got, want):
    if got == want:
        return
    if len(got) != len(want):
        findings.add(check, "%s: %d cells %s, START.txt has %d %s" % (
            where, len(got), json.dumps(got, ensure_ascii=False), len(want),
            json.dumps(want, ensure_ascii=False)))
        return
    for column, (g, w) in enumerate(zip(got, want)):
        if g != w:
            findings.add(check, "%s, cell %d: page %s, START.txt %s" % (
                where, column + 1, json.dumps(g, ensure_ascii=False),
                json.dumps(w, ensure_ascii=False)))


def _sheet_cells(rows):
    """The pilot table's values by label: each <td> under the <th> before it in its row."""
    values = {}
    for row in rows or []:
        label = None
        for tag, text, _ in row:
            if tag == "th":
                label = text.strip(" \u3000：:")
            elif label is not None:
                values.setdefault(label, []).append(_norm(text))
    return values


def _compare_sheet(findings, where, rows, sheet):
    got = _sheet_cells(rows)
    for label, want in sheet.items():
        if label not in got:
            findings.add("pilot", "%s: no %s in the pilot table (START.txt: %s)" % (
                where, label, json.dumps(want, ensure_ascii=False)))
        elif want not in got[label]:
            findings.add("pilot", "%s, %s: page %s, START.txt %s" % (
                where, label, json.dumps(got[label], ensure_ascii=False),
                json.dumps(want, ensure_ascii=False)))
