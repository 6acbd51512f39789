/*
 * Turns stored award rows into entries ready for display and writes them as JSON.
 * load_award_entries fetches the rows, then the league baselines of their years, and entry_of
 * joins the two into finished texts and figures. The writers copy these out without computing
 * anything more, so what a figure looks like is settled before writing begins. The awards command
 * is a thin caller of this path, which takes the wanted list and its parameters from outside.
 */
#include "app/history/awards.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdlib>
#include <limits>

#include <fmt/core.h>

#include "app/shared/json_forms.hpp"
#include "app/tables/year_baselines.hpp"
#include "common/json/out.hpp"
#include "engine/league/class_year.hpp"

namespace quill::app {

namespace {

// The stat line and the extra figures both ask here, so an entry cannot show a defensive line
// beside scoring figures.
bool is_defensive(AwardKind kind) { return kind == AwardKind::DefensivePlayerOfYear || kind == AwardKind::AllDefense; }

std::string one_decimal(double v) { return fmt::format("{:.1f}", v); }

// A per-game figure, "---" without a game.
std::string per_game(double total, std::uint32_t g) {
  // Without the test a division by zero games would print as "inf" or "nan".
  return g == 0 ? std::string("---") : one_decimal(total / static_cast<double>(g));
}

// Takes the row by value because it moves the longer strings out of it; the names and the home
// town are only read, as both the display name and the face key need them. An award kind or listed
// position that does not parse fails the entry.
Result<AwardEntry, AppError> entry_of(AwardEntryRow row, const std::map<std::int64_t, LeagueBaseline>& baselines) {
  AwardEntry e;
  const auto kind = parse_award_kind(row.kind);
  if (!kind) return unexpected(AppError::damaged(fmt::format("award kind {}", row.kind)));
  e.kind = *kind;
  auto listed = parse_position(row.position);
  if (!listed) return unexpected(AppError::damaged(listed.error()));
  e.position = *listed;
  // The spot he played most that season, where the season line recorded one.
  if (row.season_position) {
    // Unlike the listed position, a season position that does not parse is passed over and the
    // listed one stands.
    if (auto played = parse_position(*row.season_position)) e.position = *played;
  }
  std::optional<LeagueBaseline> baseline;
  // A year without a baseline is no error: the optional stays empty and is handed on that way.
  if (auto it = baselines.find(row.year); it != baselines.end()) baseline = it->second;
  const WinShares ws = player_win_shares(baseline, row.totals);

  e.year = row.year;
  e.conference_id = row.conference_id;
  e.conference = std::move(row.conference);
  e.team = row.team;
  e.slot = std::move(row.slot);
  e.player_id = row.player_id;
  e.name = fmt::format("{} {}", row.first_name, row.last_name);
  e.class_year = class_year_label(row.year, row.hs_class);
  e.program_id = row.program_id;
  e.school = std::move(row.school);
  e.nickname = std::move(row.nickname);
  e.colors = std::move(row.colors);
  e.line = award_stat_line(e.kind, row.totals);
  // The front end draws the face from this text, so changing the order, the separators or the
  // spacing would give the same player another key.
  e.face_key = fmt::format("{}|{} {}|{}, {}", row.player_id, row.first_name, row.last_name, row.hometown, row.home_state);
  e.extra_stats = award_extra_stats(e.kind, row.totals, ws, baseline);
  return e;
}

// The entry up to its program's nickname, then after its colours (an object of their own
// writer's) the stat line, the portrait's seed and the extra figures as [value, label] pairs.
constexpr json::Outs kAwardEntryHeadOut{
    json::out("year", &AwardEntry::year),
    json::out("kind", &AwardEntry::kind),
    json::out("conference_id", &AwardEntry::conference_id),
    json::out("conference", &AwardEntry::conference),
    json::out("team", &AwardEntry::team),
    json::out("slot", &AwardEntry::slot),
    json::out("player_id", &AwardEntry::player_id),
    json::out("name", &AwardEntry::name),
    json::out("position", &AwardEntry::position),
    json::out("class", &AwardEntry::class_year),
    json::out("program_id", &AwardEntry::program_id),
    json::out("school", &AwardEntry::school),
    json::out("nickname", &AwardEntry::nickname)};
constexpr json::Outs kAwardEntryTailOut{
    json::out("line", &AwardEntry::line),
    json::out("face_key", &AwardEntry::face_key),
    json::out("extra_stats", [](const AwardEntry& e) {
      // The views point into the entry's own strings, which saves copying them but means the pairs
      // must not outlive the entry.
      std::vector<std::vector<std::string_view>> pairs;
      for (const ExtraStat& s : e.extra_stats) pairs.push_back({s.first, s.second});
      return pairs;
    })};

}  // namespace

void write_json(json::Writer& w, const AwardEntry& e) {
  w.begin_object();
  kAwardEntryHeadOut.write_members(w, e);
  w.key("colors");
  write_json_colors_object(w, e.colors);
  kAwardEntryTailOut.write_members(w, e);
  w.end_object();
}

// Three decimals, with the leading zero dropped only when the text begins with "0.": 5 of 11 gives
// "0.455" and then ".455", while 7 of 7 gives "1.000" and stays whole. The rounding comes first,
// so 9999 of 10000 also reads "1.000".
std::string format_shooting_pct(std::uint32_t made, std::uint32_t attempts) {
  if (attempts == 0) return "---";
  std::string text = fmt::format("{:.3f}", static_cast<double>(made) / static_cast<double>(attempts));
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

std::string award_stat_line(AwardKind kind, const StatTotals& t) {
  // Both counts become doubles before they are added, so the sum cannot wrap round as an integer
  // sum could.
  const double rebounds = static_cast<double>(t.orb) + static_cast<double>(t.drb);
  if (is_defensive(kind))
    return fmt::format("{} SPG, {} BPG, {} RPG", per_game(t.stl, t.g), per_game(t.blk, t.g), per_game(rebounds, t.g));
  return fmt::format("{} PPG, {} RPG, {} APG", per_game(t.pts, t.g), per_game(rebounds, t.g), per_game(t.ast, t.g));
}

std::array<ExtraStat, 6> award_extra_stats(AwardKind kind, const StatTotals& t, const WinShares& ws,
                                           const std::optional<LeagueBaseline>& baseline) {
  // Whole minutes played, as the box score shows them, before the per-game average.
  const double minutes = std::clamp(std::round(t.sec / 60.0), 0.0,
                                    static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
  // Rounding comes before the average: 61230 seconds are 1020.5 minutes, rounded to 1021, and over
  // 30 games that shows as "34.0".
  std::string mpg = per_game(minutes, t.g);
  std::string games = fmt::format("{}", t.g);
  std::string win_shares = one_decimal(ws.win_shares);
  if (is_defensive(kind)) {
    // The defensive share plus half the replacement share, divided by a number scaled to the
    // league's scoring. With 69 points per team game the divisor is 69 * 4 / 11.5 = 24, so a
    // defence of 40 and a replacement of 16 give 48 / 24 = "2.0". Without a baseline there is
    // nothing to scale by, and the figure is "0.0".
    const double dws =
        baseline ? (ws.defense + 0.5 * ws.replacement) / (baseline->points_per_team_game * 4.0 / 11.5) : 0.0;
    // A rounding of -0.04 reads as no points saved, not as "-0.0".
    std::string dps = std::abs(t.dsaved) < 0.05 ? std::string("0.0") : one_decimal(t.dsaved);
    // The array order is the order in the answer. Games, minutes and win shares are moved in both
    // returns, but only one of them runs, so no emptied string is read.
    return {{{std::move(dps), "DPS"},
             {format_shooting_pct(t.dfgm, t.dfga), "Opp FG%"},
             {one_decimal(dws), "DWS"},
             {std::move(games), "G"},
             {std::move(mpg), "MPG"},
             {std::move(win_shares), "WS"}}};
  }
  return {{{format_shooting_pct(t.fgm, t.fga), "FG%"},
           {format_shooting_pct(t.tpm, t.tpa), "3P%"},
           {std::move(win_shares), "WS"},
           {std::move(games), "G"},
           {std::move(mpg), "MPG"},
           {format_shooting_pct(t.ftm, t.fta), "FT%"}}};
}

// The values in params must match in number and order what the chosen list expects; they are
// passed on unchecked. Entries come out in the order of the rows.
Result<std::vector<AwardEntry>, AppError> load_award_entries(db::Connection& c, std::int64_t current_year,
                                                             AwardList list, std::span<const std::int64_t> params) {
  QUILL_TRY(auto rows, load_award_entry_rows(c, list, params));
  // the baselines of the award years alone
  std::vector<std::int64_t> years;
  // One year per row, repeats included, so twenty awards of one season put the same year in twenty
  // times.
  years.reserve(rows.size());
  for (const AwardEntryRow& row : rows) years.push_back(row.year);
  QUILL_TRY(const auto baselines, load_baselines_of_years(c, current_year, years));
  std::vector<AwardEntry> out;
  out.reserve(rows.size());
  for (AwardEntryRow& row : rows) {
    // The first bad row ends the load with its error, so the caller gets either the full list or
    // none of it.
    QUILL_TRY(auto e, entry_of(std::move(row), baselines));
    out.push_back(std::move(e));
  }
  return out;
}

void write_award_entries(json::Writer& w, std::span<const AwardEntry> entries) {
  w.begin_array();
  for (const AwardEntry& e : entries) write_json(w, e);
  w.end_array();
}

Json award_entries_reply(std::span<const AwardEntry> entries) {
  json::Writer w;
  w.reserve(128);
  write_award_entries(w, entries);
  return json_from(w);
}

ArgResult<AwardYearArgs> AwardYearArgs::read(const Args& a) {
  return read_args<AwardYearArgs>(a, arg("year", &AwardYearArgs::year));
}

Result<Json, AppError> awards(SaveCall& call, const AwardYearArgs& args) {
  // This list takes the year alone, where the lists limited to a scope take the conference as a
  // second value.
  const std::array<std::int64_t, 1> params{args.year};
  QUILL_TRY(auto entries, load_award_entries(call.db, call.game.year, AwardList::OfYear, params));
  return award_entries_reply(entries);
}

}  // namespace quill::app
