/*
 * Holds START.html's style sheet, markup and Japanese words as constant strings, with numbered
 * holes such as {1} for what is put in later. Many pieces are fragments: one opens an element that
 * a later one closes, so they form a whole page only when written in the page's order. They also
 * depend on each other by name: the classes in the markup are hooks for the style sheet, and ids
 * in some pieces are the targets of links in others, so a renamed class or id has to change on
 * both sides.
 */
#include "report/page_template.h"

namespace tova {
namespace page_template {

// Among rules of equal weight the later one wins, so order matters: the roster's grey first head
// overrides the white just given to the first column, and the print rules at the end undo the
// scrolling box and content-visibility. The nth-child selectors go by a cell's position in its
// row, so moving a column means moving its alignment here. In the scroll hint, the first space
// after the escape 2192 only ends the escape; the second one is shown.
const char kStyle[] =
    "*{box-sizing:border-box}"
    "body{margin:0 auto;max-width:76rem;padding:0 .75rem 2rem;color:#1d232b;background:#fff;"
    "font:15px/1.5 system-ui,\"Hiragino Sans\",\"Yu Gothic UI\",Meiryo,\"Noto Sans CJK JP\","
    "sans-serif;overflow-wrap:anywhere}"
    "h1{font-size:1.35rem;margin:1rem 0 .5rem}"
    "h2{font-size:1.1rem;margin:2rem 0 .5rem;padding-bottom:.15rem;border-bottom:2px solid #3a5a80}"
    "a{color:#1f4f8a}"
    // A box that scrolls sideways shows a shadow at each edge past which the table goes on
    // (the white covers scroll with the table and uncover the shadows, which stay put).
    ".box{max-width:100%;overflow-x:auto;margin:.4rem 0 1rem;background:"
    "linear-gradient(to right,#fff 40%,#fff0) left/1.5rem 100% no-repeat local,"
    "linear-gradient(to left,#fff 40%,#fff0) right/1.5rem 100% no-repeat local,"
    "radial-gradient(farthest-side at 0 50%,#0004,#0000) left/.6rem 100% no-repeat scroll,"
    "radial-gradient(farthest-side at 100% 50%,#0004,#0000) right/.6rem 100% no-repeat scroll}"
    "table{border-collapse:collapse;font-variant-numeric:tabular-nums}"
    "caption{text-align:left;font-weight:bold;padding:.15rem 0}"
    "th,td{border:1px solid #c9d1db;padding:.1rem .45rem;white-space:nowrap;text-align:left}"
    "th{background:#edf1f6;font-weight:normal}"
    "td{text-align:right}"
    ".pilot td,.roster td:nth-child(2),.roster td:nth-child(3),.weapons td:nth-child(2),"
    ".weapons td:nth-child(3),.weapons td:nth-child(4){text-align:left}"
    ".performance td:nth-child(2),.performance td:nth-child(3){font-family:ui-monospace,"
    "Consolas,monospace;letter-spacing:.05em}"
    "tr.empty td{color:#8a94a0}"
    // The roster's numbers stay in view while the rest of the row scrolls under them.
    ".roster td:first-child,.roster th:first-child{position:sticky;left:0;z-index:1;"
    "background:#fff;box-shadow:inset -1px 0 #c9d1db,3px 0 4px -2px #0003}"
    ".roster th:first-child{background:#edf1f6}"
    // A long emblem wraps within its column instead of widening the roster.
    ".roster .emblem span{display:block;min-width:2.5em;max-width:8em;white-space:normal;"
    "overflow-wrap:anywhere;text-align:left}"
    // On a phone the wide tables say under their captions that they scroll.
    "@media (max-width:40rem){.roster caption::after,.weapons caption::after,"
    ".performance caption::after{content:\"\\3000\\2192  横にスクロール\";font-weight:normal;"
    "font-size:.8rem;color:#5b6570}}"
    "h2 .who{font-weight:normal;margin-left:.6em}"
    ".back{margin:.25rem 0 0;font-size:.9rem}"
    ".mark{color:#b3261e;font-weight:bold;text-decoration:none}"
    ".unreadable{color:#b3261e}"
    ".findings{margin:.3rem 0 1rem;padding:.5rem .75rem .5rem 1.75rem;background:#fff5f3;"
    "border-left:4px solid #b3261e;overflow-wrap:anywhere}"
    ".findings code{font-weight:bold}"
    // A message quotes report lines: their runs of full-width spaces wrap like other text
    // instead of hanging past the line's end.
    ".findings li,.unreadable,.charts figcaption{white-space:break-spaces}"
    ".charts{display:flex;flex-wrap:wrap;gap:.5rem 1rem;margin:.4rem 0 1rem}"
    ".charts figure{margin:0}"
    ".charts figcaption{font-size:.8rem;max-width:10rem;overflow-wrap:anywhere}"
    "svg.grades{display:block;width:10.9rem;height:5.33rem;background:#f8fafc}"
    ".grades .hit{fill:#2f6db5}.grades .power{fill:#e08a1e}.grades .axis{stroke:#7d8792}"
    ".grades .grid{stroke:#dde3ea;stroke-width:.4}"
    ".grades text{font-size:5px;fill:#5b6570;text-anchor:end}.grades .slot{text-anchor:middle}"
    ".charts .flat{width:10rem}.flat p{margin:0 0 .2rem;font-size:.8rem;color:#5b6570;"
    "background:#f8fafc;padding:.2rem .4rem}"
    // A long page lays out only the entries near the window; each keeps the height it had.
    "section.entry{content-visibility:auto;contain-intrinsic-size:auto 3000px}"
    ".key-hit{color:#2f6db5}.key-power{color:#c0730f}"
    // On a wide screen the pilot sheet's labels and values stand three pairs to a row (the
    // grid's padding holds the cells' borders, which overlap by a pixel, inside its box).
    "@media (min-width:60rem){.pilot thead{display:none}.pilot tbody{display:grid;"
    "grid-template-columns:repeat(3,auto auto);padding:0 1px 1px 0}.pilot tr{display:contents}"
    ".pilot th,.pilot td{margin:0 -1px -1px 0}}"
    "@media print{.entry{break-before:page}section.entry{content-visibility:visible}"
    ".box{overflow:visible;background:none}.roster td:first-child,.roster th:first-child"
    "{position:static;box-shadow:none}.back{display:none}a{color:inherit}}";

// The charset comes first in the head because browsers look for it near the start of the page,
// within 1024 bytes. The piece ends inside the open style element, where character references are
// not decoded, so the CSS has to follow unescaped.
const char kHeadOpen[] =
    "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>{1}</title>\n<style>";
const char kHeadClose[] = "</style>\n</head>\n<body>\n<h1>{1}</h1>\n";
const char kPageEnd[] = "</body>\n</html>\n";

const char kRosterOpen[] =
    "<div class=\"box\" id=\"roster\"><table class=\"roster\">\n<caption>{1}</caption>\n"
    "<thead><tr>";
const char kRosterHeadEnd[] = "</tr></thead>\n<tbody>\n";
// The number goes in three times: entry 7 gives data-entry 7, a link to #entry-7 and the text 7.
// The row stays open for its other cells until kRowClose.
const char kRosterRowOpen[] =
    "<tr data-entry=\"{1}\"><td><a href=\"#entry-{1}\">{1}</a></td>";
const char kRowClose[] = "</tr>\n";
const char kRosterClose[] = "</tbody>\n</table></div>\n";
// The holes don't stand in number order: one finding in entry 7 gives a link to #findings-7, then
// the tooltip, then the sign and 1. The link's target exists only if kFindingsOpen is written for
// the same entry.
const char kFindingsMark[] =
    "<a class=\"mark\" href=\"#findings-{3}\" title=\"{2}\">&#9888; {1}</a>";
// A span and no link, since kUnreadableNote has no id to lead to.
const char kUnreadableMark[] = "<span class=\"mark\" title=\"{1}\">&#215;</span>";

const char kEntryOpen[] = "<section class=\"entry\" id=\"entry-{1}\">\n<h2>{2}{3}</h2>\n";
const char kEntryWho[] = "<span class=\"who\">{1} ／ {2}</span>";
const char kEntryClose[] = "<p class=\"back\"><a href=\"#roster\">{1}</a></p>\n</section>\n";
const char kUnreadableNote[] = "<p class=\"unreadable\">{1}</p>\n";
const char kFindingsOpen[] =
    "<ul class=\"findings\" id=\"findings-{2}\" aria-label=\"{1}\">\n";
const char kFinding[] = "<li>{1}: <code>{2}</code> {3}</li>\n";
const char kFindingsClose[] = "</ul>\n";

const char kTableOpen[] =
    "<div class=\"box\"><table class=\"{1}\">\n<caption>{2}</caption>\n<thead><tr>";
const char kTableHeadEnd[] = "</tr></thead>\n<tbody>\n";
const char kTableClose[] = "</tbody>\n</table></div>\n";
// Takes the place of kTableClose and does not follow it: both close the body and the table.
const char kTableCloseWithFoot[] = "</tbody>\n<tfoot>{1}</tfoot>\n</table></div>\n";
const char kRowOpen[] = "<tr>";
const char kEmptyRowOpen[] = "<tr class=\"empty\">";
// The cells span 3 + 1 + 3 + 1 + 7 = 15 columns; if the table's number of columns changes, a
// colspan here has to follow. The percent unit is written here, so the labels in {1} and {3} come
// without it.
const char kTotalsRow[] =
    "<tr class=\"totals\"><th colspan=\"3\">{1} (%)</th><td data-field=\"total_defense\">{2}"
    "</td><th colspan=\"3\">{3} (%)</th><td data-field=\"total_hit_taken\">{4}</td>"
    "<td colspan=\"7\"></td></tr>";
// The inner span carries the width limits because CSS leaves the effect of max-width on a table
// cell undefined.
const char kEmblemCell[] = "<td class=\"emblem\"><span>{1}</span></td>";
const char kMarkCell[] = "<td class=\"marks\">{1}</td>";
const char kHead[] = "<th>{1}</th>";
const char kCell[] = "<td>{1}</td>";
const char kFieldCell[] = "<td data-field=\"{1}\">{2}</td>";
const char kCutCell[] = "<td title=\"{1}\">{2}</td>";
const char kCutFieldCell[] = "<td data-field=\"{1}\" title=\"{2}\">{3}</td>";

const char kChartsOpen[] = "<div class=\"charts\" aria-label=\"{1}\">\n";
// {5} comes first because the chart stands above its caption. The two coloured spans serve as the
// chart's legend, each giving a series' word and then its codes.
const char kChart[] =
    "<figure>{5}<figcaption>{1} {2}<br><span class=\"key-hit\">{6} {3}</span> "
    "<span class=\"key-power\">{7} {4}</span></figcaption></figure>\n";
// Takes the same seven holes as kChart, so either can be filled with the same arguments; a hole
// added to one belongs in the other too.
const char kFlatChart[] =
    "<figure class=\"flat\"><p>{5}</p><figcaption>{1} {2}<br><span class=\"key-hit\">{6} {3}"
    "</span> <span class=\"key-power\">{7} {4}</span></figcaption></figure>\n";
const char kChartsClose[] = "</div>\n";

const char kTitle[] = "TOVA Ver{1} START";
const char kRosterCaption[] = "登録一覧";
const char kFindingsHeading[] = "tova-check の指摘 {1} 件";
const char kFindingsTooltip[] = "tova-check の指摘 {1} 件";
const char kUnreadableTooltip[] = "読めないエントリーファイル";
const char kPilotCaption[] = "パイロット";
const char kWeaponsCaption[] = "武装";
const char kPerformanceCaption[] = "武装性能";
const char kChartsCaption[] = "命中率と威力";
const char kNoBarsWord[] = "1 以上のグレードなし";
// Already markup, since the arrow is a character reference: escaping this text would show the
// reference's letters.
const char kBackWord[] = "&#8593; 登録一覧へ";
const char kHitRateWord[] = "命中率";
const char kPowerWord[] = "威力";
const char kTotalDefense[] = "総合防御率";
const char kTotalHitTaken[] = "総合被弾率";
const char kMarkHead[] = "指摘";
const char kPilotHeadLabel[] = "項目";
const char kPilotHeadValue[] = "値";
const char kNoArmor[] = "無し";

const PilotLabel kPilotLabels[] = {
    {"owner", "オーナー名"},
    {"pilot", "ドーラー名"},
    {"money", "所持金 (Cr)"},
    {"debt", "借金 (Cr)"},
    {"emblem", "エンブレム"},
    {"battles", "戦績 戦"},
    {"wins", "戦績 勝"},
    {"class", "戦績 クラス"},
    {"losses", "戦績 敗"},
    {"draws", "戦績 分"},
    {"destroyed", "戦績 体破壊"},
    {"kills", "戦績 人殺害"},
    {"attack_mod", "修正値 攻撃"},
    {"evade_mod", "修正値 回避"},
    {"escape_mod", "修正値 脱出"},
    {"win_rate", "勝率 (%)"},
    {"mechanic", "メカニック"},
    {"mtl", "ＭＴＬ"},
    {"mtl_bonus", "ＭＴＬ 修正"},
    {"bounty", "首賞金 (Cr)"},
    {"machine", "機体名"},
    {"machine_value", "機体 (Cr)"},
    {"reaction", "反応性能"},
    {"mobility", "移動力"},
    {"move_pct", "移動 (%)"},
    {"still_pct", "静止 (%)"},
    {"defend_pct", "防御 (%)"},
    {"attack_total", "攻撃修正"},
    {"evade_total", "回避修正"},
    {"escape_total", "脱出修正"},
    {"armor", "追加装甲"},
    {"armor_head", "追加装甲 頭部"},
    {"armor_body", "追加装甲 胴部"},
    {"armor_right_arm", "追加装甲 右腕"},
    {"armor_left_arm", "追加装甲 左腕"},
    {"armor_right_leg", "追加装甲 右脚"},
    {"armor_left_leg", "追加装甲 左脚"},
    {"frame", "フレーム"},
    {"engine", "エンジン"},
    {"com", "ＣＯＭ"},
    {"procom", "プロコマ"},
    {"md", "ＭＤ"},
    {"appear", "出現位置"},
    {"sensor", "センサー"},
    {"enemy", "敵指定"},
    {"aux_move", "補助移動"},
    {"alliance", "同盟指定"},
    {"escape_device", "脱出装置"},
    {"friend", "味方指定"},
    {"amplifier", "反応増幅"},
    {"amplifier_pct", "反応増幅 (%)"},
    {"amplifier_minutes", "反応増幅 (分)"},
    {"team", "チーム指定"},
};
// Taken from the array, so a new label is counted without further change. The header declares the
// array without a size, so other files can't apply sizeof to it and need this count.
const int kPilotLabelCount = sizeof kPilotLabels / sizeof kPilotLabels[0];

}  // namespace page_template
}  // namespace tova
