#pragma once
// Team figures from summed games: the same 31 named figures for a projected plan, for the
// staff's style and for the season actually played, with every player's per-game line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"
#include "engine/sim/projection.hpp"

namespace quill {

enum class MetricGroup : std::uint8_t { Season, Offense, Shots, Defense };
// pct: a fraction 0-1; share: a value scaled by 100; per: per game or per 100 possessions.
enum class MetricKind : std::uint8_t { Pct, Share, Per };

struct Metric {
  std::string_view key;
  std::string_view label;
  std::string_view title;
  MetricGroup group;
  MetricKind kind;
  bool lower;  // a lower value is the better one
  double (*value)(const ProjectionTotals&);
};

inline constexpr std::size_t kMetricCount = 31;
extern const std::array<Metric, kMetricCount> kStrategyMetrics;

struct Figure {
  const Metric* metric = nullptr;  // the row of kStrategyMetrics
  double value = 0.0;
  friend bool operator==(const Figure&, const Figure&) = default;
};

struct PlayerFigures {
  std::int64_t player_id = 0;
  double mpg = 0.0;
  double ppg = 0.0;
  double fga = 0.0;
  double tpa = 0.0;
  double apg = 0.0;
  friend bool operator==(const PlayerFigures&, const PlayerFigures&) = default;
};

struct Projection {
  std::uint32_t games = 0;
  std::vector<Figure> figures;  // the table's rows in order
  std::vector<PlayerFigures> players;  // the totals' players in order
  friend bool operator==(const Projection&, const Projection&) = default;
};

// Every quotient whose denominator is 0 or less counts 0; player figures are per game of the
// side, not per game the player appeared in.
Projection strategy_metrics(const ProjectionTotals& totals);

// {"games", "figures": [{key, label, title, group, kind, lower, value}], "players": [...]}.
void write_projection_json(json::Writer& w, const Projection& p);
// The member "actual": the projection, or null.
void write_actual_entry(json::Writer& w, const std::optional<Projection>& p);

}  // namespace quill
