#pragma once
// The rivalry views of any program of the save: its current rivals with the state of each
// series, and the whole history of one series. Both only read.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "app/args.hpp"
#include "app/legends/head_to_head.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

struct RivalryArgs {
  std::int64_t program_id = 0;
  std::int64_t rival_id = 0;
  static ArgResult<RivalryArgs> read(const Args& a);
};

// One season's meetings of a series, regular season and postseason together.
struct SeasonSeries {
  std::int64_t year = 0;
  std::uint32_t w = 0, l = 0;
  std::uint32_t points_for = 0, points_against = 0;
  friend bool operator==(const SeasonSeries&, const SeasonSeries&) = default;
};
// The meetings (oldest first) grouped by season, ascending year; a season without a meeting
// has no entry.
std::vector<SeasonSeries> series_by_season(std::span<const SeriesGame> meetings);
// {year, w, l, points_for, points_against}
void write_json(json::Writer& w, const SeasonSeries& s);

// The program's rivals, hottest first, each with its summary; [] for a program without rivals
// or an id that names no program.
Result<Json, AppError> rivals(SaveCall& call, const ProgramIdArgs& args);
// {rival, seasons, postseason} of the pair, seen from programId; null when the two are not
// rivals as of the last close.
Result<Json, AppError> rivalry_series(SaveCall& call, const RivalryArgs& args);

}  // namespace quill::app
