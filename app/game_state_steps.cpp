#include "app/game_state_steps.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/db/query.hpp"
#include "app/game_state_queries.hpp"

namespace quill::app {

namespace {

constexpr std::int32_t kRecruitingDone = 6;

struct Evaluation {
  std::int64_t program_id = 0;
  std::string outcome;
};

Result<bool, AppError> exists(db::Connection& c, std::string_view sql, std::int64_t p1) {
  auto r = db::query_row<std::int64_t>(c, sql, [](const db::Statement& st) { return db::int_column(st, 0); }, p1);
  if (!r) return unexpected(AppError(r.error()));
  return *r != 0;
}

Result<bool, AppError> final_four_decided(db::Connection& c, std::int64_t year) {
  auto champion = db::query_first<std::optional<std::int64_t>>(
      c, "SELECT champion_id FROM brackets WHERE year = ?1 AND stage = 'final_four'",
      [](const db::Statement& st) { return db::opt_int_column(st, 0); }, year);
  if (!champion) return unexpected(AppError(champion.error()));
  return champion->has_value() && champion->value().has_value();
}

// False only when the user's own coach was fired by the user's program this year.
Result<bool, AppError> wrap_may_advance(db::Connection& c, const GameRow& row) {
  if (!row.user_program_id) return true;
  auto coach = find_head_coach(c, *row.user_program_id);
  if (!coach) return unexpected(std::move(coach).error());
  if (!*coach) return true;
  auto eval = db::query_first<Evaluation>(
      c, "SELECT program_id, outcome FROM evaluations WHERE coach_id = ?1 AND year = ?2",
      [](const db::Statement& st) -> db::DbResult<Evaluation> {
        auto program = db::int_column(st, 0);
        if (!program) return unexpected(std::move(program).error());
        auto outcome = db::text_column(st, 1);
        if (!outcome) return unexpected(std::move(outcome).error());
        return Evaluation{*program, std::move(*outcome)};
      },
      **coach, row.year);
  if (!eval) return unexpected(AppError(eval.error()));
  if (!*eval) return true;
  return !((*eval)->outcome == "fired" && (*eval)->program_id == *row.user_program_id);
}

Result<bool, AppError> lost_in_bracket(db::Connection& c, std::int64_t bracket_id, std::int64_t program) {
  auto r = db::query_row<std::int64_t>(
      c,
      "SELECT EXISTS (SELECT 1 FROM games WHERE bracket_id = ?1 AND home_pts IS NOT NULL "
      "AND ((home_id = ?2 AND home_pts < away_pts) OR (away_id = ?2 AND away_pts < home_pts)))",
      [](const db::Statement& st) { return db::int_column(st, 0); }, bracket_id, program);
  if (!r) return unexpected(AppError(r.error()));
  return *r != 0;
}

}  // namespace

Result<bool, AppError> compute_can_advance(db::Connection& c, const GameRow& row) {
  switch (row.phase) {
    case Phase::Preseason:
      return row.user_program_id.has_value();
    case Phase::RegularSeason: {
      auto open = exists(c,
                         "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND stage = 'regular' AND home_pts IS NULL)",
                         row.year);
      if (!open) return open;
      return !*open;
    }
    case Phase::Postseason:
      return final_four_decided(c, row.year);
    case Phase::PostseasonWrap:
      return wrap_may_advance(c, row);
    case Phase::Recruiting: {
      auto week = load_recruiting_week(c);
      if (!week) return unexpected(std::move(week).error());
      return *week == kRecruitingDone;
    }
    case Phase::ProgramInvestment:
    case Phase::RosterAttrition:
    case Phase::ClassRankings:
    case Phase::Development:
      return true;
  }
  return true;
}

Result<std::optional<GameDayCard>, AppError> find_game_day(db::Connection& c, const GameRow& row) {
  auto live = load_live_game_id(c);
  if (!live) return unexpected(std::move(live).error());
  if (*live) return std::optional<GameDayCard>(GameDayCard{**live, true});

  const bool playing = row.phase == Phase::RegularSeason || row.phase == Phase::Postseason;
  if (!playing || !row.user_program_id) return std::optional<GameDayCard>{};
  auto game = find_game_where(c, kNextGameOfProgram, row.year, *row.user_program_id);
  if (!game) return unexpected(std::move(game).error());
  if (!*game || !(*game)->managed) return std::optional<GameDayCard>{};
  // A managed game waits until every earlier day of the league is played.
  auto next = next_open_day(c, row.year);
  if (!next) return unexpected(std::move(next).error());
  if (*next != (*game)->day) return std::optional<GameDayCard>{};
  return std::optional<GameDayCard>(GameDayCard{(*game)->id, false});
}

Result<std::optional<TournamentStanding>, AppError> tournament_standing(db::Connection& c, const GameRow& row) {
  using S = TournamentStanding;
  if (row.phase != Phase::Postseason || !row.user_program_id) return std::optional<S>{};
  const std::int64_t user = *row.user_program_id;

  auto brackets = load_year_brackets(c, row.year);
  if (!brackets) return unexpected(std::move(brackets).error());
  const bool national = std::any_of(brackets->begin(), brackets->end(),
                                    [](const BracketRow& b) { return b.stage != "conference"; });
  // Before the national brackets exist every program is still in it.
  if (!national) return std::optional<S>(S::Alive);

  std::optional<BracketRow> last;
  for (const BracketRow& b : *brackets) {
    if (b.stage == "conference") continue;
    auto seeds = load_bracket_seeds(c, b.id);
    if (!seeds) return unexpected(std::move(seeds).error());
    if (std::find(seeds->begin(), seeds->end(), user) != seeds->end()) last = b;
  }
  if (!last) return std::optional<S>(S::Out);

  if (last->champion_id) {
    if (*last->champion_id != user) return std::optional<S>(S::Out);
    return std::optional<S>(last->stage == "final_four" ? S::Champion : S::Alive);
  }
  auto lost = lost_in_bracket(c, last->id, user);
  if (!lost) return unexpected(std::move(lost).error());
  return std::optional<S>(*lost ? S::Out : S::Alive);
}

}  // namespace quill::app
