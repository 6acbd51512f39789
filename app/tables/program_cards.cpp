/*
 * Builds program cards from a joined query and a separate tally of player overalls, matched by
 * program id. The roster read starts from the same full list and picks one card out of it, so a
 * program shows the same team overall in both places. The year passed in affects only the roster,
 * not the card.
 */
#include "app/tables/program_cards.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "app/db/query.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"
#include "common/float_order.hpp"

namespace quill::app {

namespace {

using db::column;

// The team overall is not a column: it is the mean of the roster's, filled in after.
inline constexpr db::RowForm kProgramCardForm{
    column("p.id", &ProgramCard::id),
    column("p.school", &ProgramCard::school),
    column("p.nickname", &ProgramCard::nickname),
    column("c.abbrev", &ProgramCard::conference),
    column("p.city", &ProgramCard::city),
    column("p.state", &ProgramCard::state),
    column("p.prestige", &ProgramCard::prestige),
    column("p.primary_color", &ProgramCard::colors, &ProgramColors::primary),
    column("p.secondary_color", &ProgramCard::colors, &ProgramColors::secondary)};
constexpr std::string_view kProgramListSql = db::select<kProgramCardForm,
    "FROM programs p JOIN conferences c ON c.id = p.conference_id ORDER BY p.school">;

// Two players of 75 and 76 sum to 151, and 75.5 rounds to 76. The zero check avoids dividing 0 by
// 0, whose result has no valid integer value.
std::int32_t mean_overall(const OverallTally& t) {
  if (t.count == 0) return 0;
  return static_cast<std::int32_t>(round_half_away(static_cast<double>(t.sum) / static_cast<double>(t.count)));
}

}  // namespace

Result<std::vector<ProgramCard>, AppError> load_program_list(db::Connection& c) {
  QUILL_TRY(auto cards, db::query_all<ProgramCard>(c, kProgramListSql, kProgramCardForm.reader()));
  QUILL_TRY(auto tallies, load_overall_tallies(c));
  for (ProgramCard& p : cards) {
    const auto it = tallies.find(p.id);
    // A program absent from the tallies keeps the card's default of 0.
    if (it != tallies.end()) p.team_ovr = mean_overall(it->second);
  }
  return cards;
}

Result<ProgramRoster, AppError> load_players_with_ratings(db::Connection& c, std::int64_t program_id,
                                                          std::int64_t year) {
  QUILL_TRY(auto list, load_program_list(c));
  const auto it = std::find_if(list.begin(), list.end(), [&](const ProgramCard& p) { return p.id == program_id; });
  // This must come before the move below, which dereferences the iterator.
  if (it == list.end()) return unexpected(AppError::damaged(fmt::format("no program {}", program_id)));
  QUILL_TRY(auto players, load_roster_players(c, program_id, year));
  return ProgramRoster{std::move(*it), std::move(players)};
}

}  // namespace quill::app
