/*
 * Works out the season preview in one pass over plain inputs. A lookup context of powers,
 * conferences and poll ranks is built first, and the helpers then read it to fill one part of the
 * result after another. Some parts depend on earlier ones: the unit ranks need the program's
 * conference, the conference pick needs its poll rank, and departures and rotation need last
 * season's lines. The lookups keep pointers and references into the inputs, which must stay
 * unchanged while the preview is built.
 */
#include "app/odds/preview_model.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <unordered_map>

#include <fmt/core.h>

#include "common/ordinal.hpp"
#include "engine/league/class_year.hpp"

namespace quill::app {

// A neutral floor overrides `home` and gives neither side the home flag. For a road game the
// chance is taken from the host's side and turned round: a host at 0.65 leaves the visitor 0.35.
double win_probability(double pu, double po, bool home, bool neutral) {
  if (neutral || home) return win_chance(pu, po, !neutral);
  return 1.0 - win_chance(po, pu, true);
}

namespace {

using UnitsMap = std::map<std::int64_t, UnitProfile>;

// The order must match the indexes of `unit_at`, since `rank_units` pairs label and figure by
// index.
constexpr std::array<std::string_view, 4> kUnitLabels = {"Offense", "Defense", "Rebounding", "Bench"};
constexpr std::uint32_t kTop = 25;
// A program met in the schedule without units (no rostered player) is valued at the bottom
// of the rating scale, as a roster too short to field a team is.
constexpr double kFloorPower = 20.0;

double unit_at(const UnitProfile& u, std::size_t i) {
  switch (i) {
    case 0: return u.offense;
    case 1: return u.defense;
    case 2: return u.rebounding;
    default: return u.bench;
  }
}

// 1 + the programs whose value beats `mine` by more than the tolerance.
template <class Values>
std::uint32_t rank_of(double mine, const Values& values) {
  // For 75 among 80, 75, 75 and 60 only the 80 counts, so both 75s rank 2 and the 60 ranks 4. The
  // program's own value may be in the list, as it never beats itself.
  std::uint32_t better = 0;
  for (double v : values) {
    if (v > mine + 1e-9) ++better;
  }
  return better + 1;
}

// Drops ranks below the top 25, so rank 25 stays and 26 becomes none. The program's own poll rank
// does not pass through here.
std::optional<std::uint32_t> top_rank(std::optional<std::uint32_t> rank) {
  if (rank && *rank <= kTop) return rank;
  return std::nullopt;
}

// "12.3 PPG · 4.5 RPG · 6.7 APG" over the season's games.
std::string per_game_line(const StatTotals& t) {
  const double g = static_cast<double>(t.g);
  // A line without games gives zeros instead of a division by zero; 123 points in 10 games read
  // 12.3.
  const auto per = [&](double v) { return t.g == 0 ? 0.0 : v / g; };
  return fmt::format("{:.1f} PPG \u00b7 {:.1f} RPG \u00b7 {:.1f} APG", per(t.pts), per(static_cast<double>(t.orb + t.drb)),
                     per(t.ast));
}

// The league as the program's figures are ranked against it.
struct Context {
  std::int64_t u = 0;
  const UnitsMap& units;
  std::unordered_map<std::int64_t, double> power;
  std::unordered_map<std::int64_t, const PreviewProgram*> cards;  // the programs with a conference
  std::unordered_map<std::int64_t, std::uint32_t> poll;  // program -> rank in Y's poll
  std::string conference;
  double power_of(std::int64_t program) const {
    const auto it = power.find(program);
    return it == power.end() ? kFloorPower : it->second;
  }
  std::optional<std::uint32_t> poll_rank_of(std::int64_t program) const {
    const auto it = poll.find(program);
    if (it == poll.end()) return std::nullopt;
    return it->second;
  }
  std::string school_of(std::int64_t program) const {
    const auto it = cards.find(program);
    return it == cards.end() ? std::string() : it->second->school;
  }
  bool in_conference(std::int64_t program) const {
    const auto it = cards.find(program);
    // Only programs with a conference are put in `cards`, so the abbreviation can be read without
    // a check.
    return it != cards.end() && *it->second->conference == conference;
  }
};

void rank_units(const Context& x, SeasonPreview& p, const UnitProfile& mine) {
  for (std::size_t i = 0; i < kUnitLabels.size(); ++i) {
    std::vector<double> all, conf;
    all.reserve(x.units.size());
    for (const auto& [program, u] : x.units) {
      all.push_back(unit_at(u, i));
      // The conference list includes the program itself, so its best unit can rank 1 there while
      // standing much lower nationally.
      if (x.in_conference(program)) conf.push_back(unit_at(u, i));
    }
    const double v = unit_at(mine, i);
    p.units.push_back(PreviewUnit{kUnitLabels[i], v, rank_of(v, all), rank_of(v, conf), std::nullopt});
  }
}

void build_conference_table(const Context& x, SeasonPreview& p, const std::map<std::int64_t, TeamOdds>& outlooks) {
  for (const auto& [program, u] : x.units) {
    // Rows need units, the same conference and an outlook; a program lacking one of these is left
    // out and does not count towards `conf_size`.
    if (!x.in_conference(program)) continue;
    const auto o = outlooks.find(program);
    if (o == outlooks.end()) continue;
    const TeamOdds& t = o->second;
    p.conference_table.push_back(ConferenceTableRow{program, x.school_of(program), top_rank(x.poll_rank_of(program)),
                                                    x.power_of(program), t.wins, t.losses, t.conf_wins, t.conf_losses,
                                                    t.conf_title, t.field});
  }
  // The floor of 1.0 keeps the share at zero when no conference games were simulated. With 12 wins
  // and 4 losses the share is 0.75.
  const auto share = [](const ConferenceTableRow& r) { return r.conf_wins / std::max(r.conf_wins + r.conf_losses, 1.0); };
  // The best share comes first, then the higher power. `strong_order` gives doubles a total order,
  // which the sort needs, and full ties keep the program id order of the map.
  std::stable_sort(p.conference_table.begin(), p.conference_table.end(),
                   [&](const ConferenceTableRow& a, const ConferenceTableRow& b) {
                     if (const auto o = std::strong_order(share(a), share(b)); o != 0) return o > 0;
                     return std::strong_order(a.power, b.power) > 0;
                   });
  p.conf_size = static_cast<std::uint32_t>(p.conference_table.size());
}

std::uint32_t sos_rank(const Context& x, const std::vector<GameSides>& games) {
  std::unordered_map<std::int64_t, std::pair<double, std::int64_t>> sums;
  for (const GameSides& g : games) {
    // Each game is entered for both sides, so an opponent met three times weighs three times in
    // the average.
    auto& home = sums[g.home_id];
    home.first += x.power_of(g.away_id);
    ++home.second;
    auto& away = sums[g.away_id];
    away.first += x.power_of(g.home_id);
    ++away.second;
  }
  const auto sos = [&](std::int64_t program) {
    const auto it = sums.find(program);
    // A program without games gets 0.0, and so ranks below those that have a schedule.
    if (it == sums.end()) return 0.0;
    return it->second.first / static_cast<double>(std::max<std::int64_t>(it->second.second, 1));
  };
  std::vector<double> all;
  all.reserve(x.units.size());
  for (const auto& [program, u] : x.units) all.push_back(sos(program));
  // Rank 1 is the hardest schedule. Opponents of power 70, 70 and 40 average 60, which is compared
  // with the averages of the programs that have units.
  return rank_of(sos(x.u), all);
}

void build_schedule(const Context& x, SeasonPreview& p, const std::vector<SideGame>& games) {
  const double pu = x.power_of(x.u);
  for (const SideGame& g : games) {
    const double po = x.power_of(g.opponent_id);
    const double prob = win_probability(pu, po, g.home, g.neutral);
    ScheduleSeries* s = p.schedule.empty() ? nullptr : &p.schedule.back();
    // A series is a run of neighbouring games with the same week, opponent and home flag, so the
    // input must be in day order. The first game supplies the name, the conference flag and the
    // rank.
    if (s == nullptr || s->week != g.week || s->opponent_id != g.opponent_id || s->home != g.home) {
      p.schedule.push_back(ScheduleSeries{g.week, {}, g.opponent_id, g.opponent, g.home, g.conference,
                                          top_rank(x.poll_rank_of(g.opponent_id)), po, 0.0, 0.0, std::nullopt});
      // Adding an element may move the vector's storage, so the pointer is taken again from the
      // new last element.
      s = &p.schedule.back();
    }
    s->days.push_back(g.weekday);
    s->expected_wins += prob;
    // The sum is updated first and divided by the days so far, so the average is right after each
    // game: chances of 0.6 and 0.5 give 1.1 expected wins and 0.55.
    s->win_prob = s->expected_wins / static_cast<double>(s->days.size());
    // Both scores must be present. The record is created at the first played game, so an unplayed
    // series has none instead of 0-0.
    if (g.ours && g.theirs) {
      if (!s->record) s->record = WinLossRecord{0, 0};
      if (*g.theirs < *g.ours) ++s->record->wins;
      else ++s->record->losses;
    }
    // Games on a neutral floor count as neither home nor away, so the two totals can fall short of
    // the schedule.
    if (!g.neutral) ++(g.home ? p.home_games : p.away_games);
  }
  for (const ScheduleSeries& s : p.schedule) {
    if (s.poll_rank) ++p.ranked_series;
  }
}

struct LastLine {
  std::string line;
  double ws = 0.0;
};

// Last season's player lines, with the share of their win shares still on the roster.
struct LastSeason {
  std::unordered_map<std::int64_t, LastLine> lines;
  std::optional<double> ws_returning;
};

LastSeason last_season(const std::vector<LastSeasonLine>& lines,
                       const std::unordered_map<std::int64_t, const RosterMember*>& on_roster) {
  LastSeason out;
  double total = 0.0, back = 0.0;
  for (const LastSeasonLine& l : lines) {
    out.lines.emplace(l.player_id, LastLine{per_game_line(l.totals), l.ws});
    // Negative win shares count as zero in both sums, which keeps the share between 0 and 1. With
    // 4.0, 3.0 and -1.0, and only the first player back, it is 4/7.
    total += std::max(l.ws, 0.0);
    if (on_roster.contains(l.player_id)) back += std::max(l.ws, 0.0);
  }
  // Too small a total gives no share at all, as a ratio of tiny numbers would say little.
  if (total > 0.5) out.ws_returning = std::clamp(back / total, 0.0, 1.0);
  return out;
}

PreviewPlayer complete_player(std::int64_t id, Position position, std::int32_t ovr,
                              const std::unordered_map<std::int64_t, const RosterMember*>& roster,
                              const std::unordered_map<std::int64_t, LastLine>& lines) {
  // These defaults remain for a player missing from the roster: an empty name and "--" as his
  // class.
  PreviewPlayer out{id, {}, position, "--", ovr, {}, std::nullopt};
  if (const auto r = roster.find(id); r != roster.end()) {
    out.name = r->second->name;
    out.class_label = r->second->class_label;
  }
  if (const auto l = lines.find(id); l != lines.end()) {
    out.line = l->second.line;
    out.ws = l->second.ws;
  } else {
    // This test reads the class set above, so the roster lookup has to come first.
    out.line = out.class_label == "FR" ? "Freshman" : "Did not play";
  }
  return out;
}

// A player of the rotation as the rotation screen lists him: his listing and his overall at
// each position, rounded.
struct RotationEntry {
  Position listed = Position::SF;
  std::array<std::int32_t, kPositionCount> ovr_at{};
};

std::unordered_map<std::int64_t, RotationEntry> rotation_entries(const std::vector<Player>& roster) {
  std::unordered_map<std::int64_t, RotationEntry> out;
  for (const Player& pl : roster) {
    RotationEntry e{pl.listed, {}};
    for (std::size_t k = 0; k < kPositionCount; ++k) {
      // `build_rotation` reads this array by the position's enum value, so the order of
      // `kPositions` must agree with the enum. Halves round away from zero: 71.5 becomes 72.
      e.ovr_at[k] = static_cast<std::int32_t>(std::lround(overall_at_position(pl, kPositions[k])));
    }
    out.emplace(pl.id, e);
  }
  return out;
}

void build_rotation(SeasonPreview& p, const StoredCard& card, const std::vector<Player>& players,
                    const std::unordered_map<std::int64_t, const RosterMember*>& roster,
                    const std::unordered_map<std::int64_t, LastLine>& lines) {
  const std::unordered_map<std::int64_t, RotationEntry> rows = rotation_entries(players);
  const auto& order = card.order;
  // The first places of the order are the starters, one per position, and each is rated at the
  // slot he fills instead of his listed position. Minutes are not looked at here.
  for (std::size_t i = 0; i < std::min<std::size_t>(order.size(), kPositionCount); ++i) {
    const Position slot = kPositions[i];
    const auto r = rows.find(order[i]);
    const std::int32_t ovr = r == rows.end() ? 0 : r->second.ovr_at[static_cast<std::size_t>(slot)];
    p.lineup.push_back(RotationSlot{std::string(position_name(slot)), complete_player(order[i], slot, ovr, roster, lines)});
  }
  // Order and minutes run in parallel, so the shorter one sets the limit.
  const std::size_t n = std::min(order.size(), card.minutes.size());
  for (std::size_t i = kPositionCount; i < n; ++i) {
    if (card.minutes[i] == 0) continue;
    const auto r = rows.find(order[i]);
    const Position listed = r == rows.end() ? Position::SF : r->second.listed;
    const std::int32_t ovr = r == rows.end() ? 0 : r->second.ovr_at[static_cast<std::size_t>(listed)];
    // The label comes from the place in the order, not from the bench rows so far: index 7 is
    // labelled with the ordinal of 8 even if index 6 had no minutes.
    p.bench.push_back(RotationSlot{ordinal(i + 1), complete_player(order[i], listed, ovr, roster, lines)});
  }
}

}  // namespace

// The program must have units, and `former` must hold each player with a line who is off the
// roster; otherwise the `at` lookups throw.
SeasonPreview season_preview_of(const PreviewInputs& in) {
  SeasonPreview p;
  p.year = in.year;
  const std::int64_t u = in.program_id;
  // 1. the league: powers, conferences and this season's poll
  Context x{u, in.units, {}, {}, {}, {}};
  for (const PreviewProgram& program : in.programs) {
    if (program.conference) x.cards.emplace(program.id, &program);
  }
  for (const auto& [program, units] : in.units) x.power.emplace(program, unit_power(units));
  if (const auto it = x.cards.find(u); it != x.cards.end()) x.conference = *it->second->conference;
  p.conference = x.conference;
  for (const PollPlace& r : in.poll) x.poll.emplace(r.program_id, r.rank);
  p.poll_rank = x.poll_rank_of(u);
  std::optional<UnitProfile> last_units;
  for (const PollPlace& r : in.last_poll) {
    if (r.program_id != u) continue;
    p.last_poll_rank = r.rank;
    last_units = r.units;
    break;
  }
  // 2. the four units with their ranks
  rank_units(x, p, in.units.at(u));
  // Both loops go by the same unit index, so `units` must be filled before last season's figures
  // are added.
  if (last_units) {
    for (std::size_t i = 0; i < p.units.size(); ++i) p.units[i].last = unit_at(*last_units, i);
  }
  // 3. the projection, the conference table and the conference's pick
  if (const auto o = in.outlooks.find(u); o != in.outlooks.end()) p.projection = o->second;
  build_conference_table(x, p, in.outlooks);
  // An unranked program takes the largest number, which places it behind all of its conference's
  // programs in the poll. With conference members at 3, 9 and 14, the one at 14 is the third pick.
  const std::uint32_t my_poll = p.poll_rank.value_or(std::numeric_limits<std::uint32_t>::max());
  p.conf_poll_rank = 1;
  for (const PollPlace& r : in.poll) {
    if (r.conference == x.conference && r.rank < my_poll) ++p.conf_poll_rank;
  }
  // 4. the strength of schedule and the schedule in series
  p.sos_rank = sos_rank(x, in.games);
  build_schedule(x, p, in.schedule);
  // 5. last season's lines and the win shares that return
  std::unordered_map<std::int64_t, const RosterMember*> on_roster;
  for (const RosterMember& r : in.roster) on_roster.emplace(r.id, &r);
  const LastSeason last = last_season(in.lines, on_roster);
  p.ws_returning = last.ws_returning;
  // 6. departures, newcomers and the returning count
  for (const LastSeasonLine& l : in.lines) {
    // A player still on the roster is no departure. The others show last season's class, hence the
    // year before, with an overall from their present ratings.
    if (on_roster.contains(l.player_id)) continue;
    const FormerPlayer& now = in.former.at(l.player_id);
    p.departures.push_back(PreviewPlayer{l.player_id, now.name, now.position,
                                         std::string(class_year_label(in.year - 1, now.hs_class)),
                                         overall_rating(now.position, now.ratings), last.lines.at(l.player_id).line, l.ws});
  }
  // Largest win shares first, with the id settling ties so that the order is repeatable. Each
  // departure was given `ws` above, so it can be read directly.
  std::stable_sort(p.departures.begin(), p.departures.end(), [](const PreviewPlayer& a, const PreviewPlayer& b) {
    if (const auto o = std::strong_order(*a.ws, *b.ws); o != 0) return o > 0;
    return a.id < b.id;
  });
  for (const FirstYear& f : in.first_years) {
    p.newcomers.push_back(Newcomer{f.id, f.name, f.position, overall_rating(f.position, f.ratings), f.stars, f.potential});
  }
  std::stable_sort(p.newcomers.begin(), p.newcomers.end(), [](const Newcomer& a, const Newcomer& b) {
    if (a.ovr != b.ovr) return a.ovr > b.ovr;
    return a.id < b.id;
  });
  for (const RosterMember& r : in.roster) {
    if (r.class_label != "IN" && r.class_label != "FR") ++p.returning;
  }
  // 7. the rotation: lineup and bench
  build_rotation(p, in.card, in.players, on_roster, last.lines);
  // 8. the offseason's risers
  for (const OverallRise& g : in.rises) {
    // The input order is kept. A riser who is not on the roster keeps his figures, with an empty
    // name and the default position.
    const auto r = on_roster.find(g.player_id);
    p.breakouts.push_back(Breakout{g.player_id, r == on_roster.end() ? std::string() : r->second->name,
                                   r == on_roster.end() ? Position::SF : r->second->position, g.before, g.after});
  }
  // 9. the program's name, power and power rank
  p.school = x.school_of(u);
  p.power = x.power_of(u);
  std::vector<double> powers;
  powers.reserve(x.power.size());
  // Powers are gathered over the programs with units, so one valued at the floor for lack of a
  // roster does not enter the ranking.
  for (const auto& [program, units] : in.units) powers.push_back(x.power_of(program));
  p.power_rank = rank_of(p.power, powers);
  return p;
}

}  // namespace quill::app
