#pragma once
// The boosters table: each program's donors, generated or former players.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// One booster as stored, for the budget page; the wish texts are the stored keys.
struct StoredBooster {
  std::int64_t id = 0;
  std::string name;  // first and last name
  std::string background;
  std::int64_t capacity = 0;
  std::int32_t enthusiasm = 0;
  std::string wish;
  std::int64_t last_gift = 0;
  std::optional<std::int64_t> prior_gift;
  std::optional<std::int32_t> prior_enthusiasm;
  std::optional<std::string> met_wish;
  std::optional<std::int64_t> met_year;
  std::int64_t joined_year = 0;
  std::optional<std::int64_t> player_id;
  friend bool operator==(const StoredBooster&, const StoredBooster&) = default;
};
// The program's boosters, the biggest givers first (ties by id).
Result<std::vector<StoredBooster>, AppError> load_program_boosters(db::Connection& c, std::int64_t program_id);
// The boosters who left the program in a year (none without a year), in the same order.
Result<std::vector<StoredBooster>, AppError> load_departed_boosters(db::Connection& c, std::int64_t program_id,
                                                                    std::optional<std::int64_t> year);

// Every booster of the program who wished for `wish` has it met in `year`: 15 more enthusiasm
// (at most 100), the wish met kept, and a new wish of the national tournament.
Result<void, AppError> meet_booster_wish(db::Connection& c, std::int64_t program_id, std::string_view wish,
                                         std::int64_t year);

}  // namespace quill::app
