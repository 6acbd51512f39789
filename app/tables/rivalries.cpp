/*
 * Gathers a season's results for the rivalry engine, keeps its tally and the current rivals in two
 * tables, and answers the head-to-head reads of the views. Data goes round through the caller:
 * scan_rivalry_games turns stored seasons and games into engine values, the tally made from them
 * comes back to upsert_rivalry_heat, and the pairs chosen from it to update_rivalries. Most of the
 * SELECT texts are built from a row form, so the column list and its reader cannot drift apart.
 * Nothing is held between calls and no transaction is opened here, so a caller that needs several
 * writes to stand or fall together must hold one.
 */
#include "app/tables/rivalries.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"
#include "common/panic.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kFirstSeasonSql = "SELECT MIN(year) FROM seasons";
constexpr std::string_view kSeasonYearsSql = "SELECT DISTINCT year FROM seasons ORDER BY year";
constexpr std::string_view kHeatExistsSql = "SELECT EXISTS (SELECT 1 FROM rivalry_heat)";
constexpr std::string_view kRivalriesExistSql = "SELECT EXISTS (SELECT 1 FROM rivalries)";
// The stored figures are replaced, not added to, so writing the same tally twice leaves the same
// row. The caller therefore passes running totals and not one season's share.
constexpr std::string_view kUpsertHeatSql =
    "INSERT INTO rivalry_heat (program_a, program_b, weight, meetings, a_wins) VALUES (?1, ?2, ?3, ?4, ?5)\n"
    "ON CONFLICT (program_a, program_b) DO UPDATE SET\n"
    "weight = excluded.weight, meetings = excluded.meetings, a_wins = excluded.a_wins";
constexpr std::string_view kExistingRivalriesSql = "SELECT program_a, program_b FROM rivalries";
constexpr std::string_view kDeleteRivalrySql = "DELETE FROM rivalries WHERE program_a = ?1 AND program_b = ?2";
// The update part leaves since out on purpose: a pair already in the table gets its new heat and
// keeps the year it first became a rivalry.
constexpr std::string_view kUpsertRivalrySql =
    "INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (?1, ?2, ?3, ?4)\n"
    "ON CONFLICT (program_a, program_b) DO UPDATE SET heat = excluded.heat";

// MAX over an empty table is NULL; the COALESCE turns it into the 0 that stands for no rivalry.
constexpr std::string_view kMaxHeatSql = "SELECT COALESCE(MAX(heat), 0) FROM rivalries";
// True when program ?1 has a season row for year ?2 and no played game of his that year comes
// after game ?3. The row values compare left to right, so (12, 0, 900) is later than (11, 3, 950)
// whatever the slots and ids. A game id with no row joins to nothing, and the answer then rests on
// the season row alone.
constexpr std::string_view kEndedSeasonSql =
    "SELECT EXISTS (SELECT 1 FROM seasons WHERE program_id = ?1 AND year = ?2)\n"
    "AND NOT EXISTS (SELECT 1 FROM games m JOIN games g ON g.year = ?2 AND (g.home_id = ?1 OR g.away_id = ?1)\n"
    "AND g.home_pts IS NOT NULL AND (g.day, g.slot, g.id) > (m.day, m.slot, m.id) WHERE m.id = ?3)";

Result<bool, AppError> exists(db::Connection& c, std::string_view sql) {
  QUILL_TRY(auto r, query_int(c, sql));
  return r != 0;
}

using db::column;

// Clamped before the cast because a bare cast would wrap: 5000000000 becomes 4294967295 here
// instead of 705032704, and -3 becomes 0.
std::uint32_t u32_of(std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, UINT32_MAX)); }

struct HeatEntry {
  ProgramPair pair;
  RunningEntry entry;
};
// A count beyond the 32 bits of the tally is taken at its nearest bound.
RunningEntry read_running_entry(db::Row& row) {
  // The row hands out its columns left to right, so these three reads must keep the order of the
  // text "weight, meetings, a_wins" in the form below.
  RunningEntry e;
  e.weight = row.real();
  e.meetings = u32_of(row.i64());
  e.a_wins = u32_of(row.i64());
  return e;
}
inline constexpr db::RowForm kHeatEntryForm{column("program_a", &HeatEntry::pair, &ProgramPair::first),
                                            column("program_b", &HeatEntry::pair, &ProgramPair::second),
                                            column("weight, meetings, a_wins", &HeatEntry::entry, read_running_entry)};
constexpr std::string_view kLoadHeatSql = db::select<kHeatEntryForm, "FROM rivalry_heat">;

// A text that is no finish counts as none.
struct FinishRow {
  std::int64_t program = 0, year = 0;
  std::string finish;
};
inline constexpr db::RowForm kFinishForm{column("program_id", &FinishRow::program), column("year", &FinishRow::year),
                                         column("finish", &FinishRow::finish)};
constexpr std::string_view kFinishesSql = db::select<kFinishForm, "FROM seasons WHERE year = ?1">;

// A played game before conversion. The points are plain integers because the statement admits only
// games with points, while the linescore may still be NULL.
struct GameRowRaw {
  std::int64_t year = 0;
  std::string stage;
  std::int64_t home = 0, away = 0, home_pts = 0, away_pts = 0;
  std::optional<std::string> linescore;
  std::int64_t slot = 0, bracket_teams = 0;
};
// The last column counts the teams of the game's bracket. A game without a bracket compares
// against NULL, matches no team and reads 0, which rivalry_round raises to the smallest bracket of
// 2.
inline constexpr db::RowForm kGameRowRawForm{
    column("g.year", &GameRowRaw::year),
    column("g.stage", &GameRowRaw::stage),
    column("g.home_id", &GameRowRaw::home),
    column("g.away_id", &GameRowRaw::away),
    column("g.home_pts", &GameRowRaw::home_pts),
    column("g.away_pts", &GameRowRaw::away_pts),
    column("g.linescore", &GameRowRaw::linescore),
    column("g.slot", &GameRowRaw::slot),
    column("\n(SELECT COUNT(*) FROM bracket_teams t WHERE t.bracket_id = g.bracket_id)", &GameRowRaw::bracket_teams)};
// The play order matters beyond display: scan_rivalry_games takes the highest index at which a
// program appears as its last game of the year.
constexpr std::string_view kGamesSql = db::select<kGameRowRawForm,
    "\nFROM games g WHERE g.year = ?1 AND g.home_pts IS NOT NULL ORDER BY g.day, g.slot, g.id">;

struct RaceRow {
  std::int64_t year = 0, conference = 0, rank = 0, program = 0;
};
// The conference stored with the season is preferred; the program's present one only fills in
// where the season has none.
inline constexpr db::RowForm kRaceForm{column("s.year", &RaceRow::year),
                                       column("COALESCE(s.conference_id, p.conference_id)", &RaceRow::conference),
                                       column("s.conf_rank", &RaceRow::rank), column("s.program_id", &RaceRow::program)};
constexpr std::string_view kRacesSql = db::select<kRaceForm,
    "\nFROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1 AND s.conf_rank <= 2">;

inline constexpr db::RowForm kRivalForm{
    column("CASE WHEN program_a = ?1 THEN program_b ELSE program_a END", &RivalRow::rival),
    column("since", &RivalRow::since), column("heat", &RivalRow::heat)};
// "ORDER BY ... 1" means the first result column, so the rival's id must stay first in kRivalForm
// for equal heats to keep their order.
constexpr std::string_view kRivalsSql =
    db::select<kRivalForm, "FROM rivalries\nWHERE program_a = ?1 OR program_b = ?1 ORDER BY heat DESC, 1">;

// A game of the series from the program's side, with the opponent it was against.
struct SeriesEntry {
  SeriesGame game;
  std::int64_t opponent = 0;
};
// Each CASE turns the game to the side of program ?1. A game with home 7, away 9 and points 70 to
// 65, read for program 9, gives home false, opponent 7, points_for 65 and points_against 70.
inline constexpr db::RowForm kSeriesEntryForm{
    column("id", &SeriesEntry::game, &SeriesGame::game_id),
    column("year", &SeriesEntry::game, &SeriesGame::year),
    column("stage", &SeriesEntry::game, &SeriesGame::stage),
    column("home_id = ?1", &SeriesEntry::game, &SeriesGame::home),
    column("CASE WHEN home_id = ?1 THEN away_id ELSE home_id END", &SeriesEntry::opponent),
    column("\nCASE WHEN home_id = ?1 THEN home_pts ELSE away_pts END", &SeriesEntry::game, &SeriesGame::points_for),
    column("CASE WHEN home_id = ?1 THEN away_pts ELSE home_pts END", &SeriesEntry::game,
           &SeriesGame::points_against)};
constexpr std::string_view kSeriesGamesSql = db::select<kSeriesEntryForm,
    "\nFROM games WHERE (home_id = ?1 OR away_id = ?1) AND home_pts IS NOT NULL ORDER BY year, day, slot, id">;

inline constexpr db::RowForm kSchoolAndConferenceForm{column("p.school", &SchoolAndConference::school),
                                                      column("c.abbrev", &SchoolAndConference::conference)};
constexpr std::string_view kSchoolAndConferenceSql = db::select<kSchoolAndConferenceForm,
    "FROM programs p JOIN conferences c ON c.id = p.conference_id WHERE p.id = ?1">;

}  // namespace

// Counts the periods in the part before the bar and takes off the two halves: "35,37,10|30,42,8"
// has two commas, so three pieces and one overtime. Without a bar the whole text is counted, and
// an empty text counts as one piece, which the floor of 0 absorbs.
std::int32_t linescore_overtimes(const std::optional<std::string>& linescore) {
  if (!linescore) return 0;
  const std::string_view away_row = std::string_view(*linescore).substr(0, linescore->find('|'));
  const auto pieces = static_cast<std::int32_t>(std::count(away_row.begin(), away_row.end(), ',')) + 1;
  return std::max(pieces - 2, 0);
}

// Codes rise with the depth of the stage: conference 1, first four 2, region rounds 3 to 6, final
// four 7 and 8. Any other stage is 0, which scan_rivalry_games reads as the regular season.
std::uint8_t rivalry_round(std::string_view stage, std::int64_t slot, std::int64_t bracket_teams) {
  if (stage == "conference") return 1;
  if (stage == "first_four") return 2;
  if (stage == "final_four") return slot < 3 ? 7 : 8;
  if (stage != "region") return 0;
  // Rounds of a knockout of Q places: slots 1..Q/2, then the next Q/4, and so on.
  std::int64_t q = 1;
  while (q < std::max<std::int64_t>(bracket_teams, 2)) q *= 2;
  // With 16 teams the first round holds slots 1 to 8, the next 9 to 12, then 13 and 14, then 15,
  // giving codes 3, 4, 5 and 6. A count that is no power of two is first rounded up, so 15 teams
  // number their slots as 16 do.
  std::int64_t round = 0, first = 1, size = q / 2;
  // Stopping at size 1 keeps the halving from reaching 0, where first would no longer advance and
  // a high slot would loop for ever.
  while (size > 1 && slot >= first + size) {
    first += size;
    size /= 2;
    ++round;
  }
  if (slot >= first + size) ++round;  // past the last listed round
  // The fourth region round and anything beyond it share code 6, so a region game never reaches
  // the final four's codes.
  return static_cast<std::uint8_t>(round < 3 ? 3 + round : 6);
}

// MIN over an empty table still yields one row, holding NULL, so a save without seasons comes back
// as none and not as a missing-row error.
Result<std::optional<std::int64_t>, AppError> first_season_year(db::Connection& c) {
  return db::query_row<std::optional<std::int64_t>>(
      c, kFirstSeasonSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); });
}

Result<std::vector<std::int64_t>, AppError> season_years(db::Connection& c) {
  return db::query_all<std::int64_t>(c, kSeasonYearsSql, first_int);
}

Result<bool, AppError> rivalry_heat_exists(db::Connection& c) { return exists(c, kHeatExistsSql); }
Result<bool, AppError> rivalries_exist(db::Connection& c) { return exists(c, kRivalriesExistSql); }

// MIN and MAX with two arguments put the smaller id first, the order in which this look-up expects
// pairs to be stored: asking for (9, 4) looks for (4, 9).
Result<bool, AppError> rivals_now(db::Connection& c, std::int64_t a, std::int64_t b) {
  QUILL_TRY(auto r, query_int(c, "SELECT EXISTS (SELECT 1 FROM rivalries WHERE program_a = MIN(?1, ?2) AND program_b = MAX(?1, ?2))",
                              a, b));
  return r != 0;
}

Result<Running, AppError> load_rivalry_heat(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<HeatEntry>(c, kLoadHeatSql, kHeatEntryForm.reader()));
  Running tally;
  for (const HeatEntry& r : rows) tally[r.pair] = r.entry;
  return tally;
}

// The passes depend on their order: finishes decide who was in the tournament, and the index of
// last games must be complete before eliminations are judged. Each raw row adds exactly one game,
// so an index into raw is also an index into out.games. A year without season rows still yields
// its games, with both_in_tournament and elimination false.
Result<RivalrySeason, AppError> scan_rivalry_games(db::Connection& c, std::int64_t year) {
  // 1. the season's finishes; a text that is no finish counts as none
  QUILL_TRY(auto finish_rows, db::query_all<FinishRow>(c, kFinishesSql, kFinishForm.reader(), year));
  std::map<std::pair<std::int64_t, std::int64_t>, Finish> finishes;
  for (const FinishRow& f : finish_rows) finishes[{f.program, f.year}] = parse_finish(f.finish).value_or(Finish::None);
  // Leans on the order of the Finish values: FirstRound and everything above it counts as having
  // been in the field. A program without a season row that year was not.
  auto in_field = [&](std::int64_t program, std::int64_t y) {
    const auto it = finishes.find({program, y});
    return it != finishes.end() && it->second >= Finish::FirstRound;
  };

  // 2. the played games in play order
  QUILL_TRY(auto raw, db::query_all<GameRowRaw>(c, kGamesSql, kGameRowRawForm.reader(), year));
  RivalrySeason out;
  std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> last_game;  // (program, year) -> index
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const GameRowRaw& g = raw[i];
    // Later games overwrite earlier ones, so after the loop each entry names the program's last
    // played game of the year.
    last_game[{g.home, g.year}] = i;
    last_game[{g.away, g.year}] = i;
    RivalryGame game;
    game.year = g.year;
    game.home = g.home;
    game.away = g.away;
    game.home_pts = u32_of(g.home_pts);
    game.away_pts = u32_of(g.away_pts);
    game.overtimes = linescore_overtimes(g.linescore);
    game.round = rivalry_round(g.stage, g.slot, g.bracket_teams);
    game.both_in_tournament = in_field(g.home, g.year) && in_field(g.away, g.year);
    out.games.push_back(game);
  }

  // 3. elimination: the loser's last game of the year, outside the regular season
  for (std::size_t i = 0; i < out.games.size(); ++i) {
    // A program that loses its conference game at index 40 and plays again at index 55 has 55 as
    // its last game, so only the later loss can end its season.
    RivalryGame& g = out.games[i];
    if (g.round == 0) continue;
    const std::int64_t loser = g.home_pts > g.away_pts ? g.away : g.home;
    // No finish row means the loser's season is not closed yet, and more games may still follow.
    if (!finishes.contains({loser, g.year})) continue;
    const auto last = last_game.find({loser, g.year});
    g.elimination = last != last_game.end() && last->second == i;
  }

  // 4. conference races: ranks 1 and 2 both held
  QUILL_TRY(auto race_rows, db::query_all<RaceRow>(c, kRacesSql, kRaceForm.reader(), year));
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::pair<std::int64_t, std::int64_t>>> groups;
  for (const RaceRow& r : race_rows) groups[{r.year, r.conference}].push_back({r.rank, r.program});
  for (auto& [key, entries] : groups) {
    std::sort(entries.begin(), entries.end());
    // Sorted by rank and then program id, so the first two entries settle it. Ranks 1 and 2 make a
    // race; 1 and 1 make none; with 1, 2 and 2 the second-placed program of the smaller id is
    // taken.
    if (entries.size() >= 2 && entries[0].first == 1 && entries[1].first == 2) {
      out.races.push_back(TitleRace{entries[0].second, entries[1].second});
    }
  }
  return out;
}

// One prepared statement is bound afresh for each pair. Only listed pairs are written, so a caller
// can store just those that changed; a listed pair missing from the tally is a caller's mistake
// and panics instead of returning an error.
Result<void, AppError> upsert_rivalry_heat(db::Connection& c, const Running& tally, std::span<const ProgramPair> pairs) {
  QUILL_TRY(auto st, c.prepare(kUpsertHeatSql));
  for (const ProgramPair& pair : pairs) {
    const auto it = tally.find(pair);
    if (it == tally.end()) panic("upsert_rivalry_heat: a listed pair is not in the tally");
    QUILL_TRY(db::run_bound(st, pair.first, pair.second, it->second.weight, static_cast<std::int64_t>(it->second.meetings),
                            static_cast<std::int64_t>(it->second.a_wins)));
  }
  return {};
}

// Deletes what is no longer chosen, then upserts the rest. With (1,2) and (3,4) stored and (3,4)
// and (5,6) chosen, (1,2) goes, (3,4) keeps its since with new heat, and (5,6) enters with since
// set to year. Clearing the table first would lose every since. An empty choice empties the table.
Result<void, AppError> update_rivalries(db::Connection& c, std::int64_t year, std::span<const HeatRow> chosen) {
  QUILL_TRY(auto existing, query_int_pairs(c, kExistingRivalriesSql));
  // Pairs are compared as ordered, so the chosen rows must name their programs in the stored
  // order; (4,3) would not match a stored (3,4), which would then be deleted.
  std::set<ProgramPair> wanted;
  for (const HeatRow& r : chosen) wanted.insert({r.program_a, r.program_b});
  QUILL_TRY(auto del, c.prepare(kDeleteRivalrySql));
  for (const ProgramPair& p : existing) {
    if (wanted.contains(p)) continue;
    QUILL_TRY(db::run_bound(del, p.first, p.second));
  }
  QUILL_TRY(auto up, c.prepare(kUpsertRivalrySql));
  for (const HeatRow& row : chosen) {
    QUILL_TRY(db::run_bound(up, row.program_a, row.program_b, year, row.heat));
  }
  return {};
}

Result<std::vector<RivalRow>, AppError> load_rivals(db::Connection& c, std::int64_t program_id) {
  return db::query_all<RivalRow>(c, kRivalsSql, kRivalForm.reader(), program_id);
}

Result<double, AppError> max_rivalry_heat(db::Connection& c) {
  return db::query_row<double>(c, kMaxHeatSql, [](const db::Statement& st) { return db::real_column(st, 0); });
}

// Steps through the program's games once and keeps those against a listed opponent. Appending in
// statement order gives each opponent's list its play order without a sort.
Result<std::map<std::int64_t, std::vector<SeriesGame>>, AppError> load_series_games(
    db::Connection& c, std::int64_t program_id, std::span<const std::int64_t> opponents) {
  QUILL_TRY(auto st, db::prepare_bound(c, kSeriesGamesSql, program_id));
  std::map<std::int64_t, std::vector<SeriesGame>> out;
  for (;;) {
    QUILL_TRY(auto step, st.step());
    if (!step) return out;
    QUILL_TRY(SeriesEntry entry, kSeriesEntryForm.read(st));
    if (std::find(opponents.begin(), opponents.end(), entry.opponent) == opponents.end()) continue;
    out[entry.opponent].push_back(std::move(entry.game));
  }
}

Result<SchoolAndConference, AppError> load_school_and_conference(db::Connection& c, std::int64_t program_id) {
  return db::query_row<SchoolAndConference>(c, kSchoolAndConferenceSql, kSchoolAndConferenceForm.reader(),
                                            program_id);
}

Result<bool, AppError> ended_season_of(db::Connection& c, std::int64_t loser, std::int64_t year, std::int64_t game_id) {
  QUILL_TRY(auto r, query_int(c, kEndedSeasonSql, loser, year, game_id));
  return r != 0;
}

}  // namespace quill::app
