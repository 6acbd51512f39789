#include "engine/sim/rotation_check.hpp"

#include <algorithm>

namespace quill {

namespace {
constexpr std::size_t kStarters = 5;
constexpr std::uint8_t kMostMinutes = 40;
// A card within ten minutes of the game's 200 is close enough: the game trims or fills it.
constexpr int kLeastTotal = 190;
constexpr int kMostTotal = 210;
}  // namespace

Result<Card, std::string_view> check_rotation(const StoredCard& card, std::span<const Player> roster) {
  // 1. every entry has its minutes
  if (card.order.size() != card.minutes.size()) return unexpected(kEveryPlayerNeedsMinutes);

  // 2. the named players, by place; a starter must be there, a bench entry may have left
  Card out;
  for (std::size_t i = 0; i < card.order.size(); ++i) {
    const auto it = std::find_if(roster.begin(), roster.end(), [&](const Player& p) { return p.id == card.order[i]; });
    if (it == roster.end()) {
      if (i < kStarters) return unexpected(kStarterNotOnRoster);
      continue;
    }
    out.order.push_back(static_cast<std::size_t>(it - roster.begin()));
    out.minutes.push_back(card.minutes[i]);
  }

  // 3. everyone not named sits at the end with no minutes
  std::vector<bool> named(roster.size(), false);
  for (std::size_t place : out.order) named[place] = true;
  for (std::size_t place = 0; place < roster.size(); ++place) {
    if (named[place]) continue;
    out.order.push_back(place);
    out.minutes.push_back(0);
  }

  // 4. five starters
  if (out.order.size() < kStarters) return unexpected(kNeedFiveStarters);
  // 5. nobody twice: the result then holds more entries than the roster has players
  if (out.order.size() > roster.size()) return unexpected(kPlayerOnce);
  // 6. nobody over 40
  if (std::any_of(out.minutes.begin(), out.minutes.end(), [](std::uint8_t m) { return m > kMostMinutes; }))
    return unexpected(kMaxFortyMinutes);
  // 7. about 200 in all
  int total = 0;
  for (std::uint8_t m : out.minutes) total += m;
  if (total < kLeastTotal || total > kMostTotal) return unexpected(kMinutesAddUp);
  return out;
}

}  // namespace quill
