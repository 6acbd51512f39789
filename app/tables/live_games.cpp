#include "app/tables/live_games.hpp"

#include <string>
#include <utility>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

Result<void, AppError> insert_live_game(db::Connection& c, std::int64_t game_id, std::uint8_t user_side,
                                        std::string_view sides) {
  return run_statement(c, "INSERT INTO live_games (game_id, user_side, sides, actions) VALUES (?1, ?2, ?3, '[]')",
                       game_id, static_cast<std::int64_t>(user_side), sides);
}

Result<LiveGameRow, AppError> load_live_game(db::Connection& c, std::int64_t game_id) {
  struct Stored {
    std::int64_t user_side;
    std::string sides;
    std::string actions;
  };
  QUILL_TRY(auto stored, db::query_row<Stored>(
      c, "SELECT user_side, sides, actions FROM live_games WHERE game_id = ?1",
      [](const db::Statement& st) -> db::DbResult<Stored> {
        db::Row row(st);
        Stored s{row.i64(), row.text(), row.text()};
        return row.done(std::move(s));
      },
      game_id));
  if (stored.user_side != 0 && stored.user_side != 1) {
    return unexpected(AppError::damaged(fmt::format("live game {} has user side {}", game_id, stored.user_side)));
  }
  auto sides = parse_side_pair_json(stored.sides);
  if (!sides) return unexpected(AppError::damaged(std::move(sides).error()));
  auto actions = parse_action_list_json(stored.actions);
  if (!actions) return unexpected(AppError::damaged(std::move(actions).error()));
  return LiveGameRow{static_cast<std::uint8_t>(stored.user_side), std::move(sides->first), std::move(sides->second),
                     std::move(actions).value()};
}

Result<void, AppError> store_live_actions(db::Connection& c, std::int64_t game_id, std::string_view actions) {
  return run_statement(c, "UPDATE live_games SET actions = ?2 WHERE game_id = ?1", game_id, actions);
}

Result<void, AppError> delete_live_game(db::Connection& c, std::int64_t game_id) {
  return run_statement(c, "DELETE FROM live_games WHERE game_id = ?1", game_id);
}

}  // namespace quill::app
