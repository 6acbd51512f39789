/*
 * Builds the sides that the simulation tests play with and turns a finished game into text that
 * can be compared. The average side uses no random numbers, so one first id always gives one side.
 * The random side takes its draws from the caller's generator and passes that same generator on
 * for the strategy, so a second side built from it continues where the first stopped. Adding,
 * removing or reordering a draw therefore changes the sides that a given seed produces.
 */
#include "tests/sim/fixtures.hpp"

#include <cmath>

#include "common/json/json.hpp"
#include "engine/records/play.hpp"

namespace quill::test {

namespace {

// finishing post mid three ft handle passing iq orb drb perd intd ath stamina
constexpr std::array<std::array<double, kRatingCount>, 5> kShape = {{
    {48, 35, 52, 56, 58, 62, 62, 56, 35, 40, 56, 38, 56, 55},  // PG
    {50, 38, 54, 57, 56, 55, 52, 52, 40, 44, 55, 42, 56, 54},  // SG
    {52, 45, 50, 50, 52, 50, 48, 50, 48, 52, 52, 50, 54, 52},  // SF
    {54, 56, 46, 42, 48, 42, 44, 48, 58, 58, 45, 58, 50, 50},  // PF
    {56, 60, 42, 34, 45, 36, 40, 46, 62, 62, 40, 62, 48, 48},  // C
}};
// Indexed by position in the same order as the rows of kShape, so the two tables must be reordered
// together.
constexpr std::int32_t kHeight[5] = {74, 76, 79, 81, 83};

double one_decimal(double v) { return std::round(v * 10.0) / 10.0; }

}  // namespace

Side average_side(std::int64_t first_id) {
  Side s;
  // The minutes sum to 200, five floor places for 40 minutes: 150 for the starters and 50 for the
  // bench.
  constexpr std::uint8_t kMinutes[10] = {32, 31, 30, 29, 28, 20, 14, 9, 5, 2};
  for (int i = 0; i < 10; ++i) {
    const int pos = i % 5;
    Player p;
    p.id = first_id + i;
    p.listed = static_cast<Position>(pos);
    p.height = kHeight[pos];
    // A starting point guard's first rating is 48 + 1.5 = 49.5 and his substitute's is 48 - 1.5 =
    // 46.5.
    for (std::size_t r = 0; r < kRatingCount; ++r) p.ratings[r] = kShape[pos][r] + (i < 5 ? 1.5 : -1.5);
    p.condition = 100;
    s.players.push_back(p);
    s.minutes.push_back(kMinutes[i]);
  }
  return s;
}

Strategy random_strategy(Rng& rng) {
  // Both ends of the range can be drawn, so pick(5) gives 0 to 4. Each count has to match its
  // enum: a value added there stays untested until the count grows.
  auto pick = [&](int n) { return static_cast<std::uint8_t>(rng.range(0, n - 1)); };
  Strategy s;
  s.tempo = static_cast<Tempo>(pick(5));
  s.focus = static_cast<Focus>(pick(3));
  s.defense = static_cast<Defense>(pick(4));
  s.diet = static_cast<Diet>(pick(3));
  s.movement = static_cast<Movement>(pick(3));
  s.glass = static_cast<Glass>(pick(3));
  s.sets.pick_and_roll = static_cast<SetWeight>(pick(3));
  s.sets.post_up = static_cast<SetWeight>(pick(3));
  s.sets.isolation = static_cast<SetWeight>(pick(3));
  s.sets.spot_up = static_cast<SetWeight>(pick(3));
  s.coverage = static_cast<Coverage>(pick(4));
  s.help = static_cast<Help>(pick(3));
  s.closeouts = static_cast<Closeouts>(pick(3));
  s.hands = static_cast<Hands>(pick(3));
  s.contact = static_cast<Contact>(pick(3));
  s.rules.protect = static_cast<Protect>(pick(3));
  s.rules.chase = static_cast<Chase>(pick(3));
  s.rules.fouls = static_cast<FoulTrouble>(pick(3));
  s.rules.rest = static_cast<Rest>(pick(3));
  s.rules.garbage = static_cast<Garbage>(pick(3));
  return s;
}

Side random_side(Rng& rng, std::int64_t first_id) {
  Side s;
  const int n = rng.range(8, 13);
  constexpr std::uint8_t kMinutes[13] = {34, 33, 31, 30, 29, 18, 12, 7, 4, 2, 0, 0, 0};
  int total = 0;
  for (int i = 0; i < n; ++i) {
    Player p;
    p.id = first_id + i;
    // The first five cover each position once without a draw; only the bench positions are random.
    const int pos = i < 5 ? i : rng.range(0, 4);
    p.listed = static_cast<Position>(pos);
    p.height = kHeight[pos] + rng.range(-2, 2);
    for (double& r : p.ratings) r = one_decimal(30.0 + 40.0 * rng.uniform());
    p.condition = static_cast<std::uint8_t>(rng.range(70, 100));
    // The second draw happens only when the first is 0.6 or more, so players use up different
    // numbers of draws.
    p.role = rng.uniform() < 0.6 ? Role::Auto : static_cast<Role>(rng.range(0, 5));
    p.freedom = rng.uniform() < 0.6 ? Freedom::Normal : static_cast<Freedom>(rng.range(0, 2));
    s.players.push_back(p);
    s.minutes.push_back(kMinutes[i]);
    total += kMinutes[i];
  }
  // Short rosters miss the end of the minutes table, so the starters take up the rest in turn.
  // Eight players total 194; the six missing minutes go two to the first starter and one to each
  // of the others. The bound on k ends the loop even if all five reach 40.
  for (int k = 0; total < 200 && k < 200; ++k) {
    std::uint8_t& m = s.minutes[static_cast<std::size_t>(k % 5)];
    if (m < 40) {
      ++m;
      ++total;
    }
  }
  // Drawn last, so a change to the strategy draws leaves this side's players as they were.
  s.strategy = random_strategy(rng);
  return s;
}

// Keys are written in a fixed order, which makes equal results equal text. A result field not
// written here can differ without any comparison noticing.
std::string result_json(const GameResult& r) {
  json::Writer w;
  w.begin_object();
  auto periods = [&](std::string_view name, const std::vector<std::uint16_t>& v) {
    w.key(name);
    w.begin_array();
    for (auto p : v) w.uinteger(p);
    w.end_array();
  };
  auto lines = [&](std::string_view name, const std::vector<BoxLine>& v) {
    w.key(name);
    w.begin_array();
    for (const auto& l : v) write_box_line(w, l);
    w.end_array();
  };
  periods("away_periods", r.away_periods);
  periods("home_periods", r.home_periods);
  lines("away_lines", r.away_lines);
  lines("home_lines", r.home_lines);
  w.key("plays");
  write_play_list(w, r.plays);
  w.member("away_pts", static_cast<unsigned>(r.away_pts));
  w.member("home_pts", static_cast<unsigned>(r.home_pts));
  w.member("away_poss", static_cast<unsigned>(r.away_poss));
  w.member("home_poss", static_cast<unsigned>(r.home_poss));
  w.end_object();
  return w.take();
}

}  // namespace quill::test
