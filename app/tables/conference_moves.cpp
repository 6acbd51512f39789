#include "app/tables/conference_moves.hpp"

#include <sqlite3.h>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kMoversSql =
    "SELECT m.program_id, p.school, s.conf_w, s.conf_l, s.conf_rank, s.net_rank, k.abbrev,\n"
    "       m.from_conference_id, m.to_conference_id\n"
    "  FROM promotions m JOIN programs p ON p.id = m.program_id JOIN conferences k ON k.id = m.to_conference_id\n"
    "  JOIN seasons s ON s.program_id = m.program_id AND s.year = m.year\n"
    " WHERE m.year = ?1 ORDER BY s.conf_rank, m.program_id";
constexpr std::string_view kOpenInviteSql =
    "SELECT from_conference_id, swap_id FROM conference_invites\n"
    " WHERE year = ?1 AND program_id = ?2 AND conference_id = ?3 AND status = 'open'";
// Only the user's invites: other programs' rows of the year are not his to settle.
constexpr std::string_view kSettleInvitesSql =
    "UPDATE conference_invites SET status = CASE WHEN conference_id = ?2 THEN 'accepted' ELSE 'declined' END\n"
    " WHERE year = ?1 AND program_id = ?3 AND status = 'open'";

// A count column that must fit 32 unsigned bits.
std::uint32_t count_of(std::int64_t v, bool& bad) {
  if (v < 0 || v > static_cast<std::int64_t>(UINT32_MAX)) {
    bad = true;
    return 0;
  }
  return static_cast<std::uint32_t>(v);
}

constexpr std::string_view kInsertInviteSql =
    "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
}  // namespace

Result<std::vector<PromotionMover>, AppError> load_promotion_movers(db::Connection& c, std::int64_t year) {
  return db::query_all<PromotionMover>(
      c, kMoversSql,
      [](const db::Statement& st) -> db::DbResult<PromotionMover> {
        db::Row row(st);
        PromotionMover m;
        m.program_id = row.i64();
        m.school = row.text();
        bool bad = false;
        m.conf_w = count_of(row.i64(), bad);
        m.conf_l = count_of(row.i64(), bad);
        m.conf_rank = count_of(row.i64(), bad);
        m.net_rank = row.opt_i32();
        m.to = row.text();
        m.from_conference_id = row.i64();
        m.to_conference_id = row.i64();
        if (row.ok() && bad) {
          return unexpected(db::DbError{SQLITE_RANGE, fmt::format("season of program {} holds a count out of range",
                                                                  m.program_id)});
        }
        return row.done(std::move(m));
      },
      year);
}

Result<std::optional<OpenInvite>, AppError> load_open_invite(db::Connection& c, std::int64_t year,
                                                             std::int64_t program_id, std::int64_t conference_id) {
  return db::query_first<OpenInvite>(
      c, kOpenInviteSql,
      [](const db::Statement& st) -> db::DbResult<OpenInvite> {
        db::Row row(st);
        OpenInvite i{row.i64(), row.i64()};
        return row.done(i);
      },
      year, program_id, conference_id);
}

Result<void, AppError> settle_invites(db::Connection& c, std::int64_t year, std::int64_t program_id,
                                      std::int64_t accepted) {
  return run_statement(c, kSettleInvitesSql, year, accepted, program_id);
}

Result<void, AppError> insert_promotions(db::Connection& c, std::int64_t year, const std::vector<PromotionRow>& rows) {
  static constexpr std::string_view kInsertPromotionSql =
      "INSERT INTO promotions (year, program_id, from_conference_id, to_conference_id) VALUES (?1, ?2, ?3, ?4)";
  QUILL_TRY(auto st, c.prepare(kInsertPromotionSql));
  for (const PromotionRow& r : rows) {
    QUILL_TRY(db::run_bound(st, year, r.program_id, r.from_conference_id, r.to_conference_id));
  }
  return {};
}

Result<void, AppError> apply_promotions(db::Connection& c, std::int64_t year) {
  static constexpr std::string_view kApplyPromotionsSql =
      "UPDATE programs SET conference_id = (SELECT to_conference_id FROM promotions m\n"
      "WHERE m.year = ?1 AND m.program_id = programs.id)\n"
      "WHERE id IN (SELECT program_id FROM promotions WHERE year = ?1)";
  return run_statement(c, kApplyPromotionsSql, year);
}

namespace {
constexpr std::string_view kAcceptedInvitesSql =
    "SELECT year, exit_fee FROM conference_invites WHERE program_id = ?1 AND status = 'accepted'";
}  // namespace

Result<std::vector<AcceptedInvite>, AppError> load_accepted_invites(db::Connection& c, std::int64_t program_id) {
  return db::query_all<AcceptedInvite>(
      c, kAcceptedInvitesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        AcceptedInvite a{row.i64(), row.i64()};
        return row.done(a);
      },
      program_id);
}

namespace {
constexpr std::string_view kDeclineOpenInvitesSql =
    "UPDATE conference_invites SET status = 'declined' WHERE year = ?1 AND status = 'open'";
constexpr std::string_view kInviteRowsSql =
    "SELECT i.conference_id, k.abbrev, k.name, i.from_conference_id, i.swap_id, p.school, i.exit_fee, i.status\n"
    "  FROM conference_invites i JOIN conferences k ON k.id = i.conference_id JOIN programs p ON p.id = i.swap_id\n"
    " WHERE i.year = ?1 AND i.program_id = ?2";
}  // namespace

Result<void, AppError> decline_open_invites(db::Connection& c, std::int64_t year) {
  return run_statement(c, kDeclineOpenInvitesSql, year);
}

Result<std::vector<InviteRow>, AppError> load_invite_rows(db::Connection& c, std::int64_t year,
                                                          std::int64_t program_id) {
  return db::query_all<InviteRow>(
      c, kInviteRowsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        InviteRow r{row.i64(), row.text(), row.text(), row.i64(), row.i64(), row.text(), row.i64(), row.text()};
        return row.done(std::move(r));
      },
      year, program_id);
}

Result<void, AppError> insert_conference_invite(db::Connection& c, const NewInvite& i) {
  return run_statement(c, kInsertInviteSql, i.year, i.program_id, i.conference_id, i.from_conference_id, i.swap_id,
                       i.exit_fee);
}

}  // namespace quill::app
