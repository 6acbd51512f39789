/*
 * Stores and reads the moves of programs between conferences, in the tables promotions and
 * conference_invites. A promotion takes two steps: insert_promotions records the moves, and
 * apply_promotions then copies each recorded target into programs, so the second finds nothing to
 * do before the first has run. load_promotion_movers reads the same rows joined to the season. An
 * invite starts with insert_conference_invite, can be looked up while open, and is answered by
 * settle_invites for one program or decline_open_invites for a whole year. Reads pair a RowForm
 * with the tail of a query, which keeps the select list and the members it fills in step.
 */
#include "app/tables/conference_moves.hpp"

#include <sqlite3.h>

#include <array>

#include <fmt/core.h>

#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// The order matters beyond this form: read_mover takes the program id from position 0 and the
// counts from positions 2, 3 and 4. A column put in ahead of them shifts those places, and
// kMoverCountColumns must follow.
inline constexpr db::RowForm kMoverForm{column("m.program_id", &PromotionMover::program_id),
                                        column("p.school", &PromotionMover::school),
                                        column("s.conf_w", &PromotionMover::conf_w),
                                        column("s.conf_l", &PromotionMover::conf_l),
                                        column("s.conf_rank", &PromotionMover::conf_rank),
                                        column("s.net_rank", &PromotionMover::net_rank),
                                        column("k.abbrev", &PromotionMover::to),
                                        column("m.from_conference_id", &PromotionMover::from_conference_id),
                                        column("m.to_conference_id", &PromotionMover::to_conference_id)};
// The season's counts, by their place in the mover's columns.
constexpr std::array<int, 3> kMoverCountColumns = {2, 3, 4};
// All joins are inner, so a move drops out when its program, target conference or season row is
// absent. The program id settles equal conference ranks, which keeps the order stable between
// runs.
constexpr std::string_view kMoversSql = db::select<kMoverForm,
    "FROM promotions m JOIN programs p ON p.id = m.program_id JOIN conferences k ON k.id = m.to_conference_id\n"
    "  JOIN seasons s ON s.program_id = m.program_id AND s.year = m.year\n"
    " WHERE m.year = ?1 ORDER BY s.conf_rank, m.program_id">;
inline constexpr db::RowForm kOpenInviteForm{column("from_conference_id", &OpenInvite::from_conference_id),
                                             column("swap_id", &OpenInvite::swap_id)};
constexpr std::string_view kOpenInviteSql = db::select<kOpenInviteForm,
    "FROM conference_invites\n"
    " WHERE year = ?1 AND program_id = ?2 AND conference_id = ?3 AND status = 'open'">;
// Only the user's invites: other programs' rows of the year are not his to settle.
constexpr std::string_view kSettleInvitesSql =
    "UPDATE conference_invites SET status = CASE WHEN conference_id = ?2 THEN 'accepted' ELSE 'declined' END\n"
    " WHERE year = ?1 AND program_id = ?3 AND status = 'open'";

// A season count that does not fit 32 unsigned bits is told as the season's fault, naming its
// program, rather than as a bad column.
db::DbResult<PromotionMover> read_mover(const db::Statement& st) {
  auto m = kMoverForm.read(st);
  // Only a range error is looked into further; a good row and any other failure go back as they
  // are.
  if (m || m.error().primary() != SQLITE_RANGE) return m;
  // The raw values are read again as 64 bits to find the culprit: -1 and 4294967296 are refused
  // here, while 4294967295 still fits.
  for (const int col : kMoverCountColumns) {
    const std::int64_t v = st.column_int64(col);
    if (v < 0 || v > static_cast<std::int64_t>(UINT32_MAX)) {
      return unexpected(db::DbError{
          SQLITE_RANGE, fmt::format("season of program {} holds a count out of range", st.column_int64(0))});
    }
  }
  // None of the three counts was at fault, so the range error belongs to another column and keeps
  // its own message.
  return m;
}

// The status is not listed, so a new row takes the table's default for it. The queries for open
// invites depend on that default.
constexpr std::string_view kInsertInviteSql =
    "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
}  // namespace

Result<std::vector<PromotionMover>, AppError> load_promotion_movers(db::Connection& c, std::int64_t year) {
  return db::query_all<PromotionMover>(c, kMoversSql, read_mover, year);
}

Result<std::optional<OpenInvite>, AppError> load_open_invite(db::Connection& c, std::int64_t year,
                                                             std::int64_t program_id, std::int64_t conference_id) {
  return db::query_first<OpenInvite>(c, kOpenInviteSql, kOpenInviteForm.reader(), year, program_id, conference_id);
}

Result<void, AppError> settle_invites(db::Connection& c, std::int64_t year, std::int64_t program_id,
                                      std::int64_t accepted) {
  // The binding order differs from the parameter order: ?2 is the accepted conference and ?3 the
  // program. Both are 64-bit integers, so a swap would compile. With open invites from 4 and 7 and
  // `accepted` 7, the row of 7 becomes accepted and that of 4 declined; if no open row matches,
  // all of the program's open rows are declined.
  return run_statement(c, kSettleInvitesSql, year, accepted, program_id);
}

Result<void, AppError> insert_promotions(db::Connection& c, std::int64_t year, const std::vector<PromotionRow>& rows) {
  static constexpr std::string_view kInsertPromotionSql =
      "INSERT INTO promotions (year, program_id, from_conference_id, to_conference_id) VALUES (?1, ?2, ?3, ?4)";
  QUILL_TRY(auto st, c.prepare(kInsertPromotionSql));
  // One prepared statement serves all rows. The first failure ends the loop, and the rows before
  // it are undone only if the caller holds a transaction. An empty list writes nothing.
  for (const PromotionRow& r : rows) {
    QUILL_TRY(db::run_bound(st, year, r.program_id, r.from_conference_id, r.to_conference_id));
  }
  return {};
}

Result<void, AppError> apply_promotions(db::Connection& c, std::int64_t year) {
  // The outer WHERE is needed: without it, a program with no move that year would get NULL from
  // the subquery as its conference. Targets come from promotions and not from programs, so two
  // programs trading places do not disturb each other.
  static constexpr std::string_view kApplyPromotionsSql =
      "UPDATE programs SET conference_id = (SELECT to_conference_id FROM promotions m\n"
      "WHERE m.year = ?1 AND m.program_id = programs.id)\n"
      "WHERE id IN (SELECT program_id FROM promotions WHERE year = ?1)";
  return run_statement(c, kApplyPromotionsSql, year);
}

namespace {
inline constexpr db::RowForm kAcceptedInviteForm{column("year", &AcceptedInvite::year),
                                                 column("exit_fee", &AcceptedInvite::exit_fee)};
constexpr std::string_view kAcceptedInvitesSql =
    db::select<kAcceptedInviteForm, "FROM conference_invites WHERE program_id = ?1 AND status = 'accepted'">;
}  // namespace

Result<std::vector<AcceptedInvite>, AppError> load_accepted_invites(db::Connection& c, std::int64_t program_id) {
  return db::query_all<AcceptedInvite>(c, kAcceptedInvitesSql, kAcceptedInviteForm.reader(), program_id);
}

namespace {
constexpr std::string_view kDeclineOpenInvitesSql =
    "UPDATE conference_invites SET status = 'declined' WHERE year = ?1 AND status = 'open'";
// The school is that of the swap member, since programs is joined on swap_id, not on the invited
// program.
inline constexpr db::RowForm kInviteRowForm{
    column("i.conference_id", &InviteRow::conference_id), column("k.abbrev", &InviteRow::abbrev),
    column("k.name", &InviteRow::name),                   column("i.from_conference_id", &InviteRow::from_conference_id),
    column("i.swap_id", &InviteRow::swap_id),             column("p.school", &InviteRow::swap_school),
    column("i.exit_fee", &InviteRow::exit_fee),           column("i.status", &InviteRow::status)};
constexpr std::string_view kInviteRowsSql = db::select<kInviteRowForm,
    "FROM conference_invites i JOIN conferences k ON k.id = i.conference_id JOIN programs p ON p.id = i.swap_id\n"
    " WHERE i.year = ?1 AND i.program_id = ?2">;
}  // namespace

// Accepted rows are left alone because only open ones match. An invite to be accepted must
// therefore be settled before this runs for its year.
Result<void, AppError> decline_open_invites(db::Connection& c, std::int64_t year) {
  return run_statement(c, kDeclineOpenInvitesSql, year);
}

// Invites of every status are returned, answered ones included.
Result<std::vector<InviteRow>, AppError> load_invite_rows(db::Connection& c, std::int64_t year,
                                                          std::int64_t program_id) {
  return db::query_all<InviteRow>(c, kInviteRowsSql, kInviteRowForm.reader(), year, program_id);
}

Result<void, AppError> insert_conference_invite(db::Connection& c, const NewInvite& i) {
  return run_statement(c, kInsertInviteSql, i.year, i.program_id, i.conference_id, i.from_conference_id, i.swap_id,
                       i.exit_fee);
}

}  // namespace quill::app
