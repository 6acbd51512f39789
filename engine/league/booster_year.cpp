/*
 * Scores a season for a booster: judge_booster adds the results of season_swing, wish_met and the
 * finish bonus to his enthusiasm, while the other functions set limits and chances for joining.
 */
#include "engine/league/booster_year.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace quill {

namespace {

// Indexed by the numeric value of Finish, so the entries must follow the enum's order.
constexpr std::array<std::int64_t, 10> kFinishBonus = {0, 0, 3, 4, 6, 8, 10, 12, 15, 20};
constexpr std::int64_t kMetBonus = 15;
constexpr std::int64_t kUnmetPenalty = -4;

}  // namespace

std::int64_t season_swing(std::int64_t wins, std::int64_t losses) {
  // The floor of 1 avoids 0 / 0; a season without games gives -15, while 20-10 gives +5.
  const double games = static_cast<double>(std::max<std::int64_t>(wins + losses, 1));
  return static_cast<std::int64_t>(std::round((static_cast<double>(wins) / games - 0.5) * 30.0));
}

std::int64_t finish_enthusiasm_bonus(Finish finish) { return kFinishBonus[static_cast<std::size_t>(finish)]; }

bool wish_met(const Wish& wish, const SeasonOutcome& season) {
  switch (wish.kind) {
    case WishKind::Project: return false;
    case WishKind::ConferenceTitle: return season.conference_title;
    case WishKind::Postseason: return season.finish >= Finish::FirstFour;
    case WishKind::FinalFour: return season.finish >= Finish::FinalFour;
    case WishKind::Wins: return season.wins >= static_cast<std::int64_t>(wish.wins);
  }
  return false;
}

BoosterMood judge_booster(std::int64_t enthusiasm, std::int64_t swing, bool met, Finish finish) {
  const std::int64_t e = enthusiasm + swing + (met ? kMetBonus : kUnmetPenalty) + finish_enthusiasm_bonus(finish);
  // Enthusiasm 20, swing -5 and an unmet wish without bonus give 11, below 15, so the chance is
  // 0.25.
  return BoosterMood{std::clamp<std::int64_t>(e, 0, 100), e < 15 ? 0.25 : 0.06};
}

std::int64_t booster_ceiling(std::int64_t prestige) { return std::max<std::int64_t>(prestige, 0) / 8 + 2; }

double join_chance(Finish finish) { return finish >= Finish::FirstRound ? 0.7 : 0.4; }

bool former_player_may_join(const LegacyCandidate& c, std::int64_t year) {
  return c.seasons >= 2 && c.production >= 3.0 && c.legacy >= 0.45 && c.last_year <= year - 5;
}

}  // namespace quill
