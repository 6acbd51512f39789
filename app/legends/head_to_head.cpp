#include "app/legends/head_to_head.hpp"

#include <algorithm>

namespace quill::app {

RivalrySummary summarize_meetings(const RivalRow& row, double max_heat, std::span<const SeriesGame> meetings) {
  RivalrySummary s;
  s.program_id = row.rival;
  // 1. since and heat as the last close left them; the share against the hottest rivalry
  s.since = row.since;
  s.heat = row.heat;
  s.heat_share = max_heat > 0.0 ? row.heat / max_heat : 0.0;
  // 2. the whole record, postseason and close games
  for (const SeriesGame& g : meetings) {
    const bool win = won(g);
    (win ? s.w : s.l) += 1;
    if (postseason(g)) (win ? s.post_w : s.post_l) += 1;
    const std::uint32_t margin =
        g.points_for > g.points_against ? g.points_for - g.points_against : g.points_against - g.points_for;
    if (margin <= kCloseMargin) (win ? s.close_w : s.close_l) += 1;
  }
  // 3. the last ten meetings
  const std::size_t recent = std::min(meetings.size(), kRecentMeetings);
  for (const SeriesGame& g : meetings.last(recent)) (won(g) ? s.last10_w : s.last10_l) += 1;
  // 4. the streak: the run of the last meeting's result, counted back from it
  if (!meetings.empty()) {
    const bool last_won = won(meetings.back());
    std::int32_t run = 0;
    for (auto it = meetings.rbegin(); it != meetings.rend() && won(*it) == last_won; ++it) ++run;
    s.streak = last_won ? run : -run;
    s.last = meetings.back();
  }
  return s;
}

Result<RivalrySummary, AppError> summarize_series(db::Connection& c, const RivalRow& row, double max_heat,
                                                  std::span<const SeriesGame> meetings) {
  auto name = load_school_and_conference(c, row.rival);
  if (!name) return unexpected(std::move(name).error());
  RivalrySummary s = summarize_meetings(row, max_heat, meetings);
  s.school = std::move(name->school);
  s.conference = std::move(name->conference);
  return s;
}

void write_series_game_members(json::Writer& w, const SeriesGame& g) {
  w.member("game_id", g.game_id);
  w.member("year", g.year);
  w.member("stage", g.stage);
  w.member("home", g.home);
  w.member("points_for", g.points_for);
  w.member("points_against", g.points_against);
}

void write_rivalry_summary(json::Writer& w, const RivalrySummary& s) {
  w.begin_object();
  w.member("program_id", s.program_id);
  w.member("school", s.school);
  w.member("conference", s.conference);
  w.member("since", s.since);
  w.member("heat", s.heat);
  w.member("heat_share", s.heat_share);
  w.member("w", s.w);
  w.member("l", s.l);
  w.member("last10_w", s.last10_w);
  w.member("last10_l", s.last10_l);
  w.member("streak", s.streak);
  w.member("post_w", s.post_w);
  w.member("post_l", s.post_l);
  w.member("close_w", s.close_w);
  w.member("close_l", s.close_l);
  if (s.last) {
    w.key("last");
    w.begin_object();
    write_series_game_members(w, *s.last);
    w.end_object();
  } else {
    w.member_null("last");
  }
  w.end_object();
}

}  // namespace quill::app
