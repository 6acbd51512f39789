/*
 * Estimates chances for the live view without drawing random numbers. A shooter's ratings become
 * log-odds, and the logistic turns these into make chances. For the win line, the pregame chance
 * becomes an expected margin, which is then blended with score, possession and time left after
 * each play.
 */
#include <algorithm>
#include <cmath>

#include "engine/lineup.hpp"
#include "engine/sim/live_view.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/shot_selection.hpp"

namespace quill {

namespace {

// A logit of win chance is 1.702 / 11 points of expected margin.
constexpr double kLogitPerPoint = 1.702;
constexpr double kPointSpread = 11.0;
// Keeps p off 0 and 1, where log(p / (1 - p)) would not be finite.
constexpr double kLowest = 0.001, kHighest = 0.999;
constexpr double kRegulation = 2400.0;

double clamp_chance(double p) { return std::clamp(p, kLowest, kHighest); }

}  // namespace

ShotOdds shooting_odds(const Effective& e, const Strategy& own) {
  using namespace rating;
  Strategy offense;  // only focus and diet shape a shooter's own mix
  offense.focus = own.focus;
  offense.diet = own.diet;
  const auto w = zone_weights(e, 0.5, offense, Strategy{}, false);
  const double total = w[0] + w[1] + w[2];

  ShotOdds o;
  // Dividing by the total makes the shares sum to 1: weights 2, 1, 1 give 0.5, 0.25, 0.25.
  for (std::size_t z = 0; z < 3; ++z) o.mix[z] = w[z] / total;
  const double h = e.height - 78.0;  // against a defender of 78 inches
  // Shared by the three zones but not by free throws. With this at 0, h at 0 and a rim blend of
  // 60, the log-odds are about 0.20 + 0.19, a chance near 0.60.
  const double iq_term = term(0.025, e.r[iq]);
  // The base log-odds are written as ratios of the two literal chances (0.55 / 0.45, not
  // 0.55 / (1 - 0.55)): the two differ in the last bit for 0.55 and 0.712.
  o.make[0] = logistic(std::log(0.55 / 0.45) +
                       0.19 * (0.7 * e.r[finishing] + 0.3 * e.r[athleticism] - 50.0) / 10.0 + 0.025 * h + iq_term);
  o.make[1] = logistic(std::log(0.35 / 0.65) + term(0.17, e.r[mid_range]) + 0.01 * h + iq_term);
  o.make[2] = logistic(std::log(0.31 / 0.69) + term(0.165, e.r[three]) + iq_term);
  o.free_throw = logistic(std::log(0.712 / 0.288) + term(0.3, e.r[free_throw]));
  return o;
}

std::vector<float> win_line(const Side& away, const Side& home, bool neutral, std::span<const Play> plays) {
  const double p = clamp_chance(home_win_chance(side_profile(away), side_profile(home), neutral));
  // Inverts the logistic used below: a chance of 0.7 is about 5.5 points.
  const double margin = std::log(p / (1.0 - p)) * kPointSpread / kLogitPerPoint;

  std::vector<float> line;
  line.reserve(plays.size() + 1);
  line.push_back(static_cast<float>(clamp_chance(logistic(kLogitPerPoint * margin / kPointSpread))));

  std::optional<std::uint8_t> ball;  // undecided until a play tells
  for (const Play& play : plays) {
    switch (play.kind) {
      case PlayKind::Jump:
      case PlayKind::Rebound: ball = play.team; break;
      case PlayKind::Shot:
      case PlayKind::FreeThrow:
        // A miss leaves the ball undecided until a later play, such as the rebound, settles it.
        if (play.made) ball = other_side(play.team);
        else ball.reset();
        break;
      case PlayKind::Turnover: ball = other_side(play.team); break;
      case PlayKind::PeriodEnd: ball.reset(); break;
      default: break;
    }
    const double g = static_cast<double>(play.score[1]) - static_cast<double>(play.score[0]);
    const double clock = static_cast<double>(play.clock);
    // Share of regulation left: 600 seconds on the clock is 0.75 in the first half, 0.25 in the
    // second.
    double f = std::max(0.0, (play.period == 1 ? clock + 1200.0 : clock) / kRegulation);
    if (f == 0.0) {
      if (g > 0.0) {
        line.push_back(1.0f);
        continue;
      }
      if (g < 0.0) {
        line.push_back(0.0f);
        continue;
      }
      // Level with no time left counts as 300 seconds to play, which also avoids dividing by zero.
      f = 0.125;
    }
    const double b = !ball ? 0.0 : (*ball == 1 ? 0.5 : -0.5);
    // The pregame margin fades with f, the spread with its root. Margin 4, f 0.25, lead 3 and the
    // ball give 4.5 points over 5.5, about 0.80.
    const double x = kLogitPerPoint * (margin * f + g + b) / (kPointSpread * std::sqrt(f));
    line.push_back(static_cast<float>(clamp_chance(logistic(x))));
  }
  return line;
}

}  // namespace quill
