#pragma once
// The writes that make the user the head coach of a program: his coach takes over the
// generated head coach's row, and the game row records the program.
#include <cstdint>
#include <string_view>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Whether a program of that id exists.
Result<bool, AppError> program_exists(db::Connection& c, std::int64_t program_id);

// The coach's row becomes the user's: his names, no salary, hired this year at the program's
// present prestige, and his three ratings.
struct UserCoach {
  std::string_view first_name;
  std::string_view last_name;
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
};
Result<void, AppError> take_over_head_coach(db::Connection& c, std::int64_t coach_id, std::int64_t program_id,
                                            const UserCoach& coach);

// game.user_program_id.
Result<void, AppError> store_user_program(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
