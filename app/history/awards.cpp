#include "app/history/awards.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdlib>
#include <limits>

#include <fmt/core.h>

#include "app/legends/json_entries.hpp"
#include "app/recruiting/json_forms.hpp"
#include "app/tables/stat_lines.hpp"
#include "engine/league/class_year.hpp"

namespace quill::app {

namespace {

bool is_defensive(AwardKind kind) { return kind == AwardKind::DefensivePlayerOfYear || kind == AwardKind::AllDefense; }

std::string one_decimal(double v) { return fmt::format("{:.1f}", v); }

// A per-game figure, "---" without a game.
std::string per_game(double total, std::uint32_t g) {
  return g == 0 ? std::string("---") : one_decimal(total / static_cast<double>(g));
}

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
    if (auto played = parse_position(*row.season_position)) e.position = *played;
  }
  std::optional<LeagueBaseline> baseline;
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
  e.face_key = fmt::format("{}|{} {}|{}, {}", row.player_id, row.first_name, row.last_name, row.hometown, row.home_state);
  e.extra_stats = award_extra_stats(e.kind, row.totals, ws, baseline);
  return e;
}

void write_award_entry(json::Writer& w, const AwardEntry& e) {
  w.begin_object();
  w.member("year", e.year);
  json_award_kind_entry(w, e.kind);
  if (e.conference_id) w.member("conference_id", *e.conference_id);
  else w.member_null("conference_id");
  if (e.conference) w.member("conference", *e.conference);
  else w.member_null("conference");
  w.member("team", static_cast<unsigned>(e.team));
  if (e.slot) w.member("slot", *e.slot);
  else w.member_null("slot");
  w.member("player_id", e.player_id);
  w.member("name", e.name);
  write_json_position_entry(w, "position", e.position);
  w.member("class", e.class_year);
  w.member("program_id", e.program_id);
  w.member("school", e.school);
  w.member("nickname", e.nickname);
  w.key("colors");
  write_json_colors_object(w, e.colors);
  w.member("line", e.line);
  w.member("face_key", e.face_key);
  w.key("extra_stats");
  w.begin_array();
  for (const ExtraStat& s : e.extra_stats) {
    w.begin_array();
    w.string(s.first);
    w.string(s.second);
    w.end_array();
  }
  w.end_array();
  w.end_object();
}

}  // namespace

std::string format_shooting_pct(std::uint32_t made, std::uint32_t attempts) {
  if (attempts == 0) return "---";
  std::string text = fmt::format("{:.3f}", static_cast<double>(made) / static_cast<double>(attempts));
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

std::string award_stat_line(AwardKind kind, const StatTotals& t) {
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
  std::string mpg = per_game(minutes, t.g);
  std::string games = fmt::format("{}", t.g);
  std::string win_shares = one_decimal(ws.win_shares);
  if (is_defensive(kind)) {
    const double dws =
        baseline ? (ws.defense + 0.5 * ws.replacement) / (baseline->points_per_team_game * 4.0 / 11.5) : 0.0;
    // A rounding of -0.04 reads as no points saved, not as "-0.0".
    std::string dps = std::abs(t.dsaved) < 0.05 ? std::string("0.0") : one_decimal(t.dsaved);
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

Result<std::vector<AwardEntry>, AppError> load_award_entries(db::Connection& c, std::int64_t current_year,
                                                             AwardList list, std::span<const std::int64_t> params) {
  auto baselines = load_league_baselines(c, current_year);
  if (!baselines) return unexpected(std::move(baselines).error());
  auto rows = load_award_entry_rows(c, list, params);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<AwardEntry> out;
  out.reserve(rows->size());
  for (AwardEntryRow& row : *rows) {
    auto e = entry_of(std::move(row), *baselines);
    if (!e) return unexpected(std::move(e).error());
    out.push_back(std::move(e).value());
  }
  return out;
}

void write_award_entries(json::Writer& w, std::span<const AwardEntry> entries) {
  w.begin_array();
  for (const AwardEntry& e : entries) write_award_entry(w, e);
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
  const std::array<std::int64_t, 1> params{args.year};
  auto entries = load_award_entries(call.db, call.game.year, AwardList::OfYear, params);
  if (!entries) return unexpected(std::move(entries).error());
  return award_entries_reply(*entries);
}

}  // namespace quill::app
