#pragma once
// The head-coach jobs offered to the user in the reviewed year, as the evaluation shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "app/career/career_stops.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

struct JobOfferView {
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  std::string conference;
  std::int64_t prestige = 0;
  std::int32_t team_ovr = 0;  // 0 when the program is not in the program list
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  Finish finish = Finish::None;
  StopEnd opened = StopEnd::Fired;  // how the job came open
  std::string status;
};

// The game year's offers, the most prestigious program first.
Result<std::vector<JobOfferView>, AppError> load_job_offers(db::Connection& c, const GameRow& game);
// The member "offers".
void write_offers_entry(json::Writer& w, const std::vector<JobOfferView>& offers);

}  // namespace quill::app
