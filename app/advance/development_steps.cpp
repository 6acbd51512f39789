// The players' growth: the other programs' training picks when the season starts, made with the
// same operation as the user's, and the off-season development of every returning player when
// the save enters the development phase.
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "app/advance/steps.hpp"
#include "app/operations/training_picks.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/development.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/tables/training.hpp"
#include "engine/develop.hpp"
#include "engine/league/evaluation.hpp"
#include "engine/league/training.hpp"
#include "engine/ratings.hpp"
#include "engine/rng.hpp"

namespace quill::app::steps {

namespace {

// The two salts keep the draws of this file apart: with the same seed, year and id, a program's
// training picks and a player's development still start from different keys.
constexpr std::uint64_t kTrainingPickSalt = 0x7ea10001;
constexpr std::uint64_t kDevelopmentSalt = 0xde7e1000;

// Mixes seed, salt and year into one key, folds the id in by xor and takes one splitmix step for
// the seed. The stream depends on nothing else, so neither the loop order nor how many draws
// another program or player used can change it.
Rng entity_rng(const GameRow& game, std::uint64_t salt, std::int64_t id) {
  const std::uint64_t year_key =
      mix_key({static_cast<std::uint64_t>(game.seed), salt, static_cast<std::uint64_t>(game.year)});
  return rng_from_seed(splitmix_step(year_key ^ static_cast<std::uint64_t>(id)));
}

// Ratings are kept in tenths while they grow; the overall rating and the stored development texts
// are made from the whole points given here.
StoredRatings whole_points_of(const std::array<std::int32_t, kRatingCount>& tenths) {
  StoredRatings out{};
  for (std::size_t i = 0; i < kRatingCount; ++i) out[i] = rating_points(tenths[i]);
  return out;
}

Result<void, AppError> program_training_picks(db::Connection& c, TrainingPickStatements& statements,
                                              const GameRow& game, std::int64_t program_id) {
  // 1. the allowance, 2. the players, 3. the growth factors
  QUILL_TRY(const auto staff, load_staff_development(c, program_id));
  QUILL_TRY(const auto rows, load_training_players(c, program_id));
  std::vector<TrainingCandidate> players;
  players.reserve(rows.size());
  for (const TrainingPlayerRow& r : rows) {
    // A position that can't be parsed ends the step with a damaged-save error before this program
    // has any pick applied.
    auto position = parse_position(r.position);
    if (!position) return unexpected(AppError::damaged(position.error()));
    players.push_back(TrainingCandidate{r.id, *position, r.tenths});
  }
  QUILL_TRY(const auto factors, load_growth_factors(c, program_id, staff.staff, game.year));
  // 4. the choice, 5. every pick
  Rng rng = entity_rng(game, kTrainingPickSalt, program_id);
  // The choice is made in full from the ratings as loaded, so applying one pick does not influence
  // the next. All of the program's picks share the same factors.
  for (const TrainingChoice& pick : choose_training_picks(players, staff.max_picks, GrowthParams{}, rng)) {
    QUILL_TRY(apply_training_pick(statements, game, pick.player_id, pick.rating, factors));
  }
  return {};
}

// last year's ratings after plus this year's picks: when they are today's ratings the row
// leaves ratings_before empty.
std::string ratings_before_text(const StoredRatings& now, const std::optional<std::string>& last,
                                const RatingGains* gains) {
  // Example: 61 last year and a gain of 2 make 63; if today's value is 63, and the other ratings
  // agree as well, the text stays empty. One differing rating, a missing last year or a text that
  // can't be parsed gives the full ratings of today instead.
  if (last) {
    if (const std::optional<StoredRatings> parsed = parse_stored_ratings(*last)) {
      if (add_training_gains(*parsed, gains) == now) return {};
    }
  }
  return ratings_text(now);
}

}  // namespace

StepResult ai_training_picks(AdvanceRun& run) {
  db::Connection& c = run.db();
  const GameRow& game = run.game();
  QUILL_TRY(const auto programs, load_finance_programs(c));
  // Every pick's rating and row together, or none of them.
  QUILL_TRY(auto sp, db::Savepoint::begin(c, "ai_training_picks"));
  TrainingPickStatements statements(c);
  for (const FinanceProgram& p : programs) {
    // The user's program makes its own picks; when the user has no program, none is skipped.
    if (game.user_program_id && *game.user_program_id == p.id) continue;
    if (auto r = program_training_picks(c, statements, game, p.id); !r) return r;
  }
  return sp.commit();
}

StepResult run_player_development(AdvanceRun& run) {
  db::Connection& c = run.db();
  const GameRow& game = run.game();
  const std::int64_t year = game.year;

  // 1. staff, 2. minutes, 3. players
  QUILL_TRY(const auto staff, load_program_developments(c));
  QUILL_TRY(const auto shares, load_minutes_shares(c, year));
  // Not const, because the development below changes each player's tenths in place.
  QUILL_TRY(auto players, load_developing_players(c, year));
  struct Parsed {
    Position position;
    Grade potential;
  };
  // Parsed in a pass of its own, so a damaged position or grade is found before the writer begins.
  // Entry i belongs to players[i], so neither vector may be reordered or filtered alone.
  std::vector<Parsed> parsed;
  parsed.reserve(players.size());
  for (const DevelopingPlayer& p : players) {
    auto position = parse_position(p.position);
    if (!position) return unexpected(AppError::damaged(position.error()));
    auto potential = parse_grade(p.potential);
    if (!potential) return unexpected(AppError::damaged(potential.error()));
    parsed.push_back(Parsed{*position, *potential});
  }

  // 4. each staffed program's growth factors
  std::map<std::int64_t, GrowthFactors> factors;
  // Loaded once per program and looked up for each of its players later.
  for (const auto& [program, developments] : staff) {
    QUILL_TRY(const auto f, load_growth_factors(c, program, staff_rating(developments), year));
    factors.emplace(program, f);
  }

  // 5. last year's results and this year's picks, 6. the writers
  QUILL_TRY(const auto last, load_last_ratings_after(c, year));
  QUILL_TRY(const auto gains, load_training_gains(c, year, std::nullopt));
  QUILL_TRY(auto writer, DevelopmentWriter::begin(c));

  // 7. each player
  const GrowthParams params;
  for (std::size_t i = 0; i < players.size(); ++i) {
    DevelopingPlayer& p = players[i];
    const Parsed& kind = parsed[i];
    // Stays null for a player without a program, or whose program has no entry in the staff map;
    // his program growth is then a neutral 1.0.
    const GrowthFactors* f = nullptr;
    if (p.program_id) {
      if (const auto it = factors.find(*p.program_id); it != factors.end()) f = &it->second;
    }
    const auto share_it = shares.find(p.id);
    // A player with no minutes recorded counts as a share of 0.0 and still develops.
    const double share = share_it == shares.end() ? 0.0 : share_it->second;
    // Facilities and the program's multiplier compound: 1.10 from facilities and a multiplier of
    // 1.05 give 1.155, which the minutes factor then scales.
    const double program_growth =
        f ? facility_growth_multiplier(kind.position, f->practice, f->performance) * f->multiplier : 1.0;
    const double growth = program_growth * minutes_growth_factor(share);
    Rng rng = entity_rng(game, kDevelopmentSalt, p.id);

    // These must be taken before develop_player, which overwrites p.tenths; afterwards the old
    // ratings are gone.
    const StoredRatings before = whole_points_of(p.tenths);
    const std::int32_t ovr_before = overall_rating(kind.position, before);
    std::optional<std::string> last_after;
    if (const auto it = last.find(p.id); it != last.end()) last_after = it->second;
    const auto gain_it = gains.find(p.id);
    const std::string before_text =
        ratings_before_text(before, last_after, gain_it == gains.end() ? nullptr : &gain_it->second);

    const GrowthOutcome outcome = develop_player(p.tenths, kind.position, kind.potential, growth, params, rng);

    // Only players of the user's program get a row of the factors behind their growth. The check
    // of user_program_id matters because two empty optionals compare equal.
    if (f && game.user_program_id && p.program_id == game.user_program_id) {
      GrowthFactorRecord g{p.id, year, f->staff, f->budget, f->practice, f->performance, share, outcome.roll,
                           outcome.ceiling};
      if (auto r = writer.growth_factors(g); !r) return r;
    }
    // The player's own ratings are written in tenths, while the development row below holds whole
    // points, so the fraction carries on only here.
    if (auto r = writer.ratings(p.id, p.tenths); !r) return r;
    const StoredRatings after = whole_points_of(p.tenths);
    DevelopmentRecord d{p.id, year, ovr_before, overall_rating(kind.position, after), before_text, ratings_text(after)};
    if (auto r = writer.development(d); !r) return r;
  }
  return {};
}

}  // namespace quill::app::steps
