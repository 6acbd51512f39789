#include "app/history/timeline.hpp"

#include <algorithm>
#include <map>

#include "app/legends/json_entries.hpp"
#include "app/tables/game.hpp"
#include "app/views/view_json.hpp"

namespace quill::app {

namespace {

quill::HistorySeason headline_season(const HistorySeason& s) {
  quill::HistorySeason h;
  h.net_rank = s.net_rank;
  h.preseason_rank = s.poll_rank;
  h.program = s.program_id;
  h.prestige_before = s.prestige_before;
  h.prestige_after = s.prestige_after;
  h.year = s.year;
  h.w = static_cast<std::int32_t>(s.w);
  h.l = static_cast<std::int32_t>(s.l);
  h.conf_rank = static_cast<std::int32_t>(s.conf_rank);
  h.finish = s.finish;
  return h;
}

template <class Pred>
std::optional<TeamSeasonEntry> first_entry(const std::vector<const HistorySeason*>& records, Pred pred) {
  auto it = std::find_if(records.begin(), records.end(), [&](const HistorySeason* s) { return pred(*s); });
  if (it == records.end()) return std::nullopt;
  return team_season_entry(**it);
}

}  // namespace

TeamSeasonEntry team_season_entry(const HistorySeason& s) {
  return TeamSeasonEntry{s.program_id, s.school, s.conference, s.w, s.l, s.conf_w, s.conf_l, s.net_rank, s.finish};
}

void write_team_season_entry(const TeamSeasonEntry& entry, json::Writer& w) {
  w.begin_object();
  w.member("program_id", entry.program_id);
  w.member("school", entry.school);
  w.member("conference", entry.conference);
  w.member("w", entry.w);
  w.member("l", entry.l);
  w.member("conf_w", entry.conf_w);
  w.member("conf_l", entry.conf_l);
  write_optional_member(w, "net_rank", entry.net_rank);
  json_finish_entry(w, "finish", entry.finish);
  w.end_object();
}

void write_optional_team_season_entry(std::string_view key, const std::optional<TeamSeasonEntry>& entry,
                                      json::Writer& w) {
  w.key(key);
  if (entry) write_team_season_entry(*entry, w);
  else w.null();
}

Result<std::vector<TimelineYear>, AppError> build_league_timeline(db::Connection& c, std::int64_t current_year) {
  auto seasons = load_history_seasons(c);
  if (!seasons) return unexpected(std::move(seasons).error());

  // The names of the stories: a program's latest season gives its conference.
  TimelineNames names;
  std::map<std::int32_t, std::vector<const HistorySeason*>> by_year;
  std::vector<quill::HistorySeason> headline_rows;
  headline_rows.reserve(seasons->size());
  for (const HistorySeason& s : *seasons) {
    names[s.program_id] = TimelineName{s.school, s.conference};
    by_year[s.year].push_back(&s);
    headline_rows.push_back(headline_season(s));
  }

  auto national = load_award_entries(c, current_year, AwardList::NationalPlayerAwards, {});
  if (!national) return unexpected(std::move(national).error());
  std::map<std::int64_t, std::vector<AwardEntry>> awards_by_year;
  for (AwardEntry& e : *national) awards_by_year[e.year].push_back(std::move(e));

  auto records = record_book_stories(c);
  if (!records) return unexpected(std::move(records).error());
  auto titles = TitleGameScores::prepare(c);
  if (!titles) return unexpected(std::move(titles).error());
  auto naming = load_naming(c);
  if (!naming) return unexpected(std::move(naming).error());
  const SeasonGroups groups = group_seasons_by_program(headline_rows);

  std::vector<TimelineYear> out;
  out.reserve(by_year.size());
  for (auto it = by_year.rbegin(); it != by_year.rend(); ++it) {
    const auto& [year, recs] = *it;
    TimelineYear y;
    y.year = year;
    y.champion = first_entry(recs, [](const HistorySeason& s) { return s.finish == Finish::Champion; });
    if (y.champion) {
      auto score = titles->score(year);
      if (!score) return unexpected(std::move(score).error());
      y.final_score = std::move(*score);
    }
    y.stories = headline_stories(year, history_headlines(groups, year), names, *naming);
    if (auto r = records->find(year); r != records->end()) merge_record_book_stories(y.stories, std::move(r->second));
    y.runner_up = first_entry(recs, [](const HistorySeason& s) { return s.finish == Finish::Finals; });

    std::vector<const HistorySeason*> four;
    for (const HistorySeason* s : recs)
      if (s->finish >= Finish::FinalFour) four.push_back(s);
    std::stable_sort(four.begin(), four.end(), [](const HistorySeason* a, const HistorySeason* b) {
      if (a->finish != b->finish) return a->finish > b->finish;
      return net_rank_or_last(*a) < net_rank_or_last(*b);
    });
    for (const HistorySeason* s : four) y.final_four.push_back(team_season_entry(*s));

    y.net_top = first_entry(recs, [](const HistorySeason& s) { return s.net_rank == 1u; });
    y.preseason_top = first_entry(recs, [](const HistorySeason& s) { return s.poll_rank == 1u; });
    if (auto a = awards_by_year.find(year); a != awards_by_year.end()) y.awards = std::move(a->second);
    out.push_back(std::move(y));
  }
  return out;
}

Result<Json, AppError> history_timeline(SaveCall& call, const NoArgs&) {
  auto years = build_league_timeline(call.db, call.game.year);
  if (!years) return unexpected(std::move(years).error());
  json::Writer w;
  w.begin_array();
  for (const TimelineYear& y : *years) {
    w.begin_object();
    w.member("year", y.year);
    write_optional_team_season_entry("champion", y.champion, w);
    write_optional_team_season_entry("runner_up", y.runner_up, w);
    write_optional_member(w, "final_score", y.final_score);
    w.key("final_four");
    w.begin_array();
    for (const TeamSeasonEntry& e : y.final_four) write_team_season_entry(e, w);
    w.end_array();
    write_optional_team_season_entry("net_top", y.net_top, w);
    write_optional_team_season_entry("preseason_top", y.preseason_top, w);
    w.key("awards");
    write_award_entries(w, y.awards);
    w.key("stories");
    w.begin_array();
    for (const TimelineStory& s : y.stories) write_timeline_story(w, s);
    w.end_array();
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
