#include "app/tables/conference_moves.hpp"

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

constexpr std::string_view kInviteProgramsSql = "SELECT id, conference_id, prestige, lat, lon FROM programs ORDER BY id";
constexpr std::string_view kInsertInviteSql =
    "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr std::string_view kDeclineInvitesSql =
    "UPDATE conference_invites SET status = 'declined' WHERE year = ?1 AND status = 'open'";
}  // namespace

Result<std::vector<PromotionMover>, AppError> load_promotion_movers(db::Connection& c, std::int64_t year) {
  return lift(db::query_all<PromotionMover>(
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
      year));
}

Result<std::optional<OpenInvite>, AppError> load_open_invite(db::Connection& c, std::int64_t year,
                                                             std::int64_t program_id, std::int64_t conference_id) {
  return lift(db::query_first<OpenInvite>(
      c, kOpenInviteSql,
      [](const db::Statement& st) -> db::DbResult<OpenInvite> {
        db::Row row(st);
        OpenInvite i{row.i64(), row.i64()};
        return row.done(i);
      },
      year, program_id, conference_id));
}

Result<void, AppError> settle_invites(db::Connection& c, std::int64_t year, std::int64_t program_id,
                                      std::int64_t accepted) {
  return run_statement(c, kSettleInvitesSql, year, accepted, program_id);
}

Result<std::vector<InviteProgram>, AppError> load_invite_programs(db::Connection& c) {
  return lift(db::query_all<InviteProgram>(c, kInviteProgramsSql, [](const db::Statement& st) {
    db::Row row(st);
    InviteProgram p{row.i64(), row.i64(), row.i64(), row.real(), row.real()};
    return row.done(p);
  }));
}

Result<void, AppError> insert_conference_invite(db::Connection& c, const NewInvite& i) {
  return run_statement(c, kInsertInviteSql, i.year, i.program_id, i.conference_id, i.from_conference_id, i.swap_id,
                       i.exit_fee);
}

Result<void, AppError> decline_open_invites(db::Connection& c, std::int64_t year) {
  return run_statement(c, kDeclineInvitesSql, year);
}

}  // namespace quill::app
