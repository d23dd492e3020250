/*
 * Fills in an entry's totals, win rate and bounty from its parsed fields; the MTL bonus is a
 * separate calculation. The bounty is built on the win rate, so the rate has to be stored first.
 */
#include "rating/derived_figures.h"

#include <cmath>
#include <cstdlib>

namespace tova {

void compute_derived_figures(EntryRecord& entry) {
  const int32_t reaction_quarter = entry.reaction / 4;  // truncates toward zero
  const int32_t com_term = int32_t{entry.com_level} * 3;
  entry.attack_total = reaction_quarter + entry.attack_mod + entry.sensor_attack +
                       entry.aux_move_attack + com_term + entry.md_attack;
  entry.evade_total = reaction_quarter + entry.evade_mod + entry.sensor_evade +
                      entry.aux_move_evade + entry.frame_evade + com_term + entry.md_evade;

  // One credit for every ten credits of machine value above 2000.
  const int32_t bounty_base = entry.machine_value > 2000 ? (entry.machine_value - 2000) / 10 : 0;

  if (entry.battles == 0) {
    entry.win_rate = 0.0f;
    entry.bounty = static_cast<float>(bounty_base);
    return;
  }
  const long double wins = entry.wins;
  const long double battles = entry.battles;
  entry.win_rate = static_cast<float>(wins * 100.0L / battles);

  // 10 points per battle, 10 per win and 50 per machine destroyed.
  const int32_t record_sum =
      int32_t{entry.battles} * 10 + int32_t{entry.wins} * 10 + int32_t{entry.destroyed} * 50;
  // Takes the rate as already rounded to single precision: 2 wins in 3 battles count as 66.666664,
  // and the full quotient could change the bounty's last bit.
  const long double share = static_cast<long double>(entry.win_rate) * record_sum / 100.0L;
  entry.bounty = static_cast<float>(bounty_base + share);
}

int16_t mtl_bonus(int16_t x) {
  // Widened first, because 32768 does not fit in 16 bits.
  const int32_t n = std::abs(int32_t{x}) / 10;
  double r = std::sqrt(std::sqrt(static_cast<double>(n)));
  if (x < 0) r = 0 - r;
  // The cast cuts toward zero: 809 gives n = 80 and a root of 2.99, so 2.
  return static_cast<int16_t>(static_cast<float>(r));
}

}  // namespace tova
