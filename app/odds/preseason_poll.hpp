#pragma once
// The preseason poll of a season, as the season advance stored it, and the member writer of a
// program's four unit figures.
#include <cstdint>
#include <optional>

#include "app/save_call.hpp"
#include "engine/lineup.hpp"

namespace quill::app {

struct PollArgs {
  std::optional<std::int64_t> year;  // none: the save's current year
  static ArgResult<PollArgs> read(const Args& a) { return read_args<PollArgs>(a, arg("year", &PollArgs::year)); }
};

Result<Json, AppError> preseason_poll(SaveCall& call, const PollArgs& args);

// "units":[offense,defense,rebounding,bench], each null when it is not finite.
void write_units_entry(json::Writer& w, const UnitProfile& units);

}  // namespace quill::app
