#pragma once
// The regular season of one year: conference round robins in the last conference slots,
// optional neutral-site holiday events of four, and non-conference games that fill every
// other slot with near opponents that have not met yet.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/rng.hpp"

namespace quill {

struct ScheduleProgram {
  std::int64_t id = 0;
  std::int64_t conference_id = 0;
  double lat = 0.0;
  double lon = 0.0;
  std::int64_t prestige = 0;
};

struct ScheduledGame {
  std::int64_t home_id = 0;  // the first-named side of a neutral game
  std::int64_t away_id = 0;
  std::uint32_t day = 0;     // day 0 is a Monday
  bool conference = false;
  bool neutral = false;
  friend bool operator==(const ScheduledGame&, const ScheduledGame&) = default;
};

// A game day of the season: Tuesday and Saturday of weeks 0..14; weeks 5..14 are the
// conference weeks; with holiday events week 2 has none.
struct GameSlot {
  std::uint32_t day = 0;
  bool conference = false;
};

inline constexpr std::uint32_t kConferenceSlots = 20;
inline constexpr std::uint32_t kHolidayDays[3] = {17, 18, 20};

std::vector<GameSlot> season_slots(bool holiday_events);

// One conference round robin game, by places in the (shuffled) member list.
struct RoundGame {
  std::size_t home = 0;
  std::size_t away = 0;
  friend bool operator==(const RoundGame&, const RoundGame&) = default;
};

// Both legs of the circle method for k members: 2(s-1) rounds, s = k rounded up to even.
std::vector<std::vector<RoundGame>> round_robin_rounds(std::size_t members);

// How many rounds of the list a conference of k members plays for `conference_games`.
std::size_t conference_rounds(std::size_t members, std::uint32_t conference_games);

// programs: ascending id. Same inputs and generator state, same schedule; sorted by day,
// then home id.
std::vector<ScheduledGame> generate_schedule(std::span<const ScheduleProgram> programs,
                                             std::uint32_t conference_games, bool holiday_events, Rng& rng);

// "Mon" .. "Sun"; day 0 is a Monday, negative days count back.
std::string_view weekday_name(std::int32_t day);

// Day 0 to 6 is week 1, day 7 week 2; days before 0 count down the same way (day -1 is week 0).
std::int32_t week_of_day(std::int32_t day);

// The days of a week as week_of_day counts them: from `first` up to, not including, `end`, the
// next week's first day. Wide enough for any week an argument names.
struct WeekDays {
  std::int64_t first = 0;
  std::int64_t end = 0;
};
WeekDays week_days(std::int32_t week);

}  // namespace quill
