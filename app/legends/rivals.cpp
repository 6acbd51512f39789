#include "app/legends/rivals.hpp"
#include "app/shared/id_args.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/json/out.hpp"

namespace quill::app {

namespace {

std::span<const SeriesGame> meetings_with(const std::map<std::int64_t, std::vector<SeriesGame>>& games,
                                           std::int64_t rival) {
  const auto it = games.find(rival);
  if (it == games.end()) return {};
  return it->second;
}

// A postseason meeting of a series, newest first in the answer.
struct PostseasonMeeting {
  const SeriesGame* game = nullptr;
  bool eliminated = false;  // the meeting ended the loser's season
};

void write_json(json::Writer& w, const PostseasonMeeting& m) {
  w.begin_object();
  write_series_game_members(w, *m.game);
  w.member("eliminated", m.eliminated);
  w.end_object();
}

// The series page: the summary, the record season by season and the postseason meetings.
struct SeriesAnswer {
  const RivalrySummary& rival;
  std::vector<SeasonSeries> seasons;
  std::vector<PostseasonMeeting> postseason;
};

constexpr json::Outs kSeriesAnswerOut{
    json::out("rival", [](const SeriesAnswer& a) -> const RivalrySummary& { return a.rival; }),
    json::out("seasons", &SeriesAnswer::seasons),
    json::out("postseason", &SeriesAnswer::postseason)};

}  // namespace

constexpr json::Outs kSeasonSeriesOut{
    json::out("year", &SeasonSeries::year),
    json::out("w", &SeasonSeries::w),
    json::out("l", &SeasonSeries::l),
    json::out("points_for", &SeasonSeries::points_for),
    json::out("points_against", &SeasonSeries::points_against)};

void write_json(json::Writer& w, const SeasonSeries& s) { kSeasonSeriesOut.write(w, s); }

ArgResult<RivalryArgs> RivalryArgs::read(const Args& a) {
  return read_args<RivalryArgs>(a, arg("programId", &RivalryArgs::program_id), arg("rivalId", &RivalryArgs::rival_id));
}

std::vector<SeasonSeries> series_by_season(std::span<const SeriesGame> meetings) {
  std::vector<SeasonSeries> out;
  for (const SeriesGame& g : meetings) {
    // Meetings come in year order, so a season's meetings are consecutive.
    if (out.empty() || out.back().year != g.year) out.push_back(SeasonSeries{g.year});
    SeasonSeries& s = out.back();
    (won(g) ? s.w : s.l) += 1;
    s.points_for += g.points_for;
    s.points_against += g.points_against;
  }
  return out;
}

Result<Json, AppError> rivals(SaveCall& call, const ProgramIdArgs& args) {
  // 1. the rivals as of the last close, and every meeting with them in one read
  QUILL_TRY(const auto rows, load_rivals(call.db, args.program_id));
  std::vector<std::int64_t> ids;
  ids.reserve(rows.size());
  for (const RivalRow& r : rows) ids.push_back(r.rival);
  QUILL_TRY(const auto games, load_series_games(call.db, args.program_id, ids));
  QUILL_TRY(const double max_heat, max_rivalry_heat(call.db));
  // 2. one summary per rival, in the rows' order; any failure fails the list
  json::Writer w;
  w.begin_array();
  for (const RivalRow& r : rows) {
    QUILL_TRY(const auto summary, summarize_series(call.db, r, max_heat, meetings_with(games, r.rival)));
    write_json(w, summary);
  }
  w.end_array();
  return json_from(w);
}

Result<Json, AppError> rivalry_series(SaveCall& call, const RivalryArgs& args) {
  // 1. only a current rivalry has a series to show
  QUILL_TRY(const auto rows, load_rivals(call.db, args.program_id));
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const RivalRow& r) { return r.rival == args.rival_id; });
  if (row == rows.end()) return json_null();
  // 2. the meetings, oldest first
  const std::int64_t rival[] = {args.rival_id};
  QUILL_TRY(const auto games, load_series_games(call.db, args.program_id, rival));
  const std::span<const SeriesGame> meetings = meetings_with(games, args.rival_id);
  // 3. the postseason meetings, newest first, each with whether it ended the loser's season
  std::vector<PostseasonMeeting> postseason_meetings;
  for (auto it = meetings.rbegin(); it != meetings.rend(); ++it) {
    if (!postseason(*it)) continue;
    const std::int64_t loser = won(*it) ? args.rival_id : args.program_id;
    QUILL_TRY(const bool ended, ended_season_of(call.db, loser, it->year, it->game_id));
    postseason_meetings.push_back({&*it, ended});
  }
  // 4. the summary
  QUILL_TRY(const double max_heat, max_rivalry_heat(call.db));
  QUILL_TRY(const auto summary, summarize_series(call.db, *row, max_heat, meetings));

  json::Writer w;
  kSeriesAnswerOut.write(w, SeriesAnswer{summary, series_by_season(meetings), std::move(postseason_meetings)});
  return json_from(w);
}

}  // namespace quill::app
