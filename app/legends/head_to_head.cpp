/*
 * Turns a list of meetings into one program's tallies against a rival, and writes those tallies
 * and single meetings as JSON. summarize_series reads the rival's names from the save and adds
 * them to what summarize_meetings counts without touching the database. The meetings must come
 * oldest first, because the short record, the streak and the last meeting are all read from the
 * end of the span.
 */
#include "app/legends/head_to_head.hpp"

#include <algorithm>

#include "common/json/out.hpp"

namespace quill::app {

RivalrySummary summarize_meetings(const RivalRow& row, double max_heat, std::span<const SeriesGame> meetings) {
  RivalrySummary s;
  s.program_id = row.rival;
  // 1. since and heat as the last close left them; the share against the hottest rivalry
  s.since = row.since;
  s.heat = row.heat;
  // Without a positive maximum the share stays 0, which avoids a division by zero; heat 6 against
  // a hottest 8 gives 0.75.
  s.heat_share = max_heat > 0.0 ? row.heat / max_heat : 0.0;
  // 2. the whole record, postseason and close games
  for (const SeriesGame& g : meetings) {
    const bool win = won(g);
    (win ? s.w : s.l) += 1;
    if (postseason(g)) (win ? s.post_w : s.post_l) += 1;
    // The margin is unsigned, so the smaller score is taken from the larger; 70 to 73 gives 3,
    // still a close loss, where 70 - 73 would wrap round to a huge number.
    const std::uint32_t margin =
        g.points_for > g.points_against ? g.points_for - g.points_against : g.points_against - g.points_for;
    if (margin <= kCloseMargin) (win ? s.close_w : s.close_l) += 1;
  }
  // 3. the last ten meetings
  const std::size_t recent = std::min(meetings.size(), kRecentMeetings);
  // last() may not be asked for more than the span holds, hence the min above: with 4 meetings all
  // 4 count.
  for (const SeriesGame& g : meetings.last(recent)) (won(g) ? s.last10_w : s.last10_l) += 1;
  // 4. the streak: the run of the last meeting's result, counted back from it
  if (!meetings.empty()) {
    const bool last_won = won(meetings.back());
    std::int32_t run = 0;
    // The last meeting matches itself, so the run is at least 1 and a streak of 0 means no
    // meetings. Win, loss, win, win gives +2; win, loss, loss gives -2.
    for (auto it = meetings.rbegin(); it != meetings.rend() && won(*it) == last_won; ++it) ++run;
    s.streak = last_won ? run : -run;
    s.last = meetings.back();
  }
  return s;
}

Result<RivalrySummary, AppError> summarize_series(db::Connection& c, const RivalRow& row, double max_heat,
                                                  std::span<const SeriesGame> meetings) {
  QUILL_TRY(auto name, load_school_and_conference(c, row.rival));
  RivalrySummary s = summarize_meetings(row, max_heat, meetings);
  s.school = std::move(name.school);
  s.conference = std::move(name.conference);
  return s;
}

constexpr json::Outs kSeriesGameOut{
    json::out("game_id", &SeriesGame::game_id),
    json::out("year", &SeriesGame::year),
    json::out("stage", &SeriesGame::stage),
    json::out("home", &SeriesGame::home),
    json::out("points_for", &SeriesGame::points_for),
    json::out("points_against", &SeriesGame::points_against)};

// Writes the members without the enclosing braces, so a caller can put them inside an object it
// has opened itself.
void write_series_game_members(json::Writer& w, const SeriesGame& g) { kSeriesGameOut.write_members(w, g); }

void write_json(json::Writer& w, const SeriesGame& g) { kSeriesGameOut.write(w, g); }

constexpr json::Outs kRivalrySummaryOut{
    json::out("program_id", &RivalrySummary::program_id),
    json::out("school", &RivalrySummary::school),
    json::out("conference", &RivalrySummary::conference),
    json::out("since", &RivalrySummary::since),
    json::out("heat", &RivalrySummary::heat),
    json::out("heat_share", &RivalrySummary::heat_share),
    json::out("w", &RivalrySummary::w),
    json::out("l", &RivalrySummary::l),
    json::out("last10_w", &RivalrySummary::last10_w),
    json::out("last10_l", &RivalrySummary::last10_l),
    json::out("streak", &RivalrySummary::streak),
    json::out("post_w", &RivalrySummary::post_w),
    json::out("post_l", &RivalrySummary::post_l),
    json::out("close_w", &RivalrySummary::close_w),
    json::out("close_l", &RivalrySummary::close_l),
    json::out("last", &RivalrySummary::last)};

void write_json(json::Writer& w, const RivalrySummary& s) { kRivalrySummaryOut.write(w, s); }

}  // namespace quill::app
