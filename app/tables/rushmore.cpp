#include "app/tables/rushmore.hpp"

#include <array>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::array<std::string_view, 3> kScopeTexts = {"national", "conference", "program"};

constexpr std::string_view kFacesSql =
    "SELECT scope, scope_id, player_id, picked_by FROM rushmore_faces ORDER BY year, player_id";
constexpr std::string_view kReplacedByPicksSql =
    "SELECT DISTINCT replaced_id FROM rushmore_events\n"
    "WHERE scope = ?1 AND scope_id = ?2 AND picked_by IS NOT NULL AND replaced_id IS NOT NULL\n"
    "AND replaced_id NOT IN (SELECT player_id FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2)";
constexpr std::string_view kDeleteFaceSql =
    "DELETE FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2 AND player_id = ?3";
constexpr std::string_view kInsertFaceSql =
    "INSERT INTO rushmore_faces (scope, scope_id, player_id, year) VALUES (?1, ?2, ?3, ?4)";
constexpr std::string_view kInsertEventSql =
    "INSERT INTO rushmore_events (year, scope, scope_id, player_id, replaced_id) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr std::string_view kLegacyPlayersSql =
    "SELECT id, position, status = 'departed', hs_class FROM players\n"
    "WHERE id BETWEEN ?1 AND ?2 AND status IN ('rostered', 'departed') ORDER BY id";
// (Each its own subquery: the library finds a lone MIN or MAX at an end of the key, but scans
// every row for the two together.)
constexpr std::string_view kPlayerIdSpanSql = "SELECT (SELECT MIN(id) FROM players), (SELECT MAX(id) FROM players)";
// In the table's key order, which the library reads straight through; without an order it would
// walk the year index and look each row up by its key.
constexpr std::string_view kSeasonFinishesSql =
    "SELECT s.program_id, s.year, s.finish, s.conf_rank, COALESCE(s.conference_id, p.conference_id)\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id ORDER BY s.program_id, s.year";
constexpr std::string_view kAwardHoldersSql =
    "SELECT player_id, year, program_id, kind, conference_id IS NULL, team FROM awards";

constexpr std::string_view kMountainFacesSql =
    "SELECT player_id, year, picked_by FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2";
constexpr std::string_view kInsertPickedFaceSql =
    "INSERT INTO rushmore_faces (scope, scope_id, player_id, year, picked_by) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr std::string_view kInsertPickEventSql =
    "INSERT INTO rushmore_events (year, scope, scope_id, player_id, replaced_id, picked_by)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr std::string_view kClearPickSql =
    "UPDATE rushmore_faces SET picked_by = NULL\n"
    "WHERE scope = ?1 AND scope_id = ?2 AND player_id = ?3 AND picked_by IS NOT NULL";
constexpr std::string_view kMountainEventsSql =
    "SELECT e.year, e.player_id, p.first_name || ' ' || p.last_name, e.replaced_id,\n"
    "r.first_name || ' ' || r.last_name, c.first_name || ' ' || c.last_name,\n"
    "(SELECT g.school FROM player_seasons s JOIN programs g ON g.id = s.program_id\n"
    " WHERE s.player_id = e.player_id ORDER BY s.year DESC LIMIT 1)\n"
    "FROM rushmore_events e JOIN players p ON p.id = e.player_id\n"
    "LEFT JOIN players r ON r.id = e.replaced_id LEFT JOIN coaches c ON c.id = e.picked_by\n"
    "WHERE e.scope = ?1 AND e.scope_id = ?2 ORDER BY e.year DESC, e.rowid DESC";
constexpr std::string_view kCarvingsSql =
    "SELECT e.player_id, e.replaced_id, r.first_name || ' ' || r.last_name\n"
    "FROM rushmore_events e LEFT JOIN players r ON r.id = e.replaced_id\n"
    "WHERE e.year = ?1 AND e.scope = ?2 AND e.scope_id = ?3 AND e.picked_by IS NULL ORDER BY e.rowid";
constexpr std::string_view kLegendIdentitySql =
    "SELECT p.first_name || ' ' || p.last_name, p.position, p.hometown || ', ' || p.home_state,\n"
    "g.school, g.primary_color, g.secondary_color FROM players p, programs g WHERE p.id = ?1 AND g.id = ?2";
constexpr std::string_view kCompletedSeasonsSql = "SELECT COUNT(DISTINCT year) FROM seasons";
constexpr std::string_view kUserSchoolSql =
    "SELECT c.id, c.name, p.school FROM programs p JOIN conferences c ON c.id = p.conference_id WHERE p.id = ?1";

// National mountains are stored with scope id 0 whatever the key holds.
std::int64_t stored_id(const MountainKey& m) { return m.kind == MountainKind::National ? 0 : m.id; }

}  // namespace

std::string_view mountain_scope_text(MountainKind kind) { return kScopeTexts[static_cast<std::size_t>(kind)]; }

std::optional<MountainKind> parse_mountain_scope(std::string_view text) {
  for (std::size_t i = 0; i < kScopeTexts.size(); ++i) {
    if (kScopeTexts[i] == text) return static_cast<MountainKind>(i);
  }
  return std::nullopt;
}

Result<MountainFaces, AppError> load_rushmore_faces(db::Connection& c) {
  struct Raw {
    std::string scope;
    std::int64_t scope_id = 0;
    RushmoreFace face;
  };
  QUILL_TRY(auto rows, db::query_all<Raw>(c, kFacesSql, [](const db::Statement& st) -> db::DbResult<Raw> {
    db::Row row(st);
    Raw r{row.text(), row.i64(), {row.i64(), row.opt_i64()}};
    return row.done(std::move(r));
  }));
  MountainFaces out;
  for (const Raw& r : rows) {
    const auto kind = parse_mountain_scope(r.scope);
    if (!kind) continue;
    out[MountainKey{*kind, *kind == MountainKind::National ? 0 : r.scope_id}].push_back(r.face);
  }
  return out;
}

Result<std::set<std::int64_t>, AppError> load_replaced_by_picks(db::Connection& c, const MountainKey& mountain) {
  QUILL_TRY(auto ids, db::query_all<std::int64_t>(c, kReplacedByPicksSql, first_int, mountain_scope_text(mountain.kind),
                                                  stored_id(mountain)));
  return std::set<std::int64_t>(ids.begin(), ids.end());
}

Result<void, AppError> delete_rushmore_face(db::Connection& c, const MountainKey& mountain, std::int64_t player_id) {
  return run_statement(c, kDeleteFaceSql, mountain_scope_text(mountain.kind), stored_id(mountain), player_id);
}

Result<void, AppError> insert_carved_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::int64_t player_id, std::optional<std::int64_t> replaced_id) {
  const std::string_view scope = mountain_scope_text(mountain.kind);
  if (auto r = run_statement(c, kInsertFaceSql, scope, stored_id(mountain), player_id, year); !r) return r;
  return run_statement(c, kInsertEventSql, year, scope, stored_id(mountain), player_id, replaced_id);
}

Result<std::vector<LegacyPlayerRow>, AppError> load_legacy_players(db::Connection& c, std::int64_t first,
                                                                   std::int64_t last) {
  return db::query_all<LegacyPlayerRow>(
      c, kLegacyPlayersSql,
      [](const db::Statement& st) -> db::DbResult<LegacyPlayerRow> {
        db::Row row(st);
        LegacyPlayerRow r{row.i64(), row.text(), row.flag(), row.i64()};
        return row.done(std::move(r));
      },
      first, last);
}

Result<std::optional<std::pair<std::int64_t, std::int64_t>>, AppError> load_player_id_span(db::Connection& c) {
  using Span = std::optional<std::pair<std::int64_t, std::int64_t>>;
  return db::query_row<Span>(c, kPlayerIdSpanSql, [](const db::Statement& st) -> db::DbResult<Span> {
    db::Row row(st);
    const auto first = row.opt_i64();
    const auto last = row.opt_i64();
    return row.done(first && last ? Span(std::make_pair(*first, *last)) : Span());
  });
}

Result<std::vector<SeasonFinishRow>, AppError> load_season_finishes(db::Connection& c) {
  return db::query_all<SeasonFinishRow>(c, kSeasonFinishesSql,
                                        [](const db::Statement& st) -> db::DbResult<SeasonFinishRow> {
                                               db::Row row(st);
                                               SeasonFinishRow r{row.i64(), row.i64(), row.text(),
                                                                 row.opt_i64() == std::optional<std::int64_t>(1),
                                                                 row.i64()};
                                               return row.done(std::move(r));
                                             });
}

Result<std::vector<AwardHolderRow>, AppError> load_award_holders(db::Connection& c) {
  return db::query_all<AwardHolderRow>(c, kAwardHoldersSql,
                                       [](const db::Statement& st) -> db::DbResult<AwardHolderRow> {
                                              db::Row row(st);
                                              AwardHolderRow r{row.i64(),  row.i64(),  row.i64(),
                                                               row.text(), row.flag(), row.i64()};
                                              return row.done(std::move(r));
                                            });
}

Result<std::vector<MountainFaceRow>, AppError> load_mountain_faces(db::Connection& c, const MountainKey& mountain) {
  return db::query_all<MountainFaceRow>(
      c, kMountainFacesSql,
      [](const db::Statement& st) -> db::DbResult<MountainFaceRow> {
        db::Row row(st);
        MountainFaceRow r{row.i64(), row.i64(), row.opt_i64()};
        return row.done(std::move(r));
      },
      mountain_scope_text(mountain.kind), stored_id(mountain));
}

Result<void, AppError> pick_rushmore_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::int64_t player_id, std::optional<std::int64_t> replaced_id,
                                          std::int64_t coach_id) {
  const std::string_view scope = mountain_scope_text(mountain.kind);
  if (replaced_id) {
    if (auto r = delete_rushmore_face(c, mountain, *replaced_id); !r) return r;
  }
  if (auto r = run_statement(c, kInsertPickedFaceSql, scope, stored_id(mountain), player_id, year, coach_id); !r)
    return r;
  return run_statement(c, kInsertPickEventSql, year, scope, stored_id(mountain), player_id, replaced_id, coach_id);
}

Result<bool, AppError> clear_rushmore_pick(db::Connection& c, const MountainKey& mountain, std::int64_t player_id) {
  QUILL_TRY(run_statement(c, kClearPickSql, mountain_scope_text(mountain.kind), stored_id(mountain), player_id));
  return c.changes() > 0;
}

Result<std::vector<MountainEventRow>, AppError> load_mountain_events(db::Connection& c, const MountainKey& mountain) {
  return db::query_all<MountainEventRow>(
      c, kMountainEventsSql,
      [](const db::Statement& st) -> db::DbResult<MountainEventRow> {
        db::Row row(st);
        MountainEventRow r{row.i64(), row.i64(), row.text(), row.opt_i64(), row.opt_text(), row.opt_text(), {}};
        r.school = row.opt_text().value_or("");
        return row.done(std::move(r));
      },
      mountain_scope_text(mountain.kind), stored_id(mountain));
}

Result<std::vector<CarvingRow>, AppError> load_carvings_of_year(db::Connection& c, std::int64_t year,
                                                               const MountainKey& mountain) {
  return db::query_all<CarvingRow>(
      c, kCarvingsSql,
      [](const db::Statement& st) -> db::DbResult<CarvingRow> {
        db::Row row(st);
        CarvingRow r{row.i64(), row.opt_i64(), row.opt_text()};
        return row.done(std::move(r));
      },
      year, mountain_scope_text(mountain.kind), stored_id(mountain));
}

Result<LegendIdentityRow, AppError> load_legend_identity(db::Connection& c, std::int64_t player_id,
                                                         std::int64_t program_id) {
  return db::query_row<LegendIdentityRow>(
      c, kLegendIdentitySql,
      [](const db::Statement& st) -> db::DbResult<LegendIdentityRow> {
        db::Row row(st);
        LegendIdentityRow r{row.text(), row.text(), row.text(), row.text(), row.opt_text(), row.opt_text()};
        return row.done(std::move(r));
      },
      player_id, program_id);
}

Result<std::uint32_t, AppError> count_completed_seasons(db::Connection& c) {
  return db::query_row<std::uint32_t>(
      c, kCompletedSeasonsSql, [](const db::Statement& st) { return db::u32_column(st, 0); });
}

Result<UserSchoolRow, AppError> load_user_school(db::Connection& c, std::int64_t program_id) {
  return db::query_row<UserSchoolRow>(
      c, kUserSchoolSql,
      [](const db::Statement& st) -> db::DbResult<UserSchoolRow> {
        db::Row row(st);
        UserSchoolRow r{row.i64(), row.text(), row.text()};
        return row.done(std::move(r));
      },
      program_id);
}

}  // namespace quill::app
