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
    "SELECT id, position, status, hs_class FROM players WHERE status IN ('rostered', 'departed')";
constexpr std::string_view kSeasonFinishesSql =
    "SELECT s.program_id, s.year, s.finish, s.conf_rank, COALESCE(s.conference_id, p.conference_id)\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id";
constexpr std::string_view kAwardHoldersSql =
    "SELECT player_id, year, program_id, kind, conference_id IS NULL, team FROM awards";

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
  auto rows = lift(db::query_all<Raw>(c, kFacesSql, [](const db::Statement& st) -> db::DbResult<Raw> {
    db::Row row(st);
    Raw r{row.text(), row.i64(), {row.i64(), row.opt_i64()}};
    return row.done(std::move(r));
  }));
  if (!rows) return unexpected(std::move(rows).error());
  MountainFaces out;
  for (const Raw& r : *rows) {
    const auto kind = parse_mountain_scope(r.scope);
    if (!kind) continue;
    out[MountainKey{*kind, *kind == MountainKind::National ? 0 : r.scope_id}].push_back(r.face);
  }
  return out;
}

Result<std::set<std::int64_t>, AppError> load_replaced_by_picks(db::Connection& c, const MountainKey& mountain) {
  auto ids = lift(db::query_all<std::int64_t>(c, kReplacedByPicksSql, first_int, mountain_scope_text(mountain.kind),
                                              stored_id(mountain)));
  if (!ids) return unexpected(std::move(ids).error());
  return std::set<std::int64_t>(ids->begin(), ids->end());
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

Result<std::vector<LegacyPlayerRow>, AppError> load_legacy_players(db::Connection& c) {
  return lift(db::query_all<LegacyPlayerRow>(c, kLegacyPlayersSql,
                                             [](const db::Statement& st) -> db::DbResult<LegacyPlayerRow> {
                                               db::Row row(st);
                                               LegacyPlayerRow r{row.i64(), row.text(), row.text(), row.i64()};
                                               return row.done(std::move(r));
                                             }));
}

Result<std::vector<SeasonFinishRow>, AppError> load_season_finishes(db::Connection& c) {
  return lift(db::query_all<SeasonFinishRow>(c, kSeasonFinishesSql,
                                             [](const db::Statement& st) -> db::DbResult<SeasonFinishRow> {
                                               db::Row row(st);
                                               SeasonFinishRow r{row.i64(), row.i64(), row.text(),
                                                                 row.opt_i64() == std::optional<std::int64_t>(1),
                                                                 row.i64()};
                                               return row.done(std::move(r));
                                             }));
}

Result<std::vector<AwardHolderRow>, AppError> load_award_holders(db::Connection& c) {
  return lift(db::query_all<AwardHolderRow>(c, kAwardHoldersSql,
                                            [](const db::Statement& st) -> db::DbResult<AwardHolderRow> {
                                              db::Row row(st);
                                              AwardHolderRow r{row.i64(),  row.i64(),  row.i64(),
                                                               row.text(), row.flag(), row.i64()};
                                              return row.done(std::move(r));
                                            }));
}

}  // namespace quill::app
