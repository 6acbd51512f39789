#pragma once
// What a finished game gives back, and one player's box-score line (also the live view's box).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/records/box_counts.hpp"
#include "engine/records/play.hpp"

namespace quill {

// The counts from fgm to dfgm, then his own figures.
struct BoxLine : BoxCounts {
  std::int64_t player_id = 0;
  double sec = 0.0;     // seconds on the floor
  double dsaved = 0.0;  // points his defence saved as the shooter's defender
  std::int32_t pm = 0;
  std::optional<Position> position;  // the slot he played most; none while the game goes on
  bool started = false;
  friend bool operator==(const BoxLine&, const BoxLine&) = default;
};

struct GameResult {
  std::vector<std::uint16_t> away_periods;
  std::vector<std::uint16_t> home_periods;
  std::vector<BoxLine> away_lines;
  std::vector<BoxLine> home_lines;
  std::vector<Play> plays;
  std::uint32_t away_pts = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_poss = 0;
  std::uint32_t home_poss = 0;
  friend bool operator==(const GameResult&, const GameResult&) = default;
};

// The box_lines row's forms: whole seconds and thousandths of a point, halves away from zero.
std::int64_t stored_seconds(double sec);
std::int64_t stored_dsaved(double dsaved);

// The JSON form: "player_id", "position", "started", "sec", the counts from "fgm" to "dfgm",
// then "dsaved" (this order differs from the declaration order).
void write_box_line(json::Writer& w, const BoxLine& line);
bool read_box_line(json::Reader& r, BoxLine& out);  // "struct BoxLine", same member order
std::string write_box_line_json(const BoxLine& line);
Result<BoxLine, std::string> parse_box_line_json(std::string_view text);

}  // namespace quill
