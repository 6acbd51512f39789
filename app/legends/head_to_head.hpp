#pragma once
// One program's record against one of its rivals, summed up from the played games on every
// request (nothing of it is stored): the row of the rivals list and the header of a series.
// A summary is always seen from the program's side: its wins, its points, "home" = it hosted.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/rivalries.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"

namespace quill::app {

// Meetings decided by this many points or fewer are close games.
inline constexpr std::uint32_t kCloseMargin = 3;
// How many of the latest meetings the short record counts.
inline constexpr std::size_t kRecentMeetings = 10;

struct RivalrySummary {
  std::int64_t program_id = 0;  // the rival
  std::string school;
  std::string conference;  // the abbreviation of the rival's present conference
  std::int64_t since = 0;
  double heat = 0.0;
  double heat_share = 0.0;  // against the hottest rivalry of the save
  std::uint32_t w = 0, l = 0;
  std::uint32_t last10_w = 0, last10_l = 0;
  std::int32_t streak = 0;  // the current run: +n wins, -n losses
  std::uint32_t post_w = 0, post_l = 0;
  std::uint32_t close_w = 0, close_l = 0;
  std::optional<SeriesGame> last;
  friend bool operator==(const RivalrySummary&, const RivalrySummary&) = default;
};

inline bool won(const SeriesGame& g) { return g.points_for > g.points_against; }
// Anything past the regular season: conference tournaments count, conference games do not.
inline bool postseason(const SeriesGame& g) { return g.stage != "regular"; }

// The figures of the meetings (oldest first) with the row's since and heat; the school and
// conference are left for the caller.
RivalrySummary summarize_meetings(const RivalRow& row, double max_heat, std::span<const SeriesGame> meetings);

// The summary with the rival's school and conference read from the save; a rival without a
// program row or conference is the no-row database error.
Result<RivalrySummary, AppError> summarize_series(db::Connection& c, const RivalRow& row, double max_heat,
                                                  std::span<const SeriesGame> meetings);

// A meeting's members, in order: game_id, year, stage, home, points_for, points_against; as
// an object value with write_json.
void write_series_game_members(json::Writer& w, const SeriesGame& g);
void write_json(json::Writer& w, const SeriesGame& g);
// The summary as one object, keys in declaration order; last is null without a meeting.
void write_json(json::Writer& w, const RivalrySummary& s);

}  // namespace quill::app
