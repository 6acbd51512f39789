/*
 * Looks up a former player for his booster row with three separate reads: who he is, the span of
 * his seasons at one program, and his awards there. The forms supply both the selected columns and
 * the reader of a row, so expression and field stay paired.
 */
#include "app/tables/booster_legacy.hpp"

#include <utility>

#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

inline constexpr db::RowForm kPlayerForm{column("first_name", &BoosterPlayerRow::first_name),
                                         column("last_name", &BoosterPlayerRow::last_name),
                                         column("position", &BoosterPlayerRow::position)};
constexpr std::string_view kPlayerSql = db::select<kPlayerForm, "FROM players WHERE id = ?1">;
// Without GROUP BY the aggregates yield one row even when he has no season there, with NULL in
// both columns, so both fields come out empty. Seasons 2031, 2032 and 2034 give 2031 and 2034; the
// gap does not show.
inline constexpr db::RowForm kYearsForm{column("MIN(year)", &BoosterYears::first),
                                        column("MAX(year)", &BoosterYears::last)};
constexpr std::string_view kYearsSql =
    db::select<kYearsForm, "FROM player_seasons WHERE player_id = ?1 AND program_id = ?2">;
// `national` is taken from the award row and not from the joined conference, because the
// abbreviation is also '' when the id finds no conference.
inline constexpr db::RowForm kHonorForm{column("a.kind", &BoosterHonorRow::kind),
                                        column("a.conference_id IS NULL", &BoosterHonorRow::national),
                                        column("a.team", &BoosterHonorRow::team),
                                        column("COALESCE(c.abbrev, '')", &BoosterHonorRow::conference),
                                        column("a.year", &BoosterHonorRow::year)};
// An inner join would lose the national awards, whose conference_id is NULL.
constexpr std::string_view kHonorsSql = db::select<kHonorForm,
    "FROM awards a "
    "LEFT JOIN conferences c ON c.id = a.conference_id WHERE a.player_id = ?1 AND a.program_id = ?2">;

}  // namespace

Result<BoosterPlayerRow, AppError> load_booster_player(db::Connection& c, std::int64_t player_id) {
  return db::query_row<BoosterPlayerRow>(c, kPlayerSql, kPlayerForm.reader(), player_id);
}

Result<BoosterYears, AppError> load_booster_years(db::Connection& c, std::int64_t player_id, std::int64_t program_id) {
  return db::query_row<BoosterYears>(c, kYearsSql, kYearsForm.reader(), player_id, program_id);
}

Result<std::vector<BoosterHonorRow>, AppError> load_booster_honors(db::Connection& c, std::int64_t player_id,
                                                                   std::int64_t program_id) {
  return db::query_all<BoosterHonorRow>(c, kHonorsSql, kHonorForm.reader(), player_id, program_id);
}

}  // namespace quill::app
