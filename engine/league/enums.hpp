#pragma once
// The season's small enumerations as the save stores them: one exact lower-case text per
// value, compared byte for byte, and the display labels the game shows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"
#include "engine/enum_names.hpp"

namespace quill {

// In the order the season advance walks them; after development comes next year's preseason.
enum class Phase : std::uint8_t {
  Preseason,
  RegularSeason,
  Postseason,
  PostseasonWrap,
  ProgramInvestment,
  RosterAttrition,
  Recruiting,
  ClassRankings,
  Development,
};

// How far a program got, least to most.
enum class Finish : std::uint8_t {
  None,
  Conference,
  FirstFour,
  FirstRound,
  SecondRound,
  SweetSixteen,
  EliteEight,
  FinalFour,
  Finals,
  Champion,
};

// Player awards; the display names come from the save's naming under the same keys.
enum class AwardKind : std::uint8_t {
  PlayerOfYear,
  DefensivePlayerOfYear,
  FreshmanOfYear,
  SixthMan,
  AllAmerican,
  AllConference,
  AllDefense,
  PositionAward,
};

enum class FacilityKind : std::uint8_t { Arena, LockerRoom, Practice, Performance, Upgrades };

// An AI program's spending style; anything unknown reads as frugal, the column's default.
enum class Persona : std::uint8_t { Builder, WinNow, Frugal };

// The stage of a game or of a bracket.
enum class Stage : std::uint8_t { Regular, Conference, FirstFour, Region, FinalFour };

template <>
struct EnumNames<Phase> {
  static constexpr std::array<std::string_view, 9> names{
      "preseason",          "regular_season",   "postseason", "postseason_wrap", "program_investment",
      "roster_attrition",   "recruiting",       "class_rankings", "development"};
};
template <>
struct EnumNames<Finish> {
  static constexpr std::array<std::string_view, 10> names{
      "none",          "conference",  "first_four", "first_round", "second_round",
      "sweet_sixteen", "elite_eight", "final_four", "finals",      "champion"};
};
template <>
struct EnumNames<AwardKind> {
  static constexpr std::array<std::string_view, 8> names{
      "player_of_year", "defensive_player_of_year", "freshman_of_year", "sixth_man",
      "all_american",   "all_conference",           "all_defense",      "position_award"};
};
template <>
struct EnumNames<FacilityKind> {
  static constexpr std::array<std::string_view, 5> names{"arena", "locker_room", "practice", "performance",
                                                         "upgrades"};
};
template <>
struct EnumNames<Persona> {
  static constexpr std::array<std::string_view, 3> names{"builder", "win_now", "frugal"};
};
template <>
struct EnumNames<Stage> {
  static constexpr std::array<std::string_view, 5> names{"regular", "conference", "first_four", "region",
                                                         "final_four"};
};

// Stored texts.
constexpr std::string_view phase_name(Phase v) { return enum_name(v); }
constexpr std::string_view finish_name(Finish v) { return enum_name(v); }
constexpr std::string_view award_kind_name(AwardKind v) { return enum_name(v); }
constexpr std::string_view facility_kind_name(FacilityKind v) { return enum_name(v); }
constexpr std::string_view persona_name(Persona v) { return enum_name(v); }
constexpr std::string_view stage_name(Stage v) { return enum_name(v); }

// "Arena", "Locker Room", ...
std::string_view facility_kind_label(FacilityKind v);

// Fails with "unknown phase '{}'" holding the text unchanged.
Result<Phase, std::string> parse_phase(std::string_view text);
std::optional<Finish> parse_finish(std::string_view text);
std::optional<AwardKind> parse_award_kind(std::string_view text);
std::optional<FacilityKind> parse_facility_kind(std::string_view text);
Persona parse_persona(std::string_view text);
std::optional<Stage> parse_stage(std::string_view text);

// What a booster wants. `facility` matters only for Project, `wins` only for Wins.
enum class WishKind : std::uint8_t { Project, ConferenceTitle, Postseason, FinalFour, Wins };

struct Wish {
  WishKind kind = WishKind::ConferenceTitle;
  FacilityKind facility = FacilityKind::Arena;
  std::uint32_t wins = 0;
  friend bool operator==(const Wish&, const Wish&) = default;
};

constexpr Wish wish_project(FacilityKind kind) { return Wish{WishKind::Project, kind, 0}; }
constexpr Wish wish_wins(std::uint32_t n) { return Wish{WishKind::Wins, FacilityKind::Arena, n}; }
constexpr Wish wish_of(WishKind kind) { return Wish{kind, FacilityKind::Arena, 0}; }

std::optional<Wish> parse_wish(std::string_view text);
// "project:arena", "conference_title", "wins:12", ...
std::string wish_key(const Wish& wish);
// "Build: Arena", "Win the conference", "Win 12 games", ...
std::string wish_label(const Wish& wish);

// The day offsets of a bracket's rounds for its stage: conference brackets play a round a
// day (`rounds` of them), regions 0, 2, 7, 9, the Final Four 0, 2 and the First Four 0,
// whatever `rounds` says. Regular is no bracket stage and gives none.
std::vector<std::int32_t> stage_round_days(Stage stage, std::size_t rounds);

}  // namespace quill
