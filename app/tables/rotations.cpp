/*
 * Moves rotation cards between memory and the `rotations` table, one row per entry. Loading folds
 * the rows back into two parallel lists per program and relies on the query's slot order to do it;
 * replacing clears the program's rows and inserts the card's entries again under their indexes.
 * The first failing statement ends a call, and undoing what ran before it is left to the caller's
 * transaction.
 */
#include "app/tables/rotations.hpp"

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

struct RotationEntry {
  std::int64_t program_id = 0;
  std::int64_t player_id = 0;
  std::int64_t minutes = 0;
};
inline constexpr db::RowForm kRotationForm{db::column("program_id", &RotationEntry::program_id),
                                           db::column("player_id", &RotationEntry::player_id),
                                           db::column("minutes", &RotationEntry::minutes)};
// A null ?1 switches the filter off, so one statement serves both one program and all of them. The
// slot is only sorted by and not read: stored slots 0, 2, 5 would load as entries 0, 1, 2.
constexpr std::string_view kRotationsSql =
    db::select<kRotationForm, "FROM rotations\nWHERE ?1 IS NULL OR program_id = ?1 ORDER BY program_id, slot">;

constexpr std::string_view kDeleteRotationSql = "DELETE FROM rotations WHERE program_id = ?1";
constexpr std::string_view kInsertRotationSql =
    "INSERT INTO rotations (program_id, slot, player_id, minutes) VALUES (?1, ?2, ?3, ?4)";

}  // namespace

Result<std::map<std::int64_t, StoredCard>, AppError> load_rotations(db::Connection& c,
                                                                     std::optional<std::int64_t> program_id) {
  QUILL_TRY(auto rows, db::query_all<RotationEntry>(c, kRotationsSql, kRotationForm.reader(), program_id));
  std::map<std::int64_t, StoredCard> out;
  for (const RotationEntry& e : rows) {
    // The program's first row creates its card, so a program without rows has no entry in the map.
    // Both lists grow together, which keeps index i the same player in each.
    StoredCard& card = out[e.program_id];
    card.order.push_back(e.player_id);
    // The table keeps minutes within 0..40.
    card.minutes.push_back(static_cast<std::uint8_t>(e.minutes));
  }
  return out;
}

Result<void, AppError> replace_rotation(db::Connection& c, std::int64_t program_id, const StoredCard& card) {
  // The old rows must go first, or a shorter card would leave a tail behind: eight entries written
  // over ten would keep slots 8 and 9. An empty card ends up the same as delete_rotation.
  if (auto r = delete_rotation(c, program_id); !r) return r;
  QUILL_TRY(auto st, c.prepare(kInsertRotationSql));
  for (std::size_t i = 0; i < card.order.size(); ++i) {
    // `minutes` is read at the index of `order`, so the card must hold at least as many minutes as
    // players.
    QUILL_TRY(db::run_bound(st, program_id, static_cast<std::int64_t>(i), card.order[i],
                            static_cast<std::int64_t>(card.minutes[i])));
  }
  return {};
}

Result<void, AppError> delete_rotation(db::Connection& c, std::int64_t program_id) {
  return run_statement(c, kDeleteRotationSql, program_id);
}

Result<void, AppError> delete_rotations_of(db::Connection& c, std::int64_t a, std::int64_t b) {
  return run_statement(c, "DELETE FROM rotations WHERE program_id IN (?1, ?2)", a, b);
}

}  // namespace quill::app
