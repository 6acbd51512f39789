#include "app/odds/standings_odds_command.hpp"

#include "app/odds/odds_driver.hpp"
#include "app/odds/team_units.hpp"

namespace quill::app {

OddsMap odds_from_outlooks(const std::map<std::int64_t, TeamOdds>& outlooks) {
  OddsMap out;
  for (const auto& [program, o] : outlooks) out.emplace(program, ProgramOdds{o.conf_title, o.field, o.final_four});
  return out;
}

void write_odds_object(json::Writer& w, const ProgramOdds& odds) {
  w.begin_object();
  w.member("conf_title", odds.conf_title);
  w.member("field", odds.field);
  w.member("final_four", odds.final_four);
  w.end_object();
}

namespace {

using UnitsMap = std::map<std::int64_t, UnitProfile>;

Result<OddsMap, AppError> simulate(db::Connection& c, const GameRow& game, const UnitsMap& units, bool opening) {
  auto outlooks = compute_standings_odds(c, game, units, opening);
  if (!outlooks) return unexpected(std::move(outlooks).error());
  return odds_from_outlooks(*outlooks);
}

struct Lines {
  OddsMap now;
  OddsMap opening;
};

// The regular season's two lines, from the cache where it holds them; units are computed at
// most once, and only when a line has to be simulated.
Result<Lines, AppError> regular_season_lines(db::Connection& c, const GameRow& game) {
  auto played = count_played_regular_games(c, game.year);
  if (!played) return unexpected(std::move(played).error());
  auto opening = load_cached_odds(c, game.year, kOpeningLine);
  if (!opening) return unexpected(std::move(opening).error());
  auto now = load_cached_odds(c, game.year, *played);
  if (!now) return unexpected(std::move(now).error());
  if (!opening->empty() && !now->empty()) return Lines{std::move(*now), std::move(*opening)};

  auto units = compute_team_units(c, game.user_program_id);
  if (!units) return unexpected(std::move(units).error());
  if (opening->empty()) {
    auto line = simulate(c, game, *units, true);
    if (!line) return unexpected(std::move(line).error());
    if (auto r = store_odds(c, game.year, kOpeningLine, *line); !r) return unexpected(std::move(r).error());
    *opening = std::move(*line);
  }
  if (now->empty()) {
    auto line = simulate(c, game, *units, false);
    if (!line) return unexpected(std::move(line).error());
    if (auto r = store_odds(c, game.year, *played, *line); !r) return unexpected(std::move(r).error());
    *now = std::move(*line);
  }
  return Lines{std::move(*now), std::move(*opening)};
}

}  // namespace

Result<Json, AppError> standings_odds(SaveCall& call, const NoArgs&) {
  Lines lines;
  if (call.game.phase == Phase::Preseason) {
    // No cache before the season: each call simulates anew, with no opening line.
    auto units = compute_team_units(call.db, call.game.user_program_id);
    if (!units) return unexpected(std::move(units).error());
    auto now = simulate(call.db, call.game, *units, false);
    if (!now) return unexpected(std::move(now).error());
    lines.now = std::move(*now);
  } else if (call.game.phase == Phase::RegularSeason) {
    auto got = regular_season_lines(call.db, call.game);
    if (!got) return unexpected(std::move(got).error());
    lines = std::move(*got);
  } else {
    return json_null();
  }
  // The now map is ordered by program id already.
  json::Writer w;
  w.begin_array();
  for (const auto& [program, now] : lines.now) {
    w.begin_object();
    w.member("program_id", program);
    w.key("now");
    write_odds_object(w, now);
    w.key("opening");
    if (const auto o = lines.opening.find(program); o != lines.opening.end()) write_odds_object(w, o->second);
    else w.null();
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
