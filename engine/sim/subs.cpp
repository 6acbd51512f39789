#include "engine/sim/subs.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "common/panic.hpp"
#include "engine/sim/clock.hpp"
#include "engine/sim/plays.hpp"

namespace quill {

namespace {

// Rest rule by `rest` (fresh, normal, ride): pivot, scale, tired mark.
constexpr double kRestPivot[3] = {86.0, 80.0, 72.0};
constexpr double kRestScale[3] = {45.0, 60.0, 80.0};
constexpr double kTiredMark[3] = {55.0, 45.0, 35.0};

// At most a roster's worth of candidates; a thread-local buffer keeps dead balls from allocating.
std::vector<Candidate>& scratch() {
  thread_local std::vector<Candidate> buffer;
  return buffer;
}

// Seating the staff's five. Every arrangement is tried in a fixed order: for place k from 0 up,
// for each i from k to 4, exchange places k and i, settle the later places the same way,
// exchange back. The sum of an arrangement is added in slot order, and a later arrangement
// replaces the best one only when larger by more than 1e-9, so the first of equal ones stays.
// The 120 arrangements are listed once, in that order, as indices into the 5 x 5 score table.
struct Arrangements {
  std::array<std::array<std::uint8_t, kSlots>, 120> cell{};   // want place x 5 + slot, by slot
  std::array<std::array<std::uint8_t, kSlots>, 120> place{};  // want place, by slot
};

constexpr void visit(Arrangements& a, std::size_t& n, std::array<std::uint8_t, kSlots>& places, std::size_t k) {
  if (k == kSlots) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      a.place[n][slot] = places[slot];
      a.cell[n][slot] = static_cast<std::uint8_t>(places[slot] * kSlots + slot);
    }
    ++n;
    return;
  }
  for (std::size_t i = k; i < kSlots; ++i) {
    std::swap(places[k], places[i]);
    visit(a, n, places, k + 1);
    std::swap(places[k], places[i]);
  }
}

constexpr Arrangements make_arrangements() {
  Arrangements a;
  std::size_t n = 0;
  std::array<std::uint8_t, kSlots> places{0, 1, 2, 3, 4};
  visit(a, n, places, 0);
  return a;
}

constexpr Arrangements kArrangements = make_arrangements();

constexpr double kSeatTie = 1e-9;

// The walk over the 120 sums. In the fixed order, the arrangements come in groups of 24 that
// seat slot 0 alike, of 6 that seat slots 0-1 alike and of 2 that seat slots 0-2 alike, so the
// sums, added in slot order, share their first terms by group. Each partial sum is worked out
// once (5 + 20 + 60 of them) and the table's indices are constants of the unrolled code; every
// sum is the same left-to-right addition as before, so it has the same bits.
// The two largest sums are kept for the memo below, without branches; a sum that is not a
// number can only make the gap between them smaller, which only keeps a walk from being reused.
struct Walk {
  double best_sum = -std::numeric_limits<double>::infinity();
  double threshold = -std::numeric_limits<double>::infinity();  // best_sum + kSeatTie
  double top = -std::numeric_limits<double>::infinity();
  double second = -std::numeric_limits<double>::infinity();
  std::size_t best = 0;

  void consider(double sum, std::size_t n) {
    if (sum > threshold) {
      best_sum = sum;
      threshold = sum + kSeatTie;
      best = n;
    }
    second = std::max(second, std::min(top, sum));
    top = std::max(top, sum);
  }
};

using Score = std::array<double, kSlots * kSlots>;  // [want place x 5 + slot]

template <std::size_t... A>
void first_terms(const Score& score, std::array<double, 5>& s0, std::index_sequence<A...>) {
  ((s0[A] = score[kArrangements.cell[A * 24][0]]), ...);
}
template <std::size_t... M>
void second_terms(const Score& score, const std::array<double, 5>& s0, std::array<double, 20>& s1,
                  std::index_sequence<M...>) {
  ((s1[M] = s0[M / 4] + score[kArrangements.cell[M * 6][1]]), ...);
}
template <std::size_t... J>
void third_terms(const Score& score, const std::array<double, 20>& s1, std::array<double, 60>& s2,
                 std::index_sequence<J...>) {
  ((s2[J] = s1[J / 3] + score[kArrangements.cell[J * 2][2]]), ...);
}
template <std::size_t... N>
void last_terms(const Score& score, const std::array<double, 60>& s2, Walk& w, std::index_sequence<N...>) {
  (w.consider(s2[N / 2] + score[kArrangements.cell[N][3]] + score[kArrangements.cell[N][4]], N), ...);
}

Walk walk_arrangements(const Score& score) {
  std::array<double, 5> s0;
  std::array<double, 20> s1;
  std::array<double, 60> s2;
  first_terms(score, s0, std::make_index_sequence<5>{});
  second_terms(score, s0, s1, std::make_index_sequence<20>{});
  third_terms(score, s1, s2, std::make_index_sequence<60>{});
  Walk w;
  last_terms(score, s2, w, std::make_index_sequence<120>{});
  return w;
}

// The grouping the walk counts on, checked where the table is made.
constexpr bool groups_share_terms() {
  for (std::size_t n = 0; n < 120; ++n) {
    const auto& c = kArrangements.cell[n];
    if (c[0] != kArrangements.cell[(n / 24) * 24][0]) return false;
    if (c[1] != kArrangements.cell[(n / 6) * 6][1]) return false;
    if (c[2] != kArrangements.cell[(n / 2) * 2][2]) return false;
  }
  return true;
}
static_assert(groups_share_terms());

// The last seatings of each side on this thread. When the staff want the same five players again
// and their fits are the same, only the fatigue cuts have moved, and a cut lowers every slot
// score of its player alike: every arrangement's sum moves by the same amount, up to rounding.
// If the best arrangement beat every other one by more than the tie margin plus any rounding
// those moves can make, the walk picks it again, in any order of the five, so it is reused.
// Each sum is five rounded differences added in four rounded steps, off by at most 25 x M x
// 2^-53 for the largest score M; the memo asks for 2^9 x M x 2^-53, well above the 110 x M x
// 2^-53 that old and new sums and the comparisons can differ by.
struct SeatMemo {
  std::uint64_t mask = 0;                                   // bit i for player index i of the five
  std::array<std::size_t, kSlots> set{};                    // the five player indices, increasing
  std::array<std::array<double, kSlots>, kSlots> fit{};     // their fits at each slot, in set order
  std::array<std::size_t, kSlots> seated{};                 // player index by slot
  double magnitude = 0.0;                                   // the largest |score| of that walk
  double gap = -1.0;                                        // best sum less the second best
};

// The last fives of each side, as substitutions move between a handful of them.
struct SeatMemos {
  std::array<SeatMemo, 16> entries{};
  std::size_t next = 0;  // the entry a new five replaces
};

// Player indices of a five as bits; 0 for a side too large for that, which the memo then skips.
std::uint64_t five_mask(const std::array<std::size_t, kSlots>& five) {
  std::uint64_t mask = 0;
  for (std::size_t i : five) {
    if (i >= 64) return 0;
    mask |= std::uint64_t{1} << i;
  }
  return mask;
}

SeatMemos& seat_memos(std::uint8_t side) {
  thread_local std::array<SeatMemos, 2> memos;
  return memos[side];
}

bool same_fits(const SeatMemo& m, const TeamState& t) {
  for (std::size_t j = 0; j < kSlots; ++j)
    for (std::size_t slot = 0; slot < kSlots; ++slot)
      if (std::bit_cast<std::uint64_t>(m.fit[j][slot]) != std::bit_cast<std::uint64_t>(t.fit[m.set[j]][slot]))
        return false;
  return true;
}

// The candidates' slot score: the fit less the fatigue cut.
double cut_of(const TeamState& t, std::size_t i) { return 0.1 * std::max(0.0, 100.0 - t.energy[i]); }

std::array<std::size_t, kSlots> seat(const TeamState& t, const std::array<std::size_t, kSlots>& five,
                                     SeatMemos& memos) {
  Score score;
  double magnitude = 0.0;
  for (std::size_t p = 0; p < kSlots; ++p) {
    const double cut = cut_of(t, five[p]);
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      score[p * kSlots + slot] = t.fit[five[p]][slot] - cut;
      magnitude = std::max(magnitude, std::fabs(score[p * kSlots + slot]));
    }
  }
  const std::uint64_t mask = five_mask(five);
  if (mask != 0) {
    for (const SeatMemo& m : memos.entries) {
      if (m.mask != mask) continue;
      if (m.gap > kSeatTie + std::max(m.magnitude, magnitude) * 0x1p-44 && same_fits(m, t)) return m.seated;
    }
  }

  const Walk w = walk_arrangements(score);
  std::array<std::size_t, kSlots> out{};
  for (std::size_t slot = 0; slot < kSlots; ++slot) out[slot] = five[kArrangements.place[w.best][slot]];
  // Only a clear best is worth keeping: a later walk of the same five can only need more.
  const double gap = w.best_sum == w.top ? w.top - w.second : -1.0;
  if (mask == 0 || !(gap > kSeatTie + magnitude * 0x1p-44)) return out;

  std::array<std::size_t, kSlots> set = five;
  std::sort(set.begin(), set.end());
  SeatMemo& memo = memos.entries[memos.next];
  memos.next = (memos.next + 1) % memos.entries.size();
  memo.mask = mask;
  memo.set = set;
  for (std::size_t j = 0; j < kSlots; ++j) memo.fit[j] = t.fit[set[j]];
  memo.seated = out;
  memo.magnitude = magnitude;
  memo.gap = gap;
  return out;
}

bool second_half_trouble(FoulTrouble rule, std::uint8_t f, double clock) {
  switch (rule) {
    case FoulTrouble::Sit: return (f == 4 && clock > 120.0) || (f >= 3 && clock > 720.0);
    case FoulTrouble::Normal: return (f == 4 && clock > 300.0) || (f >= 3 && clock > 960.0);
    case FoulTrouble::Ride: return f == 4 && clock > 600.0;
  }
  return false;
}

bool first_half_trouble(FoulTrouble rule, std::uint8_t f, double clock) {
  switch (rule) {
    case FoulTrouble::Sit: return f >= 2 && clock > 30.0;
    case FoulTrouble::Normal: return f >= 2 && clock > 90.0;
    case FoulTrouble::Ride: return f >= 3 && clock > 90.0;
  }
  return false;
}

// At the user's side with the substitutions taken over: only players with five fouls leave.
void forced_replacements(SimState& s, std::uint8_t side) {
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
    const double cut = cut_of(t, i);
    for (std::size_t slot = 0; slot < kSlots; ++slot) c.slot_score[slot] = t.fit[i][slot] - cut;
    c.overall = t.overall[i];
    c.target_seconds = static_cast<double>(t.side->minutes[i]) * 60.0;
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
  std::size_t eligible = 0;
  for (std::uint8_t f : t.fouls)
    if (f < kFoulOut) ++eligible;
  const bool cap = eligible < kSlots;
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

  // Wants of the eligible players, kept with their index for a stable order.
  struct Want {
    double w;
    std::size_t i;
  };
  std::array<Want, 64> local;
  std::vector<Want> heap;
  Want* wants = local.data();
  if (n > local.size()) {
    heap.resize(n);
    wants = heap.data();
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t fouls = cap ? std::min<std::uint8_t>(t.fouls[i], 4) : t.fouls[i];
    if (fouls > 4) continue;
    const double energy = t.energy[i];
    const double target_seconds = static_cast<double>(t.side->minutes[i]) * 60.0;
    double w;
    if (best_mode) {
      w = (energy - 100.0) / 25.0 + t.overall[i] / 10.0 + 10.0;
    } else if (garbage) {
      w = target_seconds >= 1440.0 ? -5.0 : 5.0 - static_cast<double>(i) / 10.0;
    } else {
      w = (target_seconds - t.lines[i].sec) / R + (energy - kRestPivot[rest]) / kRestScale[rest];
    }
    if (t.slot_of[i] != kNotOnFloor) w += 0.1;
    if (s.period == 1) {
      if (first_half_trouble(rules.fouls, fouls, clock)) w -= 2.0;
    } else if (s.period == 2) {
      if (second_half_trouble(rules.fouls, fouls, clock) && !(clock <= 240.0 && am <= 10)) w -= 2.0;
    }
    if (energy < kTiredMark[rest]) w -= 1.0;
    wants[count++] = Want{w, i};
  }
  if (count < kSlots) panic("at least one player");
  // Highest want first, equal wants in Side order: an insertion sort, stable and free of the
  // buffer a library stable sort would allocate at every dead ball.
  for (std::size_t i = 1; i < count; ++i) {
    const Want x = wants[i];
    std::size_t j = i;
    while (j > 0 && wants[j - 1].w < x.w) {
      wants[j] = wants[j - 1];
      --j;
    }
    wants[j] = x;
  }

  std::array<std::size_t, kSlots> five{};
  for (std::size_t k = 0; k < kSlots; ++k) five[k] = wants[k].i;
  return seat(t, five, seat_memos(side));
}

void apply_lineup(SimState& s, std::uint8_t side, const std::array<std::size_t, kSlots>& lineup) {
  TeamState& t = s.teams[side];
  std::array<std::size_t, kSlots> leaving{}, entering{};
  std::size_t nl = 0, ne = 0;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const std::size_t cur = t.lineup[slot];
    if (std::find(lineup.begin(), lineup.end(), cur) == lineup.end()) leaving[nl++] = cur;
    const std::size_t nw = lineup[slot];
    if (t.slot_of[nw] == kNotOnFloor) entering[ne++] = nw;
  }
  for (std::size_t k = 0; k < nl && k < ne; ++k) {
    const std::size_t at = push_play(s, PlayKind::Sub, side);
    s.plays[at].player = player_at(t, entering[k]).id;
    s.plays[at].other = player_at(t, leaving[k]).id;
  }
  set_lineup(t, lineup);
}

void dead_ball(SimState& s) {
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
