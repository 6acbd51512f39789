/*
 * Carries a live_games row from insert_live_game, through any number of action-list rewrites by
 * store_live_actions, to delete_live_game. The writers pass their JSON on without parsing it;
 * load_live_game is where both texts and the side are checked and turned into engine records.
 */
#include "app/tables/live_games.hpp"

#include <string>
#include <utility>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

// The row as stored, before its texts are read.
struct StoredLiveGame {
  // Kept at 64 bits until load_live_game has tested it: narrowed to 8 bits first, a stored 256
  // would become 0 and pass as the away side.
  std::int64_t user_side = 0;
  std::string sides;
  std::string actions;
};
inline constexpr db::RowForm kStoredLiveGameForm{db::column("user_side", &StoredLiveGame::user_side),
                                                 db::column("sides", &StoredLiveGame::sides),
                                                 db::column("actions", &StoredLiveGame::actions)};
constexpr std::string_view kLiveGameSql = db::select<kStoredLiveGameForm, "FROM live_games WHERE game_id = ?1">;

}  // namespace

Result<void, AppError> insert_live_game(db::Connection& c, std::int64_t game_id, std::uint8_t user_side,
                                        std::string_view sides) {
  // The list starts as an empty JSON array, not NULL or empty text, so a game loaded before its
  // first action still parses.
  return run_statement(c, "INSERT INTO live_games (game_id, user_side, sides, actions) VALUES (?1, ?2, ?3, '[]')",
                       game_id, static_cast<std::int64_t>(user_side), sides);
}

Result<LiveGameRow, AppError> load_live_game(db::Connection& c, std::int64_t game_id) {
  QUILL_TRY(auto stored, db::query_row<StoredLiveGame>(c, kLiveGameSql, kStoredLiveGameForm.reader(), game_id));
  if (stored.user_side != 0 && stored.user_side != 1) {
    return unexpected(AppError::damaged(fmt::format("live game {} has user side {}", game_id, stored.user_side)));
  }
  auto sides = parse_side_pair_json(stored.sides);
  if (!sides) return unexpected(AppError::damaged(std::move(sides).error()));
  auto actions = parse_action_list_json(stored.actions);
  if (!actions) return unexpected(AppError::damaged(std::move(actions).error()));
  // The pair is read by position: first is away, second is home, the order insert_live_game was
  // given.
  return LiveGameRow{static_cast<std::uint8_t>(stored.user_side), std::move(sides->first), std::move(sides->second),
                     std::move(actions).value()};
}

// The whole list is replaced, so `actions` must hold every action so far, not just the newest. A
// game without a row stays without one.
Result<void, AppError> store_live_actions(db::Connection& c, std::int64_t game_id, std::string_view actions) {
  return run_statement(c, "UPDATE live_games SET actions = ?2 WHERE game_id = ?1", game_id, actions);
}

Result<void, AppError> delete_live_game(db::Connection& c, std::int64_t game_id) {
  return run_statement(c, "DELETE FROM live_games WHERE game_id = ?1", game_id);
}

}  // namespace quill::app
