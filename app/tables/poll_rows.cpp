#include "app/tables/poll_rows.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kPollRowsSql =
    "SELECT r.rank, p.id, p.school, c.abbrev, p.prestige, r.power, r.offense, r.defense, r.rebounding, r.bench,\n"
    "s.w, s.l, s.net_rank, s.finish\n"
    "FROM preseason_rankings r JOIN programs p ON p.id = r.program_id\n"
    "LEFT JOIN seasons s ON s.program_id = p.id AND s.year = r.year - 1\n"
    "LEFT JOIN seasons cur ON cur.program_id = p.id AND cur.year = r.year\n"
    "JOIN conferences c ON c.id = COALESCE(cur.conference_id, p.conference_id)\n"
    "WHERE r.year = ?1 ORDER BY r.rank";

db::DbResult<PollRow> read_poll_row(const db::Statement& st) {
  // The season before first: without it the other three columns are not looked at.
  db::Row last(st, 10);
  std::optional<PollLastSeason> before;
  if (const auto w = last.opt_u32()) {
    PollLastSeason s{*w, last.u32(), last.opt_u32(), Finish::None};
    s.finish = parse_finish(last.text()).value_or(Finish::None);
    before = s;
  }
  if (!last.ok()) return unexpected(*last.error());
  db::Row row(st);
  PollRow r;
  r.rank = row.u32();
  r.program_id = row.i64();
  r.school = row.text();
  r.conference = row.text();
  r.prestige = row.i64();
  r.power = static_cast<double>(row.i64()) / 10.0;
  r.units.offense = static_cast<double>(row.i64()) / 10.0;
  r.units.defense = static_cast<double>(row.i64()) / 10.0;
  r.units.rebounding = static_cast<double>(row.i64()) / 10.0;
  r.units.bench = static_cast<double>(row.i64()) / 10.0;
  r.last = before;
  return row.done(std::move(r));
}

}  // namespace

Result<std::vector<PollRow>, AppError> load_poll_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<PollRow>(c, kPollRowsSql, read_poll_row, year);
}

}  // namespace quill::app
