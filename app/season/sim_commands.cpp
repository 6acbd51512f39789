#include "app/season/sim_commands.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "app/game_state_steps.hpp"
#include "app/season/day_sim.hpp"
#include "app/tables/schedule.hpp"
#include "app/unlocks/check_unlocks.hpp"
#include "common/json/messages.hpp"

namespace quill::app {

namespace {

inline constexpr std::string_view kTodaysGameFirst = "today's game comes first";
inline constexpr std::string_view kNoGamesThisPhase = "there are no games to play in this phase";
inline constexpr std::string_view kRoundOnlyPostseason = "sim this round is only available in the postseason";
inline constexpr std::string_view kToWeekOnlyRegular = "sim to a week is only available in the regular season";
inline constexpr std::string_view kNoGameOnSchedule = "no game on your schedule";
inline constexpr std::string_view kGamePlayed = "that game has been played";
inline constexpr std::string_view kNotYourGame = "that isn't your game";
inline constexpr std::string_view kGameUnderWay = "the game is under way";

inline constexpr GameClause kUnplayedGameOfYear{"id = ?1 AND year = ?2 AND home_pts IS NULL"};

constexpr std::array<std::string_view, 5> kScopeNames = {"day", "week", "round", "phase", "to_week"};

bool playing(Phase phase) { return phase == Phase::RegularSeason || phase == Phase::Postseason; }

std::int32_t held_to_days(std::int64_t day) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(day, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool read_sim_scope(json::Reader& r, SimScope& out) {
  json::Next next;
  if (!r.peek(next)) return false;
  if (next != json::Next::Object) {
    std::size_t index = 0;
    // The plain names; "to_week" alone lacks its week.
    if (!r.read_enum(std::span(kScopeNames).first(4), index)) return false;
    out = SimScope{static_cast<SimScope::Kind>(index), 0};
    return true;
  }
  if (!r.begin_object("enum SimScope")) return false;
  bool more = false;
  std::string key;
  if (!r.next_key(more, key)) return false;
  if (!more) return r.fail(std::string(json::detail::kSingleKeyMap));
  const auto it = std::find(kScopeNames.begin(), kScopeNames.end(), key);
  if (it == kScopeNames.end()) return r.fail(json::detail::unknown_variant(key, kScopeNames));
  out = SimScope{static_cast<SimScope::Kind>(it - kScopeNames.begin()), 0};
  if (out.kind == SimScope::Kind::ToWeek) {
    std::int64_t n = 0;
    if (!r.read_int(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "i32"))
      return false;
    out.to_week = static_cast<std::int32_t>(n);
  } else if (!r.read_null("unit")) {
    return false;
  }
  if (!r.next_key(more, key)) return false;
  if (more) return r.fail(std::string(json::detail::kSingleKeyMap));
  return true;
}

ArgResult<SimArgs> SimArgs::read(const Args& a) {
  QUILL_TRY(const auto scope, take_record_arg<SimScope>(a, "scope", read_sim_scope));
  return SimArgs{scope};
}

std::int32_t scope_last_day(const SimScope& scope, Phase phase, std::int32_t day) {
  const std::int64_t d = day;
  switch (scope.kind) {
    case SimScope::Kind::Day:
      return day;
    case SimScope::Kind::Week:
      return held_to_days(phase == Phase::RegularSeason ? week_days(week_of_day(day)).end - 1 : d + 6);
    case SimScope::Kind::ToWeek:
      // The last day of week n - 1, so that week n is next; n of 1 or less plays nothing.
      return held_to_days(week_days(scope.to_week).first - 1);
    case SimScope::Kind::Round:
    case SimScope::Kind::Phase:
      break;
  }
  return std::numeric_limits<std::int32_t>::max();
}

Result<Json, AppError> sim(SaveCall& call, const SimArgs& args) {
  db::Connection& c = call.db;
  const GameRow& game = call.game;
  // 2. the game day comes first
  QUILL_TRY(const auto pending, find_game_day(c, game));
  if (pending) return unexpected(AppError::refusal(kTodaysGameFirst));
  // 3. and 4. the phase and the scope
  if (!playing(game.phase)) return unexpected(AppError::refusal(kNoGamesThisPhase));
  const SimScope& scope = args.scope;
  if (scope.kind == SimScope::Kind::Round && game.phase != Phase::Postseason)
    return unexpected(AppError::refusal(kRoundOnlyPostseason));
  if (scope.kind == SimScope::Kind::ToWeek && game.phase != Phase::RegularSeason)
    return unexpected(AppError::refusal(kToWeekOnlyRegular));
  // 5. and 6. from the next open day, when there is one
  QUILL_TRY(const auto day, next_open_day(c, game.year));
  if (day) {
    std::optional<BracketRound> round;
    if (scope.kind == SimScope::Kind::Round) {
      QUILL_TRY(const auto first, first_unplayed_game(c, game.year));
      if (first) {
        QUILL_TRY(round, round_of_game(c, *first));
      }
    }
    QUILL_TRY(sim_through_day(c, game, scope_last_day(scope, game.phase, *day), round));
  }
  // 7. the achievements; the adapter answers the state
  check_unlocks(call.save);
  return json_null();
}

Result<Json, AppError> play_next_game(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  const GameRow& game = call.game;
  // 1. the phase
  if (!playing(game.phase)) return unexpected(AppError::refusal(kNoGamesThisPhase));
  // The user's next game, made managed and reached with every game before it.
  const auto next_game = [&]() -> Result<bool, AppError> {
    if (!game.user_program_id) return false;
    QUILL_TRY(const auto found, find_game_where(c, kNextGameOfProgram, game.year, *game.user_program_id));
    if (!found) return false;
    QUILL_TRY(check_user_game(c, game, found->id, true));
    QUILL_TRY(sim_through_day(c, game, found->day, std::nullopt));
    return true;
  };
  // Whether the user is still alive in the postseason with a day left to play.
  const auto day_to_wait_for = [&]() -> Result<std::optional<std::int32_t>, AppError> {
    QUILL_TRY(const auto d, next_open_day(c, game.year));
    QUILL_TRY(const auto standing, tournament_standing(c, game));
    if (standing != TournamentStanding::Alive || !d) return std::optional<std::int32_t>{};
    return d;
  };
  // 2. a scheduled game
  QUILL_TRY(auto reached, next_game());
  if (!reached) {
    // 3. none yet: only a program alive in a bracket waits for one
    QUILL_TRY(auto d, day_to_wait_for());
    if (!d) return unexpected(AppError::refusal(kNoGameOnSchedule));
    // 4. a day at a time until the bracket gives him a game, or his season ends
    while (d) {
      QUILL_TRY(sim_through_day(c, game, *d, std::nullopt));
      QUILL_TRY(reached, next_game());
      if (reached) break;
      const std::int32_t played = *d;
      QUILL_TRY(d, day_to_wait_for());
      if (d && *d <= played) break;  // a day that would not move on: stop rather than loop
    }
  }
  // 5. the achievements; the adapter answers the state
  check_unlocks(call.save);
  return json_null();
}

Result<void, AppError> check_user_game(db::Connection& c, const GameRow& game, std::int64_t game_id, bool managed) {
  // 1. to 3. the user's unplayed game of this year
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  QUILL_TRY(const auto found, find_game_where(c, kUnplayedGameOfYear, game_id, game.year));
  if (!found) return unexpected(AppError::refusal(kGamePlayed));
  const std::int64_t user = *game.user_program_id;
  if (found->home_id != user && found->away_id != user) return unexpected(AppError::refusal(kNotYourGame));
  // 4. the game under way stays coached
  if (!managed) {
    QUILL_TRY(const auto live, load_live_game_id(c));
    if (live == game_id) return unexpected(AppError::refusal(kGameUnderWay));
  }
  // 5. the flag
  return set_game_managed(c, game_id, managed);
}

Result<Json, AppError> set_managed(SaveCall& call, const SetManagedArgs& args) {
  QUILL_TRY(check_user_game(call.db, call.game, args.game_id, args.on));
  return json_null();
}

}  // namespace quill::app
