#pragma once
// The pieces of a conference table that need no save: rankings by a figure, a program's form
// (last ten, streak), the quadrant-1 limit, the table order and the places at stake.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/league/clinch.hpp"
#include "engine/league/net.hpp"

namespace quill {

struct PowerView {
  std::uint32_t rank = 0;
  double rating = 0.0;
  double off = 0.0;
  double def = 0.0;
  double sos = 0.0;
  std::uint32_t sos_rank = 0;
  double luck = 0.0;  // wins minus expected wins
  friend bool operator==(const PowerView&, const PowerView&) = default;
};

using WinLoss = std::pair<std::uint32_t, std::uint32_t>;

struct StandingsRow {
  std::int64_t program_id = 0;
  std::string school;
  std::uint32_t conf_w = 0;
  std::uint32_t conf_l = 0;
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::optional<std::uint32_t> net_rank;
  std::optional<std::uint32_t> net_prior;  // as of the start of the current week
  std::uint32_t points_for = 0;
  std::uint32_t points_against = 0;
  WinLoss quad1;
  std::uint32_t conf_rem = 0;  // unplayed regular-season conference games
  WinLoss last10;
  std::int32_t streak = 0;
  std::optional<ClinchStatus> berth;
  std::optional<double> net;
  std::optional<std::uint32_t> sos_rank;
  std::optional<PowerView> power;
  friend bool operator==(const StandingsRow&, const StandingsRow&) = default;
};

struct ConferenceStandings {
  std::int64_t conference_id = 0;
  std::string name;
  std::string abbrev;
  std::uint32_t berths = 0;
  std::optional<std::uint32_t> tier;
  std::uint32_t up = 0;
  std::uint32_t down = 0;
  std::vector<StandingsRow> rows;
};

using RankMap = std::map<std::int64_t, std::uint32_t>;

// Rank 1 for the highest figure (IEEE total order), equal figures by the lower id.
RankMap rank_figures(const std::map<std::int64_t, double>& figures);
// The NET rank of every program that owns an entry of the list.
RankMap rank_by_net(std::span<const TeamGame> games);

// The highest opponent NET rank that makes a game quadrant 1, by venue (+1, 0, -1).
std::uint32_t quad1_limit(std::int8_t venue);

// Wins and losses of the last ten results (true a win), and the run of equal results at the
// end: +n wins, -n losses, 0 without results.
WinLoss last_ten(const std::vector<bool>& results);
std::int32_t streak_of(const std::vector<bool>& results);

// Conference percentage, then (without promotion) overall percentage, then NET rank (a row
// without one after every ranked row), then the lower id. A total order.
bool standings_order(const StandingsRow& a, const StandingsRow& b, std::uint8_t promotion);

// Promotion and relegation places of a conference at place `position` of `tier_count` tiered
// conferences: {up, down}; a conference without a tier, or a single tier, has none.
std::pair<std::uint32_t, std::uint32_t> tier_places(std::optional<std::size_t> position, std::size_t tier_count,
                                                    std::size_t members, std::uint8_t promotion);

}  // namespace quill
