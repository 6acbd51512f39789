#include "app/operations/schedule_swaps.hpp"

#include <algorithm>

#include "app/tables/programs.hpp"
#include "app/tables/schedule.hpp"
#include "common/float_order.hpp"
#include "engine/geo.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {

namespace {

// A validated game of the user.
struct SwapGame {
  std::int64_t game_id = 0;
  std::int32_t day = 0;
  std::int64_t opponent_id = 0;
  bool home = false;
};

struct SwapOption {
  SwapProgram program;
  std::int64_t opponent_id = 0;
  std::string opponent;
};

Result<SwapGame, AppError> validate_swap_game(db::Connection& c, const GameRow& game, std::int64_t game_id) {
  // 1. before the season, 2. with a program
  if (game.phase != Phase::Preseason) return unexpected(AppError::refusal("the schedule is set once the season starts"));
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t user = *game.user_program_id;
  // 3. an unplayed regular-season game of his this year
  auto row = load_open_regular_game(c, game_id, game.year, user);
  if (!row) return unexpected(std::move(row).error());
  if (!*row) return unexpected(AppError::refusal("that isn't one of your games"));
  // 4.-5. neither a conference game nor a holiday event
  if ((*row)->conference) return unexpected(AppError::refusal("conference games can't be swapped"));
  if ((*row)->neutral) return unexpected(AppError::refusal("holiday events can't be swapped"));
  const bool home = (*row)->home_id == user;
  return SwapGame{game_id, (*row)->day, home ? (*row)->away_id : (*row)->home_id, home};
}

// The program's game of that day when it could be swapped: its id and opponent.
Result<std::optional<SwapDayGame>, AppError> opponent_on_day(db::Connection& c, std::int64_t year, std::int32_t day,
                                                         std::int64_t program_id) {
  auto g = load_program_day_game(c, year, day, program_id);
  if (!g) return unexpected(std::move(g).error());
  if (!*g || !(*g)->open || (*g)->fixed) return std::optional<SwapDayGame>{};
  return g;
}

void write_swap_program_fields(json::Writer& w, const SwapProgram& p) {
  w.member("program_id", p.program_id);
  w.member("school", p.school);
  w.member("conference", p.conference);
  w.key("rank");
  if (p.rank) w.integer(*p.rank);
  else w.null();
  w.key("power");
  if (p.power) w.real(*p.power);
  else w.null();
  w.member("miles", p.miles);
}

void write_swap_program_json(json::Writer& w, std::string_view key, const SwapProgram& p) {
  w.key(key);
  w.begin_object();
  write_swap_program_fields(w, p);
  w.end_object();
}

const SwapProgram& pool_entry(const SwapPool& pool, std::int64_t id) {
  static const SwapProgram kMissing{};
  const auto it = pool.find(id);
  return it == pool.end() ? kMissing : it->second;
}

Result<Json, AppError> slate_answer(db::Connection& c, const GameRow& game) {
  // 1. a program; no phase gate
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t user = *game.user_program_id;
  // 2.-3. the pool and the user's regular season, played games too
  auto pool = find_swap_candidates(c, game.year, user);
  if (!pool) return unexpected(std::move(pool).error());
  auto rows = load_schedule_rows(c, user, game.year);
  if (!rows) return unexpected(std::move(rows).error());
  json::Writer w;
  w.begin_array();
  for (const ScheduleGame& g : *rows) {
    if (g.stage != "regular") continue;
    w.begin_object();
    w.member("game_id", g.game_id);
    w.member("week", g.week);
    w.member("weekday", g.weekday);
    w.member("home", g.home);
    w.member("conference", g.conference);
    w.member("neutral", g.neutral);
    write_swap_program_json(w, "opponent", pool_entry(*pool, g.opponent_id));
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace

Result<SwapPool, AppError> find_swap_candidates(db::Connection& c, std::int64_t year, std::int64_t user_program) {
  auto campus = load_campus(c, user_program);
  if (!campus) return unexpected(std::move(campus).error());
  auto programs = load_polled_programs(c, year);
  if (!programs) return unexpected(std::move(programs).error());
  SwapPool pool;
  for (PolledProgram& p : *programs) {
    SwapProgram s;
    s.program_id = p.id;
    s.school = std::move(p.school);
    s.conference = std::move(p.conference);
    s.rank = p.rank;
    if (p.power) s.power = static_cast<double>(*p.power) / 10.0;
    s.miles = p.id == user_program ? 0.0 : distance_miles(campus->lat, campus->lon, p.campus.lat, p.campus.lon);
    pool.emplace(p.id, std::move(s));
  }
  return pool;
}

ArgResult<GameIdArgs> GameIdArgs::read(const Args& a) {
  return read_args<GameIdArgs>(a, arg("gameId", &GameIdArgs::game_id));
}

ArgResult<SwapOpponentArgs> SwapOpponentArgs::read(const Args& a) {
  return read_args<SwapOpponentArgs>(a, arg("gameId", &SwapOpponentArgs::game_id),
                                     arg("programId", &SwapOpponentArgs::program_id));
}

Result<Json, AppError> swap_slate(SaveCall& call, const NoArgs&) { return slate_answer(call.db, call.game); }

Result<Json, AppError> swap_options(SaveCall& call, const GameIdArgs& args) {
  const GameRow& game = call.game;
  // 1. the chosen game
  auto chosen = validate_swap_game(call.db, game, args.game_id);
  if (!chosen) return unexpected(std::move(chosen).error());
  const std::int64_t user = *game.user_program_id;
  // 2. the pool
  auto pool = find_swap_candidates(call.db, game.year, user);
  if (!pool) return unexpected(std::move(pool).error());
  // 3.-4. both sides of every other such game that day, home first
  auto pairs = load_swappable_pairs(call.db, game.year, chosen->day);
  if (!pairs) return unexpected(std::move(pairs).error());
  std::vector<SwapOption> options;
  for (const auto& [home, away] : *pairs) {
    if (home == user || away == user) continue;
    options.push_back(SwapOption{pool_entry(*pool, home), away, pool_entry(*pool, away).school});
    options.push_back(SwapOption{pool_entry(*pool, away), home, pool_entry(*pool, home).school});
  }
  // 5. nearest first, ties in that order
  std::stable_sort(options.begin(), options.end(),
                   [](const SwapOption& a, const SwapOption& b) { return total_less(a.program.miles, b.program.miles); });
  // 6. the answer
  json::Writer w;
  w.begin_object();
  w.member("week", week_of_day(chosen->day));
  w.member("weekday", weekday_name(chosen->day));
  w.member("home", chosen->home);
  write_swap_program_json(w, "current", pool_entry(*pool, chosen->opponent_id));
  w.key("options");
  w.begin_array();
  for (const SwapOption& o : options) {
    w.begin_object();
    write_swap_program_fields(w, o.program);
    w.member("opponent_id", o.opponent_id);
    w.member("opponent", o.opponent);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

Result<Json, AppError> swap_opponent(SaveCall& call, const SwapOpponentArgs& args) {
  const GameRow& game = call.game;
  // 1. the chosen game
  auto chosen = validate_swap_game(call.db, game, args.game_id);
  if (!chosen) return unexpected(std::move(chosen).error());
  const std::int64_t user = *game.user_program_id;
  // 2. a program he does not already meet in it
  if (args.program_id == user || args.program_id == chosen->opponent_id) {
    return unexpected(AppError::refusal("you already play them"));
  }
  // 3. his game of the day is still the chosen one's pairing
  auto mine = opponent_on_day(call.db, game.year, chosen->day, user);
  if (!mine) return unexpected(std::move(mine).error());
  if (!*mine || (*mine)->opponent_id != chosen->opponent_id) {
    return unexpected(AppError::refusal("that game can't be swapped"));
  }
  // 4. the other program has a swappable game that day
  auto theirs = opponent_on_day(call.db, game.year, chosen->day, args.program_id);
  if (!theirs) return unexpected(std::move(theirs).error());
  if (!*theirs) return unexpected(AppError::refusal("they don't have a non-conference game that day"));
  // 5. the exchange, in the command's transaction, on the two games alone
  if (auto r = exchange_opponents(call.db, game.year, chosen->day, chosen->opponent_id, args.program_id,
                                  chosen->game_id, (*theirs)->game_id);
      !r) {
    return unexpected(std::move(r).error());
  }
  // 6. the new slate
  return slate_answer(call.db, game);
}

}  // namespace quill::app
