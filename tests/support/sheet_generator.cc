#include "support/sheet_generator.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "report/roster_table.h"

namespace tova {
namespace generator {
namespace {

// splitmix64: the same numbers from the same seed on every system and library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number from lo to hi, both included.
  int range(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return range(1, 100) <= percent; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[next() % items.size()];
  }

 private:
  uint64_t state_;
};

// A whole conversion with the system's converter; empty when a character has no form in the
// target encoding (the generator's own texts all have one).
std::string convert(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string out;
  std::vector<char> in(text.begin(), text.end());
  char* in_at = in.data();
  size_t in_left = in.size();
  char buffer[4096];
  bool whole = true;
  while (in_left > 0) {
    char* out_at = buffer;
    size_t out_left = sizeof buffer;
    const size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    out.append(buffer, out_at);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      whole = false;
      break;
    }
  }
  iconv_close(cd);
  return whole ? out : std::string();
}

// Shift-JIS of a text written here in UTF-8.
std::string sj(const std::string& utf8) {
  static std::map<std::string, std::string> made;
  auto it = made.find(utf8);
  if (it != made.end()) return it->second;
  const std::string sjis = convert(utf8, "UTF-8", "CP932");
  made.emplace(utf8, sjis);
  return sjis;
}

bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Offsets where a character of the Shift-JIS text begins, and its end.
std::vector<size_t> character_starts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    i += (is_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
  }
  starts.push_back(text.size());
  return starts;
}

// The first place of needle in text that begins a character; npos when none.
size_t find_character(const std::string& text, const std::string& needle, size_t from = 0) {
  for (size_t at : character_starts(text)) {
    if (at >= from && text.compare(at, needle.size(), needle) == 0) return at;
  }
  return std::string::npos;
}

std::string fullwidth_digits(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    if (c >= '0' && c <= '9') {
      out += '\x82';
      out += static_cast<char>(0x4F + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

std::string fw(int n) { return fullwidth_digits(std::to_string(n)); }
std::string q(const std::string& utf8) { return "\"" + sj(utf8) + "\""; }
std::string num(int n) { return std::to_string(n); }

std::string join_numbers(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + num(values[i]);
  return out;
}

using Lines = std::vector<std::string>;

// Numbers drawn in turn, each in its own statement: the operands of one expression may be
// worked out in any order, and the same seed must give the same sheet with every compiler.
std::vector<int> draws(Rng& r, const std::vector<std::pair<int, int>>& ranges) {
  std::vector<int> values;
  for (const auto& range : ranges) values.push_back(r.range(range.first, range.second));
  return values;
}

// The meant sheet: 59 lines of Shift-JIS, each value written as the entry format wants it.
Lines meant_lines(Rng& r) {
  Lines l(59);
  const std::vector<std::string> family = {"山田", "佐藤", "鈴木", "高橋", "田中",
                                           "伊藤", "渡辺", "中村", "小林", "加藤"};
  const std::vector<std::string> family_kana = {"やまだ",   "さとう", "すずき",   "たかはし",
                                                "たなか",   "いとう", "わたなべ", "なかむら",
                                                "こばやし", "かとう"};
  const std::vector<std::string> given = {"太郎", "花子", "健一", "美咲", "大輔", "直子", "翔"};
  const std::vector<std::string> given_kana = {"たろう",   "はなこ", "けんいち", "みさき",
                                               "だいすけ", "なおこ", "しょう"};
  const std::vector<int> money = draws(r, {{10, 90}, {-5, 20}});
  l[0] = num(money[0] * 100) + "," + num(money[1] * 100);
  const size_t f = r.next() % family.size();
  const size_t g = r.next() % given.size();
  l[1] = q(family[f] + given[g]);
  if (r.chance(60)) l[1] += sj("(" + family_kana[f] + given_kana[g] + ")");
  if (r.chance(70)) l[2] = "\"player" + num(r.range(1, 999)) + "@example.jp\"";
  if (r.chance(70)) l[3] = sj("第") + fw(r.range(1, 9)) + sj("期参戦");
  const std::vector<std::string> pilots = {"ジョン・ドゥ", "サクラ", "レイ",   "アスカ", "ケン",
                                           "ミラ",         "ハヤテ", "リュウ", "カイ",   "ユキ"};
  const int battles = r.range(0, 60);
  const int wins = battles ? r.range(0, battles) : 0;
  l[4] = q(r.pick(pilots)) + ",";
  l[4] += num(r.range(16, 40)) + ",";
  l[4] += q(r.chance(50) ? "男" : "女") + ",";
  const std::vector<int> mods = draws(r, {{0, 9}, {0, 9}, {0, 5}});
  l[4] += join_numbers({mods[0], mods[1], mods[2], wins, battles, r.range(0, wins * 2)});
  const std::vector<std::string> notes = {"歴戦の傭兵", "新人", "元軍人", "賞金稼ぎ"};
  if (r.chance(60)) l[5] = q(r.pick(notes));
  const int drawn = r.range(0, battles - wins);
  const std::vector<std::string> emblems = {"★", "花", "星", "龍", "月", "AB"};
  const std::string emblem = sj(r.pick(emblems));
  const bool crest = r.chance(50);
  const int kills = r.range(0, 30);
  l[6] = sj(crest ? "紋章《" : "エンブレム《") + emblem + sj(crest ? "》〔" : "》撃墜〔") +
         fw(kills) + sj(crest ? "〕［" : "〕引分［") + fw(drawn) + sj("］");
  if (r.chance(50)) {
    // A debt of hundreds, or now and then of ten thousands, which hands write in 万.
    const int debt = r.range(1, 50);
    l[6] += sj("借金：") + fw(debt % 10 == 0 && debt <= 30 ? debt * 1000 : debt * 100) + sj("Ｃｒ");
  }
  // Line 7: some of the five designations, in any order, each naming another machine.
  const std::vector<std::string> markers = {"出現位置［", "敵［", "同盟［", "味方［", "チーム［"};
  const std::vector<std::string> positions = {"Ａ３", "Ｂ１", "Ｃ２", "Ｄ４"};
  std::vector<std::string> machines = {"赤い彗星", "青の部隊", "白狼",   "ＴＥＡＭ１",
                                       "黒騎士団", "桜組",     "鉄の牙", "蒼天"};
  std::vector<int> order = {0, 1, 2, 3, 4};
  for (int i = 4; i > 0; --i) std::swap(order[i], order[r.range(0, i)]);
  const std::string between = r.chance(50) ? "" : sj("　");
  for (int d : order) {
    if (!r.chance(60)) continue;
    std::string value;
    if (d == 0) {
      value = r.pick(positions);
    } else {
      const size_t m = r.next() % machines.size();
      value = machines[m];
      machines.erase(machines.begin() + m);
    }
    if (!l[7].empty()) l[7] += between;
    l[7] += sj(markers[d] + value + "］");
  }
  const std::vector<std::string> frames = {"ライトフレーム", "重装フレーム", "標準フレーム",
                                           "高機動フレーム"};
  l[8] = q(r.pick(frames)) + ",";
  l[8] += num(r.range(0, 9));
  if (r.chance(50)) l[9] = q(r.chance(50) ? "軽量級" : "重量級");
  const std::vector<std::string> coms = {"標準ＣＯＭ", "格闘ＣＯＭ", "射撃ＣＯＭ"};
  const std::vector<std::string> kinds = {"戦術", "格闘", "射撃"};
  const std::string kind = r.pick(kinds);
  l[10] = q(r.pick(coms)) + ",";
  l[10] += num(r.range(1, 6)) + ",0," + q(kind) + ",";
  if (r.chance(60)) {
    l[10] += q(kind + "／" + (r.chance(50) ? "高速演算" : "精密射撃")) + ",";
    l[10] += q(r.chance(50) ? "ＭＤ３型" : "ＭＤ５型") + ",0,";
    l[10] += join_numbers(draws(r, {{0, 4}, {0, 4}}));
  } else {
    l[10] += q("0／なし") + "," + q("0") + ",0,0,0";
  }
  if (r.chance(50)) l[11] = q("予備");
  const std::vector<std::string> engines = {"Ｖ８エンジン", "ツインエンジン", "小型エンジン"};
  l[12] = q(r.pick(engines)) + ",";
  l[12] += num(r.range(8, 20) * 10);
  if (r.chance(60)) {
    l[13] = q(r.chance(50) ? "複合装甲" : "増加装甲") + ",";
    l[13] += join_numbers(draws(r, {{1, 5}, {1, 5}, {0, 3}, {0, 3}, {0, 3}, {0, 3}}));
  } else {
    l[13] = q("0") + ",0,0,0,0,0,0";
  }
  const std::vector<std::string> sensor_types = {"LC", "SC", "WC", "NC"};
  l[14] = q(r.chance(50) ? "広域センサー" : "精密センサー") + ",0,0,";
  l[14] += join_numbers(draws(r, {{0, 3}, {0, 3}}));
  l[14] += ",\"" + r.pick(sensor_types) + "\"";
  if (r.chance(60)) {
    l[15] = q(r.chance(50) ? "ホバー" : "ジャンプ") + ",0,";
    l[15] += join_numbers(draws(r, {{0, 3}, {0, 3}}));
  } else {
    l[15] = q("0") + ",0,0,0";
  }
  l[16] = r.chance(70) ? q("射出座席") + "," + num(r.range(1, 3)) : q("0") + ",0";
  // The six weapon slots, slot 1 always filled.
  const std::vector<std::string> weapons = {"ビームライフル", "ヒートソード", "シールド",
                                            "ミサイルポッド", "アンカー",     "マシンガン",
                                            "バズーカ",       "レーザー砲"};
  const std::vector<std::string> equips = {"右手", "左手", "左腕", "肩", "腰", "背中"};
  const std::vector<std::string> attributes = {"射撃", "白兵剣", "盾", "受", "格闘", "白兵打"};
  std::string tr;
  for (int slot = 0; slot < 6; ++slot) {
    const int at = 17 + 4 * slot;
    const bool filled = slot == 0 || r.chance(60);
    if (filled) {
      l[at] = q(r.pick(weapons)) + ",";
      l[at] += q(r.pick(equips)) + ",";
      l[at] += q(r.pick(attributes)) + ",";
      l[at] += join_numbers(draws(r, {{0, 40}, {1, 4}})) + ",";
      l[at] += join_numbers(draws(r, std::vector<std::pair<int, int>>(9, {0, 12})));
      l[at + 1] = join_numbers(draws(r, std::vector<std::pair<int, int>>(9, {0, 20}))) + ",";
      l[at + 1] += num(r.range(0, 9));
      std::vector<int> third =
          draws(r, {{0, 3}, {0, 3}, {-1, 2}, {0, 3}, {0, 30}, {0, 20}, {0, 2}, {1, 20}, {1, 30}});
      third[8] *= 100;
      third.push_back(r.chance(30) ? 10 : 0);
      l[at + 2] = join_numbers(third);
      l[at + 3] = join_numbers(draws(r, {{0, 5}, {0, 1}, {0, 1}}));
    } else {
      l[at] = "\"0\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0";
      l[at + 1] = "0,0,0,0,0,0,0,0,0,0";
      l[at + 2] = "0,0,0,0,0,0,0,0,0,0";
      l[at + 3] = "0,0,0";
    }
    tr += (slot ? "," : "") + num(filled ? r.range(0, 3) : 0);
  }
  const int defend = r.range(1, 8) * 10;
  const int move = r.range(1, 9 - defend / 10) * 10;
  l[46] = join_numbers({defend, move, 100 - defend - move});
  l[47] = tr;
  if (r.chance(60)) {
    l[48] = q(r.chance(50) ? "ブースター" : "加速器") + ",";
    const std::vector<int> amp = draws(r, {{1, 5}, {1, 6}});
    l[48] += num(amp[0] * 10) + ",0,0," + num(amp[1] * 10);
  } else {
    l[48] = q("0") + ",0,0,0,0";
  }
  const std::vector<std::string> names = {"ブルーファルコン", "レッドホーク", "シルバーウルフ",
                                          "黒鉄", "疾風"};
  const std::string name = r.pick(names);
  l[49] = q(name + (r.chance(30) ? "Ｍｋ２" : ""));
  if (r.chance(50)) l[50] = q(r.chance(50) ? "青" : "赤");
  const std::vector<int> motion = draws(r, {{5, 20}, {3, 12}});
  l[51] = num(motion[0] * 10) + "," + num(motion[1]);
  l[58] = q("整備") + ",";
  l[58] += q(family[r.next() % family.size()] + "整備士") + ",";
  l[58] += num(r.range(100, 200));
  return l;
}

std::string join(const Lines& lines, const std::string& end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// The lines whose values tova reads as numbers, comma-separated.
const std::vector<int> kNumberLines = {0,  4,  8,  10, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                       21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                       34, 35, 36, 37, 38, 39, 40, 46, 47, 48, 51, 58};
// The lines that hold a quoted name.
const std::vector<int> kNameLines = {1,  4,  8,  10, 12, 13, 14, 15, 16,
                                     17, 21, 25, 29, 33, 37, 48, 49, 58};
// The lines tova reads.
const std::vector<int> kReadLines = {0,  1,  4,  6,  7,  8,  10, 12, 13, 14, 15, 16, 17, 18,
                                     19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                     33, 34, 35, 36, 37, 38, 39, 40, 46, 47, 48, 49, 51, 58};

struct Value {
  size_t at;
  size_t size;
};

// The comma-separated values of a line of the meant sheet, outside quotes.
std::vector<Value> values_of(const std::string& line) {
  std::vector<Value> values;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && is_lead(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (i < line.size() && line[i] == '"') quoted = !quoted;
    if (i == line.size() || (line[i] == ',' && !quoted)) {
      values.push_back({start, i - start});
      start = i + 1;
    }
  }
  return values;
}

bool is_number(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-' && text.size() > 1)) {
      return false;
    }
  }
  return true;
}

// A change: the sheet's lines and how they reach the file.
struct Draft {
  Lines lines;
  std::string where;
};

std::string at_line(int index) { return " at line " + num(index + 1); }

// Each mistake changes the meant lines at a place drawn from r and says where; the bytes of the
// file are then made by finish. False when the place drawn does not fit the mistake.
using Change = bool (*)(Rng& r, Draft& d);

int pick_line(Rng& r, const std::vector<int>& from) { return from[r.next() % from.size()]; }

bool full_width_digits(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  const std::string text = line.substr(v.at, v.size);
  if (!is_number(text) || text == "0") return false;
  line.replace(v.at, v.size, fullwidth_digits(text));
  d.where = "full-width " + text + at_line(i);
  return true;
}

// A bracket pair of line 6 or 7 replaced by a look-alike pair.
bool wrong_brackets(Rng& r, Draft& d) {
  const int i = r.chance(50) ? 6 : 7;
  std::string& line = d.lines[i];
  static const std::vector<std::vector<std::string>> swaps = {
      {"《", "》", "〈", "〉"}, {"《", "》", "<<", ">>"}, {"〔", "〕", "（", "）"},
      {"〔", "〕", "【", "】"}, {"［", "］", "【", "】"}, {"［", "］", "「", "」"},
      {"［", "］", "[", "]"}};
  const std::vector<std::string>& s = r.pick(swaps);
  std::vector<size_t> opens;
  for (size_t at = find_character(line, sj(s[0])); at != std::string::npos;
       at = find_character(line, sj(s[0]), at + 2)) {
    opens.push_back(at);
  }
  if (opens.empty()) return false;
  const size_t open = opens[r.next() % opens.size()];
  const size_t close = find_character(line, sj(s[1]), open);
  if (close == std::string::npos) return false;
  line.replace(close, 2, sj(s[3]));
  line.replace(open, 2, sj(s[2]));
  d.where = s[0] + s[1] + " written " + s[2] + s[3] + at_line(i);
  return true;
}

// The closing ］ of a designation or of the draws typed as ASCII ].
bool ascii_bracket(Rng& r, Draft& d) {
  const int i = r.chance(70) ? 7 : 6;
  std::string& line = d.lines[i];
  std::vector<size_t> closes;
  for (size_t at = find_character(line, sj("］")); at != std::string::npos;
       at = find_character(line, sj("］"), at + 2)) {
    closes.push_back(at);
  }
  if (closes.empty()) return false;
  line.replace(closes[r.next() % closes.size()], 2, "]");
  d.where = "ASCII ] for ］" + at_line(i);
  return true;
}

// Quotes of a name: one of them or both left out.
bool missing_quotes(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  std::vector<size_t> quotes;
  for (size_t at : character_starts(line)) {
    if (at < line.size() && line[at] == '"') quotes.push_back(at);
  }
  if (quotes.size() < 2) return false;
  const size_t pair = (r.next() % (quotes.size() / 2)) * 2;
  const int which = r.range(0, 2);
  if (which != 0) line.erase(quotes[pair + 1], 1);
  if (which != 1) line.erase(quotes[pair], 1);
  d.where = std::string(which == 0   ? "opening quote"
                        : which == 1 ? "closing quote"
                                     : "quotes") +
            " left out" + at_line(i);
  return true;
}

// A double quote typed inside a name.
bool quote_inside(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  if (line.empty() || line[0] != '"') return false;
  const size_t close = line.find('"', 1);
  if (close == std::string::npos) return false;
  std::vector<size_t> inside;
  for (size_t at : character_starts(line)) {
    if (at > 1 && at < close) inside.push_back(at);
  }
  if (inside.empty()) return false;
  line.insert(inside[r.next() % inside.size()], "\"");
  d.where = "a quote inside the name" + at_line(i);
  return true;
}

// The comma between two values left out, or doubled.
bool separator(Rng& r, Draft& d, bool doubled) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  if (values.size() < 2) return false;
  const size_t k = 1 + r.next() % (values.size() - 1);
  const Value v = values[k];
  if (doubled) {
    line.insert(v.at - 1, ",");
  } else {
    line.erase(v.at - 1, 1);
  }
  d.where = std::string(doubled ? "comma doubled" : "comma left out") + " before value " +
            num(static_cast<int>(k + 1)) + at_line(i);
  return true;
}
bool separator_missing(Rng& r, Draft& d) { return separator(r, d, false); }
bool separator_doubled(Rng& r, Draft& d) { return separator(r, d, true); }

// The last value of a line typed at the start of the next line, which was empty.
bool value_next_line(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  if (i + 1 >= 59 || !d.lines[i + 1].empty()) return false;
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  if (values.size() < 2) return false;
  const Value last = values.back();
  d.lines[i + 1] = line.substr(last.at);
  line.erase(last.at - 1);
  d.where = "last value on the next line" + at_line(i);
  return true;
}

// A read line broken in two between two of its characters.
bool line_folded(Rng& r, Draft& d) {
  const int i = pick_line(r, kReadLines);
  const std::string line = d.lines[i];
  const std::vector<size_t> starts = character_starts(line);
  if (starts.size() < 3) return false;
  const size_t at = starts[1 + r.next() % (starts.size() - 2)];
  d.lines[i] = line.substr(0, at);
  d.lines.insert(d.lines.begin() + i + 1, line.substr(at));
  d.where = "line folded after byte " + num(static_cast<int>(at)) + at_line(i);
  return true;
}

// A line joined to the one after it.
bool lines_joined(Rng& r, Draft& d) {
  const int i = r.range(0, 57);
  if (d.lines[i].empty() && d.lines[i + 1].empty()) return false;
  d.lines[i] += d.lines[i + 1];
  d.lines.erase(d.lines.begin() + i + 1);
  d.where = "the next line joined" + at_line(i);
  return true;
}

// Two neighbouring lines that differ, exchanged.
bool lines_swapped(Rng& r, Draft& d) {
  const int i = r.range(0, 57);
  if (d.lines[i] == d.lines[i + 1]) return false;
  std::swap(d.lines[i], d.lines[i + 1]);
  d.where = "exchanged with the next line" + at_line(i);
  return true;
}

bool blank_added(Rng& r, Draft& d) {
  const int i = r.range(1, 58);
  d.lines.insert(d.lines.begin() + i, std::string());
  d.where = "a blank line added before" + at_line(i);
  return true;
}

bool blank_lost(Rng& r, Draft& d) {
  const int i = r.range(1, 57);
  if (!d.lines[i].empty()) return false;
  d.lines.erase(d.lines.begin() + i);
  d.where = "blank line lost" + at_line(i);
  return true;
}

// A read line indented with blanks or a tab.
bool indented(Rng& r, Draft& d) {
  const int i = pick_line(r, kReadLines);
  if (d.lines[i].empty()) return false;
  static const std::vector<std::string> indents = {"  ", "    ", "\t", "　"};
  const std::string indent = r.pick(indents);
  d.lines[i].insert(0, sj(indent));
  d.where = "indented" + at_line(i);
  return true;
}

// A few lines of text above the sheet.
bool header_text(Rng& r, Draft& d) {
  static const std::vector<std::string> heads = {"エントリーシート", "提出します。",
                                                 "第３期エントリー", "よろしくお願いします", "---"};
  const int n = r.range(1, 3);
  for (int k = 0; k < n; ++k) d.lines.insert(d.lines.begin(), sj(r.pick(heads)));
  d.where = num(n) + " lines of text above the sheet";
  return true;
}

// A line or a weapon slot pasted a second time behind itself.
bool second_copy(Rng& r, Draft& d) {
  int first = 0, count = 1;
  if (r.chance(50)) {
    first = 17 + 4 * r.range(0, 5);
    count = 4;
  } else {
    first = pick_line(r, kReadLines);
    if (d.lines[first].empty()) return false;
  }
  const Lines copy(d.lines.begin() + first, d.lines.begin() + first + count);
  d.lines.insert(d.lines.begin() + first + count, copy.begin(), copy.end());
  d.where = num(count) + " line(s) pasted twice" + at_line(first);
  return true;
}

// The ／ between the COM's kind and the プロコマ left out.
bool slash_lost(Rng&, Draft& d) {
  std::string& line = d.lines[10];
  const size_t at = find_character(line, sj("／"));
  if (at == std::string::npos) return false;
  line.erase(at, 2);
  d.where = "／ left out" + at_line(10);
  return true;
}

// The emblem line as hands write it: the debt in 万 or with a comma, a ： missing or doubled,
// the kills without their brackets.
bool emblem_mistake(Rng& r, Draft& d) {
  std::string& line = d.lines[6];
  const size_t colon = find_character(line, sj("："));
  const size_t kills = find_character(line, sj("〔"));
  switch (r.range(0, 4)) {
    case 0: {
      // A debt of ten thousands written in 万: ２０００００ as ２万.
      const std::string zeros = fw(10000).substr(2);
      const size_t end = colon == std::string::npos ? colon : line.find(sj("Ｃｒ"), colon);
      if (end == std::string::npos || end < colon + 2 + zeros.size() ||
          line.compare(end - zeros.size(), zeros.size(), zeros) != 0) {
        return false;
      }
      line.replace(end - zeros.size(), zeros.size(), sj("万"));
      d.where = "the debt in 万";
      break;
    }
    case 1: {
      // A debt of thousands with a full-width comma: １，０００.
      const size_t end = colon == std::string::npos ? colon : line.find(sj("Ｃｒ"), colon);
      if (end == std::string::npos || end < colon + 2 + 8) return false;
      line.insert(end - 6, sj("，"));
      d.where = "the debt with a comma";
      break;
    }
    case 2:
      if (colon == std::string::npos) return false;
      line.erase(colon, 2);
      d.where = "the ： of the debt left out";
      break;
    case 3: {
      if (kills == std::string::npos) return false;
      line.insert(kills, sj("："));
      d.where = "a ： before the kills";
      break;
    }
    default: {
      if (kills == std::string::npos) return false;
      const size_t close = find_character(line, sj("〕"), kills);
      line.erase(close, 2);
      line.erase(kills, 2);
      d.where = "the kills without their brackets";
    }
  }
  d.where += at_line(6);
  return true;
}

// The fourth line of a filled weapon slot left blank.
bool slot_line_blank(Rng& r, Draft& d) {
  const int i = 20 + 4 * r.range(0, 5);
  if (d.lines[i - 3].compare(0, 4, "\"0\",") == 0) return false;
  d.lines[i].clear();
  d.where = "the slot's fourth line left blank" + at_line(i);
  return true;
}

// Every line followed by a blank line, as a mail program that double-spaces makes it.
bool double_spaced(Rng&, Draft& d) {
  Lines spaced;
  for (const std::string& line : d.lines) {
    spaced.push_back(line);
    spaced.push_back(std::string());
  }
  d.lines = spaced;
  d.where = "every line followed by a blank line";
  return true;
}

// The four lines of a filled weapon slot in another order.
bool slot_lines_shuffled(Rng& r, Draft& d) {
  const int first = 17 + 4 * r.range(0, 5);
  if (d.lines[first].compare(0, 4, "\"0\",") == 0) return false;
  const Lines before(d.lines.begin() + first, d.lines.begin() + first + 4);
  for (int i = 3; i > 0; --i) std::swap(d.lines[first + i], d.lines[first + r.range(0, i)]);
  if (Lines(d.lines.begin() + first, d.lines.begin() + first + 4) == before) return false;
  d.where = "the slot's four lines in another order" + at_line(first);
  return true;
}

// Something typed before a name's opening quote: a backslash, a control character, a note.
bool before_quote(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (line.compare(v.at, 1, "\"") != 0) return false;
  static const std::vector<std::string> typed = {"\\", "\x01", "\x1B", "(注)", "＊", " ,"};
  const std::string what = r.pick(typed);
  line.insert(v.at, sj(what));
  d.where = "「" + readable(sj(what)) + "」 before a quote" + at_line(i);
  return true;
}

// Harmless edits of the lines.

// A value of 0 written as tova also reads 0: a dash, ±0, +0, a full-width ０.
bool zero_written(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (line.substr(v.at, v.size) != "0") return false;
  static const std::vector<std::string> zeros = {"-", "±0", "+0", "０", "ー"};
  const std::string zero = r.pick(zeros);
  line.replace(v.at, v.size, sj(zero));
  d.where = "0 written 「" + zero + "」" + at_line(i);
  return true;
}

// A closing quote moved behind the comma after it, or quotes put around a number.
bool quote_misplaced(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  const std::string text = line.substr(v.at, v.size);
  if (is_number(text)) {
    line.replace(v.at, v.size, "\"" + text + "\"");
    d.where = "quotes around " + text + at_line(i);
    return true;
  }
  if (text.size() < 2 || text[0] != '"' || text.back() != '"' || v.at + v.size >= line.size()) {
    return false;
  }
  line.erase(v.at + v.size - 1, 1);
  line.insert(v.at + v.size, "\"");
  d.where = "closing quote behind the comma" + at_line(i);
  return true;
}

// A note on a line tova does not read.
bool unread_line_note(Rng& r, Draft& d) {
  static const std::vector<int> unread = {2,  3,  5,  9,  11, 41, 42, 43, 44,
                                          45, 50, 52, 53, 54, 55, 56, 57};
  static const std::vector<std::string> notes = {"メモ：よろしく", "\"予備\"", "備考なし", "1,2,3",
                                                 "-"};
  const int i = pick_line(r, unread);
  d.lines[i] = sj(r.pick(notes));
  d.where = "a note" + at_line(i);
  return true;
}

// Blanks after the last number of a line.
bool trailing_blanks(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  static const std::vector<std::string> blanks = {" ", "  ", "\t", "　"};
  d.lines[i] += sj(r.pick(blanks));
  d.where = "blanks behind" + at_line(i);
  return true;
}

// Quotes left out around a name that no comma or quote follows inside.
bool plain_name(Rng& r, Draft& d) { return missing_quotes(r, d); }

// A blank typed before a number.
bool blank_before_number(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (!is_number(line.substr(v.at, v.size))) return false;
  line.insert(v.at, " ");
  d.where = "a space before a number" + at_line(i);
  return true;
}

// A number written with what the decimal reading stops at: a unit, a percent sign, a
// decimal fraction of zero, a full-width blank.
bool dressed_number(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (!is_number(line.substr(v.at, v.size))) return false;
  static const std::vector<std::string> dress = {"%", ".0", "　", "勝", "戦", "Cr", "分"};
  const std::string what = r.pick(dress);
  line.insert(v.at + v.size, sj(what));
  d.where = "「" + what + "」 behind a number" + at_line(i);
  return true;
}

// An empty weapon slot named 0 with a note behind the 0.
bool empty_slot_note(Rng& r, Draft& d) {
  const int i = 17 + 4 * r.range(0, 5);
  std::string& line = d.lines[i];
  if (line.compare(0, 4, "\"0\",") != 0) return false;
  static const std::vector<std::string> notes = {"0(空き)", "0 なし", "0空き"};
  const std::string note = r.pick(notes);
  line.replace(1, 1, sj(note));
  d.where = "empty slot written \"" + note + "\"" + at_line(i);
  return true;
}

// The sheet's lines made into the bytes of the file.
using Finish = std::string (*)(Rng& r, const Lines& lines, std::string* where);

std::string crlf(Rng&, const Lines& lines, std::string*) { return join(lines); }

std::string cr_cr_lf(Rng&, const Lines& lines, std::string* where) {
  *where = "CR CR LF line ends";
  return join(lines, "\r\r\n");
}
std::string lf_only(Rng&, const Lines& lines, std::string* where) {
  *where = "LF line ends";
  return join(lines, "\n");
}
std::string lone_cr(Rng&, const Lines& lines, std::string* where) {
  *where = "CR line ends";
  return join(lines, "\r");
}
std::string utf8(Rng& r, const Lines& lines, std::string* where) {
  const bool bom = r.chance(50);
  *where = bom ? "UTF-8 with a byte order mark" : "UTF-8";
  return (bom ? "\xEF\xBB\xBF" : "") + convert(join(lines), "CP932", "UTF-8");
}
std::string utf16(Rng& r, const Lines& lines, std::string* where) {
  const bool big = r.chance(30);
  *where = big ? "UTF-16 big-endian" : "UTF-16 little-endian";
  return (big ? "\xFE\xFF" : "\xFF\xFE") +
         convert(join(lines), "CP932", big ? "UTF-16BE" : "UTF-16LE");
}
std::string euc_jp(Rng&, const Lines& lines, std::string* where) {
  *where = "EUC-JP";
  return convert(join(lines), "CP932", "EUC-JP");
}
std::string signature(Rng& r, const Lines& lines, std::string* where) {
  *where = "a signature below the sheet";
  static const std::vector<std::string> names = {"山田", "佐藤", "鈴木"};
  return join(lines) + sj("-- \r\n" + r.pick(names) + "\r\nplayer@example.jp\r\n");
}
std::string quoted_reply(Rng&, const Lines& lines, std::string* where) {
  *where = "every line quoted with \"> \"";
  std::string out;
  for (const std::string& line : lines) out += "> " + line + "\r\n";
  return out;
}
std::string header_pair(Rng&, const Lines& lines, std::string* where) {
  *where = "a 機体返却 header of two lines";
  return sj("機体返却申請書\r\n返却日：１２月１日\r\n") + join(lines);
}
std::string end_mark(Rng&, const Lines& lines, std::string* where) {
  *where = "a 0x1A end mark";
  return join(lines) + "\x1A";
}
std::string pasted_twice(Rng&, const Lines& lines, std::string* where) {
  *where = "the whole sheet pasted twice";
  return join(lines) + join(lines);
}

// Two or three mistakes on one sheet, of the classes that keep the lines where they are and
// that the checker handles alone (so that what goes wrong is how they meet).
bool mixed_mistakes(Rng& r, Draft& d) {
  static const std::vector<Change> changes = {full_width_digits, missing_quotes, quote_inside,
                                              separator_missing, slash_lost};
  const int n = r.range(2, 3);
  std::string where;
  const Lines meant = d.lines;
  for (int k = 0, tries = 0; k < n && tries < 20; ++tries) {
    Draft next = d;
    if (!r.pick(changes)(r, next)) continue;
    // Each mistake on a line of its own, so that any of them can be undone alone.
    bool own_line = true;
    for (size_t i = 0; i < meant.size(); ++i) {
      own_line = own_line && (next.lines[i] == d.lines[i] || d.lines[i] == meant[i]);
    }
    if (!own_line) continue;
    d.lines = next.lines;
    where += (k ? "; " : "") + next.where;
    ++k;
  }
  d.where = where;
  return !where.empty();
}

// The mixed mistakes in the file as it was typed, or as a mail made it.
std::string mixed_finish(Rng& r, const Lines& lines, std::string* where) {
  std::string end;
  std::string bytes;
  switch (r.range(0, 4)) {
    case 0:
      bytes = utf8(r, lines, &end);
      break;
    case 1:
      bytes = lone_cr(r, lines, &end);
      break;
    default:
      return join(lines);
  }
  *where += "; " + end;
  return bytes;
}

struct ClassDef {
  MistakeClass info;
  Change change;  // null: the lines stay as meant
  Finish finish;
};

const std::vector<ClassDef>& class_defs() {
  static const std::vector<ClassDef> defs = {
      {{"fullwidth-digits", false, "full-width digits in a number tova reads in ASCII"},
       full_width_digits,
       crlf},
      {{"wrong-brackets", false, "a bracket pair of line 6 or 7 written with look-alikes"},
       wrong_brackets,
       crlf},
      {{"ascii-close-bracket", false, "ASCII ] for ］ on line 6 or 7"}, ascii_bracket, crlf},
      {{"missing-quotes", false, "a name's quotes, one or both, left out"}, missing_quotes, crlf},
      {{"quote-inside-name", false, "a double quote typed inside a name"}, quote_inside, crlf},
      {{"separator-missing", false, "a comma between values left out"}, separator_missing, crlf},
      {{"separator-doubled", false, "a comma between values doubled"}, separator_doubled, crlf},
      {{"value-next-line", false, "a line's last value typed on the empty line below"},
       value_next_line,
       crlf},
      {{"line-folded", false, "a line broken in two"}, line_folded, crlf},
      {{"lines-joined", false, "two lines joined"}, lines_joined, crlf},
      {{"lines-swapped", false, "two neighbouring lines exchanged"}, lines_swapped, crlf},
      {{"blank-added", false, "a blank line added"}, blank_added, crlf},
      {{"blank-lost", false, "a blank line lost"}, blank_lost, crlf},
      {{"indented", false, "a line indented"}, indented, crlf},
      {{"header-text", false, "lines of text above the sheet"}, header_text, crlf},
      {{"second-copy", false, "a line or a slot pasted a second time"}, second_copy, crlf},
      {{"slash-lost", false, "プロコマ without its ／"}, slash_lost, crlf},
      {{"emblem-mistakes", false,
        "the debt in 万 or with a comma, a ： left out or added, "
        "the kills without brackets"},
       emblem_mistake,
       crlf},
      {{"slot-line-blank", false, "a filled slot's fourth line left blank"}, slot_line_blank, crlf},
      {{"double-spaced", false, "every line followed by a blank line"}, double_spaced, crlf},
      {{"slot-lines-shuffled", false, "a filled slot's four lines in another order"},
       slot_lines_shuffled,
       crlf},
      {{"before-quote", false, "a backslash, a control character or a note before a quote"},
       before_quote,
       crlf},
      {{"mixed", false,
        "two or three of the mistakes above that keep the lines in place, "
        "some in a mail's encoding or line ends"},
       mixed_mistakes,
       mixed_finish},
      {{"lone-cr", false, "mail: CR line ends"}, nullptr, lone_cr},
      {{"utf-8", false, "mail: the sheet in UTF-8"}, nullptr, utf8},
      {{"utf-16", false, "mail: the sheet in UTF-16"}, nullptr, utf16},
      {{"euc-jp", false, "mail: the sheet in EUC-JP"}, nullptr, euc_jp},
      {{"quoted-reply", false, "mail: every line quoted with \"> \""}, nullptr, quoted_reply},
      {{"harmless-as-meant", true, "the meant sheet itself"}, nullptr, crlf},
      {{"harmless-cr-cr-lf", true, "mail: CR CR LF line ends"}, nullptr, cr_cr_lf},
      {{"harmless-lf", true, "LF line ends"}, nullptr, lf_only},
      {{"harmless-signature", true, "mail: a signature below the sheet"}, nullptr, signature},
      {{"harmless-header", true, "a 機体返却 header above the sheet"}, nullptr, header_pair},
      {{"harmless-end-mark", true, "a 0x1A end mark behind the sheet"}, nullptr, end_mark},
      {{"harmless-pasted-twice", true, "the whole sheet pasted twice"}, nullptr, pasted_twice},
      {{"harmless-unread-note", true, "a note on a line tova does not read"},
       unread_line_note,
       crlf},
      {{"harmless-comma-doubled", true, "a comma doubled where commas in a row are one"},
       separator_doubled,
       crlf},
      {{"harmless-trailing-blanks", true, "blanks behind a line's last value"},
       trailing_blanks,
       crlf},
      {{"harmless-dressed-number", true, "a unit, %, .0 or a full-width blank behind a number"},
       dressed_number,
       crlf},
      {{"harmless-empty-slot-note", true, "an empty slot's 0 with a note behind it"},
       empty_slot_note,
       crlf},
      {{"harmless-zero-written", true, "0 written -, ±0, +0 or ０ where tova reads 0"},
       zero_written,
       crlf},
      {{"harmless-quote-misplaced", true, "a quote moved or added where it changes nothing"},
       quote_misplaced,
       crlf},
      {{"harmless-plain-name", true, "quotes left out where they change nothing"},
       plain_name,
       crlf},
      {{"harmless-blank-before-number", true, "a space before a number"},
       blank_before_number,
       crlf},
  };
  return defs;
}

}  // namespace

const std::vector<MistakeClass>& mistake_classes() {
  static const std::vector<MistakeClass> classes = [] {
    std::vector<MistakeClass> out;
    for (const ClassDef& def : class_defs()) out.push_back(def.info);
    return out;
  }();
  return classes;
}

const KnownGap* known_gap(const std::string& class_name) {
  for (const KnownGap& gap : known_gaps()) {
    if (class_name == gap.class_name) return &gap;
  }
  return nullptr;
}

std::string intended_sheet(uint64_t seed) {
  Rng r(seed);
  return join(meant_lines(r));
}

bool make_case(const std::string& cls, uint64_t seed, GeneratedCase* out) {
  const ClassDef* def = nullptr;
  for (const ClassDef& d : class_defs()) {
    if (cls == d.info.name) def = &d;
  }
  if (!def) return false;
  Rng r(seed);
  const Lines meant = meant_lines(r);
  out->intended = join(meant);
  const std::string meant_report = report_of(out->intended);
  // The place is drawn again until the change does what the class says.
  for (int attempt = 0; attempt < 40; ++attempt) {
    Draft d{meant, std::string()};
    if (def->change && !def->change(r, d)) continue;
    std::string where = d.where;
    const std::string faulty = def->finish(r, d.lines, &where);
    if (faulty.empty() || (faulty == out->intended && def->change)) continue;
    const bool same = report_of(faulty) == meant_report;
    if (same != def->info.harmless) continue;
    out->faulty = faulty;
    out->where = where;
    out->partly_mended.clear();
    if (def->change == mixed_mistakes) {
      // Every sheet with some of the mistakes undone: the lines of the mistakes each as meant
      // or as they arrived, in the file as it arrived or as plain Shift-JIS with CR LF.
      std::vector<size_t> changed;
      for (size_t i = 0; i < meant.size(); ++i) {
        if (d.lines[i] != meant[i]) changed.push_back(i);
      }
      const bool mail = faulty != join(d.lines);
      const size_t kinds = changed.size() + (mail ? 1 : 0);
      for (size_t mask = 1; mask + 1 < (size_t{1} << kinds); ++mask) {
        Lines lines = meant;
        for (size_t k = 0; k < changed.size(); ++k) {
          if (mask & (size_t{1} << k)) lines[changed[k]] = d.lines[changed[k]];
        }
        // The mail's bytes only with all of the mistakes: they were drawn for those.
        if (mail && (mask & (size_t{1} << changed.size()))) continue;
        out->partly_mended.push_back(join(lines));
      }
    }
    return true;
  }
  return false;
}

std::string report_of(const std::string& bytes) {
  std::unique_ptr<LineTable> lines(new LineTable);
  load_entry_bytes(bytes.data(), bytes.size(), *lines);
  EntryRecord entry;
  parse_entry(*lines, entry);
  rate_entry(entry);
  std::string out;
  write_roster_row(1, read_roster_row_bytes(bytes.data(), bytes.size()), &out);
  write_entry_block(1, "RSK01.TXT", entry, &out);
  return out;
}

std::string readable(const std::string& sjis) {
  const std::string utf8 = convert(sjis, "CP932", "UTF-8");
  return utf8.empty() ? sjis : utf8;
}

std::string report_difference(const std::string& meant, const std::string& got, int max) {
  std::istringstream a(meant), b(got);
  std::string out, x, y;
  int line = 0, shown = 0;
  while (shown < max) {
    const bool more_a = static_cast<bool>(std::getline(a, x));
    const bool more_b = static_cast<bool>(std::getline(b, y));
    if (!more_a && !more_b) break;
    ++line;
    if (!more_a) x.clear();
    if (!more_b) y.clear();
    if (x != y) {
      out += "  report line " + num(line) + ": meant [" + readable(x) + "] got [" + readable(y) +
             "]\n";
      ++shown;
    }
  }
  return out;
}

}  // namespace generator
}  // namespace tova
