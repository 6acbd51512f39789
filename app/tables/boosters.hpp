#pragma once
// The boosters table: each program's donors, generated or former players.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct BoosterNameRow {
  std::string last_name;
  std::string background;
};
// The program's current boosters' last names and backgrounds.
Result<std::vector<BoosterNameRow>, AppError> load_booster_names(db::Connection& c, std::int64_t program_id);

// A new booster; last_gift and the history columns keep their defaults.
struct NewBooster {
  std::int64_t program_id = 0;
  std::string first_name;
  std::string last_name;
  std::string background;
  std::int64_t capacity = 0;
  std::int64_t enthusiasm = 0;
  std::string wish;  // the wish's stored key
  std::int64_t joined_year = 0;
  std::optional<std::int64_t> player_id;  // a former player of the program
};
Result<void, AppError> insert_booster(db::Connection& c, const NewBooster& b);

}  // namespace quill::app
