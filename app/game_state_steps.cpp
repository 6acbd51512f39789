/*
 * Works out from the game row and a few queries whether the season may advance, which game is
 * waiting and how the user's program fares in the tournament. The phase and the user's program are
 * mostly tested before the tables are read, so a question that does not arise costs no query. An
 * empty optional means there is nothing to show, and a failed query is passed on as an error.
 */
#include "app/game_state_steps.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/schedule.hpp"

namespace quill::app {

namespace {

// The gate compares for equality, so week 5 keeps the recruiting phase closed and so would week 7.
constexpr std::int32_t kRecruitingDone = 6;

// False only when the user's own coach was fired by the user's program this year.
Result<bool, AppError> wrap_may_advance(db::Connection& c, const GameRow& row) {
  // Without a program, a head coach or an evaluation this year there is no firing to find, so the
  // gate stays open. Both the outcome and the program are compared at the end, because a coach
  // whom another program fired this year must not hold up the user's.
  if (!row.user_program_id) return true;
  QUILL_TRY(const auto coach, find_head_coach(c, *row.user_program_id));
  if (!coach) return true;
  QUILL_TRY(const auto eval, find_evaluation(c, *coach, row.year));
  if (!eval) return true;
  return !(eval->outcome == "fired" && eval->program_id == *row.user_program_id);
}

}  // namespace

Result<bool, AppError> compute_can_advance(db::Connection& c, const GameRow& row) {
  // There is no default label, so a compiler that checks enum switches can point out a new phase
  // here. The return after the switch covers values outside the enum.
  switch (row.phase) {
    case Phase::Preseason:
      return row.user_program_id.has_value();
    case Phase::RegularSeason: {
      QUILL_TRY(const bool open, has_unplayed_regular_games(c, row.year));
      return !open;
    }
    case Phase::Postseason:
      return final_four_decided(c, row.year);
    case Phase::PostseasonWrap:
      return wrap_may_advance(c, row);
    case Phase::Recruiting:
      return row.recruiting_week == kRecruitingDone;
    case Phase::ProgramInvestment:
    case Phase::RosterAttrition:
    case Phase::ClassRankings:
    case Phase::Development:
      return true;
  }
  return true;
}

Result<std::optional<GameDayCard>, AppError> find_game_day(db::Connection& c, const GameRow& row) {
  QUILL_TRY(const auto live, load_live_game_id(c));
  if (live) return std::optional<GameDayCard>(GameDayCard{*live, true});

  const bool playing = row.phase == Phase::RegularSeason || row.phase == Phase::Postseason;
  if (!playing || !row.user_program_id) return std::optional<GameDayCard>{};
  QUILL_TRY(const auto game, find_game_where(c, kNextGameOfProgram, row.year, *row.user_program_id));
  if (!game || !game->managed) return std::optional<GameDayCard>{};
  // A managed game waits until every earlier day of the league is played.
  QUILL_TRY(const std::optional<std::int32_t> next, next_open_day(c, row.year));
  // An empty next differs from every day, so it gives no card. With the user's game on day 14 and
  // another still open on day 12, next is 12 and the card waits; once 14 is the earliest open day,
  // it appears.
  if (next != game->day) return std::optional<GameDayCard>{};
  return std::optional<GameDayCard>(GameDayCard{game->id, false});
}

Result<std::optional<TournamentStanding>, AppError> tournament_standing(db::Connection& c, const GameRow& row) {
  using S = TournamentStanding;
  if (row.phase != Phase::Postseason || !row.user_program_id) return std::optional<S>{};
  const std::int64_t user = *row.user_program_id;

  QUILL_TRY(const std::vector<BracketRow> brackets, load_year_brackets(c, row.year));
  const bool national = std::any_of(brackets.begin(), brackets.end(),
                                    [](const BracketRow& b) { return b.stage != "conference"; });
  // Before the national brackets exist every program is still in it.
  if (!national) return std::optional<S>(S::Alive);

  // Later brackets replace earlier ones, so the standing is judged by the program's national
  // bracket with the highest id.
  std::optional<BracketRow> last;
  for (const BracketRow& b : brackets) {
    if (b.stage == "conference") continue;
    QUILL_TRY(const auto seeds, load_bracket_seeds(c, b.id));
    if (std::find(seeds.begin(), seeds.end(), user) != seeds.end()) last = b;
  }
  // National brackets exist but none lists the program, so it has no place in the tournament.
  if (!last) return std::optional<S>(S::Out);

  // Winning the final_four bracket makes a champion; winning another one leaves the program alive
  // for whatever bracket comes next.
  if (last->champion_id) {
    if (*last->champion_id != user) return std::optional<S>(S::Out);
    return std::optional<S>(last->stage == "final_four" ? S::Champion : S::Alive);
  }
  // The bracket is still being played, so one lost game in it settles the matter before it has a
  // champion.
  QUILL_TRY(const bool lost, lost_bracket_game(c, last->id, user));
  return std::optional<S>(lost ? S::Out : S::Alive);
}

}  // namespace quill::app
