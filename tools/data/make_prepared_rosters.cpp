// Writes the prepared-roster table: 2,190 rosters of 15 players made by the people generator
// from a fixed seed, so that running it again writes the same bytes.
//
//   make_prepared_rosters OUT.bin
//
// Keys (roster strength, 0..99) follow fixed quantiles: 13 at the bottom, 39 at the median, 70
// at the top tenth, 96 at the top. Two rosters in three have the usual class spread (4 freshmen,
// 4 sophomores, 4 juniors, 3 seniors), a quarter exactly three players a position; the others
// vary within two to four a position. Players are listed seniors first.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <vector>

#include "engine/rng.hpp"
#include "engine/world/people.hpp"
#include "engine/world/prepared.hpp"

namespace {

using namespace quill;

constexpr std::size_t kRosterSize = 15;
constexpr std::size_t kStandardClassRosters = kPreparedRosterCount * 2 / 3;  // 1,460
constexpr std::size_t kEvenPositionRosters = (kPreparedRosterCount + 2) / 4;  // 548
constexpr std::array<std::int32_t, 4> kStandardClasses = {4, 4, 4, 3};       // freshmen .. seniors
constexpr std::array<double, kPositionCount> kMeanHeight = {74, 76, 78, 80, 82};

std::uint8_t key_at(std::size_t i) {
  const double p = (static_cast<double>(i) + 0.5) / static_cast<double>(kPreparedRosterCount);
  double q = 0.0;
  if (p < 0.5) q = 13.0 + 26.0 * p / 0.5;
  else if (p < 0.9) q = 39.0 + 31.0 * (p - 0.5) / 0.4;
  else q = 70.0 + 26.0 * (p - 0.9) / 0.1;
  return static_cast<std::uint8_t>(std::lround(q));
}

// `hits` true flags among `n`, in a shuffled order.
std::vector<bool> flags(std::size_t n, std::size_t hits, Rng& rng) {
  std::vector<std::uint64_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  rng.shuffle(order);
  std::vector<bool> out(n, false);
  for (std::size_t k = 0; k < hits; ++k) out[order[k]] = true;
  return out;
}

std::array<std::int32_t, 4> class_counts(bool standard, Rng& rng) {
  if (standard) return kStandardClasses;
  while (true) {
    std::array<std::int32_t, 4> c = {2, 2, 2, 2};
    for (int left = 7; left > 0;) {
      const auto k = static_cast<std::size_t>(rng.range(0, 3));
      if (c[k] < 5) {
        ++c[k];
        --left;
      }
    }
    if (c != kStandardClasses) return c;
  }
}

std::array<std::int32_t, kPositionCount> position_counts(bool even, Rng& rng) {
  std::array<std::int32_t, kPositionCount> c = {3, 3, 3, 3, 3};
  if (even) return c;
  while (c == std::array<std::int32_t, kPositionCount>{3, 3, 3, 3, 3}) {
    const std::int32_t moves = rng.range(1, 2);
    for (std::int32_t m = 0; m < moves; ++m) {
      const auto from = static_cast<std::size_t>(rng.range(0, 4));
      const auto to = static_cast<std::size_t>(rng.range(0, 4));
      if (from == to || c[from] <= 2 || c[to] >= 4) continue;
      --c[from];
      ++c[to];
    }
  }
  return c;
}

PreparedRoster make_roster(std::uint8_t key, bool standard_classes, bool even_positions, Rng& rng) {
  const auto classes = class_counts(standard_classes, rng);
  const auto positions = position_counts(even_positions, rng);
  std::vector<std::uint64_t> slots;  // position indexes, shuffled over the class slots
  for (std::size_t p = 0; p < kPositionCount; ++p)
    for (std::int32_t k = 0; k < positions[p]; ++k) slots.push_back(p);
  rng.shuffle(slots);

  PreparedRoster roster;
  roster.key = key;
  const double base = 30.0 + 0.4 * key;
  std::size_t slot = 0;
  for (std::uint32_t years = 4; years-- > 0;) {
    std::vector<Position> group;
    for (std::int32_t k = 0; k < classes[years]; ++k) group.push_back(kPositions[slots[slot++]]);
    std::sort(group.begin(), group.end());
    for (Position position : group) {
      PreparedPlayer p;
      p.years = years;
      p.position = position;
      // Older players are further along.
      const double level = base + 2.0 * (static_cast<double>(years) - 1.5) + 3.0 * rng.normal();
      const double h = kMeanHeight[position_index(position)] + 1.6 * rng.normal();
      p.height = static_cast<std::int32_t>(std::clamp(std::round(h), 68.0, 88.0));
      p.potential = potential_from_draw(rng.uniform());
      p.ratings = position_profile(position, level, rng);
      roster.players.push_back(p);
    }
  }
  return roster;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_prepared_rosters OUT.bin\n", stderr);
    return 2;
  }
  Rng rng = rng_from_seed(mix_key({0x50525431ULL, 2190, 15}));
  std::vector<std::uint64_t> keys(kPreparedRosterCount);
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = key_at(i);
  rng.shuffle(keys);
  const std::vector<bool> standard = flags(kPreparedRosterCount, kStandardClassRosters, rng);
  const std::vector<bool> even = flags(kPreparedRosterCount, kEvenPositionRosters, rng);

  std::vector<PreparedRoster> rosters;
  rosters.reserve(kPreparedRosterCount);
  for (std::size_t i = 0; i < kPreparedRosterCount; ++i)
    rosters.push_back(make_roster(static_cast<std::uint8_t>(keys[i]), standard[i], even[i], rng));
  for (const auto& r : rosters)
    if (r.players.size() != kRosterSize) return 1;

  const std::string bytes = write_prepared_rosters(rosters);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fputs("make_prepared_rosters: cannot write the table\n", stderr);
    return 1;
  }
  fmt::print("{} rosters, {} bytes\n", rosters.size(), bytes.size());
  return 0;
}
