#include "app/tables/pennant_titles.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kProgramSql =
    "SELECT p.id, p.school, p.nickname, c.abbrev, p.primary_color, p.secondary_color\n"
    "  FROM game g\n"
    "  JOIN programs p ON p.id = g.user_program_id\n"
    "  LEFT JOIN conferences c ON c.id = p.conference_id\n"
    " WHERE g.id = 1";
constexpr std::string_view kBracketsSql =
    "SELECT b.year, b.stage, b.champion_id IS ?1, b.number\n"
    "  FROM brackets b JOIN bracket_teams t ON t.bracket_id = b.id\n"
    " WHERE t.program_id = ?1 AND b.stage IN ('conference', 'final_four')";
constexpr std::string_view kConferenceTitlesSql =
    "SELECT year, conference_id FROM seasons WHERE program_id = ?1 AND conf_rank = 1";

}  // namespace

Result<std::optional<PennantProgram>, AppError> load_pennant_program(db::Connection& c) {
  return db::query_first<PennantProgram>(c, kProgramSql, [](const db::Statement& st) {
    db::Row row(st);
    PennantProgram p{row.i64(), row.text(), row.text(), row.opt_text(), row.opt_text(), row.opt_text()};
    return row.done(std::move(p));
  });
}

Result<std::vector<PennantBracket>, AppError> load_pennant_brackets(db::Connection& c, std::int64_t program_id) {
  return db::query_all<PennantBracket>(
      c, kBracketsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        PennantBracket b{row.i64(), row.text(), row.flag(), row.i64()};
        return row.done(std::move(b));
      },
      program_id);
}

Result<std::vector<ConferenceTitle>, AppError> load_conference_titles(db::Connection& c, std::int64_t program_id) {
  return db::query_all<ConferenceTitle>(
      c, kConferenceTitlesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        ConferenceTitle t{row.i64(), row.opt_i64()};
        return row.done(t);
      },
      program_id);
}

}  // namespace quill::app
