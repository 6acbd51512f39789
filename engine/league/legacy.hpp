#pragma once
// Legacy scores of finished careers on every mountain of legends at once: the national one,
// each conference's and each program's. Production weighs 60 %, honours 30 % and team success
// 10 %, each against the best candidate of the same mountain.
#include <compare>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "engine/league/enums.hpp"

namespace quill {

struct LegacyAward {
  bool national = false;
  AwardKind kind = AwardKind::PlayerOfYear;
  std::uint8_t team = 1;
};

struct LegacySeason {
  std::vector<LegacyAward> awards;
  std::int64_t player = 0;
  std::int64_t year = 0;
  std::int64_t program = 0;
  std::int64_t conference = 0;
  double production = 0.0;
  bool season_known = false;
  bool conference_champion = false;
  Finish finish = Finish::None;
};

struct Career {
  std::int64_t class_year = 0;
  bool departed = false;
  std::int64_t last_year = std::numeric_limits<std::int64_t>::min();
};

// The careers of players asked for mostly in ascending id order, as the save lists their
// seasons: each found a step or two on from the last one, else by a search of them all.
// `Careers` is the map of careers, const or not.
template <class Careers>
class CareerCursor {
 public:
  explicit CareerCursor(Careers& careers) : careers_(careers), at_(careers.begin()) {}
  // The player's career, or none.
  auto* find(std::int64_t player) {
    constexpr int kMostSteps = 8;
    for (int steps = 0; at_ != careers_.end() && at_->first < player && steps < kMostSteps; ++steps) ++at_;
    if (at_ == careers_.end() || at_->first != player) at_ = careers_.lower_bound(player);
    return at_ != careers_.end() && at_->first == player ? &at_->second : nullptr;
  }

 private:
  Careers& careers_;
  decltype(std::declval<Careers&>().begin()) at_;
};

enum class MountainKind : std::uint8_t { National, Conference, Program };

struct MountainKey {
  MountainKind kind = MountainKind::National;
  std::int64_t id = 0;  // 0 for the national mountain
  friend auto operator<=>(const MountainKey&, const MountainKey&) = default;
};

struct LegacyCandidate {
  std::int64_t player = 0;
  double production = 0.0;
  double honors = 0.0;
  double success = 0.0;
  std::int64_t first_year = 0;
  std::int64_t last_year = 0;
  std::int64_t last_program = 0;
  double legacy = 0.0;
  std::uint32_t seasons = 0;
};

// The success value of a finish (0 for none up to 10 for a title).
double finish_success(Finish finish);

std::map<MountainKey, std::vector<LegacyCandidate>> legacy_scores(std::vector<LegacySeason> seasons,
                                                                   const std::map<std::int64_t, Career>& careers,
                                                                   std::int64_t year);

// One mountain's candidates, as legacy_scores gives them for its key (the national one's id
// 0): a view of one mountain passes over the seasons played elsewhere.
std::vector<LegacyCandidate> mountain_legacy_scores(std::span<const LegacySeason> seasons,
                                                    const std::map<std::int64_t, Career>& careers, std::int64_t year,
                                                    const MountainKey& mountain);

}  // namespace quill
