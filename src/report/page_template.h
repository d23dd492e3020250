// The layout of START.html in one place: the style sheet, the markup around the figures and
// the page's own words, so that the page can be redesigned here without touching the figures
// (page.cc puts the figures in).
//
// The markup that the page's browser tests find, which stays as it is:
//   the roster           <table class="roster">, one <tr data-entry="K"> per entry whose first
//                        link is <a href="#entry-K">
//   each entry           <section class="entry" id="entry-K">
//   its tables           <table class="pilot">, <table class="weapons">,
//                        <table class="performance">; each <td> holds one value exactly as
//                        START.txt shows it, without the spaces that pad it to its column
//                        (a pilot value's <td> names its field: data-field="money")
//   the grades' charts   <svg class="grades">, one per weapon that is not an empty slot and
//                        has a grade above 0 (one whose grades are all 0 shows a word)
//   the way back         <div id="roster"> around the roster, linked from each entry's end
//   the findings         <ul class="findings">, only for a sheet that has findings
//   a cut text           the cell shows it cut, its whole text stands in title=""

#ifndef TOVA_REPORT_PAGE_TEMPLATE_H_
#define TOVA_REPORT_PAGE_TEMPLATE_H_

namespace tova {
namespace page_template {

// The style sheet, inline in the page's head. Nothing is fetched: the system's fonts, no
// images, no script.
extern const char kStyle[];

// The page up to the style sheet: {1} is the page's title.
extern const char kHeadOpen[];
// From the style sheet's end to the banner: {1} is the banner's text.
extern const char kHeadClose[];
// The page's end.
extern const char kPageEnd[];

// The roster: kRosterOpen, then the heads (each in kHead), kRosterHeadEnd, then a row per
// entry (kRosterRowOpen with {1} the entry's number, then its cells), then kRosterClose.
extern const char kRosterOpen[];
extern const char kRosterHeadEnd[];
extern const char kRosterRowOpen[];
extern const char kRowClose[];
extern const char kRosterClose[];
// The roster row's mark of a sheet with findings ({1} their count, {2} the tooltip, {3} the
// entry's number) and of a sheet that could not be read ({1} the tooltip).
extern const char kFindingsMark[];
extern const char kUnreadableMark[];

// An entry's section: {1} its number, {2} its title, {3} its kEntryWho or nothing; it ends
// with the link back to the roster ({1} its words), after the findings.
extern const char kEntryOpen[];
extern const char kEntryWho[];  // {1} the owner, {2} the pilot, as the roster shows them
extern const char kEntryClose[];
// tova's message for a sheet it reads as an empty entry: {1} the message.
extern const char kUnreadableNote[];
// The findings: kFindingsOpen ({1} the heading, {2} the entry's number), one kFinding per finding
// ({1} the place, {2} the rule's code, {3} the message), then kFindingsClose.
extern const char kFindingsOpen[];
extern const char kFinding[];
extern const char kFindingsClose[];

// A table in a box of its own that scrolls sideways when the table is wider than the page:
// {1} the table's class, {2} its caption.
extern const char kTableOpen[];
extern const char kTableHeadEnd[];
extern const char kTableClose[];
extern const char kTableCloseWithFoot[];  // {1} the table's foot rows
extern const char kRowOpen[];
extern const char kEmptyRowOpen[];  // the row of an empty weapon slot
// The performance table's totals, its foot: {1} and {3} the labels, {2} and {4} the figures.
extern const char kTotalsRow[];
// The roster's emblem cell ({1} the emblem), whose text wraps within a narrow column.
extern const char kEmblemCell[];
// The roster's cell of marks: {1} the marks, or nothing for a clean sheet.
extern const char kMarkCell[];
// A head cell ({1} its text), a value cell ({1} its text), a value cell that names its field
// ({1} the field, {2} the text), a value cell of a cut text ({1} the whole text, {2} the cut
// one), one that is also a field ({1} the field, {2} the whole text, {3} the cut one).
extern const char kHead[];
extern const char kCell[];
extern const char kFieldCell[];
extern const char kCutCell[];
extern const char kCutFieldCell[];

// The charts of the grades: kChartsOpen, a kChart per weapon, kChartsClose. kChart: {1} the
// slot's number, {2} the weapon's name, {3} the hit-rate codes, {4} the power codes, {5} the
// chart (an <svg class="grades">), {6} and {7} the words of its two series.
extern const char kChartsOpen[];
extern const char kChart[];
extern const char kChartsClose[];
// A weapon whose grades are all 0: kChart's fields, {5} being kNoBarsWord instead of a chart.
extern const char kFlatChart[];

// The page's own words, in Japanese like the report.
extern const char kTitle[];              // the page's title: {1} the version
extern const char kRosterCaption[];      // 登録一覧
extern const char kFindingsHeading[];    // {1} the count
extern const char kFindingsTooltip[];    // {1} the count
extern const char kUnreadableTooltip[];  // the mark's tooltip
extern const char kPilotCaption[];
extern const char kWeaponsCaption[];
extern const char kPerformanceCaption[];
extern const char kChartsCaption[];
extern const char kNoBarsWord[];  // a weapon with no grade above 0
extern const char kBackWord[];    // the link back to the roster
extern const char kHitRateWord[];  // the two series of a chart
extern const char kPowerWord[];
extern const char kTotalDefense[];  // the totals line's two figures
extern const char kTotalHitTaken[];
extern const char kMarkHead[];        // the roster's column of marks
extern const char kPilotHeadLabel[];  // the pilot table's two column heads
extern const char kPilotHeadValue[];
extern const char kNoArmor[];  // the sheet's word for no additional armour

// The label of each value of the pilot sheet, by the value's field, in the sheet's order.
struct PilotLabel {
  const char* field;
  const char* label;
};
extern const PilotLabel kPilotLabels[];
extern const int kPilotLabelCount;

}  // namespace page_template
}  // namespace tova

#endif  // TOVA_REPORT_PAGE_TEMPLATE_H_
