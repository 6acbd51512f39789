#include "app/odds/standings_odds_command.hpp"

#include <optional>

#include "app/odds/odds_driver.hpp"
#include "app/season/team_units.hpp"
#include "common/json/out.hpp"

namespace quill::app {

OddsMap odds_from_outlooks(const std::map<std::int64_t, TeamOdds>& outlooks) {
  OddsMap out;
  for (const auto& [program, o] : outlooks) out.emplace(program, ProgramOdds{o.conf_title, o.field, o.final_four});
  return out;
}

namespace {

constexpr json::Outs kProgramOddsOut{json::out("conf_title", &ProgramOdds::conf_title),
                                     json::out("field", &ProgramOdds::field),
                                     json::out("final_four", &ProgramOdds::final_four)};

}  // namespace

void write_odds_object(json::Writer& w, const ProgramOdds& odds) { kProgramOddsOut.write(w, odds); }

// Kept to this file: the line's list finds it through the record's namespace.
static void write_json(json::Writer& w, const ProgramOdds& odds) { write_odds_object(w, odds); }

namespace {

using UnitsMap = std::map<std::int64_t, UnitProfile>;

Result<OddsMap, AppError> simulate(db::Connection& c, const GameRow& game, const UnitsMap& units, bool opening) {
  QUILL_TRY(const auto outlooks, compute_standings_odds(c, game, units, opening));
  return odds_from_outlooks(outlooks);
}

struct Lines {
  OddsMap now;
  OddsMap opening;
};

// One program's entry of the answer: its current line, and its opening line when there is one.
struct OddsLine {
  std::int64_t program_id = 0;
  ProgramOdds now;
  std::optional<ProgramOdds> opening;
};

constexpr json::Outs kOddsLineOut{json::out("program_id", &OddsLine::program_id), json::out("now", &OddsLine::now),
                                  json::out("opening", &OddsLine::opening)};

// The regular season's two lines, from the cache where it holds them; units are computed at
// most once, and only when a line has to be simulated. A line simulated is kept in the cache
// when `keep` (a save open read-only keeps nothing).
Result<Lines, AppError> regular_season_lines(db::Connection& c, const GameRow& game, bool keep) {
  QUILL_TRY(const auto played, count_played_regular_games(c, game.year));
  Lines lines;
  QUILL_TRY(lines.opening, load_cached_odds(c, game.year, kOpeningLine));
  QUILL_TRY(lines.now, load_cached_odds(c, game.year, played));
  if (!lines.opening.empty() && !lines.now.empty()) return lines;

  QUILL_TRY(const UnitsMap units, compute_team_units(c, game.user_program_id));
  if (lines.opening.empty()) {
    QUILL_TRY(lines.opening, simulate(c, game, units, true));
    if (keep) QUILL_TRY(store_odds(c, game.year, kOpeningLine, lines.opening));
  }
  if (lines.now.empty()) {
    QUILL_TRY(lines.now, simulate(c, game, units, false));
    if (keep) QUILL_TRY(store_odds(c, game.year, played, lines.now));
  }
  return lines;
}

}  // namespace

Result<Json, AppError> standings_odds(SaveCall& call, const NoArgs&) {
  Lines lines;
  if (call.game.phase == Phase::Preseason) {
    // No cache before the season: each call simulates anew, with no opening line.
    QUILL_TRY(const UnitsMap units, compute_team_units(call.db, call.game.user_program_id));
    QUILL_TRY(lines.now, simulate(call.db, call.game, units, false));
  } else if (call.game.phase == Phase::RegularSeason) {
    QUILL_TRY(lines, regular_season_lines(call.db, call.game, check_save_writable(call.save).has_value()));
  } else {
    return json_null();
  }
  // The now map is ordered by program id already.
  json::Writer w;
  w.begin_array();
  for (const auto& [program, now] : lines.now) {
    const auto o = lines.opening.find(program);
    kOddsLineOut.write(w, OddsLine{program, now, o == lines.opening.end() ? std::nullopt : std::optional(o->second)});
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
