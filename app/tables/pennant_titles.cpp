/*
 * Three independent reads behind the user program's banners. load_pennant_program finds the
 * program through the save's single game row, and its id is what the bracket and conference-title
 * loaders are then asked with.
 */
#include "app/tables/pennant_titles.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

inline constexpr db::RowForm kPennantProgramForm{
    column("p.id", &PennantProgram::id), column("p.school", &PennantProgram::school),
    column("p.nickname", &PennantProgram::nickname), column("c.abbrev", &PennantProgram::conference),
    column("p.primary_color", &PennantProgram::primary_color),
    column("p.secondary_color", &PennantProgram::secondary_color)};
// A NULL user_program_id matches no program, so the query yields no row and the loader none. The
// conference is a left join, so a program outside any conference is still found, with no
// abbreviation.
constexpr std::string_view kProgramSql = db::select<kPennantProgramForm,
    "\n  FROM game g\n"
    "  JOIN programs p ON p.id = g.user_program_id\n"
    "  LEFT JOIN conferences c ON c.id = p.conference_id\n"
    " WHERE g.id = 1">;
// IS gives 0 for a bracket whose champion_id is NULL, where = would give NULL, which is no bool.
// ?1 is the same program id that the WHERE of kBracketsSql filters by.
inline constexpr db::RowForm kPennantBracketForm{
    column("b.year", &PennantBracket::year), column("b.stage", &PennantBracket::stage),
    column("b.champion_id IS ?1", &PennantBracket::champion), column("b.number", &PennantBracket::number)};
constexpr std::string_view kBracketsSql = db::select<kPennantBracketForm,
    "\n  FROM brackets b JOIN bracket_teams t ON t.bracket_id = b.id\n"
    " WHERE t.program_id = ?1 AND b.stage IN ('conference', 'final_four')">;
inline constexpr db::RowForm kConferenceTitleForm{column("year", &ConferenceTitle::year),
                                                  column("conference_id", &ConferenceTitle::conference_id)};
// The conference comes from the season's own row, so a title stays with the conference recorded
// for that year even if the program has since moved.
constexpr std::string_view kConferenceTitlesSql =
    db::select<kConferenceTitleForm, "FROM seasons WHERE program_id = ?1 AND conf_rank = 1">;

}  // namespace

Result<std::optional<PennantProgram>, AppError> load_pennant_program(db::Connection& c) {
  return db::query_first<PennantProgram>(c, kProgramSql, kPennantProgramForm.reader());
}

Result<std::vector<PennantBracket>, AppError> load_pennant_brackets(db::Connection& c, std::int64_t program_id) {
  return db::query_all<PennantBracket>(c, kBracketsSql, kPennantBracketForm.reader(), program_id);
}

Result<std::vector<ConferenceTitle>, AppError> load_conference_titles(db::Connection& c, std::int64_t program_id) {
  return db::query_all<ConferenceTitle>(c, kConferenceTitlesSql, kConferenceTitleForm.reader(), program_id);
}

}  // namespace quill::app
