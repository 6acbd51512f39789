#pragma once
// A universe is a league definition from which a new save is built: its name, the display
// names of its rounds and awards, its conferences and its programs. The checks stop at the
// first fault and report it as a Problem; they never change what they examine.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace quill {

inline constexpr std::size_t kNamingCount = 15;
inline constexpr std::array<std::string_view, kNamingCount> kNamingKeys = {
    "playoff",        "first_four",   "sweet_sixteen",  "elite_eight",  "final_four",
    "finals",         "player_of_year", "defensive_player_of_year", "freshman_of_year", "sixth_man",
    "coach_of_year",  "all_american", "all_conference", "all_defense",  "position_award"};

struct Naming {
  std::string playoff;
  std::string first_four;
  std::string sweet_sixteen;
  std::string elite_eight;
  std::string final_four;
  std::string finals;
  std::string player_of_year;
  std::string defensive_player_of_year;
  std::string freshman_of_year;
  std::string sixth_man;
  std::string coach_of_year;
  std::string all_american;
  std::string all_conference;
  std::string all_defense;
  std::string position_award;

  // The text under key index i (kNamingKeys order).
  std::string& at(std::size_t i);
  const std::string& at(std::size_t i) const;
  friend bool operator==(const Naming&, const Naming&) = default;
};

struct Conference {
  std::string abbrev;
  std::string name;
  friend bool operator==(const Conference&, const Conference&) = default;
};

struct Program {
  std::string conference;
  std::string school;
  std::string nickname;
  std::string city;
  std::string state;
  double lat = 0.0;
  double lon = 0.0;
  std::uint8_t prestige = 0;
  std::string primary;
  std::string secondary;
  friend bool operator==(const Program&, const Program&) = default;
};

struct Universe {
  std::string name;
  Naming naming;
  std::vector<Conference> conferences;
  std::vector<Program> programs;
  friend bool operator==(const Universe&, const Universe&) = default;
};

struct Problem {
  std::optional<std::string> file;
  std::optional<std::uint64_t> line;
  std::string message;
  friend bool operator==(const Problem&, const Problem&) = default;
};

inline constexpr std::size_t kMinPrograms = 8;
inline constexpr std::size_t kMaxPrograms = 512;
inline constexpr std::size_t kMinConferencePrograms = 4;
inline constexpr std::size_t kMaxAbbrevChars = 10;
inline constexpr std::size_t kMaxNamingChars = 100;

Naming default_naming();

Result<void, Problem> check_conference(const Conference& c);
Result<void, Problem> check_program(const Program& p);
Result<void, Problem> validate_universe(const Universe& u);

// "{file}, line {n}: {message}", "{file}: {message}" or the message alone.
std::string format_problem(const Problem& p);
// The internal form that lists file, line and message, for failure texts of shipped data.
std::string debug_problem(const Problem& p);

// A colour is exactly "#" and six hexadecimal digits.
bool is_hex_color(std::string_view text);

}  // namespace quill
