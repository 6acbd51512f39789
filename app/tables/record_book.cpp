#include "app/tables/record_book.hpp"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "app/db/kept_reads.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kProgramConferencesSql = "SELECT id, conference_id FROM programs";
// Played games, both sides counted in one pass of the table.
constexpr std::string_view kPlayedGamesSql = "SELECT home_id, away_id, year FROM games WHERE home_pts IS NOT NULL";
constexpr std::string_view kPlayedGamesOfYearSql =
    "SELECT home_id, away_id, year FROM games WHERE year = ?1 AND home_pts IS NOT NULL";
constexpr std::string_view kLeaderPlayersSql =
    "SELECT id, first_name || ' ' || last_name, position FROM players ORDER BY id";
constexpr std::string_view kLeaderPlayerSql =
    "SELECT id, first_name || ' ' || last_name, position FROM players WHERE id = ?1";
constexpr std::string_view kStatYearsSql =
    "SELECT year FROM games WHERE home_pts IS NOT NULL UNION SELECT year FROM player_seasons ORDER BY year DESC";
constexpr std::string_view kSchoolsSql = "SELECT id, school FROM programs ORDER BY school, id";
constexpr std::string_view kAwardYearsSql = "SELECT DISTINCT year FROM awards ORDER BY year DESC";
constexpr std::string_view kConferencesSql = "SELECT id, name, abbrev FROM conferences ORDER BY name, id";
constexpr std::string_view kCampusSql = "SELECT city, state, lat, lon FROM programs WHERE id = ?1";
constexpr std::string_view kHometownsSql =
    "SELECT p.id, p.first_name, p.last_name, p.position, p.hometown, p.home_state, p.home_lat, p.home_lon,\n"
    "s.first_year, s.last_year, p.program_id = ?1 AND p.status = 'rostered'\n"
    "FROM players p\n"
    "LEFT JOIN (SELECT player_id, MIN(year) AS first_year, MAX(year) AS last_year\n"
    "FROM player_seasons WHERE program_id = ?1 GROUP BY player_id) s ON s.player_id = p.id\n"
    "WHERE (p.program_id = ?1 AND p.status = 'rostered') OR s.player_id IS NOT NULL\n"
    "ORDER BY p.id";
constexpr std::string_view kDraftHistorySql =
    "SELECT d.year, d.pick, d.player_id, p.first_name || ' ' || p.last_name, p.position, d.program_id, g.school,\n"
    "d.seasons, d.early\n"
    "FROM draft_picks d JOIN players p ON p.id = d.player_id JOIN programs g ON g.id = d.program_id\n"
    "WHERE ?1 IS NULL OR d.program_id = ?1\n"
    "ORDER BY d.year DESC, d.pick IS NULL, d.pick, p.last_name, d.player_id";

Result<std::vector<std::int64_t>, AppError> load_years(db::Connection& c, std::string_view sql) {
  return db::query_all<std::int64_t>(c, sql, first_int);
}

}  // namespace

Result<std::map<std::int64_t, std::int64_t>, AppError> load_program_conferences(db::Connection& c) {
  using Pair = std::pair<std::int64_t, std::int64_t>;
  QUILL_TRY(auto rows, db::query_all<Pair>(c, kProgramConferencesSql, [](const db::Statement& st) -> db::DbResult<Pair> {
    db::Row row(st);
    Pair p{row.i64(), row.i64()};
    return row.done(p);
  }));
  return std::map<std::int64_t, std::int64_t>(rows.begin(), rows.end());
}

namespace {

struct PairHash {
  std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const {
    return std::hash<std::int64_t>()(k.first) * 1000003u ^ std::hash<std::int64_t>()(k.second);
  }
};

Result<std::vector<TeamGames>, AppError> read_team_games(db::Connection& c, std::optional<std::int64_t> year) {
  struct Game {
    std::int64_t home_id, away_id, year;
  };
  const auto read = [](const db::Statement& st) -> db::DbResult<Game> {
    db::Row row(st);
    Game g{row.i64(), row.i64(), row.i64()};
    return row.done(g);
  };
  QUILL_TRY(const auto games, year ? db::query_all<Game>(c, kPlayedGamesOfYearSql, read, *year)
                                   : db::query_all<Game>(c, kPlayedGamesSql, read));
  // 1. both sides of every played game counted, in a hash table as a long history has many games
  // and few (program, year) pairs
  std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::uint32_t, PairHash> counts;
  for (const Game& g : games) {
    ++counts[{g.home_id, g.year}];
    ++counts[{g.away_id, g.year}];
  }
  // 2. in (program, year) order
  std::vector<TeamGames> out;
  out.reserve(counts.size());
  for (const auto& [key, n] : counts) out.push_back(TeamGames{key.first, key.second, n});
  std::sort(out.begin(), out.end(), [](const TeamGames& a, const TeamGames& b) {
    return std::tie(a.program_id, a.year) < std::tie(b.program_id, b.year);
  });
  return out;
}

}  // namespace

// Every played game is a pass of the whole games table, which a record book of every season
// would pay again for each view of its boards.
Result<std::vector<TeamGames>, AppError> load_team_games(db::Connection& c, std::optional<std::int64_t> year) {
  static db::KeptReads<std::optional<std::int64_t>, std::vector<TeamGames>> kept;
  return kept.get(c, year, [&] { return read_team_games(c, year); });
}

namespace {

db::DbResult<LeaderPlayer> read_leader_player(const db::Statement& st) {
  db::Row row(st);
  LeaderPlayer p{row.i64(), row.text(), row.text()};
  return row.done(std::move(p));
}

}  // namespace

Result<std::vector<LeaderPlayer>, AppError> load_leader_players(db::Connection& c) {
  return db::query_all<LeaderPlayer>(c, kLeaderPlayersSql, read_leader_player);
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
  QUILL_TRY(auto p, read_leader_player(st_));
  return std::optional<LeaderPlayer>(std::move(p));
}

Result<std::vector<std::int64_t>, AppError> load_stat_years(db::Connection& c) { return load_years(c, kStatYearsSql); }
Result<std::vector<std::int64_t>, AppError> load_award_years(db::Connection& c) {
  return load_years(c, kAwardYearsSql);
}

Result<std::vector<SchoolEntry>, AppError> load_schools(db::Connection& c) {
  return db::query_all<SchoolEntry>(c, kSchoolsSql, [](const db::Statement& st) -> db::DbResult<SchoolEntry> {
    db::Row row(st);
    SchoolEntry e{row.i64(), row.text()};
    return row.done(std::move(e));
  });
}

Result<std::vector<ConferenceEntry>, AppError> load_conference_entries(db::Connection& c) {
  return 
      db::query_all<ConferenceEntry>(c, kConferencesSql, [](const db::Statement& st) -> db::DbResult<ConferenceEntry> {
        db::Row row(st);
        ConferenceEntry e{row.i64(), row.text(), row.text()};
        return row.done(std::move(e));
      });
}

Result<std::optional<CampusPlace>, AppError> load_campus_place(db::Connection& c, std::int64_t program_id) {
  return db::query_first<CampusPlace>(
      c, kCampusSql,
      [](const db::Statement& st) -> db::DbResult<CampusPlace> {
        db::Row row(st);
        CampusPlace campus{row.text(), row.text(), row.real(), row.real()};
        return row.done(std::move(campus));
      },
      program_id);
}

Result<std::vector<HometownRow>, AppError> load_hometown_rows(db::Connection& c, std::int64_t program_id) {
  return db::query_all<HometownRow>(
      c, kHometownsSql,
      [](const db::Statement& st) -> db::DbResult<HometownRow> {
        db::Row row(st);
        HometownRow h{row.i64(),  row.text(), row.text(),    row.text(),    row.text(), row.text(),
                      row.real(), row.real(), row.opt_i64(), row.opt_i64(), row.flag()};
        return row.done(std::move(h));
      },
      program_id);
}

Result<std::vector<DraftHistoryRow>, AppError> load_draft_history(db::Connection& c,
                                                                  std::optional<std::int64_t> program_id) {
  return db::query_all<DraftHistoryRow>(
      c, kDraftHistorySql,
      [](const db::Statement& st) -> db::DbResult<DraftHistoryRow> {
        db::Row row(st);
        DraftHistoryRow d{row.i64(),  row.opt_u32(), row.i64(), row.text(), row.text(),
                          row.i64(),  row.text(),    row.u8(),  row.flag()};
        return row.done(std::move(d));
      },
      program_id);
}

}  // namespace quill::app
