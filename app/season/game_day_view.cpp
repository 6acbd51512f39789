#include "app/season/game_day_view.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/save/game_state.hpp"
#include "app/save_call.hpp"
#include "app/tables/players.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/views/season_line_json.hpp"
#include "common/float_order.hpp"
#include "common/json/json.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {

namespace {

void write_ints(json::Writer& w, std::string_view key, std::span<const std::int32_t> values) {
  w.key(key);
  w.begin_array();
  for (std::int32_t v : values) w.integer(v);
  w.end_array();
}

void write_player(json::Writer& w, const GameDayPlayer& p) {
  w.begin_object();
  w.member("name", p.name);
  w.member("last", p.last);
  w.member("listed", position_name(p.listed));
  w.member("height", p.height);
  write_ints(w, "ratings", p.ratings);
  write_ints(w, "ovr", p.ovr);
  w.member("condition", static_cast<unsigned>(p.condition));
  w.member("minutes", static_cast<unsigned>(p.minutes));
  w.key("stats");
  if (p.stats) w.raw(*p.stats);
  else w.null();
  w.member("creation", p.creation);
  w.member("post", p.post);
  w.member("perimeter_d", p.perimeter_d);
  w.member("rim_d", p.rim_d);
  w.end_object();
}

}  // namespace

std::uint8_t user_side_of(const GameRow& row, const ScheduledGame& game) {
  return row.user_program_id && *row.user_program_id == game.home_id ? 1 : 0;
}

std::int32_t whole_figure(double v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(round_half_away(v), std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

GameDayPlayer game_day_player(const Player& p, std::uint8_t minutes) {
  namespace r = rating;
  const auto& x = p.ratings;
  GameDayPlayer out;
  out.listed = p.listed;
  out.height = p.height;
  for (std::size_t i = 0; i < kRatingCount; ++i) out.ratings[i] = whole_figure(x[i]);
  for (std::size_t k = 0; k < kPositionCount; ++k) out.ovr[k] = whole_figure(overall_at_position(p, kPositions[k]));
  out.condition = p.condition;
  out.minutes = minutes;
  const double best_shot = std::max({x[r::finishing], x[r::three], x[r::mid_range]});
  out.creation = whole_figure(0.35 * best_shot + 0.15 * x[r::finishing] + 0.15 * x[r::three] + 0.10 * x[r::mid_range] +
                              0.15 * x[r::handle] + 0.10 * x[r::athleticism]);
  out.post = whole_figure(0.6 * x[r::post] + 0.25 * x[r::finishing] + 0.15 * x[r::iq] +
                          1.5 * (static_cast<double>(p.height) - 78.0));
  out.perimeter_d = whole_figure(0.6 * x[r::perimeter_d] + 0.3 * x[r::athleticism] + 0.1 * x[r::iq]);
  out.rim_d = whole_figure(0.65 * x[r::interior_d] + 0.25 * x[r::athleticism] + 0.1 * x[r::iq]);
  return out;
}

Result<TeamHeader, AppError> load_team_header(db::Connection& c, const SeasonResults& results,
                                              std::int64_t program_id) {
  auto name = load_program_name(c, program_id);
  if (!name) return unexpected(std::move(name).error());
  TeamHeader h{program_id, std::move(name->school), std::move(name->nickname), 0, 0};
  if (const auto record = season_record_of(results, program_id)) {
    h.w = record->w;
    h.l = record->l;
  }
  return h;
}

Result<GameDayView, AppError> build_game_day_view(db::Connection& c, const GameRow& row, const ScheduledGame& game,
                                                  const Side& away, const Side& home, LiveView state, bool started) {
  // 1. the user's game
  if (!row.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  GameDayView view;
  // 2. every player paired with his minutes; a surplus in either list is left out
  for (const Side* side : {&away, &home}) {
    const std::size_t n = std::min(side->players.size(), side->minutes.size());
    for (std::size_t i = 0; i < n; ++i) view.players[side->players[i].id] = game_day_player(side->players[i], side->minutes[i]);
  }
  // 3. names of those still on either program
  auto names = load_player_names(c, game.away_id, game.home_id);
  if (!names) return unexpected(std::move(names).error());
  for (PlayerName& n : *names) {
    const auto it = view.players.find(n.id);
    if (it == view.players.end()) continue;
    it->second.name = n.first_name + " " + n.last_name;
    it->second.last = std::move(n.last_name);
  }
  // 4. season lines of the year, away program then home
  for (const std::int64_t program : {game.away_id, game.home_id}) {
    auto lines = load_roster_with_stats(c, program, row.year);
    if (!lines) return unexpected(std::move(lines).error());
    for (const SeasonLine& line : *lines) {
      const auto it = view.players.find(line.player_id);
      if (it == view.players.end()) continue;
      json::Writer w;
      season_line_json(w, line);
      it->second.stats = w.take();
    }
  }
  // 5. and 6. the records and the two headers
  auto results = load_season_results(c, row.year);
  if (!results) return unexpected(std::move(results).error());
  auto away_header = load_team_header(c, *results, game.away_id);
  if (!away_header) return unexpected(std::move(away_header).error());
  auto home_header = load_team_header(c, *results, game.home_id);
  if (!home_header) return unexpected(std::move(home_header).error());
  view.teams = {std::move(away_header).value(), std::move(home_header).value()};
  // 7. the game's header and the snapshot
  view.game_id = game.id;
  view.started = started;
  view.stage = game.stage;
  view.neutral = game.neutral;
  view.week = week_of_day(game.day);
  view.weekday = std::string(weekday_name(game.day));
  view.user_side = user_side_of(row, game);
  view.state = std::move(state);
  return view;
}

std::string live_game_state_json(const GameDayView& v) {
  json::Writer w;
  w.begin_object();
  // 1. the header
  w.member("game_id", static_cast<long long>(v.game_id));
  w.member("started", v.started);
  w.member("stage", v.stage);
  w.member("neutral", v.neutral);
  w.member("week", v.week);
  w.member("weekday", v.weekday);
  w.member("user_side", static_cast<unsigned>(v.user_side));
  // 2. the teams
  w.key("teams");
  w.begin_array();
  for (const TeamHeader& t : v.teams) {
    w.begin_object();
    w.member("program_id", static_cast<long long>(t.program_id));
    w.member("school", t.school);
    w.member("nickname", t.nickname);
    w.member("w", static_cast<unsigned>(t.w));
    w.member("l", static_cast<unsigned>(t.l));
    w.end_object();
  }
  w.end_array();
  // 3. the players by id
  w.key("players");
  w.begin_object();
  for (const auto& [id, p] : v.players) {
    w.key(std::to_string(id));
    write_player(w, p);
  }
  w.end_object();
  // 4. the engine's snapshot
  w.key("state");
  write_live_view(w, v.state);
  w.end_object();
  return w.take();
}

}  // namespace quill::app
