#include "app/legends/rivals.hpp"

#include <algorithm>
#include <utility>
#include <vector>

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

}  // namespace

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
  auto rows = load_rivals(call.db, args.program_id);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<std::int64_t> ids;
  ids.reserve(rows->size());
  for (const RivalRow& r : *rows) ids.push_back(r.rival);
  auto games = load_series_games(call.db, args.program_id, ids);
  if (!games) return unexpected(std::move(games).error());
  auto max_heat = max_rivalry_heat(call.db);
  if (!max_heat) return unexpected(std::move(max_heat).error());
  // 2. one summary per rival, in the rows' order; any failure fails the list
  json::Writer w;
  w.begin_array();
  for (const RivalRow& r : *rows) {
    auto summary = summarize_series(call.db, r, *max_heat, meetings_with(*games, r.rival));
    if (!summary) return unexpected(std::move(summary).error());
    write_rivalry_summary(w, *summary);
  }
  w.end_array();
  return json_from(w);
}

Result<Json, AppError> rivalry_series(SaveCall& call, const RivalryArgs& args) {
  // 1. only a current rivalry has a series to show
  auto rows = load_rivals(call.db, args.program_id);
  if (!rows) return unexpected(std::move(rows).error());
  const auto row = std::find_if(rows->begin(), rows->end(), [&](const RivalRow& r) { return r.rival == args.rival_id; });
  if (row == rows->end()) return json_null();
  // 2. the meetings, oldest first
  const std::int64_t rival[] = {args.rival_id};
  auto games = load_series_games(call.db, args.program_id, rival);
  if (!games) return unexpected(std::move(games).error());
  const std::span<const SeriesGame> meetings = meetings_with(*games, args.rival_id);
  // 3. the postseason meetings, newest first, each with whether it ended the loser's season
  std::vector<PostseasonMeeting> postseason_meetings;
  for (auto it = meetings.rbegin(); it != meetings.rend(); ++it) {
    if (!postseason(*it)) continue;
    const std::int64_t loser = won(*it) ? args.rival_id : args.program_id;
    auto ended = ended_season_of(call.db, loser, it->year, it->game_id);
    if (!ended) return unexpected(std::move(ended).error());
    postseason_meetings.push_back({&*it, *ended});
  }
  // 4. the summary
  auto max_heat = max_rivalry_heat(call.db);
  if (!max_heat) return unexpected(std::move(max_heat).error());
  auto summary = summarize_series(call.db, *row, *max_heat, meetings);
  if (!summary) return unexpected(std::move(summary).error());

  json::Writer w;
  w.begin_object();
  w.key("rival");
  write_rivalry_summary(w, *summary);
  w.key("seasons");
  w.begin_array();
  for (const SeasonSeries& s : series_by_season(meetings)) {
    w.begin_object();
    w.member("year", s.year);
    w.member("w", s.w);
    w.member("l", s.l);
    w.member("points_for", s.points_for);
    w.member("points_against", s.points_against);
    w.end_object();
  }
  w.end_array();
  w.key("postseason");
  w.begin_array();
  for (const PostseasonMeeting& m : postseason_meetings) {
    w.begin_object();
    write_series_game_members(w, *m.game);
    w.member("eliminated", m.eliminated);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
