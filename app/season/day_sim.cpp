#include "app/season/day_sim.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "app/batch_pool.hpp"
#include "app/db/query.hpp"
#include "app/season/brackets.hpp"
#include "app/season/game_results.hpp"
#include "app/season/game_rng.hpp"
#include "app/season/game_sides.hpp"
#include "app/season/sim_rotations.hpp"
#include "app/tables/game.hpp"
#include "app/turn_lock.hpp"
#include "app/tables/schedule.hpp"
#include "engine/records/game_result.hpp"
#include "engine/sim/game.hpp"

namespace quill::app {

namespace {

// Every map a day's sides are built from, loaded once for the whole run.
struct LeagueMaps {
  RosterMap rosters;
  std::map<std::int64_t, Card> rotations;
  PlanMap plans;
  std::map<std::int64_t, Card> staff_cards;  // the rosters hold through the run
};

Result<LeagueMaps, AppError> load_league_maps(db::Connection& c) {
  QUILL_TRY(auto rosters, load_sim_rosters(c, std::nullopt));
  QUILL_TRY(auto rotations, load_sim_rotations(c, rosters));
  QUILL_TRY(auto plans, load_plans(c, std::nullopt));
  auto staff = staff_cards(rosters, rotations);
  return LeagueMaps{std::move(rosters), std::move(rotations), std::move(plans), std::move(staff)};
}

// A connection setting held for a run and given back after it. PRAGMA takes no parameters; the
// values are numbers of our own and the connection's own read back.
class HeldPragma {
 public:
  // Sets `name` to `value` unless `keep(current)` says the current value will do.
  template <class Keep>
  HeldPragma(db::Connection& c, std::string_view name, std::int64_t value, Keep keep) : c_(c), name_(name) {
    auto now = db::query_row<std::int64_t>(c, "PRAGMA " + name_,
                                           [](const db::Statement& st) { return db::int_column(st, 0); });
    if (!now || keep(*now)) return;
    if (c.exec(fmt::format("PRAGMA {} = {}", name_, value))) before_ = *now;
  }
  ~HeldPragma() {
    if (before_) (void)c_.exec(fmt::format("PRAGMA {} = {}", name_, *before_));
  }
  HeldPragma(const HeldPragma&) = delete;
  HeldPragma& operator=(const HeldPragma&) = delete;

  // Whether the run changed the setting (and gives it back).
  bool changed() const { return before_.has_value(); }

 private:
  db::Connection& c_;
  std::string name_;
  std::optional<std::int64_t> before_;
};

// A run writes a game's box lines by a few statements of many rows, and into indexes spread
// over the whole file (each player's lines sit together). Each such statement keeps the pages
// it changes in a journal of its own, which would go to a temporary file with every game;
// and a page cache of the library's default size would spill the run's pages inside its
// transaction and read them back again and again once a few seasons are stored. So a run
// keeps its statement journals in memory and holds a cache of 64 MiB. Set before the run's
// transaction begins, since the journal's place is chosen then.
//
// Outside the postseason a run writes nothing but results, and with the connection's
// foreign-key checks on the library keeps a statement journal for every statement of many
// lines, copying each page the statement touches, to undo a statement whose lines name a
// missing parent. Such a run turns the checks off and checks the lines' parents itself, as the
// library would (LineParents); a postseason run, which also makes brackets and games, keeps them.
struct RunSettings {
  static constexpr std::int64_t kCacheKib = 65536;
  static constexpr std::int64_t kTempInMemory = 2;
  HeldPragma cache;
  HeldPragma temp;
  std::optional<HeldPragma> keys;
  RunSettings(db::Connection& c, bool results_only)
      // Negative sizes are KiB, positive ones pages (of 4 KiB in our saves).
      : cache(c, "cache_size", -kCacheKib, [](std::int64_t now) { return (now < 0 ? -now : now * 4) >= kCacheKib; }),
        temp(c, "temp_store", kTempInMemory, [](std::int64_t now) { return now == kTempInMemory; }) {
    if (results_only) keys.emplace(c, "foreign_keys", 0, [](std::int64_t now) { return now == 0; });
  }
  // Whether the run checks the lines' parents itself.
  bool checks_parents() const { return keys && keys->changed(); }
};

bool involves(const DayGame& g, const std::optional<std::int64_t>& program) {
  return program && (g.home_id == *program || g.away_id == *program);
}

// The minutes of the games just played, as the stored history would read them back (whole
// seconds), so that a run of days plays the same games as the same days one call at a time.
void append_minutes(MinutesHistory& history, const GameResult& result, std::int32_t day) {
  for (const auto* lines : {&result.away_lines, &result.home_lines}) {
    for (const BoxLine& line : *lines) {
      history[line.player_id].push_back(
          GameMinutes{static_cast<double>(stored_seconds(line.sec)) / 60.0, day});
    }
  }
}

// One day's games but the user's managed one; whether that one was among them.
Result<bool, AppError> play_day(db::Connection& c, const GameRow& game, const LeagueMaps& maps,
                                MinutesHistory& history, ResultStatements& statements, std::int32_t day,
                                const JobRunner& runner) {
  // 2. the day's games
  QUILL_TRY(auto games, load_day_games(c, game.year, day));
  // 3. and 4. the user's managed game stops the run after this day and is not played
  const auto& user = game.user_program_id;
  const bool stop_after_day =
      std::any_of(games.begin(), games.end(), [&](const DayGame& g) { return g.managed && involves(g, user); });
  std::erase_if(games, [&](const DayGame& g) { return g.managed && involves(g, user); });
  // 5. the others in id order. A day's sides see only the minutes of earlier days and each game
  // has its own generator, so the games are played apart on the runner; the results are
  // recorded in id order, as one game after another would record them. A side that cannot be
  // built stops the run at its game, after the games before it, as in order.
  const SideContext context{maps.rosters, maps.rotations, maps.plans, history, day, &maps.staff_cards};
  std::vector<SidePair> sides;
  sides.reserve(games.size());
  std::optional<AppError> failure;
  for (const DayGame& g : games) {
    auto away = game_side(context, g.away_id);
    if (!away) {
      failure = std::move(away).error();
      break;
    }
    auto home = game_side(context, g.home_id);
    if (!home) {
      failure = std::move(home).error();
      break;
    }
    sides.emplace_back(std::move(away).value(), std::move(home).value());
  }
  std::vector<GameResult> results(sides.size());
  run_jobs(runner, sides.size(), [&](std::size_t i) {
    const DayGame& g = games[i];
    Rng rng = game_rng(game.seed, g.id);
    results[i] = simulate_game(sides[i].first, sides[i].second, g.neutral, rng);
  });
  for (std::size_t i = 0; i < results.size(); ++i) {
    const DayGame& g = games[i];
    auto recorded =
        record_game_result(statements, ResultGame{g.id, g.home_id, g.away_id}, results[i], involves(g, user));
    if (!recorded) return unexpected(std::move(recorded).error());
    append_minutes(history, results[i], day);
  }
  if (failure) return unexpected(std::move(*failure));
  // 6. the brackets move on after every day
  if (auto moved = advance_brackets(c, game); !moved) return unexpected(std::move(moved).error());
  return stop_after_day;
}

}  // namespace

Result<void, AppError> sim_through_day(db::Connection& c, const GameRow& game, std::int32_t last_day,
                                       const std::optional<BracketRound>& round) {
  return sim_through_day(c, game, last_day, round, batch_runner());
}

Result<void, AppError> sim_through_day(db::Connection& c, const GameRow& game, std::int32_t last_day,
                                       const std::optional<BracketRound>& round, const JobRunner& runner) {
  // 1. the league's maps, once for the whole run
  QUILL_TRY(const auto maps, load_league_maps(c));
  // 2. nothing to play: nothing written, no transaction
  QUILL_TRY(const auto first, next_open_day(c, game.year));
  if (!first) return {};
  // 3. the minutes that condition the first day's players
  QUILL_TRY(auto history, load_minutes_history(c, game.year, *first - 4));
  // 4. one transaction for the whole run, with the write lock taken first; what was read above
  // and the caller's row must still hold under it (no other connection played days or moved the
  // season on meanwhile), so the row is read again here; otherwise nothing is played
  const RunSettings settings(c, game.phase != Phase::Postseason);
  QUILL_TRY(auto tx, db::Transaction::begin_immediate(c));
  if (auto now = load_game_row(c); !now || now->year != game.year || now->phase != game.phase) {
    return unexpected(now ? AppError::refusal(kSeasonMovedOn) : std::move(now).error());
  }
  if (auto again = next_open_day(c, game.year); !again || *again != first) {
    return unexpected(again ? AppError::refusal(kSeasonMovedOn) : std::move(again).error());
  }
  LineParents parents;
  if (settings.checks_parents()) {
    QUILL_TRY(parents, load_line_parents(c));
  }
  QUILL_TRY(auto statements, prepare_result_statements(c, settings.checks_parents() ? &parents : nullptr));
  // 5. day after day
  for (;;) {
    QUILL_TRY(const auto day, next_open_day(c, game.year));
    if (!day || *day > last_day) break;
    QUILL_TRY(const auto stop, play_day(c, game, maps, history, statements, *day, runner));
    if (stop) break;
    if (round) {
      QUILL_TRY(const auto open, round_has_unplayed_games(c, game.year, *round));
      if (!open) break;
    }
    // Readers waiting for the save see the days played so far rather than wait for the run.
    let_waiting_readers_pass();
  }
  // 6. a failed commit is rolled back as the transaction goes
  return tx.commit();
}

Result<std::optional<BracketRound>, AppError> round_of_game(db::Connection& c, std::int64_t game_id) {
  // 1. and 2. no game, or a regular-season one
  QUILL_TRY(const auto slot, load_game_slot(c, game_id));
  if (!slot || slot->stage == "regular") return std::optional<BracketRound>{};
  // 3. the bracket's size, a power of two
  std::uint32_t size = 2;
  while (size < static_cast<std::uint64_t>(std::max<std::int64_t>(slot->teams, 2))) size *= 2;
  // 4. slots are numbered round after round; the slot is an 8-bit value, and one past the
  // final counts as the final
  const auto game_slot = static_cast<std::uint8_t>(slot->slot);
  std::uint32_t round = 0;
  std::uint32_t end = size / 2;  // the last slot of the round
  for (std::uint32_t width = size / 2; game_slot > end && width > 1;) {
    width /= 2;
    end += width;
    ++round;
  }
  return std::optional<BracketRound>(BracketRound{slot->stage, round});
}

Result<bool, AppError> round_has_unplayed_games(db::Connection& c, std::int64_t year, const BracketRound& round) {
  QUILL_TRY(const auto ids, load_unplayed_stage_games(c, year, round.stage));
  for (std::int64_t id : ids) {
    QUILL_TRY(const auto r, round_of_game(c, id));
    if (r && *r == round) return true;
  }
  return false;
}

}  // namespace quill::app
