/*
 * Turns the stored season rows into one timeline entry per year and answers with them as JSON.
 * build_league_timeline goes over the rows once to collect the story names, the rows of each year
 * and the input for the headline search. It then loads awards, records and title scores, and walks
 * the years from newest to oldest, joining these by year. history_timeline wraps the result in a
 * cache keyed by the game year.
 */
#include "app/history/timeline.hpp"

#include <algorithm>
#include <map>

#include "app/db/kept_reads.hpp"
#include "app/tables/game.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

// Converts a stored row into the form the headline search takes; the preseason rank is the row's
// poll_rank.
quill::HistorySeason headline_season(const HistorySeasonRow& s) {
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

// Takes the first match in row order and copies it, so the entry does not depend on the pointers.
// No match gives nullopt.
template <class Pred>
std::optional<TeamSeasonEntry> first_entry(const std::vector<const HistorySeasonRow*>& records, Pred pred) {
  auto it = std::find_if(records.begin(), records.end(), [&](const HistorySeasonRow* s) { return pred(*s); });
  if (it == records.end()) return std::nullopt;
  return team_season_entry(**it);
}

}  // namespace

TeamSeasonEntry team_season_entry(const HistorySeasonRow& s) {
  return TeamSeasonEntry{s.program_id, s.school, s.conference, s.w, s.l, s.conf_w, s.conf_l, s.net_rank, s.finish};
}

constexpr json::Outs kTeamSeasonOut{
    json::out("program_id", &TeamSeasonEntry::program_id),
    json::out("school", &TeamSeasonEntry::school),
    json::out("conference", &TeamSeasonEntry::conference),
    json::out("w", &TeamSeasonEntry::w),
    json::out("l", &TeamSeasonEntry::l),
    json::out("conf_w", &TeamSeasonEntry::conf_w),
    json::out("conf_l", &TeamSeasonEntry::conf_l),
    json::out("net_rank", &TeamSeasonEntry::net_rank),
    json::out("finish", &TeamSeasonEntry::finish)};

void write_json(json::Writer& w, const TeamSeasonEntry& entry) { kTeamSeasonOut.write(w, entry); }

constexpr json::Outs kTimelineYearOut{
    json::out("year", &TimelineYear::year),
    json::out("champion", &TimelineYear::champion),
    json::out("runner_up", &TimelineYear::runner_up),
    json::out("final_score", &TimelineYear::final_score),
    json::out("final_four", &TimelineYear::final_four),
    json::out("net_top", &TimelineYear::net_top),
    json::out("preseason_top", &TimelineYear::preseason_top),
    json::out("awards", &TimelineYear::awards),
    json::out("stories", &TimelineYear::stories)};

Result<std::vector<TimelineYear>, AppError> build_league_timeline(db::Connection& c, std::int64_t current_year) {
  QUILL_TRY(auto seasons, load_history_seasons(c));

  // The names of the stories: a program's latest season gives its conference.
  TimelineNames names;
  // Points into seasons, which must stay alive and must not grow or be reordered until the last
  // year is built.
  std::map<std::int32_t, std::vector<const HistorySeasonRow*>> by_year;
  std::vector<quill::HistorySeason> headline_rows;
  headline_rows.reserve(seasons.size());
  // With rows (7, 2030), (7, 2031), (9, 2031), the first is skipped for names because program 7
  // follows again; the second names program 7 and the third, being last, names program 9.
  for (std::size_t i = 0; i < seasons.size(); ++i) {
    const HistorySeasonRow& s = seasons[i];
    // the rows come by program, then year: its last row is its latest season
    if (i + 1 == seasons.size() || seasons[i + 1].program_id != s.program_id)
      names.emplace_hint(names.end(), s.program_id, TimelineName{s.school, s.conference});
    by_year[s.year].push_back(&s);
    headline_rows.push_back(headline_season(s));
  }

  QUILL_TRY(auto national, load_award_entries(c, current_year, AwardList::NationalPlayerAwards, {}));
  std::map<std::int64_t, std::vector<AwardEntry>> awards_by_year;
  for (AwardEntry& e : national) awards_by_year[e.year].push_back(std::move(e));

  QUILL_TRY(auto records, record_book_stories(c));
  QUILL_TRY(auto titles, TitleGameScores::prepare(c));
  QUILL_TRY(auto naming, load_naming(c));
  // Grouped once for all years; the loop below only asks for the headlines of one year at a time.
  const SeasonGroups groups = group_seasons_by_program(headline_rows);

  std::vector<TimelineYear> out;
  out.reserve(by_year.size());
  // The map is ordered by ascending year, so walking it backwards gives the newest season first.
  for (auto it = by_year.rbegin(); it != by_year.rend(); ++it) {
    const auto& [year, recs] = *it;
    TimelineYear y;
    y.year = year;
    y.champion = first_entry(recs, [](const HistorySeasonRow& s) { return s.finish == Finish::Champion; });
    // The score is looked up only when the year has a champion; otherwise final_score stays empty.
    if (y.champion) {
      QUILL_TRY(auto score, titles.score(year));
      y.final_score = std::move(score);
    }
    y.stories = headline_stories(year, history_headlines(groups, year), names, naming);
    // Must follow the headline stories, since the merge looks for its place among them. Moving the
    // list out is fine because each year is visited once.
    if (auto r = records.find(year); r != records.end()) merge_record_book_stories(y.stories, std::move(r->second));
    y.runner_up = first_entry(recs, [](const HistorySeasonRow& s) { return s.finish == Finish::Finals; });

    std::vector<const HistorySeasonRow*> four;
    // The comparison also takes in finalists and the champion, so final_four repeats the teams
    // given as champion and runner_up.
    for (const HistorySeasonRow* s : recs)
      if (s->finish >= Finish::FinalFour) four.push_back(s);
    // Champion first, then runner-up, then the beaten semifinalists by NET rank.
    std::stable_sort(four.begin(), four.end(), [](const HistorySeasonRow* a, const HistorySeasonRow* b) {
      if (a->finish != b->finish) return a->finish > b->finish;
      return net_rank_or_last(*a) < net_rank_or_last(*b);
    });
    for (const HistorySeasonRow* s : four) y.final_four.push_back(team_season_entry(*s));

    // An empty rank never equals 1, so unranked teams cannot match here or in the poll check
    // below.
    y.net_top = first_entry(recs, [](const HistorySeasonRow& s) { return s.net_rank == 1u; });
    y.preseason_top = first_entry(recs, [](const HistorySeasonRow& s) { return s.poll_rank == 1u; });
    if (auto a = awards_by_year.find(year); a != awards_by_year.end()) y.awards = std::move(a->second);
    out.push_back(std::move(y));
  }
  return out;
}

// Kept between reads while none of the tables it read changes: it reads every stored season,
// and the history screens go back to it.
Result<Json, AppError> history_timeline(SaveCall& call, const NoArgs&) {
  // Static, so the kept result outlives a single call. The game year is the key because the award
  // load depends on it.
  static db::KeptReads<std::int64_t, Json> kept;
  return kept.get(call.db, call.game.year, [&]() -> Result<Json, AppError> {
    QUILL_TRY(auto years, build_league_timeline(call.db, call.game.year));
    json::Writer w;
    w.begin_array();
    for (const TimelineYear& y : years) kTimelineYearOut.write(w, y);
    w.end_array();
    return json_from(w);
  });
}

}  // namespace quill::app
