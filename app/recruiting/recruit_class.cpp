/*
 * Generates a year's recruiting class and opens its calendar. The open roster places set the size,
 * each recruit is drawn and then scored, the order of the scores hands out the stars, and the
 * players are stored before the ranks are refreshed. One generator, fixed by seed and year, serves
 * all draws in sequence, so adding, dropping or moving a draw changes what follows it.
 */
#include "app/recruiting/recruit_class.hpp"

#include <cmath>
#include <numeric>

#include "app/tables/players.hpp"
#include "app/tables/recruit_class_rows.hpp"
#include "app/tables/signing.hpp"
#include "engine/ratings.hpp"
#include "engine/recruiting/class_order.hpp"
#include "engine/world/people.hpp"
#include "engine/world/tables.hpp"

namespace quill::app {
namespace {

constexpr std::uint64_t kClassSalt = 0xc1a55000;

// Half away from zero; negative or not a number gives 0.
std::size_t round_count(double v) {
  // Written as a negated comparison because every comparison with NaN is false; v <= 0.0 would let
  // it through to the cast.
  if (!(v > 0.0)) return 0;
  return static_cast<std::size_t>(std::round(v));
}

Rng class_stream(std::uint64_t seed, std::int64_t year) {
  const std::uint64_t key =
      splitmix_step(splitmix_step(splitmix_step(seed ^ kGoldenGamma) ^ kClassSalt) ^ static_cast<std::uint64_t>(year));
  return rng_from_seed(key);
}

// Five equal bands of 3 from one draw: x = 7.2 gives SF.
Position draw_position(Rng& rng) {
  const double x = 15.0 * rng.uniform();
  if (x < 3.0) return Position::PG;
  if (x < 6.0) return Position::SG;
  if (x < 9.0) return Position::SF;
  if (x < 12.0) return Position::PF;
  return Position::C;
}

// The overall at his position in whole points, as the recruiting board sees him.
std::int32_t whole_point_overall(const GeneratedPlayer& p) {
  // Ratings are held in tenths and rounded to the nearest point: 847 becomes 85, 844 becomes 84.
  Ratings whole{};
  for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = (p.ratings[i] + 5) / 10;
  return overall_rating(p.position, whole);
}

}  // namespace

std::vector<std::uint8_t> class_stars(std::size_t n) {
  const double d = static_cast<double>(n);
  // Cumulative cut-offs, not group sizes: 100 recruits give 2, 10, 32 and 67, hence 2, 8, 22, 35
  // and 33 recruits from five stars down to one. A class of 10 has no five-star recruit.
  const std::size_t five = round_count(0.02 * d), four = round_count(0.1 * d), three = round_count(0.32 * d),
                    two = round_count(0.6699999999999999 * d);
  std::vector<std::uint8_t> stars(n);
  for (std::size_t place = 0; place < n; ++place) {
    stars[place] = place < five ? 5 : place < four ? 4 : place < three ? 3 : place < two ? 2 : 1;
  }
  return stars;
}

Result<void, AppError> generate_recruit_class(db::Connection& c, std::uint64_t seed, std::int64_t year) {
  // 1. the open roster places
  QUILL_TRY(const auto open, count_open_roster_spots(c));
  // 2-3. the tables, the size and the stream
  const WorldTables tables = load_name_tables();
  const std::size_t n = round_count(1.25 * static_cast<double>(open));
  Rng rng = class_stream(seed, year);
  // 4. the recruits
  std::vector<GeneratedPlayer> recruits;
  recruits.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Position position = draw_position(rng);
    const double level = 44.0 + 7.0 * rng.normal();
    recruits.push_back(generate_player(tables, position, level, static_cast<std::int32_t>(year), tables.national, rng));
  }
  // 5. scores in generation order
  std::vector<double> scores(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double overall = whole_point_overall(recruits[i]);
    // Drawn in separate statements to fix their order, which C++ leaves open within one
    // expression.
    const double n1 = rng.normal();
    const double n2 = rng.normal();
    const double potential = static_cast<double>(grade_index(recruits[i].potential));
    // A lower grade index adds more: overall 60, index 2, n1 = 1 and n2 = 0 give 60 + 3 + 10 = 73.
    scores[i] = overall + 3.0 * n1 + (12.0 - potential) * (1.0 + 0.75 * n2);
  }
  // 6-7. the order and the stars by place
  std::vector<std::uint64_t> order(n);
  std::iota(order.begin(), order.end(), std::uint64_t{0});
  order_class_by_score(order, scores);
  const std::vector<std::uint8_t> by_place = class_stars(n);
  std::vector<std::uint8_t> stars(n);
  // Turns stars by place into stars by generation index: if order[0] is 7, recruit 7 gets the
  // first place's stars.
  for (std::size_t place = 0; place < n; ++place) stars[order[place]] = by_place[place];
  // 8. inserted in generation order
  QUILL_TRY(PlayerInserter inserter, PlayerInserter::prepare(c));
  QUILL_TRY(RecruitStarsWriter stars_writer, RecruitStarsWriter::prepare(c));
  for (std::size_t i = 0; i < n; ++i) {
    QUILL_TRY(const std::int64_t id, inserter.insert(std::nullopt, "recruit", recruits[i]));
    if (auto r = stars_writer.set(id, stars[i]); !r) return r;
  }
  // 9. ranks
  if (auto r = refresh_recruit_ranks(c, seed, year); !r) return r;
  // 10. recruiting week 1
  return open_recruiting_calendar(c);
}

}  // namespace quill::app
