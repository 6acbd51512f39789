#include "engine/sim/setup.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "common/panic.hpp"
#include "engine/math/exp.hpp"
#include "engine/ratings.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/shot_selection.hpp"

namespace quill {

std::optional<std::size_t> find_player(const TeamState& t, std::int64_t id) {
  const auto& players = t.side->players;
  for (std::size_t i = 0; i < players.size(); ++i)
    if (players[i].id == id) return i;
  return std::nullopt;
}

namespace {
std::atomic<std::uint64_t> next_fits_id{1};

// What a player's fixed tables are made of.
struct PlayerKey {
  Position listed;
  std::int32_t height;
  std::array<double, kRatingCount> ratings;
};

bool same_player(const PlayerKey& k, const Player& p) {
  return k.listed == p.listed && k.height == p.height &&
         std::memcmp(k.ratings.data(), p.ratings.data(), sizeof(k.ratings)) == 0;
}

// The tables of a side that stay fixed through a game, kept for the last sides set up on this
// thread: the same side plays game after game in a projection, an odds run or a replay, and
// its tables are the same bits whenever its players are, wherever the side lives.
struct FixedTables {
  // Names these fits for the kept seatings: a fresh id each time the tables are made, so that
  // every game set up from them shares it and its seatings need not compare the fits again.
  std::uint64_t fits_id = 0;
  std::vector<PlayerKey> key;
  std::vector<std::array<double, kSlots>> fit;
  std::vector<double> overall, rebound_weight, drain;
};

struct FixedCache {
  std::array<FixedTables, 4> entries;
  std::size_t next = 0;
};

bool made_from(const FixedTables& e, const Side& side) {
  if (e.key.empty() || e.key.size() != side.players.size()) return false;
  for (std::size_t i = 0; i < e.key.size(); ++i)
    if (!same_player(e.key[i], side.players[i])) return false;
  return true;
}

void make_tables(const Side& side, FixedTables& e) {
  const std::size_t n = side.players.size();
  e.fits_id = next_fits_id.fetch_add(1, std::memory_order_relaxed);
  e.key.resize(n);
  e.fit.resize(n);
  e.overall.resize(n);
  e.rebound_weight.resize(n);
  e.drain.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Player& p = side.players[i];
    e.key[i] = PlayerKey{p.listed, p.height, p.ratings};
    for (std::size_t s = 0; s < kSlots; ++s) e.fit[i][s] = overall_at_position(p, kPositions[s]);
    const auto& w = position_weights(p.listed);
    double sum = 0.0;
    for (std::size_t r = 0; r < kRatingCount; ++r) sum += static_cast<double>(w[r]) * p.ratings[r];
    e.overall[i] = sum / 100.0;
    e.rebound_weight[i] = math::exp(0.22 * (static_cast<double>(p.height) - 78.0));
    e.drain[i] = std::max(0.8, 2.6 - 0.035 * (p.ratings[rating::stamina] - 50.0));
  }
}

void fixed_tables(const Side& side, TeamState& t) {
  thread_local FixedCache cache;
  FixedTables* found = nullptr;
  for (FixedTables& e : cache.entries)
    if (made_from(e, side)) found = &e;
  if (!found) {
    found = &cache.entries[cache.next];
    cache.next = (cache.next + 1) % cache.entries.size();
    make_tables(side, *found);
  }
  t.fit = found->fit;
  t.overall = found->overall;
  t.rebound_weight = found->rebound_weight;
  t.drain = found->drain;
  t.fits_id = found->fits_id;
}

// Fills a side's state whose tables are all empty (new, or emptied with their storage kept).
void fill_side(TeamState& t, const Side& side) {
  if (side.players.size() < 5) panic("a side needs five players");
  if (side.minutes.size() != side.players.size()) panic("minutes for every player");
  const std::size_t n = side.players.size();

  t.side = &side;
  t.energy.reserve(n);
  for (const Player& p : side.players) t.energy.push_back(static_cast<double>(p.condition));
  t.fouls.assign(n, 0);
  t.lines.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    t.lines[i].player_id = side.players[i].id;
    t.lines[i].started = i < kSlots;
  }
  t.slot_seconds.assign(n, {});
  t.period_points.reserve(4);
  t.period_points.push_back(0);
  t.strategy = side.strategy;
  t.slot_of.assign(n, kNotOnFloor);
  for (std::size_t s = 0; s < kSlots; ++s) t.slot_of[s] = s;
  // Reserved whole: grown one player at a time, a bench of five took four allocations.
  t.bench.reserve(n - kSlots);
  for (std::size_t i = kSlots; i < n; ++i) t.bench.push_back(i);

  fixed_tables(side, t);
  // Not kept with the tables above: a player's role and freedom are not part of their key.
  t.usage_factor.reserve(n);
  for (const Player& p : side.players) t.usage_factor.push_back(usage_factor(p));
  t.target_seconds.reserve(n);
  for (std::uint8_t m : side.minutes) t.target_seconds.push_back(static_cast<double>(m) * 60.0);
  t.shot_factors.reserve(n);
  for (const Player& p : side.players) t.shot_factors.push_back(shot_factors(p));
}

// Hands `from`'s storage, emptied, to `to`, which has none.
template <class T>
void take_storage(std::vector<T>& to, std::vector<T>& from) {
  from.clear();
  to.swap(from);
}

// Every table of a side's state that fill_side fills, by its field.
template <class F>
void each_table(TeamState& a, TeamState& b, const F& f) {
  f(a.energy, b.energy);
  f(a.fouls, b.fouls);
  f(a.lines, b.lines);
  f(a.slot_seconds, b.slot_seconds);
  f(a.period_points, b.period_points);
  f(a.slot_of, b.slot_of);
  f(a.bench, b.bench);
  f(a.fit, b.fit);
  f(a.overall, b.overall);
  f(a.rebound_weight, b.rebound_weight);
  f(a.drain, b.drain);
  f(a.usage_factor, b.usage_factor);
  f(a.target_seconds, b.target_seconds);
  f(a.shot_factors, b.shot_factors);
}
}  // namespace

TeamState build_side(const Side& side) {
  TeamState t;
  fill_side(t, side);
  return t;
}

SimState new_game_state(const Side& away, const Side& home, bool neutral, Rng& rng) {
  SimState s;
  s.teams[0] = build_side(away);
  s.teams[1] = build_side(home);
  s.rng = &rng;
  s.neutral = neutral;
  // A game makes about 370 plays and rarely over 600: one allocation up front keeps the loop
  // from growing the list, and a small one keeps the allocator from trimming and refaulting
  // the heap on every replay.
  s.plays.reserve(640);
  return s;
}

void renew_game_state(SimState& s, const Side& away, const Side& home, bool neutral, Rng& rng) {
  // A state made afresh, its sides' tables in the storage of those `s` held: every value is a new
  // state's, and a side's fourteen tables cost no allocation (nor their frees at the end).
  SimState fresh;
  for (std::size_t k = 0; k < 2; ++k)
    each_table(fresh.teams[k], s.teams[k], [](auto& to, auto& from) { take_storage(to, from); });
  s = std::move(fresh);
  fill_side(s.teams[0], away);
  fill_side(s.teams[1], home);
  s.rng = &rng;
  s.neutral = neutral;
  s.plays.reserve(640);
}

}  // namespace quill

