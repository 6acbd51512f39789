#pragma once
// The coached game under way: one `live_games` row holding the two sides as they stood at the
// tip-off and the user's actions in the order taken. Nothing else of the game is stored.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/records/action.hpp"
#include "engine/records/side.hpp"

namespace quill::app {

struct LiveGameRow {
  std::uint8_t user_side = 0;  // 0 away, 1 home
  Side away;
  Side home;
  std::vector<Action> actions;
};

// Written on its own, outside any transaction; `sides` is the JSON pair, away first.
Result<void, AppError> insert_live_game(db::Connection& c, std::int64_t game_id, std::uint8_t user_side,
                                        std::string_view sides);
// No row is a database error; stored text that does not read as two sides and a list of
// actions (or a side other than 0 or 1) is a damaged save.
Result<LiveGameRow, AppError> load_live_game(db::Connection& c, std::int64_t game_id);
Result<void, AppError> store_live_actions(db::Connection& c, std::int64_t game_id, std::string_view actions);
Result<void, AppError> delete_live_game(db::Connection& c, std::int64_t game_id);

}  // namespace quill::app
