#include "app/tables/rotations.hpp"

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kRotationsSql =
    "SELECT program_id, player_id, minutes FROM rotations"
    "\nWHERE ?1 IS NULL OR program_id = ?1 ORDER BY program_id, slot";

struct RotationEntry {
  std::int64_t program_id;
  std::int64_t player_id;
  std::int64_t minutes;
};

}  // namespace

Result<std::map<std::int64_t, StoredCard>, AppError> load_rotations(db::Connection& c,
                                                                     std::optional<std::int64_t> program_id) {
  auto rows = lift(db::query_all<RotationEntry>(
      c, kRotationsSql,
      [](const db::Statement& st) -> db::DbResult<RotationEntry> {
        db::Row row(st);
        RotationEntry e{row.i64(), row.i64(), row.i64()};
        return row.done(e);
      },
      program_id));
  if (!rows) return unexpected(std::move(rows).error());
  std::map<std::int64_t, StoredCard> out;
  for (const RotationEntry& e : *rows) {
    StoredCard& card = out[e.program_id];
    card.order.push_back(e.player_id);
    // The table keeps minutes within 0..40.
    card.minutes.push_back(static_cast<std::uint8_t>(e.minutes));
  }
  return out;
}

}  // namespace quill::app
