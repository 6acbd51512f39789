#include "app/views/game_preview_view.hpp"

#include <cmath>
#include <fmt/core.h>
#include <vector>

#include "app/season/game_sides.hpp"
#include "app/tables/rivalries.hpp"
#include "app/tables/season_games.hpp"
#include "app/tables/season_players.hpp"
#include "app/views/standings.hpp"
#include "engine/league/schedule.hpp"
#include "engine/math/exp.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

namespace {

struct PreviewPlayer {
  std::int64_t player_id = 0;
  std::string name;
  Position position = Position::PG;
  std::int32_t height = 0;
  bool started = false;
  std::uint8_t minutes = 0;
  std::uint32_t g = 0;
  double ppg = 0.0;
  double rpg = 0.0;
  double apg = 0.0;
  double efg = 0.0;
};

struct PreviewTeam {
  const StandingsRow* row = nullptr;
  UnitProfile units;
  std::vector<PreviewPlayer> rotation;
};

double per_game(std::uint32_t total, std::uint32_t g) {
  return g == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(g);
}

// The starters whatever their minutes, then the bench players who are planned to play; never
// past the shorter of the players and their minutes.
Result<std::vector<PreviewPlayer>, AppError> rotation_of(db::Connection& c, std::int64_t year, const Side& side) {
  auto reader = PlayedSeasonReader::prepare(c, year);
  if (!reader) return unexpected(std::move(reader).error());
  std::vector<PreviewPlayer> out;
  const std::size_t n = std::min(side.players.size(), side.minutes.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool starter = i < kPositionCount;
    if (!starter && side.minutes[i] == 0) continue;
    const Player& p = side.players[i];
    auto season = reader->read(p.id);
    if (!season) return unexpected(std::move(season).error());
    const PlayedSeason& s = *season;
    out.push_back(PreviewPlayer{
        p.id, fmt::format("{} {}", s.first_name, s.last_name), starter ? kPositions[i] : p.listed, p.height, starter,
        side.minutes[i], s.games, per_game(s.pts, s.games), per_game(s.reb, s.games), per_game(s.ast, s.games),
        s.fga == 0 ? 0.0 : (static_cast<double>(s.fgm) + 0.5 * static_cast<double>(s.tpm)) / static_cast<double>(s.fga)});
  }
  return out;
}

Result<PreviewTeam, AppError> team_card(db::Connection& c, std::int64_t year,
                                        const std::vector<ConferenceStandings>& tables, std::int64_t program_id,
                                        const Side& side) {
  const StandingsRow* row = find_standings_row(tables, program_id);
  if (!row) return unexpected(AppError::damaged(fmt::format("program {} has no standings row", program_id)));
  auto rotation = rotation_of(c, year, side);
  if (!rotation) return unexpected(std::move(rotation).error());
  return PreviewTeam{row, side_profile(side), std::move(rotation).value()};
}

void write_team(json::Writer& w, const PreviewTeam& t) {
  const StandingsRow& r = *t.row;
  w.begin_object();
  w.member("program_id", r.program_id);
  w.member("school", r.school);
  w.member("w", r.w);
  w.member("l", r.l);
  w.member("conf_w", r.conf_w);
  w.member("conf_l", r.conf_l);
  if (r.net_rank) w.member("net_rank", *r.net_rank);
  else w.member_null("net_rank");
  w.key("last10");
  w.begin_array();
  w.uinteger(r.last10.first);
  w.uinteger(r.last10.second);
  w.end_array();
  w.member("streak", r.streak);
  w.key("units");
  w.begin_array();
  for (double u : {t.units.offense, t.units.defense, t.units.rebounding, t.units.bench}) w.real(u);
  w.end_array();
  w.key("rotation");
  w.begin_array();
  for (const PreviewPlayer& p : t.rotation) {
    w.begin_object();
    w.member("player_id", p.player_id);
    w.member("name", p.name);
    w.member("position", position_name(p.position));
    w.member("height", p.height);
    w.member("started", p.started);
    w.member("minutes", unsigned{p.minutes});
    w.member("g", p.g);
    w.member("ppg", p.ppg);
    w.member("rpg", p.rpg);
    w.member("apg", p.apg);
    w.member("efg", p.efg);
    w.end_object();
  }
  w.end_array();
  w.end_object();
}

}  // namespace

double home_win_chance(const UnitProfile& away, const UnitProfile& home, bool neutral) {
  const auto strength = [](const UnitProfile& u) {
    return ((0.108 * u.offense + 0.068 * u.defense) + 0.074 * u.rebounding) + 0.007 * u.bench;
  };
  const double m = strength(away) / -0.257 + strength(home) / 0.257;
  const double x = neutral ? 0.257 * m : 0.257 * m + 0.42;
  return 1.0 / (1.0 + math::exp(-x));
}

Result<Json, AppError> game_preview(SaveCall& call, const GameIdArgs& args) {
  const std::int64_t year = call.game.year;
  // 2. and 3. the game; a played one has no preview
  auto game = load_preview_game(call.db, args.game_id, year);
  if (!game) return unexpected(std::move(game).error());
  if (!*game) return unexpected(AppError::refusal(kNotOnSlate));
  if ((*game)->played) return json_null();
  const SlateGame& g = (*game)->game;
  // 4. and 5. the two sides and the home chance
  auto sides = build_game_sides(call.db, call.game, g.home_id, g.away_id, g.day);
  if (!sides) return unexpected(std::move(sides).error());
  const auto& [away_side, home_side] = *sides;
  // 6. and 7. the standings once, then the away card and the home card
  auto tables = compute_standings(call.db, year);
  if (!tables) return unexpected(std::move(tables).error());
  auto away = team_card(call.db, year, *tables, g.away_id, away_side);
  if (!away) return unexpected(std::move(away).error());
  auto home = team_card(call.db, year, *tables, g.home_id, home_side);
  if (!home) return unexpected(std::move(home).error());
  const double home_win = home_win_chance(away->units, home->units, g.neutral);
  // 8. and 9. earlier meetings and the rivalry
  auto meetings = load_meetings(call.db, year, g.home_id, g.away_id);
  if (!meetings) return unexpected(std::move(meetings).error());
  auto rival = rivals_now(call.db, g.home_id, g.away_id);
  if (!rival) return unexpected(std::move(rival).error());
  // 10. and 11. the answer, written once everything is read
  json::Writer w;
  w.begin_object();
  w.member("id", g.id);
  w.member("week", week_of_day(g.day));
  w.member("weekday", weekday_name(g.day));
  w.member("stage", g.stage);
  w.member("conference", g.conference);
  w.member("neutral", g.neutral);
  w.member("rival", *rival);
  w.key("teams");
  w.begin_array();
  write_team(w, *away);
  write_team(w, *home);
  w.end_array();
  w.member("home_win", home_win);
  w.key("meetings");
  w.begin_array();
  for (const MeetingRow& m : *meetings) {
    w.begin_object();
    w.member("game_id", m.game_id);
    w.member("week", week_of_day(m.day));
    w.member("weekday", weekday_name(m.day));
    w.member("stage", m.stage);
    w.member("home_id", m.home_id);
    w.member("home_pts", m.home_pts);
    w.member("away_pts", m.away_pts);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
