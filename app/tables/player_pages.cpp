#include "app/tables/player_pages.hpp"

#include <string>
#include <string_view>

#include "app/db/row.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kIdentityBefore =
    "SELECT p.first_name, p.last_name, p.position, p.hs_class, p.status, p.hand, p.height, p.hometown,\n"
    "p.home_state, p.stars, p.potential, g.id, g.school, g.nickname, c.abbrev, g.primary_color,\n"
    "g.secondary_color, p.national_rank, p.position_rank, p.recruit_position, ";
constexpr std::string_view kIdentityAfter =
    "\nFROM players p LEFT JOIN programs g ON g.id = p.program_id\n"
    "LEFT JOIN conferences c ON c.id = g.conference_id WHERE p.id = ?1";

constexpr std::string_view kClosedSeasonsBefore = "SELECT s.year, s.program_id, p.school, s.position, ";
constexpr std::string_view kClosedSeasonsAfter =
    "\nFROM player_seasons s JOIN programs p ON p.id = s.program_id\n"
    "WHERE s.player_id = ?1 ORDER BY s.year";

// The spot is chosen as the season close chooses it for the player_seasons row, ties included,
// so the running line and the closed one agree. A player's own lines come first, through their
// index, and then their games (CROSS JOIN keeps that order): the other way round every game of
// the year would be looked into.
constexpr std::string_view kRunningSeasonBefore =
    "SELECT b.program_id, p.school,\n"
    "COALESCE((SELECT x.position FROM box_lines x INDEXED BY box_lines_player CROSS JOIN games y ON y.id = x.game_id\n"
    "WHERE x.player_id = ?1 AND x.program_id = b.program_id AND y.year = ?2 AND x.position != ''\n"
    "GROUP BY x.position ORDER BY COUNT(*) DESC, x.position LIMIT 1), ''),\n";
constexpr std::string_view kRunningSeasonAfter =
    "\nFROM box_lines b INDEXED BY box_lines_player CROSS JOIN games g ON g.id = b.game_id\n"
    "JOIN programs p ON p.id = b.program_id\n"
    "WHERE b.player_id = ?1 AND g.year = ?2 GROUP BY b.program_id";

// A game's line: started .. pm.
const std::string kGameLogSql = stat_query(
    "SELECT g.id, g.day, g.stage, g.home_id = x.program_id, g.neutral, o.school, o.id,\n"
    "CASE WHEN g.home_id = x.program_id THEN g.home_pts ELSE g.away_pts END,\n"
    "CASE WHEN g.home_id = x.program_id THEN g.away_pts ELSE g.home_pts END,\n"
    "x.position, ",
    stat_list<StatList{.table = StatList::Table::BoxLines, .alias = 'x', .first = kStatGs, .last = kStatDfga}>,
    "\nFROM box_lines x INDEXED BY box_lines_player CROSS JOIN games g ON g.id = x.game_id\n"
    "JOIN programs o ON o.id = CASE WHEN g.home_id = x.program_id THEN g.away_id ELSE g.home_id END\n"
    "WHERE x.player_id = ?1 AND g.year = ?2 AND g.home_pts IS NOT NULL\n"
    "ORDER BY g.day, g.id");

constexpr std::string_view kSpotCountsSql =
    "SELECT b.position, COUNT(*) FROM box_lines b JOIN games g ON g.id = b.game_id\n"
    "WHERE g.year = ?1 AND b.position != '' AND b.player_id = ?2 GROUP BY b.position ORDER BY b.position";

constexpr std::string_view kCommitmentSql = "SELECT year, wave FROM commitments WHERE recruit_id = ?1";
constexpr std::string_view kBoosterSql =
    "SELECT g.id, g.school, b.joined_year, b.left_year FROM boosters b\n"
    "JOIN programs g ON g.id = COALESCE(b.program_id, b.left_program) WHERE b.player_id = ?1";
constexpr std::string_view kHonorsSql =
    "SELECT a.year, a.kind, c.abbrev, a.team, a.slot FROM awards a\n"
    "LEFT JOIN conferences c ON c.id = a.conference_id\n"
    "WHERE a.player_id = ?1 ORDER BY a.year, a.conference_id IS NOT NULL, a.rowid";
constexpr std::string_view kDraftSql = "SELECT year, pick, early FROM draft_picks WHERE player_id = ?1";
constexpr std::string_view kGrowthSql =
    "SELECT year, ovr_before, ovr_after, ratings_before, ratings_after FROM development\n"
    "WHERE player_id = ?1 ORDER BY year";
constexpr std::string_view kGrowthOverallsSql =
    "SELECT year, ovr_before, ovr_after FROM development WHERE player_id = ?1 ORDER BY year";

db::DbResult<ProfileIdentity> read_identity_row(const db::Statement& st) {
  db::Row row(st);
  ProfileIdentity p;
  p.first_name = row.text();
  p.last_name = row.text();
  p.position = row.text();
  p.hs_class = row.i64();
  p.status = row.text();
  p.hand = row.text();
  p.height = row.i32();
  p.hometown = row.text();
  p.home_state = row.text();
  p.stars = row.opt_u32();
  p.potential = row.opt_text();
  if (const std::optional<std::int64_t> id = row.opt_i64()) {
    ProfileProgram g{*id, row.text(), row.text(), row.text(), {}};
    std::optional<std::string> primary = row.opt_text();
    g.colors = colors_or_default(std::move(primary), row.opt_text());
    p.program = std::move(g);
  } else {
    row.skip(5);
  }
  p.national_rank = row.opt_u32();
  p.position_rank = row.opt_u32();
  p.recruit_position = row.opt_text();
  p.ratings = read_rating_columns(row);
  return row.done(std::move(p));
}

db::DbResult<PlayerSeasonRow> read_closed_season_row(const db::Statement& st) {
  db::Row row(st);
  PlayerSeasonRow s{row.i64(), row.i64(), row.text(), row.text(), {}};
  s.totals = read_stat_totals(row);
  return row.done(std::move(s));
}

db::DbResult<GameLogRow> read_game_log_row(const db::Statement& st) {
  db::Row row(st);
  GameLogRow g{row.i64(), row.i32(), row.text(), row.flag(), row.flag(), row.text(), row.i64(), row.u32(), row.u32(),
               {}};
  BoxScoreLine& l = g.line;
  l.position = row.text();
  l.line.started = row.flag();
  l.sec = row.u32();
  for (std::size_t i = kStatFgm; i <= kStatPts; ++i) l.line.*kStatColumns[i].count = row.u32();
  l.line.pm = row.i32();
  return row.done(std::move(g));
}

}  // namespace

Result<std::optional<ProfileIdentity>, AppError> load_profile_identity(db::Connection& c, std::int64_t player_id) {
  static const std::string kSql = with_rating_columns(kIdentityBefore, kIdentityAfter);
  return db::query_first<ProfileIdentity>(c, kSql, read_identity_row, player_id);
}

Result<std::vector<PlayerSeasonRow>, AppError> load_closed_season_rows(db::Connection& c, std::int64_t player_id) {
  static const std::string kSql = stat_query(kClosedSeasonsBefore, kSeasonLineColumns, kClosedSeasonsAfter);
  return db::query_all<PlayerSeasonRow>(c, kSql, read_closed_season_row, player_id);
}

Result<std::vector<PlayerSeasonRow>, AppError> load_running_season_rows(db::Connection& c, std::int64_t player_id,
                                                                        std::int64_t year) {
  static const std::string kSql = stat_query(kRunningSeasonBefore, kBoxSumColumns, kRunningSeasonAfter);
  return db::query_all<PlayerSeasonRow>(
      c, kSql,
      [year](const db::Statement& st) -> db::DbResult<PlayerSeasonRow> {
        db::Row row(st);
        PlayerSeasonRow s{year, row.i64(), row.text(), row.text(), {}};
        s.totals = read_stat_totals(row);
        return row.done(std::move(s));
      },
      player_id, year);
}

Result<std::vector<GameLogRow>, AppError> load_game_log_rows(db::Connection& c, std::int64_t player_id,
                                                             std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<GameLogRow>(c, kGameLogSql, read_game_log_row, player_id, year));
  for (GameLogRow& g : rows) g.line.line.player_id = player_id;
  return rows;
}

Result<std::vector<SpotCount>, AppError> load_spot_counts(db::Connection& c, std::int64_t player_id,
                                                          std::int64_t year) {
  return db::query_all<SpotCount>(
      c, kSpotCountsSql,
      [](const db::Statement& st) -> db::DbResult<SpotCount> {
        db::Row row(st);
        SpotCount s{row.text(), row.i64()};
        return row.done(std::move(s));
      },
      year, player_id);
}

Result<std::optional<CommitmentRow>, AppError> load_commitment(db::Connection& c, std::int64_t player_id) {
  return db::query_first<CommitmentRow>(
      c, kCommitmentSql,
      [](const db::Statement& st) -> db::DbResult<CommitmentRow> {
        db::Row row(st);
        CommitmentRow r{row.i64(), row.u32()};
        return row.done(r);
      },
      player_id);
}

Result<std::optional<BoosterRecord>, AppError> load_booster_record(db::Connection& c, std::int64_t player_id) {
  return db::query_first<BoosterRecord>(
      c, kBoosterSql,
      [](const db::Statement& st) -> db::DbResult<BoosterRecord> {
        db::Row row(st);
        BoosterRecord b{row.i64(), row.text(), row.i64(), row.opt_i64()};
        return row.done(std::move(b));
      },
      player_id);
}

Result<std::vector<HonorRow>, AppError> load_honor_rows(db::Connection& c, std::int64_t player_id) {
  return db::query_all<HonorRow>(
      c, kHonorsSql,
      [](const db::Statement& st) -> db::DbResult<HonorRow> {
        db::Row row(st);
        HonorRow h{row.i64(), row.text(), row.opt_text(), row.u8(), row.opt_text()};
        return row.done(std::move(h));
      },
      player_id);
}

Result<std::optional<RosterDraft>, AppError> load_draft_record(db::Connection& c, std::int64_t player_id) {
  return db::query_first<RosterDraft>(
      c, kDraftSql,
      [](const db::Statement& st) -> db::DbResult<RosterDraft> {
        db::Row row(st);
        RosterDraft d{row.i64(), row.opt_i32(), row.flag()};
        return row.done(d);
      },
      player_id);
}

Result<std::vector<GrowthRow>, AppError> load_growth_rows(db::Connection& c, std::int64_t player_id) {
  return db::query_all<GrowthRow>(
      c, kGrowthSql,
      [](const db::Statement& st) -> db::DbResult<GrowthRow> {
        db::Row row(st);
        GrowthRow r{row.i64(), row.i32(), row.i32(), row.text(), row.text()};
        return row.done(std::move(r));
      },
      player_id);
}

Result<std::vector<GrowthRow>, AppError> load_growth_overalls(db::Connection& c, std::int64_t player_id) {
  return db::query_all<GrowthRow>(
      c, kGrowthOverallsSql,
      [](const db::Statement& st) -> db::DbResult<GrowthRow> {
        db::Row row(st);
        GrowthRow r{row.i64(), row.i32(), row.i32(), {}, {}};
        return row.done(std::move(r));
      },
      player_id);
}

}  // namespace quill::app
