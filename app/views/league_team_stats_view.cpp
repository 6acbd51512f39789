#include "app/views/league_team_stats_view.hpp"

#include "app/tables/box_scores.hpp"
#include "app/tables/season_results.hpp"
#include "app/tables/seasons.hpp"
#include "app/views/view_json.hpp"
#include "engine/league/team_stats.hpp"

namespace quill::app {

ArgResult<SeasonArgs> SeasonArgs::read(const Args& a) { return read_args<SeasonArgs>(a, arg("season", &SeasonArgs::season)); }

Result<Json, AppError> league_team_stats(SaveCall& call, const SeasonArgs& args) {
  const std::int64_t year = args.season.value_or(call.game.year);
  auto totals = load_team_game_totals(call.db, year);
  if (!totals) return unexpected(std::move(totals).error());
  auto results = load_season_results(call.db, year);
  if (!results) return unexpected(std::move(results).error());
  const std::vector<StatCategory> categories = stat_categories();
  auto programs = load_programs_of_year(call.db, year);
  if (!programs) return unexpected(std::move(programs).error());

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
  for (const YearProgram& p : *programs) {
    const auto t = totals->find(p.id);
    if (t == totals->end() || !(t->second.games > 0)) continue;
    const TeamRecord record = season_record_of(*results, p.id).value_or(TeamRecord{});
    w.begin_object();
    w.member("program_id", static_cast<long long>(p.id));
    w.member("school", p.school);
    w.member("conference_id", static_cast<long long>(p.conference_id));
    w.member("conference", p.conference);
    w.member("w", record.w);
    w.member("l", record.l);
    w.member("conf_w", record.conf_w);
    w.member("conf_l", record.conf_l);
    w.key("values");
    w.begin_array();
    for (const StatCategory& cat : categories) w.real(cat.value(t->second));
    w.end_array();
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
