// The sheet the player meant, drawn line by line from the seed.

#include "support/generator_cases.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tova {
namespace generator {
namespace cases {

namespace {

// The family names of owners and mechanics.
const std::vector<std::string> kFamilyNames = {"山田", "佐藤", "鈴木", "高橋", "田中",
                                               "伊藤", "渡辺", "中村", "小林", "加藤"};

// Lines 0 to 3: the money, the owner and the lines beside them that tova does not read.
void owner_lines(Rng& r, Lines& l) {
  const std::vector<std::string> family_kana = {"やまだ",   "さとう", "すずき",   "たかはし",
                                                "たなか",   "いとう", "わたなべ", "なかむら",
                                                "こばやし", "かとう"};
  const std::vector<std::string> given = {"太郎", "花子", "健一", "美咲", "大輔", "直子", "翔"};
  const std::vector<std::string> given_kana = {"たろう",   "はなこ", "けんいち", "みさき",
                                               "だいすけ", "なおこ", "しょう"};
  const std::vector<int> money = draws(r, {{10, 90}, {-5, 20}});
  l[0] = num(money[0] * 100) + "," + num(money[1] * 100);
  const size_t f = r.next() % kFamilyNames.size();
  const size_t g = r.next() % given.size();
  l[1] = q(kFamilyNames[f] + given[g]);
  if (r.chance(60)) l[1] += sj("(" + family_kana[f] + given_kana[g] + ")");
  if (r.chance(70)) l[2] = "\"player" + num(r.range(1, 999)) + "@example.jp\"";
  if (r.chance(70)) l[3] = sj("第") + fw(r.range(1, 9)) + sj("期参戦");
}

// Lines 4 to 6: the pilot, a note, the emblem with the kills, the draws and now and then a debt.
void pilot_lines(Rng& r, Lines& l) {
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
}

// Line 7: some of the five designations, in any order, each naming another machine.
void designations_line(Rng& r, Lines& l) {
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
}

// Lines 8 to 16: the frame, the COM, the engine, the armour, the sensor, the auxiliary
// movement and the ejection seat.
void machine_lines(Rng& r, Lines& l) {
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
}

// Lines 17 to 47: the six weapon slots, slot 1 always filled, then the stance and the TRs.
void weapon_lines(Rng& r, Lines& l) {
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
}

// Lines 48 to 58: the amplifier, the machine's name and colour, its motion, the mechanic.
void last_lines(Rng& r, Lines& l) {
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
  l[58] += q(kFamilyNames[r.next() % kFamilyNames.size()] + "整備士") + ",";
  l[58] += num(r.range(100, 200));
}

}  // namespace

// The meant sheet: 59 lines of Shift-JIS, each value written as the entry format wants it, the
// lines drawn in order from the top.
Lines meant_lines(Rng& r) {
  Lines l(59);
  owner_lines(r, l);
  pilot_lines(r, l);
  designations_line(r, l);
  machine_lines(r, l);
  weapon_lines(r, l);
  last_lines(r, l);
  return l;
}

}  // namespace cases
}  // namespace generator
}  // namespace tova
