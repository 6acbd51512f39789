#pragma once
// The year's head-coach changes: every head coach fired or retired, and the user himself when
// he has taken another job.
#include <cstdint>
#include <string>
#include <vector>

#include "app/career/career_stops.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"

namespace quill::app {

struct CarouselChange {
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t prestige = 0;
  std::int64_t coach_id = 0;
  std::string coach;
  std::int64_t seasons = 0;
  StopEnd departure = StopEnd::Fired;
  bool yours = false;
};

// `user_coach` is the user's head coach. Most prestigious program first, then by school.
Result<std::vector<CarouselChange>, AppError> load_carousel(db::Connection& c, const GameRow& game,
                                                            std::int64_t user_coach);
// The member "carousel".
void write_carousel_entry(json::Writer& w, const std::vector<CarouselChange>& changes);

}  // namespace quill::app
