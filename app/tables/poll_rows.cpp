/*
 * Loads one year's preseason ranking with a single joined query. The row form ties columns to
 * fields, and small readers turn stored tenths into doubles and fold four season columns into one
 * optional. The readers take values from the row one after another, so the column text and the
 * order of reads must change together.
 */
#include "app/tables/poll_rows.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// A value stored in whole tenths.
double read_tenths(db::Row& row) { return static_cast<double>(row.i64()) / 10.0; }

UnitProfile read_units(db::Row& row) {
  UnitProfile u;
  u.offense = read_tenths(row);
  u.defense = read_tenths(row);
  u.rebounding = read_tenths(row);
  u.bench = read_tenths(row);
  return u;
}

// The season before: without its wins the other three columns are not looked at.
std::optional<PollLastSeason> read_last_season(db::Row& row) {
  const auto w = row.opt_u32();
  if (!w) {
    // Steps over s.l, s.net_rank and s.finish, so the group uses up its four columns on either
    // path.
    row.skip(3);
    return std::nullopt;
  }
  // Braces evaluate their parts from left to right, which keeps these reads in column order;
  // function arguments would give no such guarantee.
  PollLastSeason s{*w, row.u32(), row.opt_u32(), Finish::None};
  s.finish = parse_finish(row.text()).value_or(Finish::None);
  return s;
}

inline constexpr db::RowForm kPollRowForm{
    column("r.rank", &PollRow::rank),
    column("p.id", &PollRow::program_id),
    column("p.school", &PollRow::school),
    column("c.abbrev", &PollRow::conference),
    column("p.prestige", &PollRow::prestige),
    column("r.power", &PollRow::power, read_tenths),
    column("r.offense, r.defense, r.rebounding, r.bench", &PollRow::units, read_units),
    column("\ns.w, s.l, s.net_rank, s.finish", &PollRow::last, read_last_season)};
// For the 2026 poll, `s` is the 2025 season and `cur` the 2026 one. Both are LEFT JOINs, so a
// program lacking either season row can still be listed.
constexpr std::string_view kPollRowsSql = db::select<kPollRowForm,
    "\nFROM preseason_rankings r JOIN programs p ON p.id = r.program_id\n"
    "LEFT JOIN seasons s ON s.program_id = p.id AND s.year = r.year - 1\n"
    "LEFT JOIN seasons cur ON cur.program_id = p.id AND cur.year = r.year\n"
    "JOIN conferences c ON c.id = COALESCE(cur.conference_id, p.conference_id)\n"
    "WHERE r.year = ?1 ORDER BY r.rank">;

}  // namespace

Result<std::vector<PollRow>, AppError> load_poll_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<PollRow>(c, kPollRowsSql, kPollRowForm.reader(), year);
}

}  // namespace quill::app
