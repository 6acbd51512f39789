#include "app/views/home_week_view.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/season/game_sides.hpp"
#include "app/tables/season_games.hpp"
#include "app/tables/season_players.hpp"
#include "engine/league/class_year.hpp"
#include "engine/league/schedule.hpp"
#include "engine/league/standings.hpp"
#include "engine/league/week_notes.hpp"

namespace quill::app {

namespace {

constexpr std::array<std::string_view, 5> kSpots = {"PG", "SG", "SF", "PF", "C"};

struct StarterCard {
  std::int64_t player_id = 0;
  StarterBio bio;
  std::string_view class_label;
  std::string_view position;
  SeasonTotals totals;
};

struct WeekGame {
  const SlateGame* row = nullptr;
  bool home = false;
  std::vector<StarterCard> ours;
  std::vector<StarterCard> theirs;
};

struct NetPoint {
  std::int32_t week = 0;
  std::uint32_t rank = 0;
};

// The side's first five in their spots. A side that is short gets cards for the players it
// has, so nothing past its list is read.
Result<std::vector<StarterCard>, AppError> starting_five(db::Connection& c, std::int64_t year, const Side& side) {
  std::vector<StarterCard> out;
  const std::size_t n = std::min(side.players.size(), kSpots.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t id = side.players[i].id;
    auto bio = load_starter_bio(c, id);
    if (!bio) return unexpected(std::move(bio).error());
    auto totals = load_season_totals(c, year, id);
    if (!totals) return unexpected(std::move(totals).error());
    const std::string_view label = class_year_label(year, bio->hs_class);
    out.push_back({id, std::move(bio).value(), label, kSpots[i], *totals});
  }
  return out;
}

// The games listed: the leading run of regular-season games of the first game's week, or the
// next postseason game alone.
std::size_t listed_count(const std::vector<SlateGame>& rows) {
  if (rows.empty()) return 0;
  const SlateGame& first = rows.front();
  if (first.stage != "regular") return 1;
  const std::int32_t week = first.day / 7;
  std::size_t n = 0;
  while (n < rows.size() && rows[n].stage == "regular" && rows[n].day / 7 == week) ++n;
  return n;
}

// The program's NET rank after each regular-season week in which anyone played, over every
// game from the first week on; weeks before its first game give no point.
std::vector<NetPoint> net_path(const std::vector<DatedTeamGame>& games, std::int64_t program_id) {
  std::array<std::vector<TeamGame>, kRegularWeeks> buckets;
  for (const DatedTeamGame& g : games) {
    const std::int32_t week = g.day / 7;
    if (week >= 0 && week < kRegularWeeks) buckets[static_cast<std::size_t>(week)].push_back(g.game);
  }
  std::vector<NetPoint> out;
  std::vector<TeamGame> running;
  for (std::size_t week = 0; week < buckets.size(); ++week) {
    if (buckets[week].empty()) continue;
    running.insert(running.end(), buckets[week].begin(), buckets[week].end());
    const RankMap ranks = rank_by_net(running);
    if (const auto it = ranks.find(program_id); it != ranks.end()) {
      out.push_back({static_cast<std::int32_t>(week + 1), it->second});
    }
  }
  return out;
}

void write_cards(json::Writer& w, std::string_view key, const std::vector<StarterCard>& cards) {
  w.key(key);
  w.begin_array();
  for (const StarterCard& s : cards) {
    w.begin_object();
    w.member("player_id", s.player_id);
    w.member("first_name", s.bio.first_name);
    w.member("last_name", s.bio.last_name);
    w.member("hometown", s.bio.hometown);
    w.member("home_state", s.bio.home_state);
    w.member("class", s.class_label);
    w.member("position", s.position);
    w.member("height", s.bio.height);
    w.member("g", s.totals.g);
    w.member("pts", s.totals.pts);
    w.member("reb", s.totals.reb);
    w.member("ast", s.totals.ast);
    w.end_object();
  }
  w.end_array();
}

}  // namespace

Result<Json, AppError> home_week(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t year = call.game.year;
  const std::int64_t program = args.program_id;
  // 2. and 3. the unplayed games, and the ones of the coming week
  auto open = load_open_games_of(call.db, year, program);
  if (!open) return unexpected(std::move(open).error());
  const std::size_t listed = listed_count(*open);
  // 4. both starting fives of each listed game
  std::vector<WeekGame> games;
  for (std::size_t i = 0; i < listed; ++i) {
    const SlateGame& row = (*open)[i];
    auto sides = build_game_sides(call.db, call.game, row.home_id, row.away_id, row.day);
    if (!sides) return unexpected(std::move(sides).error());
    const bool home = row.home_id == program;
    const Side& ours = home ? sides->second : sides->first;
    const Side& theirs = home ? sides->first : sides->second;
    auto our_five = starting_five(call.db, year, ours);
    if (!our_five) return unexpected(std::move(our_five).error());
    auto their_five = starting_five(call.db, year, theirs);
    if (!their_five) return unexpected(std::move(their_five).error());
    games.push_back({&row, home, std::move(our_five).value(), std::move(their_five).value()});
  }
  // 5. the NET path over the regular season
  auto played = load_regular_team_games(call.db, year, kEveryDay);
  if (!played) return unexpected(std::move(played).error());
  const std::vector<NetPoint> path = net_path(*played, program);
  // 6. the answer
  json::Writer w;
  w.begin_object();
  w.key("games");
  w.begin_array();
  const std::int32_t week = listed == 0 ? 0 : open->front().day / 7 + 1;
  for (const WeekGame& g : games) {
    const SlateGame& r = *g.row;
    w.begin_object();
    w.member("game_id", r.id);
    w.member("day", r.day);
    w.member("week", week);
    w.member("weekday", weekday_name(r.day));
    w.member("stage", r.stage);
    w.member("home", g.home);
    w.member("neutral", r.neutral);
    w.member("conference", r.conference);
    w.member("opponent_id", g.home ? r.away_id : r.home_id);
    write_cards(w, "ours", g.ours);
    write_cards(w, "theirs", g.theirs);
    w.end_object();
  }
  w.end_array();
  w.key("net");
  w.begin_array();
  for (const NetPoint& p : path) {
    w.begin_object();
    w.member("week", p.week);
    w.member("rank", p.rank);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
