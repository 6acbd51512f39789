#include "engine/sim/seating.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "engine/math/exp.hpp"
#include "engine/math/lanes.hpp"

namespace quill {

namespace {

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

using math::Four;
using math::FourCounts;

constexpr double kSeatTie = 1e-9;
// Scores up to this size add up to finite sums.
constexpr double kFiniteScore = 1e300;

// The walk over the 120 sums. In the fixed order, the arrangements come in groups of 24 that
// seat slot 0 alike, of 6 that seat slots 0-1 alike and of 2 that seat slots 0-2 alike, so the
// sums, added in slot order, share their first terms by group. Each partial sum is worked out
// once (5 + 20 + 60 of them) and the table's indices are constants of the unrolled code; every
// sum is the same left-to-right addition as before, so it has the same bits.
// Every sum is kept for the memo below.
struct Walk {
  double best_sum = -std::numeric_limits<double>::infinity();
  double threshold = -std::numeric_limits<double>::infinity();  // best_sum + kSeatTie
  std::size_t best = 0;
  std::array<double, 120> sums;
  // The largest sum but the best's, when the walk found it on the way.
  std::optional<double> second;

  void consider(double sum, std::size_t n) {
    if (sum > threshold) {
      best_sum = sum;
      threshold = sum + kSeatTie;
      best = n;
    }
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

// Sums n to n + 3 (n a multiple of 4) as four lanes; each lane the same additions as alone.
template <std::size_t N>
void last_four(const Score& score, const std::array<double, 60>& s2, Four& sums) {
  constexpr auto& c = kArrangements.cell;
  sums = (Four{s2[N / 2], s2[N / 2], s2[N / 2 + 1], s2[N / 2 + 1]} +
          Four{score[c[N][3]], score[c[N + 1][3]], score[c[N + 2][3]], score[c[N + 3][3]]}) +
         Four{score[c[N][4]], score[c[N + 1][4]], score[c[N + 2][4]], score[c[N + 3][4]]};
}

// The largest and second largest sums of each lane, and where each lane's largest came first.
struct LaneLeaders {
  Four most, next;
  FourCounts at;
};

template <std::size_t N>
void lead_four(const Score& score, const std::array<double, 60>& s2, Walk& w, LaneLeaders& l) {
  Four sums;
  last_four<N>(score, s2, sums);
  for (std::size_t k = 0; k < 4; ++k) w.sums[N + k] = sums[k];
  const FourCounts higher = sums > l.most;
  l.next = l.next > (higher ? l.most : sums) ? l.next : (higher ? l.most : sums);
  l.most = higher ? sums : l.most;
  l.at = higher ? FourCounts{N, N + 1, N + 2, N + 3} : l.at;
}

template <std::size_t... V>
void lead_all(const Score& score, const std::array<double, 60>& s2, Walk& w, LaneLeaders& l,
              std::index_sequence<V...>) {
  (lead_four<V * 4>(score, s2, w, l), ...);
}

template <std::size_t... N>
void last_terms(const Score& score, const std::array<double, 60>& s2, Walk& w, std::index_sequence<N...>) {
  ((w.sums[N] = s2[N / 2] + score[kArrangements.cell[N][3]] + score[kArrangements.cell[N][4]]), ...);
}

// Which arrangement the walk keeps. Its rule: take the first sum, then each later one larger
// than the kept sum by more than the tie margin (the margin added and rounded). Kept sums only
// grow, and the largest sum M is either kept or within the rounded margin of one kept before
// it; so the sum kept last lies within the rounded margin of M. When only one sum does, that
// is the one: the largest, found four lanes at a time with no branch on the sums. Else, and
// when a sum may not be finite, the sums are weighed one by one in the walk's order.
void walk_arrangements(const Score& score, Walk& w, bool finite) {
  std::array<double, 5> s0;
  std::array<double, 20> s1;
  std::array<double, 60> s2;
  first_terms(score, s0, std::make_index_sequence<5>{});
  second_terms(score, s0, s1, std::make_index_sequence<20>{});
  third_terms(score, s1, s2, std::make_index_sequence<60>{});
  if (finite) {
    constexpr double kLow = -std::numeric_limits<double>::infinity();
    LaneLeaders l{Four{kLow, kLow, kLow, kLow}, Four{kLow, kLow, kLow, kLow}, FourCounts{}};
    lead_all(score, s2, w, l, std::make_index_sequence<30>{});
    // The lane of the largest (any, should two lanes share it: the second is then as large).
    const double most = std::max(std::max(l.most[0], l.most[1]), std::max(l.most[2], l.most[3]));
    std::size_t lane = 3;
    for (std::size_t k = 3; k-- > 0;) lane = l.most[k] == most ? k : lane;
    double second = std::max(std::max(l.next[0], l.next[1]), std::max(l.next[2], l.next[3]));
    for (std::size_t k = 0; k < 4; ++k) second = std::max(second, k == lane ? kLow : l.most[k]);
    if (second + kSeatTie < most) {
      w.best = static_cast<std::size_t>(l.at[lane]);
      w.best_sum = w.sums[w.best];
      w.threshold = w.best_sum + kSeatTie;
      w.second = second;
      return;
    }
  } else {
    last_terms(score, s2, w, std::make_index_sequence<120>{});
  }
  for (std::size_t n = 0; n < 120; ++n) w.consider(w.sums[n], n);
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

// The place of each slot of an arrangement, read as a base-5 number, gives the arrangement's
// position in the walk's order.
constexpr std::size_t kPlaceCodes = 5 * 5 * 5 * 5 * 5;
constexpr std::size_t place_code(const std::array<std::uint8_t, kSlots>& place) {
  std::size_t code = 0;
  for (std::size_t slot = kSlots; slot-- > 0;) code = code * kSlots + place[slot];
  return code;
}
constexpr std::array<std::uint8_t, kPlaceCodes> make_walk_order() {
  std::array<std::uint8_t, kPlaceCodes> order{};
  for (std::size_t n = 0; n < 120; ++n) order[place_code(kArrangements.place[n])] = static_cast<std::uint8_t>(n);
  return order;
}
constexpr std::array<std::uint8_t, kPlaceCodes> kWalkOrder = make_walk_order();

// The seatings of each side's fives on this thread. When the staff want the same five players
// again and their fits are the same, only the fatigue cuts have moved, and a cut lowers every
// slot score of its player alike: every arrangement's sum moves by the same amount, up to
// rounding. Each sum is five rounded differences added in four rounded steps, off by at most
// 25 x M x 2^-53 for the largest score M; the memo allows D = 2^9 x M x 2^-53, well above the
// 110 x M x 2^-53 that old and new sums and the comparisons can differ by.
// A walk's leaders are the arrangements whose sums lie within kLeaders of the largest. When
// every other sum is below the leaders by more than the tie margin plus D, and the leaders lie
// within the tie margin less D of each other, the walk takes the first leader it tries and
// keeps it, in any later walk of the same five too, whatever their order: so the leaders are
// kept, and a later walk is answered by the leader that comes first in its order. A single
// leader is a clear best; several are seatings of equal worth (a starter and a backup whose
// fits differ by the same amount at every slot, say), between which the order decides.
constexpr double kLeaders = 1e-10;
constexpr std::size_t kMostLeaders = 8;

// Player indices of a kept five (each below 64, as five_mask requires), a byte each.
using FiveBytes = std::array<std::uint8_t, kSlots>;

FiveBytes five_bytes(const std::array<std::size_t, kSlots>& five) {
  FiveBytes b;
  for (std::size_t k = 0; k < kSlots; ++k) b[k] = static_cast<std::uint8_t>(five[k]);
  return b;
}
std::array<std::size_t, kSlots> five_of_bytes(const FiveBytes& b) {
  std::array<std::size_t, kSlots> five;
  for (std::size_t k = 0; k < kSlots; ++k) five[k] = b[k];
  return five;
}

// What a kept seating's answer reads fills the entry's first cache line (entries start on one);
// the leaders, read when its five comes in a new order, come next, and the fits, read when the
// entry is made or its fit table changes, last. Player indices are bytes, so that an entry is five
// lines: with entries of eleven lines the memos took some 700 kB, and the first read of an entry
// at a dead ball waited on a line long gone from the nearest caches.
// No field has a first value: remember writes all of an entry (its leaders' seatings, as many
// as it has) before its mask is kept beside the others, and an entry is read only once that mask
// is found, so the room for them is never zeroed.
struct alignas(64) SeatMemo {
  std::uint64_t fits_id;                                // the side's fit table they were checked with
  double largest_fit;                                   // a bound on the |fit| of the five
  double magnitude;                                     // the largest |score| of that walk
  double gap;                                           // least leader less the best other sum
  double spread;                                        // most leader less least leader
  // The five as last asked for, in their order, and the leader that order takes.
  FiveBytes last_five;
  FiveBytes last_seated;
  std::uint8_t leaders;
  std::array<FiveBytes, kMostLeaders> seated;           // player index by slot
  FiveBytes set;                                        // the five player indices, increasing
  std::uint64_t mask;                                   // bit i for player index i of the five
  std::array<std::array<double, kSlots>, kSlots> fit;   // their fits at each slot, in set order
};
static_assert(offsetof(SeatMemo, leaders) < 64 && sizeof(SeatMemo) == 5 * 64);

// The fives of each side by a hash of their players: each hash names a set of four places, so
// that fives whose hashes meet need not push each other out; a new five takes the places of a
// set in turn. A side of ten, the usual roster, has 252 fives, and over a game or two of the
// same sides the staff want nearly all of them: room for twice that many keeps the walk for a
// five's first time (a quarter as many places missed about one seating in ten).
constexpr std::size_t kMemoSetBits = 7;
constexpr std::size_t kMemoWays = 4;
struct SeatMemos {
  std::array<std::uint64_t, (std::size_t{1} << kMemoSetBits) * kMemoWays> masks{};  // entries' masks
  std::array<SeatMemo, (std::size_t{1} << kMemoSetBits) * kMemoWays> entries;  // not zeroed (see SeatMemo)
  std::array<std::uint8_t, std::size_t{1} << kMemoSetBits> next{};  // the place of each set taken next
};

std::size_t memo_set(std::uint64_t mask) {
  return static_cast<std::size_t>((mask * 0x9e3779b97f4a7c15ULL) >> (64 - kMemoSetBits));
}

// The place of the entry kept for `mask`, else of the one it would take.
// The four places of the set are compared at once, and the place picked without a branch.
std::size_t memo_place(const SeatMemos& memos, std::uint64_t mask) {
  static_assert(kMemoWays == 4);
  const std::size_t set = memo_set(mask);
  const std::size_t first = set * kMemoWays;
  unsigned held = 0;  // bit w: place w holds the five
  for (std::size_t w = 0; w < kMemoWays; ++w) held |= static_cast<unsigned>(memos.masks[first + w] == mask) << w;
  const std::array<std::size_t, kMemoWays + 1> way{0, 1, 2, 3, memos.next[set]};
  return first + way[static_cast<std::size_t>(std::countr_zero(held | (1u << kMemoWays)))];
}

// Player indices of a five as bits; 0 for a side too large for that, or a five naming a player
// twice, which the memo then skips.
std::uint64_t five_mask(const std::array<std::size_t, kSlots>& five) {
  std::uint64_t mask = 0;
  for (std::size_t i : five) {
    if (i >= 64) return 0;
    mask |= std::uint64_t{1} << i;
  }
  return std::popcount(mask) == static_cast<int>(kSlots) ? mask : 0;
}

// On the heap, made at a thread's first seating: kept in the thread's own storage, this much would
// be copied into every thread the program starts. Only the masks and the next places are zeroed.
SeatMemos& seat_memos(std::uint8_t side) {
  thread_local std::unique_ptr<std::array<SeatMemos, 2>> memos;
  if (!memos) memos = std::make_unique_for_overwrite<std::array<SeatMemos, 2>>();
  return (*memos)[side];
}

bool same_fits(const SeatMemo& m, const TeamState& t) {
  std::uint64_t differ = 0;
  for (std::size_t j = 0; j < kSlots; ++j)
    for (std::size_t slot = 0; slot < kSlots; ++slot)
      differ |= std::bit_cast<std::uint64_t>(m.fit[j][slot]) ^ std::bit_cast<std::uint64_t>(t.fit[m.set[j]][slot]);
  return differ == 0;
}

// A side's fits are fixed once its game is set up, so an entry checked against them once
// needs no second look in that game; a side set up by hand (no id) is checked every time.
bool fits_match(SeatMemo& m, const TeamState& t) {
  if (t.fits_id != 0 && m.fits_id == t.fits_id) return true;
  if (!same_fits(m, t)) return false;
  m.fits_id = t.fits_id;
  return true;
}


// Whether a memo's leaders answer a walk whose largest |score| is at most `magnitude`.
bool leaders_hold(const SeatMemo& m, double magnitude) {
  const double d = max_of(m.magnitude, magnitude) * 0x1p-44;
  return m.gap > kSeatTie + d && m.spread + d < kSeatTie;
}

// The leader the walk of `five`, in this order, tries first. (Every player index of a kept
// five is below 64, as five_mask requires.)
const FiveBytes& first_leader(const SeatMemo& m, const std::array<std::size_t, kSlots>& five) {
  if (m.leaders == 1) return m.seated[0];
  std::array<std::uint8_t, 64> place;  // place in `five` of each of its players
  for (std::size_t p = 0; p < kSlots; ++p) place[five[p]] = static_cast<std::uint8_t>(p);
  std::size_t best = 0, best_n = 120;
  for (std::size_t k = 0; k < m.leaders; ++k) {
    std::size_t code = 0;
    for (std::size_t slot = kSlots; slot-- > 0;) code = code * kSlots + place[m.seated[k][slot]];
    const std::size_t n = kWalkOrder[code];
    if (n < best_n) best_n = n, best = k;
  }
  return m.seated[best];
}

// Keeps a walk's leaders when they answer later walks of the five; whether the entry was written.
bool remember(SeatMemo& memo, const TeamState& t, const std::array<std::size_t, kSlots>& five, std::uint64_t mask,
              Walk& w, double magnitude, double most_cut, const std::array<std::size_t, kSlots>& chosen) {
  // The largest sum but the walk's best: only a best above it by more than kLeaders can be
  // the one leader.
  // (Sums are finite here, so the largest is the same in any order of looking: four at a time.)
  double second = 0.0;
  if (w.second) {
    second = *w.second;
  } else {
    w.sums[w.best] = -std::numeric_limits<double>::infinity();
    std::array<double, 4> most;
    most.fill(-std::numeric_limits<double>::infinity());
    for (std::size_t n = 0; n < 120; n += 4)
      for (std::size_t k = 0; k < 4; ++k) most[k] = std::max(most[k], w.sums[n + k]);
    w.sums[w.best] = w.best_sum;
    second = std::max(std::max(most[0], most[1]), std::max(most[2], most[3]));
  }
  const double top = std::max(w.best_sum, second);
  std::array<std::uint8_t, kMostLeaders> leader{};
  std::size_t leaders = 0;
  double gap = 0.0, spread = 0.0;
  if (w.best_sum - second > kLeaders) {
    leader[leaders++] = static_cast<std::uint8_t>(w.best);
    gap = w.best_sum - second;
  } else {
    double least = top, other = -std::numeric_limits<double>::infinity();
    for (std::size_t n = 0; n < 120; ++n) {
      const double sum = w.sums[n];
      if (sum >= top - kLeaders) {
        if (leaders == kMostLeaders) return false;
        leader[leaders++] = static_cast<std::uint8_t>(n);
        least = std::min(least, sum);
      } else {
        other = std::max(other, sum);
      }
    }
    gap = least - other;
    spread = top - least;
  }
  const double d = magnitude * 0x1p-44;
  if (!(gap > kSeatTie + d && spread + d < kSeatTie)) return false;  // the entry there stays

  SeatMemo& m = memo;
  m.mask = mask;
  m.fits_id = t.fits_id;
  // The five in increasing order: the mask's bits from the lowest.
  std::uint64_t bits = mask;
  for (std::size_t k = 0; k < kSlots; ++k, bits &= bits - 1) m.set[k] = static_cast<std::uint8_t>(std::countr_zero(bits));
  m.leaders = static_cast<std::uint8_t>(leaders);
  for (std::size_t k = 0; k < leaders; ++k)
    for (std::size_t slot = 0; slot < kSlots; ++slot)
      m.seated[k][slot] = static_cast<std::uint8_t>(five[kArrangements.place[leader[k]][slot]]);
  m.gap = gap;
  m.spread = spread;
  for (std::size_t j = 0; j < kSlots; ++j) m.fit[j] = t.fit[m.set[j]];
  // |fit| is at most |fit - cut| + cut.
  m.largest_fit = magnitude + most_cut;
  m.magnitude = magnitude;
  m.last_five = five_bytes(five);
  m.last_seated = five_bytes(chosen);
  // The walk just made must have taken the leader the memo gives; else the entry is dropped.
  if (first_leader(m, five) != m.last_seated) m.mask = 0;
  return true;
}

// Keeps a walk's leaders in the entry `memo` of `memos`, and its mask beside the others.
void remember_in(SeatMemos& memos, SeatMemo& memo, const TeamState& t, const std::array<std::size_t, kSlots>& five,
                 std::uint64_t mask, Walk& w, double magnitude, double most_cut,
                 const std::array<std::size_t, kSlots>& chosen) {
  const std::size_t at = static_cast<std::size_t>(&memo - memos.entries.data());
  const bool fresh = memos.masks[at] != mask;
  if (!remember(memo, t, five, mask, w, magnitude, most_cut, chosen)) return;
  memos.masks[at] = memo.mask;
  if (fresh && memo.mask == mask) {
    std::uint8_t& next = memos.next[at / kMemoWays];
    next = static_cast<std::uint8_t>((next + 1) % kMemoWays);
  }
}

std::array<std::size_t, kSlots> seat(const TeamState& t, const std::array<std::size_t, kSlots>& five,
                                     SeatMemos* memos) {
  const std::uint64_t mask = memos ? five_mask(five) : 0;
  const std::size_t place = mask != 0 ? memo_place(*memos, mask) : 0;
  SeatMemo* memo = mask != 0 ? &memos->entries[place] : nullptr;
  if (memo && memos->masks[place] == mask && fits_match(*memo, t)) {
    // Every |score| is at most the largest |fit| plus the largest cut.
    double cut = 0.0;
    for (std::size_t i : five) cut = max_of(cut, seat_cut(t, i));
    if (leaders_hold(*memo, memo->largest_fit + cut)) {
      const FiveBytes asked = five_bytes(five);
      if (asked != memo->last_five) {
        memo->last_five = asked;
        memo->last_seated = first_leader(*memo, five);
      }
      return five_of_bytes(memo->last_seated);
    }
  }

  Score score;
  double magnitude = 0.0;
  bool finite = true;  // every score, and so every sum of five, a finite number
  double most_cut = 0.0;
  for (std::size_t p = 0; p < kSlots; ++p) {
    const double cut = seat_cut(t, five[p]);
    most_cut = std::max(most_cut, cut);
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      const double v = t.fit[five[p]][slot] - cut;
      score[p * kSlots + slot] = v;
      finite = finite && std::fabs(v) <= kFiniteScore;
      magnitude = std::max(magnitude, std::fabs(v));
    }
  }
  Walk w;
  walk_arrangements(score, w, finite);
  std::array<std::size_t, kSlots> out{};
  for (std::size_t slot = 0; slot < kSlots; ++slot) out[slot] = five[kArrangements.place[w.best][slot]];
  if (memo && finite) remember_in(*memos, *memo, t, five, mask, w, magnitude, most_cut, out);
  return out;
}

}  // namespace

// Built for each machine kind, as the walk is the dead ball's most work: its lanes take the
// widest registers there are.
QUILL_MACHINE_CLONES std::array<std::size_t, kSlots> walked_seating(const TeamState& t,
                                                                  const std::array<std::size_t, kSlots>& five) {
  return seat(t, five, nullptr);
}

QUILL_MACHINE_CLONES std::array<std::size_t, kSlots> kept_seating(const TeamState& t, std::uint8_t side,
                                                                const std::array<std::size_t, kSlots>& five) {
  return seat(t, five, &seat_memos(side));
}

}  // namespace quill
