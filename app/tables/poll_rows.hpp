#pragma once
// The preseason poll of a year as its screens read it: every ranked program with its
// conference of that year, present prestige, stored power and units, and its season before.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/lineup.hpp"

namespace quill::app {

struct PollLastSeason {
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::optional<std::uint32_t> net_rank;
  Finish finish = Finish::None;  // a stored text that names no finish counts as none
  friend bool operator==(const PollLastSeason&, const PollLastSeason&) = default;
};

struct PollRow {
  std::uint32_t rank = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // that year's season row's conference when it names one, else the present one
  std::int64_t prestige = 0;
  double power = 0.0;  // stored tenths / 10
  UnitProfile units;   // stored tenths / 10
  std::optional<PollLastSeason> last;
  friend bool operator==(const PollRow&, const PollRow&) = default;
};

// The year's poll in rank order; a program whose conference cannot be found is not listed.
Result<std::vector<PollRow>, AppError> load_poll_rows(db::Connection& c, std::int64_t year);

}  // namespace quill::app
