#include "app/tables/award_entries.hpp"

#include <array>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

// One statement per list: the table, the columns that fill team and slot, and the condition
// are the only parts that differ.
std::string award_entries_sql(std::string_view table, std::string_view team_slot, std::string_view condition) {
  return fmt::format(
      "SELECT a.kind, a.conference_id, c.abbrev, {}, a.player_id, p.first_name, p.last_name,\n"
      "p.position, p.hs_class, a.program_id, g.school, g.primary_color, g.secondary_color, g.nickname,\n"
      "a.year, p.hometown, p.home_state, s.position,\n"
      "{}\n"
      "FROM {} JOIN players p ON p.id = a.player_id JOIN programs g ON g.id = a.program_id\n"
      "LEFT JOIN conferences c ON c.id = a.conference_id\n"
      "LEFT JOIN player_seasons s ON s.player_id = a.player_id AND s.year = a.year AND s.program_id = a.program_id\n"
      "WHERE {} ORDER BY a.year, a.conference_id IS NOT NULL, c.tier, c.name, a.rowid",
      team_slot, kSeasonLineColumns, table, condition);
}

constexpr std::string_view kInScope = "a.year = ?1 AND (a.conference_id IS NULL OR a.conference_id = ?2)";

struct ListQuery {
  std::string sql;
  std::size_t params;
};
const std::array<ListQuery, 5> kAwardLists = {{
    {award_entries_sql("awards a", "a.team, a.slot", "a.year = ?1"), 1},
    {award_entries_sql("awards a", "a.team, a.slot", "a.program_id = ?1"), 1},
    {award_entries_sql("awards a", "a.team, a.slot",
                       "a.conference_id IS NULL AND a.kind IN ('player_of_year', 'defensive_player_of_year', "
                       "'freshman_of_year')"),
     0},
    {award_entries_sql("awards a", "a.team, a.slot", kInScope), 2},
    {award_entries_sql("award_finalists a", "1, NULL", kInScope), 2},
}};

constexpr std::string_view kCoachFinalistsSql =
    "SELECT a.conference_id, a.rank, a.coach_id, c.first_name, c.last_name,\n"
    "a.program_id, p.school, p.nickname, p.primary_color, p.secondary_color,\n"
    "s.w, s.l, s.net_rank, s.finish, r.rank\n"
    "FROM coach_awards a JOIN coaches c ON c.id = a.coach_id\n"
    "JOIN programs p ON p.id = a.program_id\n"
    "JOIN seasons s ON s.program_id = a.program_id AND s.year = a.year\n"
    "LEFT JOIN preseason_rankings r ON r.program_id = a.program_id AND r.year = a.year\n"
    "WHERE a.year = ?1 AND (a.conference_id IS NULL OR a.conference_id = ?2)\n"
    "ORDER BY a.conference_id IS NOT NULL, a.rank, a.coach_id";

constexpr std::string_view kConferenceOfProgramSql =
    "SELECT c.id, c.name FROM programs g JOIN conferences c ON c.id = g.conference_id WHERE g.id = ?1";

db::DbResult<AwardEntryRow> read_award_entry_row(const db::Statement& st) {
  db::Row row(st);
  AwardEntryRow e;
  e.kind = row.text();
  e.conference_id = row.opt_i64();
  e.conference = row.opt_text();
  e.team = row.u8();
  e.slot = row.opt_text();
  e.player_id = row.i64();
  e.first_name = row.text();
  e.last_name = row.text();
  e.position = row.text();
  e.hs_class = row.i64();
  e.program_id = row.i64();
  e.school = row.text();
  e.colors.primary = row.text();
  e.colors.secondary = row.text();
  e.nickname = row.text();
  e.year = row.i64();
  e.hometown = row.text();
  e.home_state = row.text();
  e.season_position = row.opt_text();
  e.totals = read_stat_totals(row);
  return row.done(std::move(e));
}

}  // namespace

Result<std::vector<AwardEntryRow>, AppError> load_award_entry_rows(db::Connection& c, AwardList list,
                                                                    std::span<const std::int64_t> params) {
  const ListQuery& q = kAwardLists[static_cast<std::size_t>(list)];
  if (params.size() != q.params)
    return unexpected(AppError::database(fmt::format("award list takes {} parameters, not {}", q.params, params.size())));
  QUILL_TRY(auto st, c.prepare(q.sql));
  for (std::size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i + 1), params[i]);
  std::vector<AwardEntryRow> out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    QUILL_TRY(auto e, read_award_entry_row(st));
    out.push_back(std::move(e));
  }
}

Result<std::vector<CoachFinalistRow>, AppError> load_coach_finalists(db::Connection& c, std::int64_t year,
                                                                     std::int64_t conference_id) {
  return db::query_all<CoachFinalistRow>(
      c, kCoachFinalistsSql,
      [](const db::Statement& st) -> db::DbResult<CoachFinalistRow> {
        db::Row row(st);
        CoachFinalistRow f;
        f.conference_id = row.opt_i64();
        f.rank = row.u8();
        f.coach_id = row.i64();
        f.first_name = row.text();
        f.last_name = row.text();
        f.program_id = row.i64();
        f.school = row.text();
        f.nickname = row.text();
        f.colors.primary = row.text();
        f.colors.secondary = row.text();
        f.w = row.i64();
        f.l = row.i64();
        f.net_rank = row.opt_i64();
        f.finish = row.text();
        f.poll_rank = row.opt_i64();
        return row.done(std::move(f));
      },
      year, conference_id);
}

Result<ConferenceOfProgram, AppError> load_conference_of_program(db::Connection& c, std::int64_t program_id) {
  return db::query_row<ConferenceOfProgram>(
      c, kConferenceOfProgramSql,
      [](const db::Statement& st) -> db::DbResult<ConferenceOfProgram> {
        db::Row row(st);
        ConferenceOfProgram conf{row.i64(), row.text()};
        return row.done(std::move(conf));
      },
      program_id);
}

}  // namespace quill::app
