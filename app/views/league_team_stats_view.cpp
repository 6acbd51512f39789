/*
 * Builds one table for a season: a list of columns and a row of numbers per program.
 * `league_team_stats()` loads the totals, results and programs first, then goes through the same
 * category list for the columns and again for each program's values, so a value belongs to the
 * column at its own position. Rows keep the order of the loaded programs.
 */
#include "app/views/league_team_stats_view.hpp"

#include "app/shared/view_json.hpp"
#include "app/tables/box_scores.hpp"
#include "app/tables/season_results.hpp"
#include "app/tables/seasons.hpp"
#include "common/json/out.hpp"
#include "engine/league/team_stats.hpp"

namespace quill::app {

namespace {

// A program's row: its record of the year, then its values in the order of the columns.
struct TeamStatsRow {
  // Borrowed from the list of programs, and set before the row is written.
  const YearProgram* program = nullptr;
  TeamRecord record;
  std::vector<double> values;
};

constexpr json::Outs kTeamStatsRowOut{
    json::out("program_id", [](const TeamStatsRow& r) { return r.program->id; }),
    json::out("school", [](const TeamStatsRow& r) -> const std::string& { return r.program->school; }),
    json::out("conference_id", [](const TeamStatsRow& r) { return r.program->conference_id; }),
    json::out("conference", [](const TeamStatsRow& r) -> const std::string& { return r.program->conference; }),
    json::out("w", [](const TeamStatsRow& r) { return r.record.w; }),
    json::out("l", [](const TeamStatsRow& r) { return r.record.l; }),
    json::out("conf_w", [](const TeamStatsRow& r) { return r.record.conf_w; }),
    json::out("conf_l", [](const TeamStatsRow& r) { return r.record.conf_l; }),
    json::out("values", &TeamStatsRow::values)};

}  // namespace

ArgResult<SeasonArgs> SeasonArgs::read(const Args& a) { return read_args<SeasonArgs>(a, arg("season", &SeasonArgs::season)); }

Result<Json, AppError> league_team_stats(SaveCall& call, const SeasonArgs& args) {
  const std::int64_t year = args.season.value_or(call.game.year);
  QUILL_TRY(const auto totals, load_team_game_totals(call.db, year));
  QUILL_TRY(const SeasonResults results, load_season_results(call.db, year));
  const std::vector<StatCategory> categories = stat_categories();
  QUILL_TRY(const std::vector<YearProgram> programs, load_programs_of_year(call.db, year));

  json::Writer w;
  w.begin_object();
  w.key("columns");
  w.begin_array();
  for (const StatCategory& cat : categories) {
    w.begin_object();
    write_category_members(w, cat);
    w.member("lower", cat.lower);
    w.end_object();
  }
  w.end_array();
  w.key("teams");
  w.begin_array();
  // One row is reused for all programs, which spares a new vector each time but means every field
  // must be set again in each pass.
  TeamStatsRow row;
  for (const YearProgram& p : programs) {
    const auto t = totals.find(p.id);
    // The end test has to come first, because `t->second` does not exist for a program without
    // totals.
    if (t == totals.end() || !(t->second.games > 0)) continue;
    row.program = &p;
    // A program with totals but no record gets a default record instead of an error.
    row.record = season_record_of(results, p.id).value_or(TeamRecord{});
    // Values are appended, so without this the second program's row would start with the first
    // one's numbers.
    row.values.clear();
    for (const StatCategory& cat : categories) row.values.push_back(cat.value(t->second));
    kTeamStatsRowOut.write(w, row);
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
