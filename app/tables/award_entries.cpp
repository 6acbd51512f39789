/*
 * Loads award entries, coach-of-the-year style finalist rows and a program's conference from the
 * save's database. Row forms name each column beside the field it fills, and the SELECT lists are
 * made from the same forms, so statement and reader stay in step. The award lists share one
 * statement pattern, filled in once for each list at start-up; load_award_entry_rows picks one by
 * its enum value, checks the parameter count, binds and collects the rows.
 */
#include "app/tables/award_entries.hpp"

#include <array>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "app/db/row_form.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// The team and slot of an entry: an award's own, a finalist's first team without a slot.
constexpr std::string_view kAwardTeamSlot = "a.team, a.slot";
// Must supply exactly two columns, since it takes the place of two and the form still reads both;
// the slot comes back as null.
constexpr std::string_view kFinalistTeamSlot = "1, NULL";

// Team and slot must stay next to each other in this order, because award_entries_sql searches the
// joined column list for that very text. The aliases are a for the list's table, p for players, g
// for programs, c for conferences and s for player seasons.
inline constexpr db::RowForm kAwardEntryForm{
    column("a.kind", &AwardEntryRow::kind),
    column("a.conference_id", &AwardEntryRow::conference_id),
    column("c.abbrev", &AwardEntryRow::conference),
    column("a.team", &AwardEntryRow::team),
    column("a.slot", &AwardEntryRow::slot),
    column("a.player_id", &AwardEntryRow::player_id),
    column("p.first_name", &AwardEntryRow::first_name),
    column("p.last_name", &AwardEntryRow::last_name),
    column("p.position", &AwardEntryRow::position),
    column("p.hs_class", &AwardEntryRow::hs_class),
    column("a.program_id", &AwardEntryRow::program_id),
    column("g.school", &AwardEntryRow::school),
    column("g.primary_color", &AwardEntryRow::colors, &ProgramColors::primary),
    column("g.secondary_color", &AwardEntryRow::colors, &ProgramColors::secondary),
    column("g.nickname", &AwardEntryRow::nickname),
    column("a.year", &AwardEntryRow::year),
    column("p.hometown", &AwardEntryRow::hometown),
    column("p.home_state", &AwardEntryRow::home_state),
    column("s.position", &AwardEntryRow::season_position),
    column(kSeasonLineColumns, &AwardEntryRow::totals, read_stat_totals)};

// One statement per list: the table, the columns that fill team and slot, and the condition
// are the only parts that differ.
std::string award_entries_sql(std::string_view table, std::string_view team_slot, std::string_view condition) {
  std::string columns(db::columns_of<kAwardEntryForm>);
  // If the text weren't found, replace would throw std::out_of_range, and as the lists are built
  // during static initialisation, the program would end before main.
  columns.replace(columns.find(kAwardTeamSlot), kAwardTeamSlot.size(), team_slot);
  // The left joins keep entries that have no conference or no matching player season, with nulls
  // in those columns. Within a year, entries without a conference come first, as IS NOT NULL gives
  // 0 for them; then tier, conference name and row id decide. The table argument has to bring the
  // alias a.
  return fmt::format(
      "SELECT {}\n"
      "FROM {} JOIN players p ON p.id = a.player_id JOIN programs g ON g.id = a.program_id\n"
      "LEFT JOIN conferences c ON c.id = a.conference_id\n"
      "LEFT JOIN player_seasons s ON s.player_id = a.player_id AND s.year = a.year AND s.program_id = a.program_id\n"
      "WHERE {} ORDER BY a.year, a.conference_id IS NOT NULL, c.tier, c.name, a.rowid",
      columns, table, condition);
}

// Takes the entries without a conference together with those of the one conference in ?2, for a
// single year.
constexpr std::string_view kInScope = "a.year = ?1 AND (a.conference_id IS NULL OR a.conference_id = ?2)";

// The params count must equal the number of distinct placeholders in sql; load_award_entry_rows
// refuses a call that passes any other number.
struct ListQuery {
  std::string sql;
  std::size_t params;
};
// Indexed by the value of AwardList, so the entries must stand in the order of its enumerators.
const std::array<ListQuery, 5> kAwardLists = {{
    {award_entries_sql("awards a", kAwardTeamSlot, "a.year = ?1"), 1},
    {award_entries_sql("awards a", kAwardTeamSlot, "a.program_id = ?1"), 1},
    {award_entries_sql("awards a", kAwardTeamSlot,
                       "a.conference_id IS NULL AND a.kind IN ('player_of_year', 'defensive_player_of_year', "
                       "'freshman_of_year')"),
     0},
    {award_entries_sql("awards a", kAwardTeamSlot, kInScope), 2},
    {award_entries_sql("award_finalists a", kFinalistTeamSlot, kInScope), 2},
}};

// Aliases differ from the award form: here c is coaches, p is programs and s is the program's
// season, so columns can't be copied between the two forms unchanged.
inline constexpr db::RowForm kCoachFinalistForm{
    column("a.conference_id", &CoachFinalistRow::conference_id),
    column("a.rank", &CoachFinalistRow::rank),
    column("a.coach_id", &CoachFinalistRow::coach_id),
    column("c.first_name", &CoachFinalistRow::first_name),
    column("c.last_name", &CoachFinalistRow::last_name),
    column("a.program_id", &CoachFinalistRow::program_id),
    column("p.school", &CoachFinalistRow::school),
    column("p.nickname", &CoachFinalistRow::nickname),
    column("p.primary_color", &CoachFinalistRow::colors, &ProgramColors::primary),
    column("p.secondary_color", &CoachFinalistRow::colors, &ProgramColors::secondary),
    column("s.w", &CoachFinalistRow::w),
    column("s.l", &CoachFinalistRow::l),
    column("s.net_rank", &CoachFinalistRow::net_rank),
    column("s.finish", &CoachFinalistRow::finish),
    column("r.rank", &CoachFinalistRow::poll_rank)};

// A finalist needs a season row for the same program and year, or the inner join drops him. A
// missing preseason ranking only leaves poll_rank null. Rows without a conference come first, then
// rank, with the coach id settling ties.
constexpr std::string_view kCoachFinalistsSql = db::select<kCoachFinalistForm,
    "FROM coach_awards a JOIN coaches c ON c.id = a.coach_id\n"
    "JOIN programs p ON p.id = a.program_id\n"
    "JOIN seasons s ON s.program_id = a.program_id AND s.year = a.year\n"
    "LEFT JOIN preseason_rankings r ON r.program_id = a.program_id AND r.year = a.year\n"
    "WHERE a.year = ?1 AND (a.conference_id IS NULL OR a.conference_id = ?2)\n"
    "ORDER BY a.conference_id IS NOT NULL, a.rank, a.coach_id">;

inline constexpr db::RowForm kConferenceOfProgramForm{column("c.id", &ConferenceOfProgram::id),
                                                      column("c.name", &ConferenceOfProgram::name)};
// The inner join means a program whose conference_id is null gives no row.
constexpr std::string_view kConferenceOfProgramSql = db::select<kConferenceOfProgramForm,
    "FROM programs g JOIN conferences c ON c.id = g.conference_id WHERE g.id = ?1">;

}  // namespace

Result<std::vector<AwardEntryRow>, AppError> load_award_entry_rows(db::Connection& c, AwardList list,
                                                                    std::span<const std::int64_t> params) {
  const ListQuery& q = kAwardLists[static_cast<std::size_t>(list)];
  // Checked before anything is prepared, because an unbound placeholder would count as NULL and
  // match nothing, giving a short or empty list instead of an error. Passing one value to a list
  // that takes two reports "award list takes 2 parameters, not 1".
  if (params.size() != q.params)
    return unexpected(AppError::database(fmt::format("award list takes {} parameters, not {}", q.params, params.size())));
  QUILL_TRY(auto st, c.prepare(q.sql));
  // Placeholders count from 1 and the span from 0, so params[0] fills ?1; for the lists limited by
  // scope that is the year, then the conference.
  for (std::size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i + 1), params[i]);
  std::vector<AwardEntryRow> out;
  for (;;) {
    // A failed step or row read returns the error at once, and the rows gathered so far are
    // dropped. No row at all is a success with an empty vector.
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    QUILL_TRY(auto e, kAwardEntryForm.read(st));
    out.push_back(std::move(e));
  }
}

Result<std::vector<CoachFinalistRow>, AppError> load_coach_finalists(db::Connection& c, std::int64_t year,
                                                                     std::int64_t conference_id) {
  // The trailing arguments fill the placeholders in order: year is ?1, conference_id is ?2.
  return db::query_all<CoachFinalistRow>(c, kCoachFinalistsSql, kCoachFinalistForm.reader(), year,
                                         conference_id);
}

Result<ConferenceOfProgram, AppError> load_conference_of_program(db::Connection& c, std::int64_t program_id) {
  return db::query_row<ConferenceOfProgram>(c, kConferenceOfProgramSql, kConferenceOfProgramForm.reader(),
                                            program_id);
}

}  // namespace quill::app
