/*
 * Gathers what one game's reply needs into a GameDayView, then writes it as a single JSON object.
 * The players come first, taken from the two sides the caller passes and keyed by id; names and
 * season lines read from the save are attached only to ids already in that map. Records and team
 * headers follow, then the game's own fields and the engine's snapshot, which is moved through
 * unchanged. Teams are stored away first, so the user's side number doubles as an index into them.
 */
#include "app/season/game_day_view.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/db/kept_reads.hpp"
#include "app/game_state.hpp"
#include "app/save_call.hpp"
#include "app/season/rotation_view.hpp"
#include "app/shared/season_line_json.hpp"
#include "app/tables/players.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/float_order.hpp"
#include "common/json/json.hpp"
#include "common/json/out.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {

namespace {

// A season line already written as JSON, or null without one.
struct RawOrNull {
  // Borrowed from the player being written, so this wrapper must not outlive him.
  const std::optional<std::string>* text;
};
void write_json(json::Writer& w, const RawOrNull& r) {
  // Spliced in as it stands; written as an ordinary string, the object would arrive quoted and
  // escaped.
  if (*r.text) w.raw(**r.text);
  else w.null();
}

constexpr json::Outs kPlayerOut{
    json::out("name", &GameDayPlayer::name),
    json::out("last", &GameDayPlayer::last),
    json::out("listed", &GameDayPlayer::listed),
    json::out("height", &GameDayPlayer::height),
    json::out("ratings", [](const GameDayPlayer& p) { return IntList{p.ratings}; }),
    json::out("ovr", [](const GameDayPlayer& p) { return IntList{p.ovr}; }),
    json::out("condition", &GameDayPlayer::condition),
    json::out("minutes", &GameDayPlayer::minutes),
    json::out("stats", [](const GameDayPlayer& p) { return RawOrNull{&p.stats}; }),
    json::out("creation", &GameDayPlayer::creation),
    json::out("post", &GameDayPlayer::post),
    json::out("perimeter_d", &GameDayPlayer::perimeter_d),
    json::out("rim_d", &GameDayPlayer::rim_d)};

constexpr json::Outs kTeamOut{
    json::out("program_id", &TeamHeader::program_id),
    json::out("school", &TeamHeader::school),
    json::out("nickname", &TeamHeader::nickname),
    json::out("w", &TeamHeader::w),
    json::out("l", &TeamHeader::l)};

// The members before the teams; the teams, the players by id and the engine's snapshot follow.
constexpr json::Outs kGameHeaderOut{
    json::out("game_id", &GameDayView::game_id),
    json::out("started", &GameDayView::started),
    json::out("stage", &GameDayView::stage),
    json::out("neutral", &GameDayView::neutral),
    json::out("week", &GameDayView::week),
    json::out("weekday", &GameDayView::weekday),
    json::out("user_side", &GameDayView::user_side)};

}  // namespace

// Without a user program the answer is also 0, so 0 alone does not prove the user is the away
// team; build_game_day_view refuses that case before it asks.
std::uint8_t user_side_of(const GameRow& row, const ScheduledGameRow& game) {
  return row.user_program_id && *row.user_program_id == game.home_id ? 1 : 0;
}

// The value is held to range while still 64 bits wide, so the narrowing cast cannot wrap: 3e9
// gives 2147483647, 62.5 gives 63.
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
  // Rounding touches the copies alone. The profile figures below start from the unrounded ratings,
  // so recomputing them from these whole numbers can come out slightly different.
  for (std::size_t i = 0; i < kRatingCount; ++i) out.ratings[i] = whole_figure(x[i]);
  for (std::size_t k = 0; k < kPositionCount; ++k) out.ovr[k] = whole_figure(overall_at_position(p, kPositions[k]));
  out.condition = p.condition;
  out.minutes = minutes;
  // The best of the three shots earns 0.35 on top of its own weight, so one strong shot counts for
  // more than three even ones. The weights add up to 1: finishing 60, three 70, mid-range 50,
  // handle 60 and athleticism 50 give 24.5 + 9 + 10.5 + 5 + 9 + 5 = 63.
  const double best_shot = std::max({x[r::finishing], x[r::three], x[r::mid_range]});
  out.creation = whole_figure(0.35 * best_shot + 0.15 * x[r::finishing] + 0.15 * x[r::three] + 0.10 * x[r::mid_range] +
                              0.15 * x[r::handle] + 0.10 * x[r::athleticism]);
  // Height shifts the weighted ratings by 1.5 a unit either side of 78: post 70, finishing 60 and
  // iq 60 make 66, and height 82 lifts that to 72. Nothing holds the sum to the rating scale, so a
  // very tall or short player can fall outside it.
  out.post = whole_figure(0.6 * x[r::post] + 0.25 * x[r::finishing] + 0.15 * x[r::iq] +
                          1.5 * (static_cast<double>(p.height) - 78.0));
  // Both defensive figures have weights adding up to 1 and no height term, so they stay within the
  // range of the ratings they mix.
  out.perimeter_d = whole_figure(0.6 * x[r::perimeter_d] + 0.3 * x[r::athleticism] + 0.1 * x[r::iq]);
  out.rim_d = whole_figure(0.65 * x[r::interior_d] + 0.25 * x[r::athleticism] + 0.1 * x[r::iq]);
  return out;
}

// The year's records, kept while its games stand: every step of the coached game shows the two
// teams' records, and a step writes no game.
Result<std::map<std::int64_t, TeamRecord>, AppError> load_year_records(db::Connection& c, std::int64_t year) {
  // Static, so the kept records outlast the call and are shared by later ones; the loader below
  // supplies a year that is not held.
  static db::KeptReads<std::int64_t, std::map<std::int64_t, TeamRecord>> kept;
  return kept.get(c, year, [&]() -> Result<std::map<std::int64_t, TeamRecord>, AppError> {
    QUILL_TRY(SeasonResults results, load_season_results(c, year));
    return std::move(results.records);
  });
}

Result<TeamHeader, AppError> load_team_header(db::Connection& c, const std::map<std::int64_t, TeamRecord>& records,
                                              std::int64_t program_id) {
  QUILL_TRY(auto name, load_program_name(c, program_id));
  TeamHeader h{program_id, std::move(name.school), std::move(name.nickname), 0, 0};
  // A program missing from the records keeps the 0-0 set above; that is not an error.
  if (const auto record = records.find(program_id); record != records.end()) {
    h.w = record->second.w;
    h.l = record->second.l;
  }
  return h;
}

Result<GameDayView, AppError> build_game_day_view(db::Connection& c, const GameRow& row, const ScheduledGameRow& game,
                                                  const Side& away, const Side& home, LiveView state, bool started) {
  // 1. the user's game
  if (!row.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  GameDayView view;
  // 2. every player paired with his minutes; a surplus in either list is left out
  for (const Side* side : {&away, &home}) {
    // The shorter length bounds both indexes, so lists of unequal size are never read past their
    // end.
    const std::size_t n = std::min(side->players.size(), side->minutes.size());
    for (std::size_t i = 0; i < n; ++i) view.players[side->players[i].id] = game_day_player(side->players[i], side->minutes[i]);
  }
  // 3. names of those still on either program
  QUILL_TRY(auto names, load_player_names(c, game.away_id, game.home_id));
  for (PlayerName& n : names) {
    const auto it = view.players.find(n.id);
    // The save's current rosters can name players who are in neither side; adding them here would
    // create entries without ratings.
    if (it == view.players.end()) continue;
    // The full name has to be built before the next line moves the last name away.
    it->second.name = n.first_name + " " + n.last_name;
    it->second.last = std::move(n.last_name);
  }
  // 4. season lines of the year, away program then home
  for (const std::int64_t program : {game.away_id, game.home_id}) {
    // Should both programs return a line for the same player, the home program's replaces the away
    // one's.
    QUILL_TRY(const auto lines, load_roster_with_stats(c, program, row.year));
    for (const SeasonLine& line : lines) {
      const auto it = view.players.find(line.player_id);
      if (it == view.players.end()) continue;
      // A fresh writer for each line keeps every stored text a complete JSON value of its own.
      json::Writer w;
      season_line_json(w, line);
      it->second.stats = w.take();
    }
  }
  // 5. and 6. the records and the two headers
  QUILL_TRY(const auto records, load_year_records(c, row.year));
  QUILL_TRY(auto away_header, load_team_header(c, records, game.away_id));
  QUILL_TRY(auto home_header, load_team_header(c, records, game.home_id));
  view.teams = {std::move(away_header), std::move(home_header)};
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
  kGameHeaderOut.write_members(w, v);
  // 2. the teams
  w.key("teams");
  w.begin_array();
  for (const TeamHeader& t : v.teams) kTeamOut.write(w, t);
  w.end_array();
  // 3. the players by id
  w.key("players");
  w.begin_object();
  for (const auto& [id, p] : v.players) {
    // JSON keys must be strings, so ids are written in decimal; the map yields them in ascending
    // order.
    w.key(std::to_string(id));
    kPlayerOut.write(w, p);
  }
  w.end_object();
  // 4. the engine's snapshot
  w.key("state");
  write_live_view(w, v.state);
  w.end_object();
  return w.take();
}

}  // namespace quill::app
