#pragma once
// How a season looks through a booster's eyes: the swing of the winning share, the bonus of a
// postseason run, whether his wish came true, his new enthusiasm with his chance of leaving,
// and how many boosters a program can hold and gain.
#include <cstdint>

#include "engine/league/enums.hpp"
#include "engine/league/legacy.hpp"

namespace quill {

inline constexpr int kBoosterJoinAttempts = 2;
// The share of joins that are former players, while any is eligible.
inline constexpr double kFormerPlayerShare = 0.3;

// round((w / max(w + l, 1) - 0.5) x 30): -15 to +15.
std::int64_t season_swing(std::int64_t wins, std::int64_t losses);
// 0 without a national tournament game, up to 20 for the title.
std::int64_t finish_enthusiasm_bonus(Finish finish);

struct SeasonOutcome {
  std::int64_t wins = 0;
  bool conference_title = false;
  Finish finish = Finish::None;
};
// A project wish never comes true here: it does when the project starts.
bool wish_met(const Wish& wish, const SeasonOutcome& season);

struct BoosterMood {
  std::int64_t enthusiasm = 0;  // within 0..100
  double leave_chance = 0.0;    // from the value before it was limited
};
BoosterMood judge_booster(std::int64_t enthusiasm, std::int64_t swing, bool met, Finish finish);

// max(prestige, 0) / 8 + 2.
std::int64_t booster_ceiling(std::int64_t prestige);
// 0.7 after a first-round game or better, else 0.4.
double join_chance(Finish finish);

// A former player of the program's mountain who may join its boosters in `year`: two
// seasons there, a season value of 3.0 and a legacy of 0.45 at least, gone five years.
bool former_player_may_join(const LegacyCandidate& c, std::int64_t year);

}  // namespace quill
