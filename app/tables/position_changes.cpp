/*
 * Keeps a text position per player and year in position_changes, with one lookup by player, one by
 * year, an insert and a delete. Each call runs a single statement, and none checks first whether a
 * row is there, so the order of lookup, insert and delete is the caller's to keep.
 */
#include "app/tables/position_changes.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kChangeSql = "SELECT from_position FROM position_changes WHERE player_id = ?1 AND year = ?2";
struct Change {
  std::int64_t player_id = 0;
  std::string from;
};
inline constexpr db::RowForm kChangeForm{db::column("player_id", &Change::player_id),
                                         db::column("from_position", &Change::from)};
constexpr std::string_view kYearChangesSql = db::select<kChangeForm, "FROM position_changes WHERE year = ?1">;
// Nothing in this statement replaces an existing row: an opening listing is changed only by
// deleting it and inserting again.
constexpr std::string_view kInsertSql =
    "INSERT INTO position_changes (player_id, year, from_position) VALUES (?1, ?2, ?3)";
constexpr std::string_view kDeleteSql = "DELETE FROM position_changes WHERE player_id = ?1 AND year = ?2";

}  // namespace

Result<std::optional<std::string>, AppError> load_position_change(db::Connection& c, std::int64_t player_id,
                                                                  std::int64_t year) {
  return db::query_first<std::string>(
      c, kChangeSql, [](const db::Statement& st) { return db::text_column(st, 0); }, player_id, year);
}

Result<std::map<std::int64_t, std::string>, AppError> load_position_changes(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<Change>(c, kYearChangesSql, kChangeForm.reader(), year));
  std::map<std::int64_t, std::string> out;
  // The strings are moved out because `rows` is dropped right after. Should a player appear twice,
  // the row read last would win.
  for (Change& ch : rows) out[ch.player_id] = std::move(ch.from);
  return out;
}

Result<void, AppError> insert_position_change(db::Connection& c, std::int64_t player_id, std::int64_t year,
                                              std::string_view from_position) {
  return run_statement(c, kInsertSql, player_id, year, from_position);
}

// Deleting where no row matches changes nothing and still counts as success.
Result<void, AppError> delete_position_change(db::Connection& c, std::int64_t player_id, std::int64_t year) {
  return run_statement(c, kDeleteSql, player_id, year);
}

}  // namespace quill::app
