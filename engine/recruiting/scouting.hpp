#pragma once
// What a program sees of a recruit it has not scouted: ranges five points wide placed near
// the truth by a seeded error the same for every program; and the weekly scouting capacity of
// a staff, the choice of the scout and the order in which coverage takes recruits.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quill {

struct RatingRange {
  std::int32_t low = 0;
  std::int32_t high = 0;  // low + 4
  friend bool operator==(const RatingRange&, const RatingRange&) = default;
};

struct ScoutingReport {
  std::vector<RatingRange> ratings;  // one per rating given, in their order
  RatingRange overall;               // always holds the true overall
  friend bool operator==(const ScoutingReport&, const ScoutingReport&) = default;
};

// From the save's seed, the recruit's id, his true overall and ratings in whole points (20..80).
ScoutingReport scouting_estimate(std::uint64_t seed, std::int64_t recruit_id, std::int32_t overall,
                                 std::span<const std::int32_t> ratings);

// One coach of the user's staff as a scout in one week.
struct ScoutCapacity {
  std::int64_t coach_id = 0;
  std::uint32_t used = 0;      // reports he made that week
  std::uint32_t capacity = 0;  // reports he may make that week
  friend bool operator==(const ScoutCapacity&, const ScoutCapacity&) = default;
};

// The head coach's extra reports from the latest recruiting budget: min(max(R, 0) div 150000, 6).
std::uint32_t head_scout_bonus(std::int64_t recruiting_budget);
// 1 + min(max(scouting, 0), 100) div 50, plus the bonus for the head coach.
std::uint32_t scout_capacity(std::int64_t scouting, bool head, std::uint32_t head_bonus);

// The coach with the most reports left (a tie goes to the later one), none when all are used.
std::optional<std::int64_t> pick_scout(std::span<const ScoutCapacity> capacities);

// One recruit as a program's scouting coverage weighs him.
struct ScoredRecruit {
  std::int64_t recruit_id = 0;
  double distance = 0.0;      // miles from the program's campus
  std::uint64_t rank = 0;     // his national rank, 1 the best
  friend bool operator==(const ScoredRecruit&, const ScoredRecruit&) = default;
};

// Nearest first (IEEE total order), then by rank, then by id.
void sort_scored_recruits(std::vector<ScoredRecruit>& records);

}  // namespace quill
