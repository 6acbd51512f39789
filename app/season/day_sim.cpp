#include "app/season/day_sim.hpp"

#include <algorithm>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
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
#include "app/write_turn.hpp"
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

bool involves(const ScheduledGameRow& g, const std::optional<std::int64_t>& program) {
  return program && (g.home_id == *program || g.away_id == *program);
}

// A game played and made ready for the writer on the thread that played it, where the engine's
// plays and periods are freed: its row and its lines.
struct PlayedGame {
  GameScoreRow score;
  std::vector<BoxLine> away_lines;
  std::vector<BoxLine> home_lines;
};

// A day's games as played from the list they were loaded as, apart from the save.
struct PlayedDay {
  std::int32_t day = 0;
  std::vector<ScheduledGameRow> loaded;  // the day's unplayed games as the day was played from them
  bool stop_after_day = false;           // the user's managed game was among them, and is not played
  std::vector<ScheduledGameRow> games;   // the others, in id order
  std::vector<PlayedGame> results;       // of the first games, up to one whose side cannot be built
  std::optional<AppError> failure;       // that side's failure, which stops the run at its game
};

// What the days of a run are played from.
struct RunContext {
  const GameRow& game;
  const LeagueMaps& maps;
  const MinutesHistory& history;  // of the days before the one played
  const JobRunner& runner;
};

// One day's games but the user's managed one. A day's sides see only the minutes of earlier
// days and each game has its own generator, so the games are played apart on the runner; the
// results are kept in id order, as one game after another would give them. A side that cannot
// be built stops the day at its game, after the games before it, as in order.
PlayedDay play_games(const RunContext& run, std::int32_t day, std::vector<ScheduledGameRow> loaded) {
  const auto& user = run.game.user_program_id;
  const auto managed = [&](const ScheduledGameRow& g) { return g.managed && involves(g, user); };
  PlayedDay out;
  out.day = day;
  // 3. and 4. the user's managed game stops the run after this day and is not played
  out.stop_after_day = std::any_of(loaded.begin(), loaded.end(), managed);
  std::copy_if(loaded.begin(), loaded.end(), std::back_inserter(out.games),
               [&](const ScheduledGameRow& g) { return !managed(g); });
  out.loaded = std::move(loaded);
  // 5. the others in id order
  const SideContext context{run.maps.rosters, run.maps.rotations, run.maps.plans, run.history, day,
                            &run.maps.staff_cards};
  std::vector<SidePair> sides;
  sides.reserve(out.games.size());
  for (const ScheduledGameRow& g : out.games) {
    auto away = game_side(context, g.away_id);
    if (!away) {
      out.failure = std::move(away).error();
      break;
    }
    auto home = game_side(context, g.home_id);
    if (!home) {
      out.failure = std::move(home).error();
      break;
    }
    sides.emplace_back(std::move(away).value(), std::move(home).value());
  }
  out.results.resize(sides.size());
  run_jobs(run.runner, sides.size(), [&](std::size_t i) {
    const ScheduledGameRow& g = out.games[i];
    Rng rng = game_rng(run.game.seed, g.id);
    GameResult result = simulate_game(sides[i].first, sides[i].second, g.neutral, rng);
    out.results[i] = PlayedGame{game_score_row(ResultGame{g.id, g.home_id, g.away_id}, result, involves(g, user)),
                                std::move(result.away_lines), std::move(result.home_lines)};
  });
  return out;
}

// The minutes of a day's games in the order they were played, each as the stored history would
// read it back (whole seconds), so that a run of days plays the same games as the same days one
// call at a time.
using DayMinutes = std::vector<std::pair<std::int64_t, GameMinutes>>;

DayMinutes minutes_of(const PlayedDay& played) {
  DayMinutes out;
  for (const PlayedGame& result : played.results) {
    for (const auto* lines : {&result.away_lines, &result.home_lines}) {
      for (const BoxLine& line : *lines)
        out.emplace_back(line.player_id, GameMinutes{static_cast<double>(stored_seconds(line.sec)) / 60.0, played.day});
    }
  }
  return out;
}

// A game counts for a player's condition up to four days after it, and the run's days only go
// forward: as a player's game of this day is added, his games more than three days before it
// are left behind, so that each day's conditions read a few games, not his whole season.
void add_minutes(MinutesHistory& history, const DayMinutes& minutes) {
  for (const auto& [player, played] : minutes) {
    std::vector<GameMinutes>& games = history[player];
    const std::int32_t kept_from = played.day - 3;
    games.erase(games.begin(), std::find_if(games.begin(), games.end(),
                                            [&](const GameMinutes& g) { return g.day >= kept_from; }));
    games.push_back(played);
  }
}

// The day's results in id order, then a side's failure; the brackets move on after the day.
Result<void, AppError> record_day(db::Connection& c, const GameRow& game, ResultStatements& statements,
                                  const PlayedDay& played) {
  for (std::size_t i = 0; i < played.results.size(); ++i) {
    const ScheduledGameRow& g = played.games[i];
    const PlayedGame& r = played.results[i];
    if (auto recorded =
            record_game_rows(statements, ResultGame{g.id, g.home_id, g.away_id}, r.score, r.away_lines, r.home_lines);
        !recorded)
      return recorded;
  }
  if (played.failure) return unexpected(*played.failure);
  // 6. the brackets move on after every day
  return advance_brackets(c, game);
}

// The next day, played on the batch pool while the day before it is recorded.
struct DayAhead {
  std::int32_t day = 0;
  std::vector<ScheduledGameRow> loaded;
  std::future<PlayedDay> played;  // waited for when dropped
};

// The day after `day` read before `day` is recorded, and played meanwhile, once `day`'s minutes
// are added to the history (which the run leaves alone until the day ahead is taken); none when
// it lies past the last day or cannot be read or started (the run reads it again after the
// recording and meets any failure there, as without playing ahead).
std::optional<DayAhead> play_ahead(db::Connection& c, const RunContext& run, MinutesHistory& history,
                                   const DayMinutes& minutes, std::int32_t day, std::int32_t last_day) {
  const auto next = next_open_day_from(c, run.game.year, static_cast<std::int64_t>(day) + 1);
  if (!next || !*next || **next > last_day) return std::nullopt;
  auto games = load_day_games(c, run.game.year, **next);
  if (!games) return std::nullopt;
  DayAhead ahead{**next, *games, {}};
  try {
    ahead.played = std::async(std::launch::async,
                              [run, &history, minutes, next_day = **next, loaded = std::move(*games)]() mutable {
                                add_minutes(history, minutes);
                                return play_games(run, next_day, std::move(loaded));
                              });
  } catch (const std::system_error&) {
    return std::nullopt;  // no thread to spare: the day is played in its turn
  }
  return ahead;
}

// The day as played ahead when it was played from exactly these games; else played now.
PlayedDay take_day(std::optional<DayAhead>& ahead, const RunContext& run, std::int32_t day,
                   std::vector<ScheduledGameRow> loaded) {
  std::optional<DayAhead> taken = std::exchange(ahead, std::nullopt);
  if (taken && taken->day == day && taken->loaded == loaded) return taken->played.get();
  taken.reset();
  return play_games(run, day, std::move(loaded));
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
  // 4. one write turn for the whole run; what was read above and the caller's row must still
  // hold under its lock (no other connection played days or moved the season on meanwhile);
  // otherwise nothing is played
  const bool brackets_move = game.phase == Phase::Postseason;
  const RunSettings settings(c, !brackets_move);
  QUILL_TRY(WriteTurn turn, WriteTurn::begin_from(c, game));
  if (auto again = next_open_day(c, game.year); !again || *again != first) {
    return unexpected(again ? AppError::refusal(kSeasonMovedOn) : std::move(again).error());
  }
  LineParents parents;
  if (settings.checks_parents()) {
    QUILL_TRY(parents, load_line_parents(c));
  }
  QUILL_TRY(auto statements, prepare_result_statements(c, settings.checks_parents() ? &parents : nullptr));
  // 5. day after day. Outside the postseason no bracket moves on, so recording a day changes
  // no other day's games: the next day is played on the batch pool while this one is recorded,
  // from the minutes kept here, and taken only if its games read after the recording are the
  // ones it was played from. A day recorded whole also leaves no open game before the next one.
  const RunContext run{game, maps, history, runner};
  std::optional<DayAhead> ahead;  // dropped (and waited for) before the maps and minutes it reads
  std::optional<std::int32_t> recorded;
  for (;;) {
    QUILL_TRY(const auto day, recorded ? next_open_day_from(c, game.year, static_cast<std::int64_t>(*recorded) + 1)
                                       : next_open_day(c, game.year));
    if (!day || *day > last_day) break;
    // 5a. the day's games, played ahead or now
    QUILL_TRY(auto games, load_day_games(c, game.year, *day));
    const PlayedDay today = take_day(ahead, run, *day, std::move(games));
    // 5b. the next day played meanwhile, which adds this day's minutes before it builds its
    // sides, off the writer's path
    const DayMinutes minutes = minutes_of(today);
    if (!brackets_move && !today.stop_after_day && !today.failure)
      ahead = play_ahead(c, run, history, minutes, *day, last_day);
    if (!ahead) add_minutes(history, minutes);
    // 5c. this day recorded, then the checks that end the run
    if (auto r = record_day(c, game, statements, today); !r) return r;
    if (today.stop_after_day) break;
    if (round) {
      QUILL_TRY(const auto open, round_has_unplayed_games(c, game.year, *round));
      if (!open) break;
    }
    if (!brackets_move) recorded = *day;
    // Readers waiting for the save see the days played so far rather than wait for the run;
    // what they keep serves the others let in after them. After the run's last day they wait
    // for its commit, outside the transaction, where their reads can share the cores.
    if (*day < last_day) {
      const db::WritesPaused paused(c);
      let_waiting_readers_pass();
    }
  }
  // 6. a failed commit is rolled back as the transaction goes
  return turn.commit();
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
