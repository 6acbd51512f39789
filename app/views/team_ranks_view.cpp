/*
 * Compares one program's season totals with those of the other programs that have played, once per
 * stat category. Totals for the whole league are loaded first, then split into a national field
 * and a conference field, and both are reused for each category. The answer is an array with one
 * object per category, in the order stat_categories gives.
 */
#include "app/views/team_ranks_view.hpp"

#include <vector>

#include "app/shared/id_args.hpp"
#include "app/shared/view_json.hpp"
#include "app/tables/box_scores.hpp"
#include "app/tables/seasons.hpp"
#include "common/json/out.hpp"
#include "engine/league/team_stats.hpp"

namespace quill::app {

namespace {

// Where the program stands in one category, nationally and in its conference.
struct CategoryRank {
  double value = 0.0;
  double league = 0.0;  // the field's mean
  std::uint32_t national = 0;
  unsigned teams = 0;
  std::uint32_t conference = 0;
  unsigned conference_teams = 0;
};

constexpr json::Outs kCategoryRankOut{
    json::out("value", &CategoryRank::value),
    json::out("league", &CategoryRank::league),
    json::out("national", &CategoryRank::national),
    json::out("teams", &CategoryRank::teams),
    json::out("conference", &CategoryRank::conference),
    json::out("conference_teams", &CategoryRank::conference_teams)};

}  // namespace

Result<Json, AppError> team_ranks(SaveCall& call, const ProgramIdArgs& args) {
  QUILL_TRY(const auto totals, load_team_game_totals(call.db, call.game.year));
  json::Writer w;
  w.begin_array();
  const auto mine = totals.find(args.program_id);
  // The array is already open, so closing it here yields [] for a program without totals or
  // counted games. Past this point the program is known to belong to the field.
  if (mine == totals.end() || !(mine->second.games > 0)) {
    w.end_array();
    return json_from(w);
  }
  QUILL_TRY(const std::vector<YearProgram> programs, load_programs_of_year(call.db, call.game.year));
  std::map<std::int64_t, std::int64_t> conference_of;
  for (const YearProgram& p : programs) conference_of[p.id] = p.conference_id;
  // May be end() when the year's programs don't include this one, so it is checked before use
  // below.
  const auto my_conference = conference_of.find(args.program_id);

  // The field: every program with a counted game; the conference field those of its conference.
  std::vector<const TeamTotals*> field, conference_field;
  // The fields hold pointers into totals, which must therefore outlive them and stay unmodified.
  for (const auto& [id, t] : totals) {
    if (!(t.games > 0)) continue;
    field.push_back(&t);
    const auto c = conference_of.find(id);
    // The program is admitted by id first, so its conference field has at least one entry even
    // when no conference is known for it.
    if (id == args.program_id ||
        (c != conference_of.end() && my_conference != conference_of.end() && c->second == my_conference->second)) {
      conference_field.push_back(&t);
    }
  }
  std::vector<double> values, conference_values;
  for (const StatCategory& cat : stat_categories()) {
    // Both vectors are reused between categories and must be emptied, or earlier figures would
    // enter the ranks and counts.
    values.clear();
    conference_values.clear();
    double sum = 0.0;
    for (const TeamTotals* t : field) {
      values.push_back(cat.value(*t));
      sum += values.back();
    }
    for (const TeamTotals* t : conference_field) conference_values.push_back(cat.value(*t));
    const double value = cat.value(mine->second);
    // The league figure is the plain mean of the programs' values, not weighted by games: 80, 70
    // and 60 give 210 / 3 = 70. The divisor is at least 1 because the program itself is in the
    // field.
    const CategoryRank rank{value,
                            sum / static_cast<double>(values.size()),
                            competition_rank(values, value, cat.lower),
                            static_cast<unsigned>(values.size()),
                            competition_rank(conference_values, value, cat.lower),
                            static_cast<unsigned>(conference_values.size())};
    w.begin_object();
    write_category_members(w, cat);
    kCategoryRankOut.write_members(w, rank);
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
