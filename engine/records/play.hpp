#pragma once
// One line of a game's play-by-play, stamped with the period, the clock and the score after it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/enum_names.hpp"

namespace quill {

enum class PlayKind : std::uint8_t { Jump, Shot, FreeThrow, Rebound, Turnover, Foul, Sub, Timeout, MediaTimeout, PeriodEnd };
enum class Zone : std::uint8_t { Rim, Mid, Three };
enum class PlaySet : std::uint8_t { Transition, PickAndRoll, Roll, KickOut, PostUp, Isolation, SpotUp, Putback };
enum class FoulKind : std::uint8_t { Shooting, Common, Offensive, Intentional };
enum class TurnoverKind : std::uint8_t { BadPass, LostBall, Travel, OffensiveFoul, ShotClock, ThreeSeconds };

template <> struct EnumNames<PlayKind> {
  static constexpr std::array<std::string_view, 10> names = {"jump", "shot",    "free_throw", "rebound",       "turnover",
                                                             "foul", "sub",     "timeout",    "media_timeout", "period_end"};
};
template <> struct EnumNames<Zone> { static constexpr std::array<std::string_view, 3> names = {"rim", "mid", "three"}; };
template <> struct EnumNames<PlaySet> {
  static constexpr std::array<std::string_view, 8> names = {"transition", "pick_and_roll", "roll",    "kick_out",
                                                            "post_up",    "isolation",     "spot_up", "putback"};
};
template <> struct EnumNames<FoulKind> {
  static constexpr std::array<std::string_view, 4> names = {"shooting", "common", "offensive", "intentional"};
};
template <> struct EnumNames<TurnoverKind> {
  static constexpr std::array<std::string_view, 6> names = {"bad_pass",   "lost_ball",  "travel",
                                                            "offensive_foul", "shot_clock", "three_seconds"};
};

// Which fields a kind carries is the possession's business; absent ones are none / false.
struct Play {
  std::uint8_t period = 0;  // 1, 2 the halves, 3 and up the overtimes
  float clock = 0.0f;       // seconds left in the period
  std::uint8_t team = 0;    // 0 away, 1 home
  PlayKind kind = PlayKind::Jump;
  std::optional<std::int64_t> player;
  std::optional<std::int64_t> other;
  bool made = false;
  std::optional<Zone> zone;
  std::optional<PlaySet> set;
  std::optional<FoulKind> foul;
  bool offensive = false;
  std::array<std::uint16_t, 2> score{};            // away, home, after the play
  std::optional<std::array<float, 2>> spot;        // x across, y from the baseline, feet
  std::optional<std::int64_t> defender;
  std::optional<std::int64_t> setup;
  std::optional<TurnoverKind> turnover;
  friend bool operator==(const Play&, const Play&) = default;
};

bool read_play(json::Reader& r, Play& out);                     // "struct Play"
bool read_play_list(json::Reader& r, std::vector<Play>& out);   // "a sequence"

void write_play(json::Writer& w, const Play& p);
void write_play_list(json::Writer& w, std::span<const Play> plays);

// The plays column of games.
Result<std::vector<Play>, std::string> parse_play_json(std::string_view text);
std::string write_play_list_json(std::span<const Play> plays);

}  // namespace quill
