/*
 * Builds a season's games on a shared Board that records who is busy in which slot, who has met
 * and who has hosted. generate_schedule first places the conference rounds, then the optional
 * holiday events, and last fills the open slots, which relies on the marks left by the first two.
 * The generator is passed through all stages, so a change in the order or number of draws changes
 * the schedule. The day and week helpers at the end stand apart and also take negative days.
 */
#include "engine/league/schedule.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "common/float_order.hpp"
#include "engine/geo.hpp"

namespace quill {

namespace {

constexpr std::uint32_t kWeeks = 15;
// Weeks 5 to 14 with two slots each make the 20 of kConferenceSlots; the constants must change
// together, since play_conferences counts that many back from the end.
constexpr std::uint32_t kConferenceWeek = 5;
// Week 2 is days 14 to 20, which holds all of kHolidayDays.
constexpr std::uint32_t kHolidayWeek = 2;
constexpr std::size_t kBye = static_cast<std::size_t>(-1);

// Penalties added to a distance in miles, where the lowest score wins. Ignoring jitter, an unmet
// conference rival 500 miles away scores 2500 and still beats a rematch next door at 5000.
constexpr double kSameConference = 2000.0;
constexpr double kAlreadyMet = 5000.0;
constexpr double kJitter = 150.0;

// Working state of one run, indexed by program position.
struct Board {
  std::size_t n = 0;
  std::size_t slots = 0;
  std::vector<double> distance;     // n x n, ordered pairs
  std::vector<std::uint8_t> busy;   // n x slots
  std::vector<std::uint8_t> met;    // n x n, symmetric
  // Lets fill_slot even out home games; neutral games are left out because neither side hosts.
  std::vector<std::uint32_t> home;  // non-neutral games hosted
  std::vector<ScheduledGame> games;

  bool is_busy(std::size_t p, std::size_t slot) const { return busy[p * slots + slot] != 0; }
  void mark_busy(std::size_t p, std::size_t slot) { busy[p * slots + slot] = 1; }
  bool has_met(std::size_t a, std::size_t b) const { return met[a * n + b] != 0; }
  void mark_met(std::size_t a, std::size_t b) { met[a * n + b] = met[b * n + a] = 1; }
};

std::vector<std::size_t> positions(std::size_t n) {
  std::vector<std::size_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = i;
  return v;
}

// Shuffles places with the generator's list shuffle, which permutes by length alone.
void shuffle_places(std::vector<std::size_t>& places, Rng& rng) {
  std::vector<std::uint64_t> v(places.begin(), places.end());
  rng.shuffle(v);
  for (std::size_t i = 0; i < v.size(); ++i) places[i] = static_cast<std::size_t>(v[i]);
}

void play_conferences(std::span<const ScheduleProgram> programs, std::uint32_t conference_games,
                      std::span<const GameSlot> slots, Board& board, Rng& rng) {
  // The ordered map visits conferences by ascending id, which fixes the order in which they draw
  // from the generator.
  std::map<std::int64_t, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < programs.size(); ++i) groups[programs[i].conference_id].push_back(i);
  const std::size_t first_conference_slot = slots.size() - kConferenceSlots;

  for (auto& [conference, members] : groups) {
    if (members.size() < 2) continue;
    shuffle_places(members, rng);
    const auto rounds = round_robin_rounds(members.size());
    const std::size_t played = conference_rounds(members.size(), conference_games);
    for (std::size_t j = 0; j < played; ++j) {
      // Rounds are packed against the end of the season: with 18 played, the first two conference
      // slots stay open for fill_slot and every conference finishes in the last slot.
      const std::size_t slot = first_conference_slot + kConferenceSlots - played + j;
      for (const RoundGame& rg : rounds[j]) {
        const std::size_t h = members[rg.home], a = members[rg.away];
        board.mark_busy(h, slot);
        board.mark_busy(a, slot);
        board.mark_met(h, a);
        ++board.home[h];
        board.games.push_back(ScheduledGame{programs[h].id, programs[a].id, slots[slot].day, true, false});
      }
    }
  }
}

void play_holiday_events(std::span<const ScheduleProgram> programs, Board& board, Rng& rng) {
  const std::size_t n = programs.size();
  std::vector<double> key(n);
  // The noise lets programs of similar prestige change places, so the groups of four are of like
  // strength without being fixed by prestige.
  for (std::size_t i = 0; i < n; ++i) key[i] = static_cast<double>(programs[i].prestige) + 12.0 * rng.normal();
  auto order = positions(n);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return total_greater(key[a], key[b]); });

  // Members g0..g3: (g0 g1, g2 g3), (g0 g2, g1 g3), (g0 g3, g1 g2).
  static constexpr std::array<std::array<std::size_t, 4>, 3> kPairs{{{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}}};
  // The one to three programs left over when n is not a multiple of 4 get no event.
  for (std::size_t g = 0; g + 4 <= n; g += 4) {
    for (std::size_t r = 0; r < 3; ++r) {
      for (std::size_t m = 0; m < 4; m += 2) {
        const std::size_t h = order[g + kPairs[r][m]], a = order[g + kPairs[r][m + 1]];
        // No slot is marked busy, because season_slots leaves out the holiday week; the met mark
        // makes fill_slot avoid a rematch.
        board.mark_met(h, a);
        board.games.push_back(ScheduledGame{programs[h].id, programs[a].id, kHolidayDays[r], false, true});
      }
    }
  }
}

void fill_slot(std::span<const ScheduleProgram> programs, std::size_t slot, std::uint32_t day, Board& board,
               Rng& rng) {
  std::vector<std::size_t> free;
  for (std::size_t p = 0; p < board.n; ++p)
    if (!board.is_busy(p, slot)) free.push_back(p);
  shuffle_places(free, rng);

  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  // Pairs are taken from the back of the shuffled list. With 5 free programs m starts at 4, so the
  // one in the last place sits this slot out.
  for (std::size_t m = free.size() - free.size() % 2; m > 0; m -= 2) {
    const std::size_t p = free[m - 1];
    const double* dist = &board.distance[p * board.n];
    std::size_t best = 0;
    double best_score = 0.0;
    for (std::size_t i = 0; i + 1 < m; ++i) {
      const std::size_t q = free[i];
      const double score = (programs[p].conference_id == programs[q].conference_id ? kSameConference : 0.0) +
                           dist[q] + (board.has_met(p, q) ? kAlreadyMet : 0.0) + kJitter * rng.uniform();
      // The first candidate is accepted whatever its score, since best_score starts at 0 and holds
      // no real score yet.
      if (i == 0 || score < best_score) {
        best = i;
        best_score = score;
      }
    }
    pairs.emplace_back(p, free[best]);
    // The last unpaired place moves into the gap left by the chosen opponent, so the first m - 2
    // places again hold just the unpaired programs.
    free[best] = free[m - 2];
  }

  // Hosts are drawn after all pairs are made; merging the two loops would change the order of
  // draws and with it the schedule.
  for (const auto& [p, q] : pairs) {
    board.mark_met(p, q);
    board.mark_busy(p, slot);
    board.mark_busy(q, slot);
    // A lead of two or more home games decides the host outright, without a draw. Otherwise
    // prestige tilts the odds: 20 points more give p a chance of 0.7, and a gap of 50 is held at
    // 0.85.
    const std::int64_t d = static_cast<std::int64_t>(board.home[p]) - static_cast<std::int64_t>(board.home[q]);
    bool p_hosts;
    if (d >= 2) {
      p_hosts = false;
    } else if (d <= -2) {
      p_hosts = true;
    } else {
      const double x = std::clamp(
          0.5 + static_cast<double>(programs[p].prestige - programs[q].prestige) / 100.0, 0.15, 0.85);
      p_hosts = x > rng.uniform();
    }
    const std::size_t host = p_hosts ? p : q, guest = p_hosts ? q : p;
    ++board.home[host];
    board.games.push_back(ScheduledGame{programs[host].id, programs[guest].id, day, false, false});
  }
}

}  // namespace

std::vector<GameSlot> season_slots(bool holiday_events) {
  std::vector<GameSlot> slots;
  for (std::uint32_t w = 0; w < kWeeks; ++w) {
    // Leaves 28 slots instead of 30; the conference slots are the last 20 either way.
    if (holiday_events && w == kHolidayWeek) continue;
    const bool conference = w >= kConferenceWeek;
    slots.push_back(GameSlot{7 * w + 1, conference});
    slots.push_back(GameSlot{7 * w + 5, conference});
  }
  return slots;
}

std::vector<std::vector<RoundGame>> round_robin_rounds(std::size_t members) {
  if (members < 2) return {};
  const std::size_t s = members + members % 2;
  std::vector<std::size_t> seat = positions(s);
  // An odd group gets an empty seat. It rotates with the others, so each member sits out once per
  // leg.
  if (members % 2 == 1) seat[s - 1] = kBye;

  std::vector<std::vector<RoundGame>> rounds;
  rounds.reserve(2 * (s - 1));
  for (std::size_t r = 0; r + 1 < s; ++r) {
    std::vector<RoundGame> round;
    for (std::size_t i = 0; i < s / 2; ++i) {
      const std::size_t a = seat[i], b = seat[s - 1 - i];
      if (a == kBye || b == kBye) continue;
      // Alternating by seat and round keeps seat 0 from always being at home. Four members give
      // 0-3 and 2-1, then 2-0 and 3-1, then 0-1 and 3-2, home side first.
      round.push_back((i + r) % 2 == 0 ? RoundGame{a, b} : RoundGame{b, a});
    }
    rounds.push_back(std::move(round));
    // The last seat's occupant moves to seat 1, seats 1..s-2 move up one; seat 0 stays.
    std::rotate(seat.begin() + 1, seat.end() - 1, seat.end());
  }
  // The second leg repeats the first in the same order with home and away swapped, so a prefix of
  // the list longer than s - 1 rounds starts the return games.
  for (std::size_t r = 0; r + 1 < s; ++r) {
    std::vector<RoundGame> round;
    for (const RoundGame& g : rounds[r]) round.push_back(RoundGame{g.away, g.home});
    rounds.push_back(std::move(round));
  }
  return rounds;
}

std::size_t conference_rounds(std::size_t members, std::uint32_t conference_games) {
  if (members < 2) return 0;
  // Through the signed cast, a count of 2^31 or more turns negative and is clamped to 0.
  const std::int64_t g = std::clamp<std::int64_t>(static_cast<std::int32_t>(conference_games), 0, kConferenceSlots);
  const std::int64_t k = static_cast<std::int64_t>(members);
  // Even groups play a game every round; in an odd group each member sits out one round in
  // k, so it needs g * k / (k - 1) rounds, rounded half away from zero (exactly, in integers).
  const std::int64_t rounds = k % 2 == 0 ? g : (2 * g * k + (k - 1)) / (2 * (k - 1));
  const std::int64_t seats = k + k % 2;
  // Neither the rounds that exist nor the conference slots can be exceeded: 4 members asked for 18
  // games play 6 rounds.
  return static_cast<std::size_t>(std::min({rounds, 2 * (seats - 1), std::int64_t{kConferenceSlots}}));
}

std::vector<ScheduledGame> generate_schedule(std::span<const ScheduleProgram> programs,
                                             std::uint32_t conference_games, bool holiday_events, Rng& rng) {
  const auto slots = season_slots(holiday_events);
  Board board;
  board.n = programs.size();
  board.slots = slots.size();
  board.distance.resize(board.n * board.n);
  // The distance is exactly symmetric (only signs of the differences change), so each pair
  // is computed once; this is most of the run's time.
  for (std::size_t i = 0; i < board.n; ++i)
    for (std::size_t j = i; j < board.n; ++j)
      board.distance[i * board.n + j] = board.distance[j * board.n + i] =
          distance_miles(programs[i].lat, programs[i].lon, programs[j].lat, programs[j].lon);
  board.busy.assign(board.n * board.slots, 0);
  board.met.assign(board.n * board.n, 0);
  board.home.assign(board.n, 0);

  // Conference games go first because their slots are fixed; fill_slot then sees those programs as
  // busy and their opponents as met.
  play_conferences(programs, conference_games, slots, board, rng);
  if (holiday_events) play_holiday_events(programs, board, rng);
  for (std::size_t s = 0; s < slots.size(); ++s) fill_slot(programs, s, slots[s].day, board, rng);

  std::stable_sort(board.games.begin(), board.games.end(), [](const ScheduledGame& a, const ScheduledGame& b) {
    return a.day != b.day ? a.day < b.day : a.home_id < b.home_id;
  });
  // A member of a local object is not moved implicitly, so without std::move the list would be
  // copied.
  return std::move(board.games);
}

std::string_view weekday_name(std::int32_t day) {
  static constexpr std::array<std::string_view, 7> kNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // The remainder of a negative day is negative, so 7 is added before the second one: day -1 gives
  // 6, "Sun".
  return kNames[static_cast<std::size_t>(((day % 7) + 7) % 7)];
}

std::int32_t week_of_day(std::int32_t day) {
  // Division truncates towards zero, so a negative day that is not a multiple of 7 needs one less:
  // day -1 gives q = -1 and week 0, as does day -7.
  const std::int32_t q = day / 7 - (day % 7 < 0 ? 1 : 0);  // the quotient towards minus infinity
  return q + 1;
}

WeekDays week_days(std::int32_t week) {
  // Widening before the subtraction keeps the lowest 32-bit week from overflowing.
  const std::int64_t first = 7 * (static_cast<std::int64_t>(week) - 1);
  return WeekDays{first, first + 7};
}

}  // namespace quill
