#include "app/odds/season_preview.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <limits>
#include <map>
#include <unordered_map>

#include <fmt/core.h>

#include "app/history/program_seasons.hpp"
#include "app/odds/odds_driver.hpp"
#include "app/odds/team_units.hpp"
#include "app/save/game_state.hpp"
#include "app/season/rotation_view.hpp"
#include "app/tables/poll_rows.hpp"
#include "app/tables/preview_reads.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/standings_odds.hpp"
#include "app/tables/stat_lines.hpp"
#include "engine/math/exp.hpp"
#include "app/views/view_json.hpp"
#include "common/ordinal.hpp"
#include "engine/league/class_year.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {


double win_probability(double pu, double po, bool home, bool neutral) {
  constexpr double kScale = 0.257;
  constexpr double kHomeEdge = 0.42;
  if (neutral) return 1.0 / (1.0 + math::exp(-kScale * (pu - po)));
  if (home) return 1.0 / (1.0 + math::exp(-(kScale * (pu - po) + kHomeEdge)));
  return 1.0 - 1.0 / (1.0 + math::exp(-(kScale * (po - pu) + kHomeEdge)));
}

namespace {

using UnitsMap = std::map<std::int64_t, UnitProfile>;

constexpr std::array<std::string_view, 4> kUnitLabels = {"Offense", "Defense", "Rebounding", "Bench"};
constexpr std::array<std::string_view, 4> kUnitNames = {"offense", "defense", "rebounding", "bench"};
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
  std::uint32_t better = 0;
  for (double v : values) {
    if (v > mine + 1e-9) ++better;
  }
  return better + 1;
}

std::optional<std::uint32_t> top_rank(std::optional<std::uint32_t> rank) {
  if (rank && *rank <= kTop) return rank;
  return std::nullopt;
}

Result<Position, AppError> stored_position(const std::string& text) {
  auto p = parse_position(text);
  if (!p) return unexpected(AppError::damaged(std::move(p).error()));
  return *p;
}

// "12.3 PPG · 4.5 RPG · 6.7 APG" over the season's games.
std::string per_game_line(const StatTotals& t) {
  const double g = static_cast<double>(t.g);
  const auto per = [&](double v) { return t.g == 0 ? 0.0 : v / g; };
  return fmt::format("{:.1f} PPG \u00b7 {:.1f} RPG \u00b7 {:.1f} APG", per(t.pts), per(static_cast<double>(t.orb + t.drb)),
                     per(t.ast));
}

struct Context {
  db::Connection& c;
  std::int64_t u = 0;
  GameRow game;
  UnitsMap units;
  std::unordered_map<std::int64_t, double> power;
  std::unordered_map<std::int64_t, const ProgramPlace*> cards;  // the programs with a conference
  std::unordered_map<std::int64_t, std::string> schools;  // every program's
  std::vector<ProgramPlace> programs;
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
    return it != cards.end() && *it->second->conference == conference;
  }
};

void rank_units(const Context& x, SeasonPreview& p, const UnitProfile& mine) {
  for (std::size_t i = 0; i < kUnitLabels.size(); ++i) {
    std::vector<double> all, conf;
    all.reserve(x.units.size());
    for (const auto& [program, u] : x.units) {
      all.push_back(unit_at(u, i));
      if (x.in_conference(program)) conf.push_back(unit_at(u, i));
    }
    const double v = unit_at(mine, i);
    p.units.push_back(PreviewUnit{kUnitLabels[i], v, rank_of(v, all), rank_of(v, conf), std::nullopt});
  }
}

void build_conference_table(const Context& x, SeasonPreview& p, const std::map<std::int64_t, TeamOdds>& outlooks) {
  for (const auto& [program, u] : x.units) {
    if (!x.in_conference(program)) continue;
    const auto o = outlooks.find(program);
    if (o == outlooks.end()) continue;
    const TeamOdds& t = o->second;
    p.conference_table.push_back(ConferenceTableRow{program, x.school_of(program), top_rank(x.poll_rank_of(program)),
                                                    x.power_of(program), t.wins, t.losses, t.conf_wins, t.conf_losses,
                                                    t.conf_title, t.field});
  }
  const auto share = [](const ConferenceTableRow& r) { return r.conf_wins / std::max(r.conf_wins + r.conf_losses, 1.0); };
  std::stable_sort(p.conference_table.begin(), p.conference_table.end(),
                   [&](const ConferenceTableRow& a, const ConferenceTableRow& b) {
                     if (const auto o = std::strong_order(share(a), share(b)); o != 0) return o > 0;
                     return std::strong_order(a.power, b.power) > 0;
                   });
  p.conf_size = static_cast<std::uint32_t>(p.conference_table.size());
}

std::uint32_t sos_rank(const Context& x, const std::vector<OddsGameRow>& games) {
  std::unordered_map<std::int64_t, std::pair<double, std::int64_t>> sums;
  for (const OddsGameRow& g : games) {
    auto& home = sums[g.home_id];
    home.first += x.power_of(g.away_id);
    ++home.second;
    auto& away = sums[g.away_id];
    away.first += x.power_of(g.home_id);
    ++away.second;
  }
  const auto sos = [&](std::int64_t program) {
    const auto it = sums.find(program);
    if (it == sums.end()) return 0.0;
    return it->second.first / static_cast<double>(std::max<std::int64_t>(it->second.second, 1));
  };
  std::vector<double> all;
  all.reserve(x.units.size());
  for (const auto& [program, u] : x.units) all.push_back(sos(program));
  return rank_of(sos(x.u), all);
}

void build_schedule(const Context& x, SeasonPreview& p, const std::vector<ScheduleGame>& games) {
  const double pu = x.power_of(x.u);
  for (const ScheduleGame& g : games) {
    if (g.stage != "regular") continue;
    const double po = x.power_of(g.opponent_id);
    const double prob = win_probability(pu, po, g.home, g.neutral);
    ScheduleSeries* s = p.schedule.empty() ? nullptr : &p.schedule.back();
    if (s == nullptr || s->week != g.week || s->opponent_id != g.opponent_id || s->home != g.home) {
      p.schedule.push_back(ScheduleSeries{g.week, {}, g.opponent_id, g.opponent, g.home, g.conference,
                                          top_rank(x.poll_rank_of(g.opponent_id)), po, 0.0, 0.0, std::nullopt});
      s = &p.schedule.back();
    }
    s->days.push_back(g.weekday);
    s->expected_wins += prob;
    s->win_prob = s->expected_wins / static_cast<double>(s->days.size());
    if (g.ours && g.theirs) {
      if (!s->record) s->record = WinLoss{0, 0};
      if (*g.theirs < *g.ours) ++s->record->first;
      else ++s->record->second;
    }
    if (!g.neutral) ++(g.home ? p.home_games : p.away_games);
  }
  for (const ScheduleSeries& s : p.schedule) {
    if (s.poll_rank) ++p.ranked_series;
  }
}

struct RosterEntry {
  std::string name;
  std::string class_label;
  Position position = Position::SF;
};

struct LastLine {
  std::string line;
  double ws = 0.0;
};

PreviewPlayer complete_player(std::int64_t id, Position position, std::int32_t ovr,
                              const std::unordered_map<std::int64_t, RosterEntry>& roster,
                              const std::unordered_map<std::int64_t, LastLine>& lines) {
  PreviewPlayer out{id, {}, position, "--", ovr, {}, std::nullopt};
  if (const auto r = roster.find(id); r != roster.end()) {
    out.name = r->second.name;
    out.class_label = r->second.class_label;
  }
  if (const auto l = lines.find(id); l != lines.end()) {
    out.line = l->second.line;
    out.ws = l->second.ws;
  } else {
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
      e.ovr_at[k] = static_cast<std::int32_t>(std::lround(overall_at_position(pl, kPositions[k])));
    }
    out.emplace(pl.id, e);
  }
  return out;
}

// `card`: the user's stored card while it fits his roster (exactly as stored), else the staff's.
void build_rotation(SeasonPreview& p, const StoredCard& card, const std::vector<Player>& players,
                    const std::unordered_map<std::int64_t, RosterEntry>& roster,
                    const std::unordered_map<std::int64_t, LastLine>& lines) {
  const std::unordered_map<std::int64_t, RotationEntry> rows = rotation_entries(players);
  const auto& order = card.order;
  for (std::size_t i = 0; i < std::min<std::size_t>(order.size(), kPositionCount); ++i) {
    const Position slot = kPositions[i];
    const auto r = rows.find(order[i]);
    const std::int32_t ovr = r == rows.end() ? 0 : r->second.ovr_at[static_cast<std::size_t>(slot)];
    p.lineup.push_back(RotationSlot{std::string(position_name(slot)), complete_player(order[i], slot, ovr, roster, lines)});
  }
  const std::size_t n = std::min(order.size(), card.minutes.size());
  for (std::size_t i = kPositionCount; i < n; ++i) {
    if (card.minutes[i] == 0) continue;
    const auto r = rows.find(order[i]);
    const Position listed = r == rows.end() ? Position::SF : r->second.listed;
    const std::int32_t ovr = r == rows.end() ? 0 : r->second.ovr_at[static_cast<std::size_t>(listed)];
    p.bench.push_back(RotationSlot{ordinal(i + 1), complete_player(order[i], listed, ovr, roster, lines)});
  }
}

template <class T>
Result<T, AppError> fail(AppError e) {
  return unexpected(std::move(e));
}

}  // namespace

Result<std::vector<ScheduleGame>, AppError> regular_schedule_of(std::int64_t program_id,
                                                                const std::vector<OddsGameRow>& games,
                                                                const std::unordered_map<std::int64_t, std::string>& schools) {
  std::vector<ScheduleGame> out;
  for (const OddsGameRow& g : games) {
    if (g.home_id != program_id && g.away_id != program_id) continue;
    ScheduleGame s;
    s.game_id = g.id;
    s.day = g.day;
    s.week = week_of_day(g.day);
    s.weekday = std::string(weekday_name(g.day));
    s.stage = "regular";
    s.conference = g.conference;
    s.home = g.home_id == program_id;
    s.neutral = g.neutral;
    s.opponent_id = s.home ? g.away_id : g.home_id;
    const auto school = schools.find(s.opponent_id);
    if (school == schools.end()) continue;
    s.opponent = school->second;
    const std::optional<std::int64_t> ours = s.home ? g.home_pts : g.away_pts;
    const std::optional<std::int64_t> theirs = s.home ? g.away_pts : g.home_pts;
    for (const auto& [score, into] : {std::pair{ours, &s.ours}, std::pair{theirs, &s.theirs}}) {
      if (!score) continue;
      if (*score < 0 || *score > std::int64_t{std::numeric_limits<std::uint32_t>::max()}) {
        return unexpected(AppError(db::DbError{SQLITE_RANGE, fmt::format("game {} holds a score out of range", g.id)}));
      }
      *into = static_cast<std::uint32_t>(*score);
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::string> outlook_sentences(const SeasonPreview& p) {
  std::vector<std::string> out;
  // 1. the poll and the conference's pick
  const std::string poll = p.poll_rank && *p.poll_rank <= kTop
                               ? fmt::format("No. {} in the preseason poll", *p.poll_rank)
                               : std::string("Unranked in the preseason poll");
  out.push_back(fmt::format("{}, picked {} in the {}.", poll, ordinal(p.conf_poll_rank), p.conference));
  // 2. the best and the worst unit
  if (p.units.size() == kUnitNames.size()) {
    std::size_t best = 0, worst = 0;
    for (std::size_t i = 1; i < p.units.size(); ++i) {
      if (p.units[i].national < p.units[best].national) best = i;
      if (p.units[i].national >= p.units[worst].national) worst = i;
    }
    const std::uint32_t b = p.units[best].national, w = p.units[worst].national;
    if (b <= kTop && w > 100) {
      out.push_back(fmt::format("The {} ranks {} nationally; the {}, {}.", kUnitNames[best], ordinal(b),
                                kUnitNames[worst], ordinal(w)));
    } else if (b <= kTop) {
      out.push_back(fmt::format("The {} ranks {} nationally.", kUnitNames[best], ordinal(b)));
    } else if (w > 200) {
      out.push_back(fmt::format("The {} ranks {} nationally.", kUnitNames[worst], ordinal(w)));
    }
  }
  // 3. the win shares that return
  if (p.ws_returning) {
    const auto pct = static_cast<std::int64_t>(std::round(*p.ws_returning * 100.0));
    if (!p.departures.empty() && p.departures.front().ws && *p.departures.front().ws >= 2.0) {
      out.push_back(fmt::format("{}% of last season's Win Shares return. {} ({:.1f}) does not.", pct,
                                p.departures.front().name, *p.departures.front().ws));
    } else {
      out.push_back(fmt::format("{}% of last season's Win Shares return.", pct));
    }
  }
  // 4. the offseason's biggest riser
  if (!p.breakouts.empty() && p.breakouts.front().after - p.breakouts.front().before > 5) {
    const Breakout& b = p.breakouts.front();
    out.push_back(fmt::format("{} gained {} points this offseason, to {}.", b.name, b.after - b.before, b.after));
  }
  // 5. the ranked opponents
  if (p.ranked_series >= 4) out.push_back(fmt::format("{} games against ranked teams.", p.ranked_series));
  return out;
}

Result<SeasonPreview, AppError> build_season_preview(db::Connection& c, std::int64_t program_id) {
  SeasonPreview p;
  // 1. the game row: the year
  auto game = load_game_row(c);
  if (!game) return fail<SeasonPreview>(std::move(game).error());
  Context x{c, program_id, std::move(*game), {}, {}, {}, {}, {}, {}, {}};
  const std::int64_t year = x.game.year;
  p.year = year;
  // 2. the units, the user's by his own rotation; the rosters and his card, read once, also
  // give the rotation of step 12
  auto units = read_team_units(c, program_id);
  if (!units) return fail<SeasonPreview>(std::move(units).error());
  x.units = std::move(units->units);
  const auto mine = x.units.find(program_id);
  if (mine == x.units.end()) return fail<SeasonPreview>(AppError::refusal(kNoRoster));
  const UnitProfile my_units = mine->second;
  // 3. schools, conferences and powers; the conference ids feed the projection
  auto programs = load_program_places(c);
  if (!programs) return fail<SeasonPreview>(std::move(programs).error());
  x.programs = std::move(*programs);
  std::map<std::int64_t, std::int64_t> conference_ids;
  for (const ProgramPlace& place : x.programs) {
    conference_ids.emplace(place.id, place.conference_id);
    x.schools.emplace(place.id, place.school);
    if (place.conference) x.cards.emplace(place.id, &place);
  }
  for (const auto& [program, u] : x.units) x.power.emplace(program, program_power(u));
  if (const auto it = x.cards.find(program_id); it != x.cards.end()) x.conference = *it->second->conference;
  p.conference = x.conference;
  // 4. this season's poll and last season's
  auto poll = load_poll_rows(c, year);
  if (!poll) return fail<SeasonPreview>(std::move(poll).error());
  auto last_poll = load_poll_rows(c, year - 1);
  if (!last_poll) return fail<SeasonPreview>(std::move(last_poll).error());
  for (const PollRow& r : *poll) x.poll.emplace(r.program_id, r.rank);
  p.poll_rank = x.poll_rank_of(program_id);
  std::optional<UnitProfile> last_units;
  for (const PollRow& r : *last_poll) {
    if (r.program_id != program_id) continue;
    p.last_poll_rank = r.rank;
    last_units = r.units;
    break;
  }
  // 5. the four units with their ranks
  rank_units(x, p, my_units);
  if (last_units) {
    for (std::size_t i = 0; i < p.units.size(); ++i) p.units[i].last = unit_at(*last_units, i);
  }
  // 6. the regular season's games, for the strength of schedule, the projection and the
  // user's schedule
  auto regular = load_odds_game_rows(c, year);
  if (!regular) return fail<SeasonPreview>(std::move(regular).error());
  // 7. the projection, the conference table and the conference's pick
  auto outlooks = standings_odds_of_games(x.game, x.units, conference_ids, *regular, false);
  if (!outlooks) return fail<SeasonPreview>(std::move(outlooks).error());
  if (const auto o = outlooks->find(program_id); o != outlooks->end()) p.projection = o->second;
  build_conference_table(x, p, *outlooks);
  const std::uint32_t my_poll = p.poll_rank.value_or(std::numeric_limits<std::uint32_t>::max());
  p.conf_poll_rank = 1;
  for (const PollRow& r : *poll) {
    if (r.conference == x.conference && r.rank < my_poll) ++p.conf_poll_rank;
  }
  // 8. the strength of schedule
  p.sos_rank = sos_rank(x, *regular);
  // 9. the schedule in series
  auto schedule = regular_schedule_of(program_id, *regular, x.schools);
  if (!schedule) return fail<SeasonPreview>(std::move(schedule).error());
  build_schedule(x, p, *schedule);
  // 10. the roster and last season's lines
  if (!x.cards.contains(program_id)) return fail<SeasonPreview>(AppError::damaged(fmt::format("no program {}", program_id)));
  auto roster = load_roster_players(c, program_id, year);
  if (!roster) return fail<SeasonPreview>(std::move(roster).error());
  // Fewer than five players field no rotation to preview.
  if (roster->size() < kPositionCount) return fail<SeasonPreview>(AppError::refusal(kNoRoster));
  auto last_baseline = load_year_baseline(c, year - 1);
  if (!last_baseline) return fail<SeasonPreview>(std::move(last_baseline).error());
  auto season_lines = load_roster_with_stats(c, program_id, year - 1, *last_baseline);
  if (!season_lines) return fail<SeasonPreview>(std::move(season_lines).error());
  std::unordered_map<std::int64_t, RosterEntry> on_roster;
  for (const RosterPlayer& r : *roster) {
    on_roster.emplace(r.id, RosterEntry{r.first_name + " " + r.last_name, r.class_label, r.position});
  }
  std::unordered_map<std::int64_t, LastLine> lines;
  double total = 0.0, back = 0.0;
  for (const SeasonLine& l : *season_lines) {
    lines.emplace(l.player_id, LastLine{per_game_line(l.totals), l.ws});
    total += std::max(l.ws, 0.0);
    if (on_roster.contains(l.player_id)) back += std::max(l.ws, 0.0);
  }
  if (total > 0.5) p.ws_returning = std::clamp(back / total, 0.0, 1.0);
  // 11. departures, newcomers and the returning count
  for (const SeasonLine& l : *season_lines) {
    if (on_roster.contains(l.player_id)) continue;
    auto now = load_player_now(c, l.player_id);
    if (!now) return fail<SeasonPreview>(std::move(now).error());
    auto position = stored_position(now->position);
    if (!position) return fail<SeasonPreview>(std::move(position).error());
    p.departures.push_back(PreviewPlayer{l.player_id, now->name, *position, std::string(class_year_label(year - 1, now->hs_class)),
                                         overall_rating(*position, now->ratings), lines.at(l.player_id).line, l.ws});
  }
  std::stable_sort(p.departures.begin(), p.departures.end(), [](const PreviewPlayer& a, const PreviewPlayer& b) {
    if (const auto o = std::strong_order(*a.ws, *b.ws); o != 0) return o > 0;
    return a.id < b.id;
  });
  auto first_years = load_class_players(c, program_id, year - 1);
  if (!first_years) return fail<SeasonPreview>(std::move(first_years).error());
  for (const FirstYearPlayer& f : *first_years) {
    auto position = stored_position(f.position);
    if (!position) return fail<SeasonPreview>(std::move(position).error());
    p.newcomers.push_back(Newcomer{f.id, f.name, *position, overall_rating(*position, f.ratings), f.stars, f.potential});
  }
  std::stable_sort(p.newcomers.begin(), p.newcomers.end(), [](const Newcomer& a, const Newcomer& b) {
    if (a.ovr != b.ovr) return a.ovr > b.ovr;
    return a.id < b.id;
  });
  for (const RosterPlayer& r : *roster) {
    if (r.class_label != "IN" && r.class_label != "FR") ++p.returning;
  }
  // 12. the rotation: lineup and bench
  const std::vector<Player>& players = units->rosters.at(program_id);
  build_rotation(p, units->user_card ? *units->user_card : staff_card(players), players, on_roster, lines);
  // 13. the offseason's risers
  auto gains = load_top_gains(c, year - 1, program_id);
  if (!gains) return fail<SeasonPreview>(std::move(gains).error());
  for (const OverallGain& g : *gains) {
    const auto r = on_roster.find(g.player_id);
    p.breakouts.push_back(Breakout{g.player_id, r == on_roster.end() ? std::string() : r->second.name,
                                   r == on_roster.end() ? Position::SF : r->second.position, g.before, g.after});
  }
  // 14. last season's row and regular-season record
  auto seasons = load_program_seasons(c, program_id);
  if (!seasons) return fail<SeasonPreview>(std::move(seasons).error());
  for (SeasonRow& s : *seasons) {
    if (s.year != year - 1) continue;
    p.last = std::move(s);
    break;
  }
  if (p.last) {
    auto record = load_regular_record(c, program_id, year - 1);
    if (!record) return fail<SeasonPreview>(std::move(record).error());
    p.last_regular = *record;
  }
  // 15. the program's name, poll rank and power
  p.school = x.school_of(program_id);
  p.power = x.power_of(program_id);
  std::vector<double> powers;
  powers.reserve(x.power.size());
  for (const auto& [program, u] : x.units) powers.push_back(x.power_of(program));
  p.power_rank = rank_of(p.power, powers);
  // 16. the sentences
  p.outlook = outlook_sentences(p);
  return p;
}

namespace {

void write_win_loss(json::Writer& w, std::string_view key, const std::optional<WinLoss>& v) {
  w.key(key);
  if (!v) {
    w.null();
    return;
  }
  w.begin_array();
  w.uinteger(v->first);
  w.uinteger(v->second);
  w.end_array();
}

void write_projection(json::Writer& w, const TeamOdds& o) {
  w.key("projection");
  w.begin_object();
  w.member("wins", o.wins);
  w.member("losses", o.losses);
  w.member("conf_wins", o.conf_wins);
  w.member("conf_losses", o.conf_losses);
  w.member("conf_place", o.conf_place);
  w.key("win_counts");
  w.begin_array();
  for (double v : o.win_counts) w.real(v);
  w.end_array();
  w.member("conf_title", o.conf_title);
  w.member("conf_tournament", o.conf_tournament);
  w.member("field", o.field);
  w.member("top_seed", o.top_seed);
  w.member("sweet_sixteen", o.sweet_sixteen);
  w.member("final_four", o.final_four);
  w.member("champion", o.champion);
  w.end_object();
}

void write_player(json::Writer& w, const PreviewPlayer& p) {
  w.begin_object();
  w.member("id", p.id);
  w.member("name", p.name);
  w.member("position", position_name(p.position));
  w.member("class", p.class_label);
  w.member("ovr", p.ovr);
  w.member("line", p.line);
  write_optional_member(w, "ws", p.ws);
  w.end_object();
}

void write_slots(json::Writer& w, std::string_view key, const std::vector<RotationSlot>& slots) {
  w.key(key);
  w.begin_array();
  for (const RotationSlot& s : slots) {
    w.begin_object();
    w.member("slot", s.slot);
    w.key("player");
    write_player(w, s.player);
    w.end_object();
  }
  w.end_array();
}

}  // namespace

void write_season_preview(json::Writer& w, const SeasonPreview& p) {
  w.begin_object();
  w.member("year", p.year);
  w.member("school", p.school);
  w.member("conference", p.conference);
  write_optional_member(w, "poll_rank", p.poll_rank);
  w.member("conf_poll_rank", p.conf_poll_rank);
  w.member("conf_size", p.conf_size);
  w.member("power", p.power);
  w.member("power_rank", p.power_rank);
  w.key("units");
  w.begin_array();
  for (const PreviewUnit& u : p.units) {
    w.begin_object();
    w.member("label", u.label);
    w.member("value", u.value);
    w.member("national", u.national);
    w.member("conference", u.conference);
    write_optional_member(w, "last", u.last);
    w.end_object();
  }
  w.end_array();
  write_projection(w, p.projection);
  w.key("conference_table");
  w.begin_array();
  for (const ConferenceTableRow& r : p.conference_table) {
    w.begin_object();
    w.member("program_id", r.program_id);
    w.member("school", r.school);
    write_optional_member(w, "poll_rank", r.poll_rank);
    w.member("power", r.power);
    w.member("wins", r.wins);
    w.member("losses", r.losses);
    w.member("conf_wins", r.conf_wins);
    w.member("conf_losses", r.conf_losses);
    w.member("conf_title", r.conf_title);
    w.member("field", r.field);
    w.end_object();
  }
  w.end_array();
  w.key("last");
  if (p.last) program_season_json(w, *p.last);
  else w.null();
  write_win_loss(w, "last_regular", p.last_regular);
  write_optional_member(w, "last_poll_rank", p.last_poll_rank);
  w.key("schedule");
  w.begin_array();
  for (const ScheduleSeries& s : p.schedule) {
    w.begin_object();
    w.member("week", s.week);
    w.key("days");
    w.begin_array();
    for (const std::string& d : s.days) w.string(d);
    w.end_array();
    w.member("opponent_id", s.opponent_id);
    w.member("opponent", s.opponent);
    w.member("home", s.home);
    w.member("conference", s.conference);
    write_optional_member(w, "poll_rank", s.poll_rank);
    w.member("power", s.power);
    w.member("win_prob", s.win_prob);
    w.member("expected_wins", s.expected_wins);
    write_win_loss(w, "record", s.record);
    w.end_object();
  }
  w.end_array();
  w.member("sos_rank", p.sos_rank);
  w.member("home_games", p.home_games);
  w.member("away_games", p.away_games);
  w.member("ranked_series", p.ranked_series);
  w.member("returning", p.returning);
  w.key("newcomers");
  w.begin_array();
  for (const Newcomer& n : p.newcomers) {
    w.begin_object();
    w.member("id", n.id);
    w.member("name", n.name);
    w.member("position", position_name(n.position));
    w.member("ovr", n.ovr);
    write_optional_member(w, "stars", n.stars);
    w.member("potential", n.potential);
    w.end_object();
  }
  w.end_array();
  w.key("departures");
  w.begin_array();
  for (const PreviewPlayer& d : p.departures) write_player(w, d);
  w.end_array();
  write_optional_member(w, "ws_returning", p.ws_returning);
  write_slots(w, "lineup", p.lineup);
  write_slots(w, "bench", p.bench);
  w.key("breakouts");
  w.begin_array();
  for (const Breakout& b : p.breakouts) {
    w.begin_object();
    w.member("id", b.id);
    w.member("name", b.name);
    w.member("position", position_name(b.position));
    w.member("before", b.before);
    w.member("after", b.after);
    w.end_object();
  }
  w.end_array();
  w.key("outlook");
  w.begin_array();
  for (const std::string& s : p.outlook) w.string(s);
  w.end_array();
  w.end_object();
}

Result<Json, AppError> season_preview(SaveCall& call, const NoArgs&) {
  auto preview = build_season_preview(call.db, call.program_id());
  if (!preview) return unexpected(std::move(preview).error());
  json::Writer w;
  write_season_preview(w, *preview);
  return json_from(w);
}

}  // namespace quill::app
