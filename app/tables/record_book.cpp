#include "app/tables/record_book.hpp"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "app/db/kept_reads.hpp"
#include "app/db/read_parts.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/rushmore.hpp"
#include "app/tables/season_close.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

struct Game {
  std::int64_t home_id, away_id, year;
};
inline constexpr db::RowForm kGameForm{column("home_id", &Game::home_id), column("away_id", &Game::away_id),
                                       column("year", &Game::year)};

// Played games, both sides counted in one pass of the table.
// The played games with ids in [?1, ?2]: every stored season's games are read by ranges of ids
// at once (read_parts.hpp).
// (Each its own subquery: the library finds a lone MIN or MAX at an end of the key, but scans
// every row for the two together.)
struct IdSpan {
  std::optional<std::int64_t> first, last;
};
inline constexpr db::RowForm kGameIdSpanForm{column("(SELECT MIN(id) FROM games)", &IdSpan::first),
                                             column("(SELECT MAX(id) FROM games)", &IdSpan::last)};
constexpr std::string_view kGameIdsSql = db::statement<kGameIdSpanForm, "SELECT ", "">;
constexpr std::string_view kPlayedGamesSql =
    db::select<kGameForm, "FROM games WHERE id BETWEEN ?1 AND ?2 AND home_pts IS NOT NULL">;
constexpr std::int64_t kGamesPerPart = 4096;
constexpr std::string_view kPlayedGamesOfYearSql =
    db::select<kGameForm, "FROM games WHERE year = ?1 AND home_pts IS NOT NULL">;
// Every player with an id in [?1, ?2], read by ranges of ids at once: the players table's rows
// are wide, and a whole board names most of them.
inline constexpr db::RowForm kLeaderPlayerForm{column("id", &LeaderPlayer::id),
                                               column("first_name || ' ' || last_name", &LeaderPlayer::name),
                                               column("position", &LeaderPlayer::position)};
constexpr std::string_view kLeaderPlayersSql =
    db::select<kLeaderPlayerForm, "FROM players WHERE id BETWEEN ?1 AND ?2 ORDER BY id">;
constexpr std::int64_t kPlayersPerPart = 4096;
constexpr std::string_view kLeaderPlayerSql = db::select<kLeaderPlayerForm, "FROM players WHERE id = ?1">;
// The years of each table stepped through its year index (the next year after each, one seek
// apiece) rather than read from every row: a long history has a few dozen years and a few
// hundred thousand rows. A year of games counts once one of its games is played.
constexpr std::string_view kStatYearsSql =
    "WITH RECURSIVE\n"
    "g(y) AS (SELECT MIN(year) FROM games\n"
    "  UNION ALL SELECT (SELECT MIN(year) FROM games WHERE year > g.y) FROM g WHERE g.y IS NOT NULL),\n"
    "s(y) AS (SELECT MIN(year) FROM player_seasons\n"
    "  UNION ALL SELECT (SELECT MIN(year) FROM player_seasons WHERE year > s.y) FROM s WHERE s.y IS NOT NULL)\n"
    "SELECT y FROM g WHERE y IS NOT NULL AND EXISTS (SELECT 1 FROM games x WHERE x.year = g.y AND x.home_pts IS NOT NULL)\n"
    "UNION SELECT y FROM s WHERE y IS NOT NULL ORDER BY 1 DESC";
inline constexpr db::RowForm kSchoolForm{column("id", &SchoolEntry::id), column("school", &SchoolEntry::school)};
constexpr std::string_view kSchoolsSql = db::select<kSchoolForm, "FROM programs ORDER BY school, id">;
constexpr std::string_view kAwardYearsSql = "SELECT DISTINCT year FROM awards ORDER BY year DESC";
inline constexpr db::RowForm kConferenceEntryForm{column("id", &ConferenceEntry::id),
                                                 column("name", &ConferenceEntry::name),
                                                 column("abbrev", &ConferenceEntry::abbrev)};
constexpr std::string_view kConferencesSql = db::select<kConferenceEntryForm, "FROM conferences ORDER BY name, id">;
inline constexpr db::RowForm kCampusForm{column("city", &CampusPlace::city), column("state", &CampusPlace::state),
                                         column("lat", &CampusPlace::lat), column("lon", &CampusPlace::lon)};
constexpr std::string_view kCampusSql = db::select<kCampusForm, "FROM programs WHERE id = ?1">;
inline constexpr db::RowForm kHometownForm{
    column("p.id", &HometownRow::id), column("p.first_name", &HometownRow::first_name),
    column("p.last_name", &HometownRow::last_name), column("p.position", &HometownRow::position),
    column("p.hometown", &HometownRow::hometown), column("p.home_state", &HometownRow::home_state),
    column("p.home_lat", &HometownRow::lat), column("p.home_lon", &HometownRow::lon),
    column("s.first_year", &HometownRow::first_year), column("s.last_year", &HometownRow::last_year),
    column("p.program_id = ?1 AND p.status = 'rostered'", &HometownRow::current)};
constexpr std::string_view kHometownsSql = db::select<kHometownForm,
    "\nFROM players p\n"
    "LEFT JOIN (SELECT player_id, MIN(year) AS first_year, MAX(year) AS last_year\n"
    "FROM player_seasons WHERE program_id = ?1 GROUP BY player_id) s ON s.player_id = p.id\n"
    "WHERE (p.program_id = ?1 AND p.status = 'rostered') OR s.player_id IS NOT NULL\n"
    "ORDER BY p.id">;
inline constexpr db::RowForm kDraftHistoryForm{
    column("d.year", &DraftHistoryRow::year), column("d.pick", &DraftHistoryRow::pick),
    column("d.player_id", &DraftHistoryRow::player_id),
    column("p.first_name || ' ' || p.last_name", &DraftHistoryRow::name),
    column("p.position", &DraftHistoryRow::position), column("d.program_id", &DraftHistoryRow::program_id),
    column("g.school", &DraftHistoryRow::school), column("d.seasons", &DraftHistoryRow::seasons),
    column("d.early", &DraftHistoryRow::early)};
constexpr std::string_view kDraftHistorySql = db::select<kDraftHistoryForm,
    "\nFROM draft_picks d JOIN players p ON p.id = d.player_id JOIN programs g ON g.id = d.program_id\n"
    "WHERE ?1 IS NULL OR d.program_id = ?1\n"
    "ORDER BY d.year DESC, d.pick IS NULL, d.pick, p.last_name, d.player_id">;

Result<std::vector<std::int64_t>, AppError> load_years(db::Connection& c, std::string_view sql) {
  return db::query_all<std::int64_t>(c, sql, first_int);
}

}  // namespace

Result<std::map<std::int64_t, std::int64_t>, AppError> load_program_conferences(db::Connection& c) {
  QUILL_TRY(const auto programs, load_program_standings(c));
  std::map<std::int64_t, std::int64_t> out;
  for (const ProgramStanding& p : programs) {
    if (p.conference_id) out.emplace(p.id, *p.conference_id);  // a program always has one
  }
  return out;
}

namespace {

// The most (program, year) cells counted in one table: a league of thousands of programs over
// centuries.
constexpr std::uint64_t kDenseCounts = std::uint64_t{1} << 22;

// The ranges of ids every played game is read in.
db::DbResult<std::vector<db::IdRange>> game_id_ranges(db::Connection& c) {
  QUILL_TRY(const IdSpan ids, db::query_row<IdSpan>(c, kGameIdsSql, kGameIdSpanForm.reader()));
  if (!ids.first || !ids.last) return std::vector<db::IdRange>{};
  return db::id_ranges(*ids.first, *ids.last, kGamesPerPart);
}

db::DbResult<std::vector<Game>> read_games_part(db::Connection& on, const db::IdRange& range) {
  return db::query_all<Game>(on, kPlayedGamesSql, kGameForm.reader(), range.first, range.last);
}

// The games of the runs counted by (program, year). The runs are counted where they were read:
// every game of a long history is megabytes to copy into one list first.
std::vector<TeamGames> count_team_games(std::vector<std::vector<Game>> runs) {
  std::erase_if(runs, [](const std::vector<Game>& run) { return run.empty(); });
  // 1. the span of program ids and years the games cover
  if (runs.empty()) return std::vector<TeamGames>{};
  const Game& first = runs.front().front();
  std::int64_t low_id = first.home_id, high_id = low_id, low_year = first.year, high_year = low_year;
  std::size_t played = 0;
  for (const std::vector<Game>& run : runs) {
    played += run.size();
    for (const Game& g : run) {
      low_id = std::min({low_id, g.home_id, g.away_id});
      high_id = std::max({high_id, g.home_id, g.away_id});
      low_year = std::min(low_year, g.year);
      high_year = std::max(high_year, g.year);
    }
  }
  // 2. both sides of every played game counted in a table of every (program, year) of that
  // span, program-major, so that it reads in (program, year) order; a save whose ids spread
  // too far for one is counted by sorting
  const auto span = [](std::int64_t low, std::int64_t high) {
    return static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;  // 0: all 2^64
  };
  const std::uint64_t ids = span(low_id, high_id), years = span(low_year, high_year);
  std::vector<TeamGames> out;
  if (ids != 0 && years != 0 && ids <= kDenseCounts && years <= kDenseCounts && ids * years <= kDenseCounts) {
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(ids * years), 0);
    const auto at = [&](std::int64_t id, std::int64_t y) {
      return static_cast<std::size_t>(span(low_id, id) - 1) * static_cast<std::size_t>(years) +
             static_cast<std::size_t>(span(low_year, y) - 1);
    };
    for (const std::vector<Game>& run : runs) {
      for (const Game& g : run) {
        ++counts[at(g.home_id, g.year)];
        ++counts[at(g.away_id, g.year)];
      }
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
      if (counts[i] == 0) continue;
      out.push_back(TeamGames{low_id + static_cast<std::int64_t>(i / years),
                              low_year + static_cast<std::int64_t>(i % years), counts[i]});
    }
    return out;
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> sides;  // program, year
  sides.reserve(2 * played);
  for (const std::vector<Game>& run : runs) {
    for (const Game& g : run) {
      sides.emplace_back(g.home_id, g.year);
      sides.emplace_back(g.away_id, g.year);
    }
  }
  std::sort(sides.begin(), sides.end());
  for (const auto& [id, y] : sides) {
    if (out.empty() || out.back().program_id != id || out.back().year != y) out.push_back(TeamGames{id, y, 0});
    ++out.back().games;
  }
  return out;
}

Result<std::vector<TeamGames>, AppError> read_team_games(db::Connection& c, std::optional<std::int64_t> year) {
  std::vector<std::vector<Game>> runs;
  if (year) {
    QUILL_TRY(auto games, db::query_all<Game>(c, kPlayedGamesOfYearSql, kGameForm.reader(), *year));
    runs.push_back(std::move(games));
  } else {
    QUILL_TRY(const std::vector<db::IdRange> ranges, game_id_ranges(c));
    QUILL_TRY(runs, db::read_in_parts<std::vector<Game>>(c, ranges.size(), [&](db::Connection& on, std::size_t i) {
      return read_games_part(on, ranges[i]);
    }));
  }
  return count_team_games(std::move(runs));
}

// Every played game is a pass of the whole games table, which a record book of every season
// would pay again for each view of its boards.
db::KeptReads<std::optional<std::int64_t>, std::vector<TeamGames>>& kept_team_games() {
  static db::KeptReads<std::optional<std::int64_t>, std::vector<TeamGames>> kept;
  return kept;
}

}  // namespace

Result<std::vector<TeamGames>, AppError> load_team_games(db::Connection& c, std::optional<std::int64_t> year) {
  return kept_team_games().get(c, year, [&] { return read_team_games(c, year); });
}

std::unique_ptr<db::PartsRead> every_team_games_read() {
  return std::make_unique<db::KeptRangesRead<std::optional<std::int64_t>, std::vector<TeamGames>, std::vector<Game>>>(
      kept_team_games(), std::nullopt, game_id_ranges, read_games_part, count_team_games);
}

Result<std::vector<LeaderPlayer>, AppError> load_leader_players(db::Connection& c) {
  QUILL_TRY(const auto span, load_player_id_span(c));
  std::vector<LeaderPlayer> out;
  if (!span) return out;
  const std::vector<db::IdRange> ranges = db::id_ranges(span->first, span->second, kPlayersPerPart);
  QUILL_TRY(auto parts,
            db::read_in_parts<std::vector<LeaderPlayer>>(c, ranges.size(), [&](db::Connection& on, std::size_t i) {
              return db::query_all<LeaderPlayer>(
                  on, kLeaderPlayersSql, kLeaderPlayerForm.reader(), ranges[i].first, ranges[i].last);
            }));
  std::size_t count = 0;
  for (const auto& part : parts) count += part.size();
  out.reserve(count);
  for (auto& part : parts) std::move(part.begin(), part.end(), std::back_inserter(out));
  return out;
}

Result<LeaderPlayerLookup, AppError> LeaderPlayerLookup::prepare(db::Connection& c) {
  QUILL_TRY(auto st, c.prepare(kLeaderPlayerSql));
  return LeaderPlayerLookup(std::move(st));
}

Result<std::optional<LeaderPlayer>, AppError> LeaderPlayerLookup::find(std::int64_t player_id) {
  st_.reset();
  st_.bind(1, player_id);
  QUILL_TRY(auto stepped, st_.step());
  if (!stepped) return std::optional<LeaderPlayer>{};
  QUILL_TRY(auto p, kLeaderPlayerForm.read(st_));
  return std::optional<LeaderPlayer>(std::move(p));
}

Result<std::vector<std::int64_t>, AppError> load_stat_years(db::Connection& c) { return load_years(c, kStatYearsSql); }
Result<std::vector<std::int64_t>, AppError> load_award_years(db::Connection& c) {
  return load_years(c, kAwardYearsSql);
}

Result<std::vector<SchoolEntry>, AppError> load_schools(db::Connection& c) {
  return db::query_all<SchoolEntry>(c, kSchoolsSql, kSchoolForm.reader());
}

Result<std::vector<ConferenceEntry>, AppError> load_conference_entries(db::Connection& c) {
  return 
      db::query_all<ConferenceEntry>(c, kConferencesSql, kConferenceEntryForm.reader());
}

Result<std::optional<CampusPlace>, AppError> load_campus_place(db::Connection& c, std::int64_t program_id) {
  return db::query_first<CampusPlace>(c, kCampusSql, kCampusForm.reader(), program_id);
}

Result<std::vector<HometownRow>, AppError> load_hometown_rows(db::Connection& c, std::int64_t program_id) {
  return db::query_all<HometownRow>(c, kHometownsSql, kHometownForm.reader(), program_id);
}

Result<std::vector<DraftHistoryRow>, AppError> load_draft_history(db::Connection& c,
                                                                  std::optional<std::int64_t> program_id) {
  return db::query_all<DraftHistoryRow>(c, kDraftHistorySql, kDraftHistoryForm.reader(), program_id);
}

}  // namespace quill::app
