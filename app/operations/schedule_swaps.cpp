#include "app/operations/schedule_swaps.hpp"

#include <algorithm>

#include "app/shared/id_args.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/schedule.hpp"
#include "common/float_order.hpp"
#include "common/json/out.hpp"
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
  QUILL_TRY(const auto row, load_open_regular_game(c, game_id, game.year, user));
  if (!row) return unexpected(AppError::refusal("that isn't one of your games"));
  // 4.-5. neither a conference game nor a holiday event
  if (row->conference) return unexpected(AppError::refusal("conference games can't be swapped"));
  if (row->neutral) return unexpected(AppError::refusal("holiday events can't be swapped"));
  const bool home = row->home_id == user;
  return SwapGame{game_id, row->day, home ? row->away_id : row->home_id, home};
}

// The program's game of that day when it could be swapped: its id and opponent.
Result<std::optional<SwapDayGame>, AppError> opponent_on_day(db::Connection& c, std::int64_t year, std::int32_t day,
                                                         std::int64_t program_id) {
  QUILL_TRY(const auto g, load_program_day_game(c, year, day, program_id));
  if (!g || !g->open || g->fixed) return std::optional<SwapDayGame>{};
  return g;
}

constexpr json::Outs kSwapProgramOut{
    json::out("program_id", &SwapProgram::program_id),
    json::out("school", &SwapProgram::school),
    json::out("conference", &SwapProgram::conference),
    json::out("rank", &SwapProgram::rank),
    json::out("power", &SwapProgram::power),
    json::out("miles", &SwapProgram::miles)};

// The chosen game as the options answer shows it; its opponent follows from the pool.
constexpr json::Outs kChosenGameOut{json::out("week", [](const SwapGame& g) { return week_of_day(g.day); }),
                                    json::out("weekday", [](const SwapGame& g) { return weekday_name(g.day); }),
                                    json::out("home", &SwapGame::home)};

// An option is its program's members and then the game it would take over.
constexpr json::Outs kSwapOptionOut{json::out("opponent_id", &SwapOption::opponent_id),
                                    json::out("opponent", &SwapOption::opponent)};

// A game of the slate; its opponent follows from the pool.
constexpr json::Outs kSlateGameOut{
    json::out("game_id", &ScheduleGame::game_id),
    json::out("week", &ScheduleGame::week),
    json::out("weekday", &ScheduleGame::weekday),
    json::out("home", &ScheduleGame::home),
    json::out("conference", &ScheduleGame::conference),
    json::out("neutral", &ScheduleGame::neutral)};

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
  QUILL_TRY(const auto pool, find_swap_candidates(c, game.year, user));
  QUILL_TRY(const auto rows, load_schedule_rows(c, user, game.year));
  json::Writer w;
  w.begin_array();
  for (const ScheduleGame& g : rows) {
    if (g.stage != "regular") continue;
    w.begin_object();
    kSlateGameOut.write_members(w, g);
    w.key("opponent");
    kSwapProgramOut.write(w, pool_entry(pool, g.opponent_id));
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace

Result<SwapPool, AppError> find_swap_candidates(db::Connection& c, std::int64_t year, std::int64_t user_program) {
  QUILL_TRY(const auto campus, load_campus(c, user_program));
  QUILL_TRY(auto programs, load_polled_programs(c, year));
  SwapPool pool;
  for (PolledProgram& p : programs) {
    SwapProgram s;
    s.program_id = p.id;
    s.school = std::move(p.school);
    s.conference = std::move(p.conference);
    s.rank = p.rank;
    if (p.power) s.power = static_cast<double>(*p.power) / 10.0;
    s.miles = p.id == user_program ? 0.0 : distance_miles(campus.lat, campus.lon, p.campus.lat, p.campus.lon);
    pool.emplace(p.id, std::move(s));
  }
  return pool;
}

ArgResult<SwapOpponentArgs> SwapOpponentArgs::read(const Args& a) {
  return read_args<SwapOpponentArgs>(a, arg("gameId", &SwapOpponentArgs::game_id),
                                     arg("programId", &SwapOpponentArgs::program_id));
}

Result<Json, AppError> swap_slate(SaveCall& call, const NoArgs&) { return slate_answer(call.db, call.game); }

Result<Json, AppError> swap_options(SaveCall& call, const GameIdArgs& args) {
  const GameRow& game = call.game;
  // 1. the chosen game
  QUILL_TRY(const auto chosen, validate_swap_game(call.db, game, args.game_id));
  const std::int64_t user = *game.user_program_id;
  // 2. the pool
  QUILL_TRY(const auto pool, find_swap_candidates(call.db, game.year, user));
  // 3.-4. both sides of every other such game that day, home first
  QUILL_TRY(const auto pairs, load_swappable_pairs(call.db, game.year, chosen.day));
  std::vector<SwapOption> options;
  for (const auto& [home, away] : pairs) {
    if (home == user || away == user) continue;
    options.push_back(SwapOption{pool_entry(pool, home), away, pool_entry(pool, away).school});
    options.push_back(SwapOption{pool_entry(pool, away), home, pool_entry(pool, home).school});
  }
  // 5. nearest first, ties in that order
  std::stable_sort(options.begin(), options.end(),
                   [](const SwapOption& a, const SwapOption& b) { return total_less(a.program.miles, b.program.miles); });
  // 6. the answer
  json::Writer w;
  w.begin_object();
  kChosenGameOut.write_members(w, chosen);
  w.key("current");
  kSwapProgramOut.write(w, pool_entry(pool, chosen.opponent_id));
  w.key("options");
  w.begin_array();
  for (const SwapOption& o : options) {
    w.begin_object();
    kSwapProgramOut.write_members(w, o.program);
    kSwapOptionOut.write_members(w, o);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

Result<Json, AppError> swap_opponent(SaveCall& call, const SwapOpponentArgs& args) {
  const GameRow& game = call.game;
  // 1. the chosen game
  QUILL_TRY(const auto chosen, validate_swap_game(call.db, game, args.game_id));
  const std::int64_t user = *game.user_program_id;
  // 2. a program he does not already meet in it
  if (args.program_id == user || args.program_id == chosen.opponent_id) {
    return unexpected(AppError::refusal("you already play them"));
  }
  // 3. his game of the day is still the chosen one's pairing
  QUILL_TRY(const auto mine, opponent_on_day(call.db, game.year, chosen.day, user));
  if (!mine || mine->opponent_id != chosen.opponent_id) {
    return unexpected(AppError::refusal("that game can't be swapped"));
  }
  // 4. the other program has a swappable game that day
  QUILL_TRY(const auto theirs, opponent_on_day(call.db, game.year, chosen.day, args.program_id));
  if (!theirs) return unexpected(AppError::refusal("they don't have a non-conference game that day"));
  // 5. the exchange, in the command's transaction, on the two games alone
  QUILL_TRY(exchange_opponents(call.db, game.year, chosen.day, chosen.opponent_id, args.program_id,
                               chosen.game_id, theirs->game_id));
  // 6. the new slate
  return slate_answer(call.db, game);
}

}  // namespace quill::app
