#pragma once
// The engine side of the season's player awards: candidates scored into three rankings, the
// conferences that have candidates, and the finalists of the four single awards.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/league/enums.hpp"
#include "engine/ratings.hpp"
#include "engine/stat_totals.hpp"

namespace quill {

struct AwardLine {
  StatTotals totals;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;
  double team_win_pct = 0.5;
  Position position = Position::PG;
  bool freshman = false;
};

// One candidate of a ranking: the index of its line in the input and its score.
struct RankedLine {
  std::size_t line = 0;
  double score = 0.0;
};

using AwardRanking = std::vector<RankedLine>;

struct AwardRankings {
  AwardRanking player;
  AwardRanking sixth_man;
  AwardRanking defensive;
};

struct Finalist {
  std::optional<std::int64_t> conference_id;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  AwardKind kind = AwardKind::PlayerOfYear;
  std::uint8_t rank = 1;
  friend bool operator==(const Finalist&, const Finalist&) = default;
};

inline constexpr double kAwardMinMinutes = 300.0;

AwardRankings award_candidate_metrics(std::span<const AwardLine> lines);

// Scores candidates (line indexes) from six standardised metric columns (z[m][i] for metric m
// and candidate i) with six weights; highest first, equal scores by player id.
AwardRanking rank_award_candidates(std::span<const AwardLine> lines, std::span<const std::size_t> candidates,
                                   const std::vector<std::vector<double>>& z, const double (&weights)[6]);

std::vector<std::int64_t> award_conferences(std::span<const AwardLine> lines);
std::vector<Finalist> season_awards(std::span<const AwardLine> lines);

}  // namespace quill
