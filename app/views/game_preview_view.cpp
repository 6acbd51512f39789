/*
 * Answers one game id with a comparison of its two teams. `game_preview()` first settles whether
 * the game can be previewed, then builds both sides and computes the standings once for the two
 * calls of `team_card()`, which joins a standings row, the unit ratings and the players from
 * `rotation_of()`. The win chance, earlier meetings and rivalry follow, and writing starts only
 * after the loads have succeeded. The away team comes first in the side pair, the chance call and
 * the `teams` array.
 */
#include "app/views/game_preview_view.hpp"

#include <cmath>
#include <fmt/core.h>
#include <vector>

#include "app/season/game_sides.hpp"
#include "app/shared/id_args.hpp"
#include "app/shared/view_json.hpp"
#include "app/tables/rivalries.hpp"
#include "app/tables/season_games.hpp"
#include "app/tables/season_players.hpp"
#include "app/views/standings.hpp"
#include "common/json/out.hpp"
#include "engine/league/schedule.hpp"
#include "engine/lineup.hpp"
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

// `row` is borrowed from the standings tables given to `team_card`, so a card must not outlive
// them.
struct PreviewTeam {
  const StandingsRow* row = nullptr;
  UnitProfile units;
  std::vector<PreviewPlayer> rotation;
};

// No games gives 0.0 instead of a division by zero. The casts keep the fraction: 45 points in 4
// games is 11.25, where integer division would give 11.
double per_game(std::uint32_t total, std::uint32_t g) {
  return g == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(g);
}

// The starters whatever their minutes, then the bench players who are planned to play; never
// past the shorter of the players and their minutes.
Result<std::vector<PreviewPlayer>, AppError> rotation_of(db::Connection& c, std::int64_t year, const Side& side) {
  // The reader is prepared once for the year and reused for each player in the loop.
  QUILL_TRY(PlayedSeasonReader reader, PlayedSeasonReader::prepare(c, year));
  std::vector<PreviewPlayer> out;
  const std::size_t n = std::min(side.players.size(), side.minutes.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The order of the side's players carries meaning: the first `kPositionCount` are the
    // starters, and a starter's index is also his position. He is shown at `kPositions[i]` even if
    // he is listed elsewhere, while a bench player keeps his listed position.
    const bool starter = i < kPositionCount;
    if (!starter && side.minutes[i] == 0) continue;
    const Player& p = side.players[i];
    QUILL_TRY(const PlayedSeason s, reader.read(p.id));
    // The last value adds half of `tpm` to `fgm`, so a made three counts for one and a half
    // baskets: 100 made, 30 of them threes, on 230 attempts is (100 + 15) / 230 = 0.5. No attempts
    // gives 0.0.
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
  // A program that plays a game but has no standings row counts as damage to the save and ends the
  // whole preview. The test also keeps a null pointer out of the card, which the writer below
  // dereferences.
  if (!row) return unexpected(AppError::damaged(fmt::format("program {} has no standings row", program_id)));
  QUILL_TRY(std::vector<PreviewPlayer> rotation, rotation_of(c, year, side));
  return PreviewTeam{row, side_profile(side), std::move(rotation)};
}

void write_json(json::Writer& w, const PreviewPlayer& p) {
  static constexpr json::Outs kPreviewPlayerOut{
      json::out("player_id", &PreviewPlayer::player_id),
      json::out("name", &PreviewPlayer::name),
      json::out("position", [](const PreviewPlayer& q) { return position_name(q.position); }),
      json::out("height", &PreviewPlayer::height),
      json::out("started", &PreviewPlayer::started),
      json::out("minutes", &PreviewPlayer::minutes),
      json::out("g", &PreviewPlayer::g),
      json::out("ppg", &PreviewPlayer::ppg),
      json::out("rpg", &PreviewPlayer::rpg),
      json::out("apg", &PreviewPlayer::apg),
      json::out("efg", &PreviewPlayer::efg)};
  kPreviewPlayerOut.write(w, p);
}

// Everything but the units and the rotation is read through `row`, so a card needs a standings row
// before it gets here.
void write_json(json::Writer& w, const PreviewTeam& t) {
  static constexpr json::Outs kPreviewTeamOut{
      json::out("program_id", [](const PreviewTeam& u) { return u.row->program_id; }),
      json::out("school", [](const PreviewTeam& u) -> const std::string& { return u.row->school; }),
      json::out("w", [](const PreviewTeam& u) { return u.row->w; }),
      json::out("l", [](const PreviewTeam& u) { return u.row->l; }),
      json::out("conf_w", [](const PreviewTeam& u) { return u.row->conf_w; }),
      json::out("conf_l", [](const PreviewTeam& u) { return u.row->conf_l; }),
      json::out("net_rank", [](const PreviewTeam& u) { return u.row->net_rank; }),
      json::out("last10", [](const PreviewTeam& u) { return WinLossOut{u.row->last10}; }),
      json::out("streak", [](const PreviewTeam& u) { return u.row->streak; }),
      json::out("units",
                [](const PreviewTeam& u) {
                  // These four values have no names in the JSON, so their order is the contract:
                  // offense, defense, rebounding, bench.
                  return std::vector<double>{u.units.offense, u.units.defense, u.units.rebounding, u.units.bench};
                }),
      json::out("rotation", &PreviewTeam::rotation)};
  kPreviewTeamOut.write(w, t);
}

// The game's members before the rivalry.
constexpr json::Outs kPreviewGameOut{
    json::out("id", &ScheduledGameRow::id),
    json::out("week", [](const ScheduledGameRow& g) { return week_of_day(g.day); }),
    json::out("weekday", [](const ScheduledGameRow& g) { return weekday_name(g.day); }),
    json::out("stage", &ScheduledGameRow::stage),
    json::out("conference", &ScheduledGameRow::conference),
    json::out("neutral", &ScheduledGameRow::neutral)};

// Only the home id is written. The ids of both programs stand in `teams`, so this one is enough to
// tell whose score is whose.
constexpr json::Outs kMeetingOut{
    json::out("game_id", &MeetingRow::game_id),
    json::out("week", [](const MeetingRow& m) { return week_of_day(m.day); }),
    json::out("weekday", [](const MeetingRow& m) { return weekday_name(m.day); }),
    json::out("stage", &MeetingRow::stage),
    json::out("home_id", &MeetingRow::home_id),
    json::out("home_pts", &MeetingRow::home_pts),
    json::out("away_pts", &MeetingRow::away_pts)};

}  // namespace

Result<Json, AppError> game_preview(SaveCall& call, const GameIdArgs& args) {
  const std::int64_t year = call.game.year;
  // 2. and 3. the game; a played one has no preview
  QUILL_TRY(const std::optional<PreviewGameRow> game, load_preview_game(call.db, args.game_id, year));
  // The empty optional has to be ruled out before `played` is read. An unknown game is a refusal,
  // while a played one is a normal answer.
  if (!game) return unexpected(AppError::refusal(kNotOnSlate));
  if (game->played) return json_null();
  const ScheduledGameRow& g = game->game;
  // 4. and 5. the two sides and the home chance
  QUILL_TRY(const SidePair sides, build_game_sides(call.db, call.game, g.home_id, g.away_id, g.day));
  // The ids go in with the home program first, but the pair comes back with the away side first.
  // Swapping these two names would put each team's players on the other team's card.
  const auto& [away_side, home_side] = sides;
  // 6. and 7. the standings once, then the away card and the home card
  QUILL_TRY(const std::vector<ConferenceStandings> tables, compute_standings(call.db, year));
  // Both cards point into `tables`, which has to stay alive until the last card is written.
  QUILL_TRY(const PreviewTeam away, team_card(call.db, year, tables, g.away_id, away_side));
  QUILL_TRY(const PreviewTeam home, team_card(call.db, year, tables, g.home_id, home_side));
  const double home_win = home_win_chance(away.units, home.units, g.neutral);
  // 8. and 9. earlier meetings and the rivalry
  QUILL_TRY(const std::vector<MeetingRow> meetings, load_meetings(call.db, year, g.home_id, g.away_id));
  QUILL_TRY(const bool rival, rivals_now(call.db, g.home_id, g.away_id));
  // 10. and 11. the answer, written once everything is read
  json::Writer w;
  w.begin_object();
  // `write_members` adds to the object already open, so the rivalry, teams and meetings can follow
  // in the same object. The meetings loop uses `write` instead, which makes an object of each row.
  kPreviewGameOut.write_members(w, g);
  w.member("rival", rival);
  w.key("teams");
  w.begin_array();
  write_json(w, away);
  write_json(w, home);
  w.end_array();
  w.member("home_win", home_win);
  w.key("meetings");
  w.begin_array();
  for (const MeetingRow& m : meetings) kMeetingOut.write(w, m);
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
