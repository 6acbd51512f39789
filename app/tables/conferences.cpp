#include "app/tables/conferences.hpp"

#include <limits>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kNamesSql = "SELECT id, abbrev, name FROM conferences";
constexpr std::string_view kTieredSql = "SELECT id FROM conferences WHERE tier IS NOT NULL ORDER BY tier";
constexpr std::string_view kTierConferencesSql =
    "SELECT id, abbrev, name, tier FROM conferences WHERE tier IS NOT NULL ORDER BY tier";
constexpr std::string_view kReviewedConferenceSql =
    "SELECT c.id, c.abbrev, c.name FROM programs p JOIN conferences c ON c.id = p.conference_id\n"
    " WHERE p.id = ?1 AND EXISTS (SELECT 1 FROM seasons WHERE program_id = p.id AND year = ?2)";
constexpr std::string_view kMembersSql =
    "SELECT COUNT(*), AVG(p.prestige),\n"
    "       CASE WHEN COUNT(s.prestige_before) = COUNT(*) THEN AVG(s.prestige_before) END\n"
    "  FROM programs p LEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?2\n"
    " WHERE p.conference_id = ?1";

}  // namespace

Result<std::map<std::int64_t, ConferenceName>, AppError> load_conference_names(db::Connection& c) {
  struct Named {
    std::int64_t id;
    ConferenceName name;
  };
  QUILL_TRY(auto rows, db::query_all<Named>(c, kNamesSql, [](const db::Statement& st) -> db::DbResult<Named> {
    db::Row row(st);
    Named n{row.i64(), {row.text(), row.text()}};
    return row.done(std::move(n));
  }));
  std::map<std::int64_t, ConferenceName> out;
  for (Named& n : rows) out[n.id] = std::move(n.name);
  return out;
}

Result<std::vector<std::int64_t>, AppError> load_tiered_conferences(db::Connection& c) {
  return db::query_all<std::int64_t>(c, kTieredSql, first_int);
}

Result<std::map<std::int64_t, std::size_t>, AppError> conference_tier_order(db::Connection& c) {
  QUILL_TRY(auto ids, load_tiered_conferences(c));
  std::map<std::int64_t, std::size_t> out;
  for (std::size_t i = 0; i < ids.size(); ++i) out.emplace(ids[i], i);
  return out;
}

Result<std::vector<TierConference>, AppError> load_tier_conferences(db::Connection& c) {
  return db::query_all<TierConference>(c, kTierConferencesSql, [](const db::Statement& st) -> db::DbResult<TierConference> {
    db::Row row(st);
    TierConference t{row.i64(), row.text(), row.text(), row.i64()};
    return row.done(std::move(t));
  });
}

Result<std::optional<ProgramConference>, AppError> load_reviewed_conference(db::Connection& c, std::int64_t program_id,
                                                                            std::int64_t year) {
  return db::query_first<ProgramConference>(
      c, kReviewedConferenceSql,
      [](const db::Statement& st) -> db::DbResult<ProgramConference> {
        db::Row row(st);
        ProgramConference p{row.i64(), row.text(), row.text()};
        return row.done(std::move(p));
      },
      program_id, year);
}

Result<MemberPrestige, AppError> load_member_prestige(db::Connection& c, std::int64_t conference_id,
                                                            std::int64_t year) {
  return db::query_row<MemberPrestige>(
      c, kMembersSql,
      [](const db::Statement& st) -> db::DbResult<MemberPrestige> {
        db::Row row(st);
        MemberPrestige m;
        m.count = row.i64();
        m.average_prestige = row.opt_real().value_or(std::numeric_limits<double>::quiet_NaN());
        m.starting_average = row.opt_real();
        return row.done(m);
      },
      conference_id, year);
}

Result<std::string, AppError> load_conference_abbrev(db::Connection& c, std::int64_t conference_id) {
  return db::query_row<std::string>(
      c, "SELECT abbrev FROM conferences WHERE id = ?1", [](const db::Statement& st) { return db::text_column(st, 0); },
      conference_id);
}

}  // namespace quill::app
