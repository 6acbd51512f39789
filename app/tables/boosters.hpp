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

// The yearly books: each current booster's capacity and enthusiasm, by id.
struct BoosterPledge {
  std::int64_t id = 0;
  std::int64_t capacity = 0;
  std::int64_t enthusiasm = 0;
};
Result<std::vector<BoosterPledge>, AppError> load_booster_pledges(db::Connection& c, std::int64_t program_id);
// This year's gift, the previous one kept as the prior gift.
Result<void, AppError> store_booster_gift(db::Connection& c, std::int64_t booster_id, std::int64_t gift);

// The season's judgement: each current booster's enthusiasm and stored wish, by id.
struct BoosterMoodRow {
  std::int64_t id = 0;
  std::int64_t enthusiasm = 0;
  std::string wish;
};
Result<std::vector<BoosterMoodRow>, AppError> load_booster_moods(db::Connection& c, std::int64_t program_id);
// He leaves the program, keeping where and when, his old enthusiasm and the new one.
Result<void, AppError> store_booster_departure(db::Connection& c, std::int64_t booster_id, std::int64_t program_id,
                                               std::int64_t year, std::int64_t old_enthusiasm,
                                               std::int64_t enthusiasm);
Result<void, AppError> store_met_wish(db::Connection& c, std::int64_t booster_id, std::string_view wish,
                                      std::int64_t year);
// His new enthusiasm and wish, the old enthusiasm kept as the prior one.
Result<void, AppError> store_booster_mood(db::Connection& c, std::int64_t booster_id, std::int64_t enthusiasm,
                                          std::string_view wish);
// Every former player who boosts, or once boosted, any program.
Result<std::vector<std::int64_t>, AppError> load_booster_player_ids(db::Connection& c);

}  // namespace quill::app
