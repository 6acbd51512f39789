#include "engine/sim/subs.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "common/panic.hpp"
#include "engine/math/exp.hpp"
#include "engine/math/lanes.hpp"
#include "engine/sim/clock.hpp"
#include "engine/sim/plays.hpp"
#include "engine/sim/seating.hpp"

namespace quill {

namespace {

using math::Four;
using math::FourCounts;

// Rest rule by `rest` (fresh, normal, ride): pivot, scale, tired mark.
constexpr double kRestPivot[3] = {86.0, 80.0, 72.0};
constexpr double kRestScale[3] = {45.0, 60.0, 80.0};
constexpr double kTiredMark[3] = {55.0, 45.0, 35.0};

// At most a roster's worth of candidates; a thread-local buffer keeps dead balls from allocating.
std::vector<Candidate>& scratch() {
  thread_local std::vector<Candidate> buffer;
  return buffer;
}


// Four players' values read by `at`, from player i on (by reference: a 256-bit value is not
// passed the same way in every build).
template <typename F>
void load_four(Four& out, const F& at, std::size_t i) {
  out = Four{at(i), at(i + 1), at(i + 2), at(i + 3)};
}

// Room for n values: the local array when they fit, else the heap.
template <typename T, std::size_t N>
T* room(std::array<T, N>& local, std::vector<T>& heap, std::size_t n) {
  if (n <= N) return local.data();
  heap.resize(n);
  return heap.data();
}

// `v` in each lane whose mask holds, else +0.0: the lanes' kept_if (by reference, as load_four).
void kept_where(Four& out, const FourCounts& on, double v) {
  out = reinterpret_cast<Four>((FourCounts{} + std::bit_cast<std::int64_t>(v)) & on);
}

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();


// The keys that come first, by place: the higher key first, equal keys in index order, a key
// that is not a number before no other. `top[p]` is the index of the key in place p, for the
// places below five (the last entry takes every later place). `key` runs on to a whole number
// of fours, the keys past n not numbers.
// Each key's place is the count of keys that come before it, four keys at a time against each
// key in turn: a key of an earlier index comes before the four when it is at least as high, one
// of a later index when higher, and among the four themselves each lane to the right of the
// key's own weighs it by the first rule, the others by the second. A key that is not a number
// has place n or more. The keys past n come before none and have no place below five, so the
// walk stops at n, which for the usual rosters is a constant `N` and the walk unrolled.
template <std::size_t N>
void first_keys(const double* key, std::size_t n, std::array<std::size_t, kSlots + 1>& top) {
  if constexpr (N != 0) n = N;
  constexpr FourCounts kAfter[4] = {{0, -1, -1, -1}, {0, 0, -1, -1}, {0, 0, 0, -1}, {0, 0, 0, 0}};
  const FourCounts all = FourCounts{} + static_cast<std::int64_t>(n);
  for (std::size_t k0 = 0; k0 < n; k0 += 4) {
    const Four mine = Four{key[k0], key[k0 + 1], key[k0 + 2], key[k0 + 3]};
    FourCounts before{};  // less the counts: each mask that holds is -1
    std::size_t j = 0;
    for (; j < k0; ++j) before += mine <= key[j];
    for (std::size_t d = 0; d < 4 && j < n; ++d, ++j) before += kAfter[d] ? (mine <= key[j]) : (mine < key[j]);
    for (; j < n; ++j) before += mine < key[j];
    before -= (mine != mine) & all;
    for (std::size_t k = 0; k < 4 && k0 + k < n; ++k)
      top[std::min(static_cast<std::size_t>(-before[k]), kSlots)] = k0 + k;
  }
}

// The rosters of five to sixteen, each with its walk unrolled, and any other with the walk to n.
void first_keys(const double* key, std::size_t n, std::array<std::size_t, kSlots + 1>& top) {
  if (!math::with_constant_size<5, 12>(n, [&](auto size) { first_keys<size()>(key, n, top); }))
    first_keys<0>(key, n, top);
}

// The fewest fouls that put a player in foul trouble at this point of the game, by the side's
// rule (counts above 4 are never weighed here), or kFoulOut when nobody is.
std::uint8_t trouble_fouls(FoulTrouble rule, std::uint8_t period, double clock, std::int64_t margin) {
  if (period == 1) {
    switch (rule) {
      case FoulTrouble::Sit: return clock > 30.0 ? 2 : kFoulOut;
      case FoulTrouble::Normal: return clock > 90.0 ? 2 : kFoulOut;
      case FoulTrouble::Ride: return clock > 90.0 ? 3 : kFoulOut;
    }
  } else if (period == 2) {
    if (clock <= 240.0 && margin <= 10) return kFoulOut;
    switch (rule) {
      case FoulTrouble::Sit: return clock > 720.0 ? 3 : (clock > 120.0 ? 4 : kFoulOut);
      case FoulTrouble::Normal: return clock > 960.0 ? 3 : (clock > 300.0 ? 4 : kFoulOut);
      case FoulTrouble::Ride: return clock > 600.0 ? 4 : kFoulOut;
    }
  }
  return kFoulOut;
}

// The five the staff want most, by wants in which those left out are already not numbers:
// highest first, equal wants in Side order. `numbers` of the n wants are numbers, `count`
// players are counted (every one of them when `everyone`). `want` has room for n rounded up to
// a whole four, and is worked in place.
std::array<std::size_t, kSlots> five_of_marked(double* want, std::size_t n, const std::uint8_t* fouls_of,
                                               bool everyone, std::size_t count, std::size_t numbers) {
  if (everyone && n < kSlots) panic("at least one player");
  // The places up to a whole four are not numbers either, and so come before nobody.
  const std::size_t padded = (n + 3) & ~std::size_t{3};
  for (std::size_t i = n; i < padded; ++i) want[i] = kNotANumber;
  std::array<std::size_t, kSlots> five{};
  if (numbers == count) {
    // Highest want first, equal wants in Side order: each player's place is the count of wants
    // that come before his, worked four players at a time with no branch on how they compare
    // (which follows the game's draws); the first five places are the five.
    std::array<std::size_t, kSlots + 1> top{};
    first_keys(want, n, top);
    for (std::size_t k = 0; k < kSlots; ++k) five[k] = top[k];
  } else {
    // A want that is not a number orders nothing: the plain stable insertion sort of the wants
    // of those counted decides.
    struct Want {
      double w;
      std::size_t i;
    };
    std::vector<Want> wants;
    for (std::size_t i = 0; i < n; ++i)
      if (everyone || fouls_of[i] < kFoulOut) wants.push_back(Want{want[i], i});
    for (std::size_t i = 1; i < wants.size(); ++i) {
      const Want x = wants[i];
      std::size_t j = i;
      while (j > 0 && wants[j - 1].w < x.w) {
        wants[j] = wants[j - 1];
        --j;
      }
      wants[j] = x;
    }
    for (std::size_t k = 0; k < kSlots; ++k) five[k] = wants[k].i;
  }
  return five;
}

// The five the staff want most, by their wants: highest first, equal wants in Side order. Every
// player counts when fewer than five have fewer than five fouls (`eligible`); otherwise those
// with five fouls are left out. `want` has room for n rounded up to a whole four, and is
// worked in place.
std::array<std::size_t, kSlots> wanted_five(double* want, std::size_t n, const std::uint8_t* fouls_of,
                                            std::size_t eligible) {
  const bool everyone = eligible < kSlots;
  // The wants as keys: those left out are not numbers and so come before nobody.
  std::size_t numbers = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const bool in = everyone | (fouls_of[i] < kFoulOut);
    want[i] = in ? want[i] : kNotANumber;
    numbers += want[i] == want[i] ? 1 : 0;
  }
  return five_of_marked(want, n, fouls_of, everyone, everyone ? n : eligible, numbers);
}

// At the user's side with the substitutions taken over: only players with five fouls leave.
// Out of line, as only a coached game takes it: inlined, it lay among the staff's steps that
// every dead ball runs.
[[gnu::noinline]] void forced_replacements(SimState& s, std::uint8_t side) {
  std::vector<Candidate>& cands = scratch();
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    TeamState& t = s.teams[side];
    if (t.fouls[t.lineup[slot]] < kFoulOut) continue;
    lineup_candidates(s, side, cands);
    std::size_t pick = kNotOnFloor;
    for (std::size_t i = 0; i < cands.size(); ++i) {
      if (cands[i].on_floor || cands[i].fouls >= kFoulOut) continue;
      if (pick == kNotOnFloor || cands[i].slot_score[slot] > cands[pick].slot_score[slot]) pick = i;
    }
    if (pick == kNotOnFloor) continue;
    auto lineup = t.lineup;
    lineup[slot] = pick;
    apply_lineup(s, side, lineup);
  }
}

}  // namespace

std::array<std::size_t, kSlots> most_wanted(std::span<const double> wants, std::span<const std::uint8_t> fouls) {
  std::vector<double> want(wants.begin(), wants.end());
  want.resize((want.size() + 3) & ~std::size_t{3});
  std::size_t eligible = 0;
  for (std::uint8_t f : fouls) eligible += f < kFoulOut ? 1 : 0;
  return wanted_five(want.data(), wants.size(), fouls.data(), eligible);
}


void lineup_candidates(const SimState& s, std::uint8_t side, std::vector<Candidate>& out) {
  const TeamState& t = s.teams[side];
  const std::size_t n = t.energy.size();
  out.resize(n);
  std::size_t eligible = 0;
  for (std::uint8_t f : t.fouls)
    if (f < kFoulOut) ++eligible;
  const bool cap = eligible < kSlots;
  for (std::size_t i = 0; i < n; ++i) {
    Candidate& c = out[i];
    const double cut = seat_cut(t, i);
    for (std::size_t slot = 0; slot < kSlots; ++slot) c.slot_score[slot] = t.fit[i][slot] - cut;
    c.overall = t.overall[i];
    c.target_seconds = t.target_seconds[i];
    c.seconds_played = t.lines[i].sec;
    c.energy = t.energy[i];
    c.fouls = cap ? std::min<std::uint8_t>(t.fouls[i], 4) : t.fouls[i];
    c.on_floor = t.slot_of[i] != kNotOnFloor;
  }
}

// The staff read the candidates' figures straight from the side (the same values
// lineup_candidates gives), and the slot scores of the five they seat only.
std::array<std::size_t, kSlots> staff_lineup(const SimState& s, std::uint8_t side) {
  const TeamState& t = s.teams[side];
  const std::size_t n = t.energy.size();
  const TeamState& opp = s.teams[other_side(side)];
  const StrategyRules& rules = t.strategy.rules;
  const std::size_t rest = static_cast<std::size_t>(rules.rest);

  const std::int64_t m = static_cast<std::int64_t>(t.points) - static_cast<std::int64_t>(opp.points);
  const std::int64_t am = m < 0 ? -m : m;
  const double clock = s.clock;
  double R = s.period == 1 ? kHalfSeconds + clock : (s.period == 2 ? clock : 0.0);
  R = std::max(R, 60.0);

  const bool overtime = s.period >= 3;
  const bool best_mode = overtime || (s.period == 2 && clock <= 240.0 && am <= 10);
  bool garbage = false;
  if (s.period == 2) {
    if (rules.garbage == Garbage::Early) garbage = clock <= 360.0 && am > 14;
    else if (rules.garbage == Garbage::Normal) garbage = clock <= 300.0 && am > 19;
  }

  const std::uint8_t trouble = trouble_fouls(rules.fouls, s.period, clock, am);

  // The side's columns, read through plain pointers held for the loops.
  const std::uint8_t* fouls_of = t.fouls.data();
  const double* energy_of = t.energy.data();
  const double* target_of = t.target_seconds.data();
  const double* overall_of = t.overall.data();
  const BoxLine* line_of = t.lines.data();
  const std::size_t* slot_of = t.slot_of.data();
  const double pivot = kRestPivot[rest], scale = kRestScale[rest], tired = kTiredMark[rest];

  // Every player's want, four players at a time, with no branch on the players' figures (each
  // want is the same operations in the same order as one at a time): the two divisions a
  // player, then the adjustments as masked amounts (adding or taking 0 leaves a want as it was,
  // but for the sign of a zero, which no comparison sees). Fouls above 4 are taken as 4 when
  // fewer than five players are left, and leave a player out otherwise: so the foul trouble can
  // be read from the count taken as at most 4 either way. Those left out for their fouls are
  // passed over below. A roster that is not a whole number of fours ends on the four that ends
  // it, over players already worked, whose wants come out the same and are counted once; one of
  // fewer than four reads its last player again in the lanes past it, whose wants fall in the
  // padding wanted_five fills, and are not counted.
  // Both ways of keying the wants are written, as whether every player counts is known only
  // once all are worked: `want` with every player, `want_in` with those of five fouls left out
  // (not numbers); each with the count of its wants that are numbers.
  std::array<double, 64> local, local_in;
  std::vector<double> heap, heap_in;
  double* want = room(local, heap, (n + 3) & ~std::size_t{3});
  double* want_in = room(local_in, heap_in, (n + 3) & ~std::size_t{3});
  FourCounts eligible_four{};  // players with fewer than five fouls, less: each mask that holds is -1
  FourCounts numbers_four{}, numbers_in_four{};  // the same of wants that are numbers
  // A four wholly inside the roster and not yet counted (`Whole`) counts every lane, with no mask.
  const auto four_players = [&](std::size_t p, std::size_t from, const auto& player, auto whole) {
    const auto energy_at = [&](std::size_t k) { return energy_of[player(k)]; };
    const auto target_at = [&](std::size_t k) { return target_of[player(k)]; };
    Four energy, w;
    load_four(energy, energy_at, p);
    if (best_mode) {
      Four overall;
      load_four(overall, [&](std::size_t k) { return overall_of[player(k)]; }, p);
      w = (energy - 100.0) / 25.0 + overall / 10.0 + 10.0;
    } else if (garbage) {
      load_four(w, [&](std::size_t k) {
        return target_at(k) >= 1440.0 ? -5.0 : 5.0 - static_cast<double>(player(k)) / 10.0;
      }, p);
    } else {
      Four target, played;
      load_four(target, target_at, p);
      load_four(played, [&](std::size_t k) { return line_of[player(k)].sec; }, p);
      w = (target - played) / R + (energy - pivot) / scale;
    }
    const auto fouls_at = [&](std::size_t k) { return static_cast<std::int64_t>(fouls_of[player(k)]); };
    const FourCounts fouls = {fouls_at(p), fouls_at(p + 1), fouls_at(p + 2), fouls_at(p + 3)};
    const FourCounts capped = fouls < 4 ? fouls : 4;
    const auto seated_at = [&](std::size_t k) { return -std::int64_t{slot_of[player(k)] != kNotOnFloor}; };
    const FourCounts seated = {seated_at(p), seated_at(p + 1), seated_at(p + 2), seated_at(p + 3)};
    Four amount;
    kept_where(amount, seated, 0.1);
    w += amount;
    kept_where(amount, capped >= static_cast<std::int64_t>(trouble), 2.0);
    w -= amount;
    kept_where(amount, energy < tired, 1.0);
    w -= amount;
    const FourCounts in = fouls < static_cast<std::int64_t>(kFoulOut);
    const Four w_in = in ? w : kNotANumber;
    for (std::size_t k = 0; k < 4; ++k) want[p + k] = w[k];
    for (std::size_t k = 0; k < 4; ++k) want_in[p + k] = w_in[k];
    if constexpr (decltype(whole)::value) {
      eligible_four += in;
      numbers_four += w == w;
      numbers_in_four += w_in == w_in;
    } else {
      const FourCounts player_no = FourCounts{0, 1, 2, 3} + static_cast<std::int64_t>(p);
      const FourCounts counted =
          (player_no >= static_cast<std::int64_t>(from)) & (player_no < static_cast<std::int64_t>(n));
      eligible_four += in & counted;
      numbers_four += (w == w) & counted;
      numbers_in_four += (w_in == w_in) & counted;
    }
  };
  const auto itself = [](std::size_t k) { return k; };
  std::size_t p = 0;
  for (; p + 4 <= n; p += 4) four_players(p, p, itself, std::true_type{});
  if (p < n && n >= 4) {
    four_players(n - 4, p, itself, std::false_type{});
  } else if (p < n) {
    four_players(0, 0, [last = n - 1](std::size_t k) { return std::min(k, last); }, std::false_type{});
  }
  std::size_t eligible = 0, numbers = 0, numbers_in = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    eligible += static_cast<std::size_t>(-eligible_four[k]);
    numbers += static_cast<std::size_t>(-numbers_four[k]);
    numbers_in += static_cast<std::size_t>(-numbers_in_four[k]);
  }
  const bool everyone = eligible < kSlots;
  const std::array<std::size_t, kSlots> five =
      everyone ? five_of_marked(want, n, fouls_of, true, n, numbers)
               : five_of_marked(want_in, n, fouls_of, false, eligible, numbers_in);
  return kept_seating(t, side, five);
}

void apply_lineup(SimState& s, std::uint8_t side, const std::array<std::size_t, kSlots>& lineup) {
  TeamState& t = s.teams[side];
  if (same_five(lineup, t.lineup)) return;  // the usual answer: nobody comes or goes
  // A player of the current lineup leaves when his slot in the new one, taken from a copy of the
  // side's slot table, is none; one of the new lineup enters when the side has him on the bench.
  std::array<std::size_t, kSlots> leaving{}, entering{};
  std::size_t nl = 0, ne = 0;
  // Who stays, by the new five as bits when every index fits one (five tests, not twenty-five).
  std::array<bool, kSlots> stays{};
  std::uint64_t coming = 0;
  bool as_bits = true;
  for (std::size_t i : lineup) {
    as_bits = as_bits & (i < 64);
    coming |= std::uint64_t{1} << (i & 63);
  }
  if (as_bits) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      const std::size_t i = t.lineup[slot];
      stays[slot] = (i < 64) & (((coming >> (i & 63)) & 1) != 0);
    }
  } else {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
      for (std::size_t k = 0; k < kSlots; ++k) stays[slot] = stays[slot] | (t.lineup[slot] == lineup[k]);
  }
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    leaving[nl] = t.lineup[slot];
    nl += stays[slot] ? 0 : 1;
    entering[ne] = lineup[slot];
    ne += t.slot_of[lineup[slot]] == kNotOnFloor ? 1 : 0;
  }
  for (std::size_t k = 0; k < nl && k < ne; ++k) {
    const std::size_t at = push_play(s, PlayKind::Sub, side);
    s.plays[at].player = player_at(t, entering[k]).id;
    s.plays[at].other = player_at(t, leaving[k]).id;
  }
  set_lineup(t, lineup);
}

QUILL_MACHINE_CLONES void dead_ball(SimState& s) {
  if (s.media_due) {
    s.media_due = false;
    push_play(s, PlayKind::MediaTimeout, s.possession);
    rest_players(s, 3.0);
  }
  for (std::uint8_t side = 0; side < 2; ++side) {
    if (s.user && *s.user == side && !s.auto_subs) {
      forced_replacements(s, side);
    } else {
      apply_lineup(s, side, staff_lineup(s, side));
    }
  }
}

}  // namespace quill
