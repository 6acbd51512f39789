/*
 * Gives a program's next games with both lineups, and the course of its ranking so far.
 * `home_week()` loads the program's open games, lets `listed_count()` decide how many of them to
 * show, and builds both sides of each for `starting_five()`. Apart from that, `net_path()` replays
 * the regular season week by week. The listed games point into the loaded list, so that list has
 * to live until the JSON is written.
 */
#include "app/views/home_week_view.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/season/game_sides.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/season_games.hpp"
#include "app/tables/season_players.hpp"
#include "common/json/out.hpp"
#include "engine/league/class_year.hpp"
#include "engine/league/schedule.hpp"
#include "engine/league/standings.hpp"
#include "engine/league/week_notes.hpp"

namespace quill::app {

namespace {

// Indexed by place in the lineup, so the first player is shown at PG whatever position he is
// listed at. Its size also caps how many players `starting_five` reads.
constexpr std::array<std::string_view, 5> kSpots = {"PG", "SG", "SF", "PF", "C"};

// `class_label` and `position` are views that own no text, so whatever they are set from must
// outlive the card.
struct StarterCard {
  std::int64_t player_id = 0;
  StarterBio bio;
  std::string_view class_label;
  std::string_view position;
  SeasonTotals totals;
};

// `ours` and `theirs` are seen from the program asked for, not from home and away; `home` tells
// which of the two it is.
struct WeekGame {
  const ScheduledGameRow* row = nullptr;
  std::int32_t week = 0;  // the week of the games listed, the same for each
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
    QUILL_TRY(StarterBio bio, load_starter_bio(c, id));
    QUILL_TRY(const SeasonTotals totals, load_season_totals(c, year, id));
    // The label is taken before the next line moves `bio` into the card, after which `bio` should
    // not be read.
    const std::string_view label = class_year_label(year, bio.hs_class);
    out.push_back({id, std::move(bio), label, kSpots[i], totals});
  }
  return out;
}

// The games listed: the leading run of regular-season games of the first game's week, or the
// next postseason game alone.
std::size_t listed_count(const std::vector<ScheduledGameRow>& rows) {
  // Calling `front()` on an empty vector is undefined, so this case has to leave first.
  if (rows.empty()) return 0;
  const ScheduledGameRow& first = rows.front();
  if (first.stage != "regular") return 1;
  const std::int32_t week = week_of_day(first.day);
  // The count stops at the first row that breaks the run, so it relies on rows in day order: games
  // in weeks 5, 5 and 6 give 2, but a week 5 game after the week 6 one would be missed.
  std::size_t n = 0;
  while (n < rows.size() && rows[n].stage == "regular" && week_of_day(rows[n].day) == week) ++n;
  return n;
}

// The program's NET rank after each regular-season week in which anyone played, over every
// game from the first week on; weeks before its first game give no point.
std::vector<NetPoint> net_path(const std::vector<DatedTeamGame>& games, std::int64_t program_id) {
  // One bucket per regular week, so the games may arrive in any order.
  std::array<std::vector<TeamGame>, kRegularWeeks> buckets;
  for (const DatedTeamGame& g : games) {
    const std::int32_t week = week_of_day(g.day) - 1;  // the bucket of weeks counted from 0
    // Games outside the regular weeks are dropped here, and the same test keeps the index inside
    // the array.
    if (week >= 0 && week < kRegularWeeks) buckets[static_cast<std::size_t>(week)].push_back(g.game);
  }
  std::vector<NetPoint> out;
  std::vector<TeamGame> running;
  for (std::size_t week = 0; week < buckets.size(); ++week) {
    if (buckets[week].empty()) continue;
    // `running` is never cleared, so each ranking covers the season up to that week. With games in
    // weeks 1 and 3 only, the ranking for week 3 is made from both weeks, and week 2 is skipped.
    running.insert(running.end(), buckets[week].begin(), buckets[week].end());
    const RankMap ranks = rank_by_net(running);
    // The program need not have played in this week itself: the ranking is made over everyone's
    // games so far, so its rank can move while it is idle.
    if (const auto it = ranks.find(program_id); it != ranks.end()) {
      // The bucket index counts from 0, so index 0 is reported as week 1.
      out.push_back({static_cast<std::int32_t>(week + 1), it->second});
    }
  }
  return out;
}

void write_json(json::Writer& w, const StarterCard& s) {
  static constexpr json::Outs kStarterCardOut{
      json::out("player_id", &StarterCard::player_id),
      json::out("first_name", [](const StarterCard& c) -> const std::string& { return c.bio.first_name; }),
      json::out("last_name", [](const StarterCard& c) -> const std::string& { return c.bio.last_name; }),
      json::out("hometown", [](const StarterCard& c) -> const std::string& { return c.bio.hometown; }),
      json::out("home_state", [](const StarterCard& c) -> const std::string& { return c.bio.home_state; }),
      json::out("class", &StarterCard::class_label),
      json::out("position", &StarterCard::position),
      json::out("height", [](const StarterCard& c) { return c.bio.height; }),
      json::out("g", [](const StarterCard& c) { return c.totals.g; }),
      json::out("pts", [](const StarterCard& c) { return c.totals.pts; }),
      json::out("reb", [](const StarterCard& c) { return c.totals.reb; }),
      json::out("ast", [](const StarterCard& c) { return c.totals.ast; })};
  kStarterCardOut.write(w, s);
}

// The opponent is the side the program is not on, which is why `home` must be set correctly even
// for a game on a neutral floor.
void write_json(json::Writer& w, const WeekGame& g) {
  static constexpr json::Outs kWeekGameOut{
      json::out("game_id", [](const WeekGame& x) { return x.row->id; }),
      json::out("day", [](const WeekGame& x) { return x.row->day; }),
      json::out("week", &WeekGame::week),
      json::out("weekday", [](const WeekGame& x) { return weekday_name(x.row->day); }),
      json::out("stage", [](const WeekGame& x) -> const std::string& { return x.row->stage; }),
      json::out("home", &WeekGame::home),
      json::out("neutral", [](const WeekGame& x) { return x.row->neutral; }),
      json::out("conference", [](const WeekGame& x) { return x.row->conference; }),
      json::out("opponent_id", [](const WeekGame& x) { return x.home ? x.row->away_id : x.row->home_id; }),
      json::out("ours", &WeekGame::ours),
      json::out("theirs", &WeekGame::theirs)};
  kWeekGameOut.write(w, g);
}

void write_json(json::Writer& w, const NetPoint& p) {
  static constexpr json::Outs kNetPointOut{json::out("week", &NetPoint::week), json::out("rank", &NetPoint::rank)};
  kNetPointOut.write(w, p);
}

}  // namespace

Result<Json, AppError> home_week(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t year = call.game.year;
  const std::int64_t program = args.program_id;
  // 2. and 3. the unplayed games, and the ones of the coming week
  QUILL_TRY(const std::vector<ScheduledGameRow> open, load_open_games_of(call.db, year, program));
  const std::size_t listed = listed_count(open);
  // The first open game is read only when at least one is listed. The 0 of an empty list reaches
  // no game, since the loop below then does not run.
  const std::int32_t week = listed == 0 ? 0 : week_of_day(open.front().day);
  // 4. both starting fives of each listed game
  std::vector<WeekGame> games;
  for (std::size_t i = 0; i < listed; ++i) {
    const ScheduledGameRow& row = open[i];
    QUILL_TRY(const SidePair sides, build_game_sides(call.db, call.game, row.home_id, row.away_id, row.day));
    // This tells only whose id stands in `home_id`; `neutral` is written separately.
    const bool home = row.home_id == program;
    // The pair holds the away side first, so a home program takes `second` as its own.
    const Side& ours = home ? sides.second : sides.first;
    const Side& theirs = home ? sides.first : sides.second;
    QUILL_TRY(std::vector<StarterCard> our_five, starting_five(call.db, year, ours));
    QUILL_TRY(std::vector<StarterCard> their_five, starting_five(call.db, year, theirs));
    // `row` refers to an element of `open`, which is const and stays unchanged, so its address
    // holds until the answer is written.
    games.push_back({&row, week, home, std::move(our_five), std::move(their_five)});
  }
  // 5. the NET path over the regular season
  QUILL_TRY(const std::vector<DatedTeamGame> played, load_regular_team_games(call.db, year, kEveryDay));
  const std::vector<NetPoint> path = net_path(played, program);
  // 6. the answer
  json::Writer w;
  w.begin_object();
  w.key("games");
  // The elements of both lists are written by the `write_json` overloads above; an empty list
  // still gets its key.
  json::write_any(w, games);
  w.key("net");
  json::write_any(w, path);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
