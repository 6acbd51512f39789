#include "app/odds/season_preview.hpp"

#include <future>
#include <limits>
#include <map>
#include <system_error>
#include <unordered_set>
#include <utility>

#include <fmt/core.h>

#include "app/db/kept_reads.hpp"
#include "app/odds/odds_driver.hpp"
#include "app/odds/preview_json.hpp"
#include "app/odds/preview_outlook.hpp"
#include "app/season/rotation_view.hpp"
#include "app/season/team_units.hpp"
#include "app/tables/poll_rows.hpp"
#include "app/tables/preview_reads.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/season_rows.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/unlocks/national_class_ranks.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {

namespace {

Result<Position, AppError> stored_position(const std::string& text) {
  auto p = parse_position(text);
  if (!p) return unexpected(AppError::damaged(std::move(p).error()));
  return *p;
}

std::vector<PollPlace> poll_places(const std::vector<PollRow>& rows) {
  std::vector<PollPlace> out;
  out.reserve(rows.size());
  for (const PollRow& r : rows) out.push_back(PollPlace{r.program_id, r.rank, r.conference, r.units});
  return out;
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
        return unexpected(AppError::database(fmt::format("game {} holds a score out of range", g.id)));
      }
      *into = static_cast<std::uint32_t>(*score);
    }
    out.push_back(std::move(s));
  }
  return out;
}

Result<SeasonPreviewAnswer, AppError> build_season_preview(db::Connection& c, const GameRow& game,
                                                           std::int64_t program_id) {
  PreviewInputs in;
  const std::int64_t year = game.year;
  in.year = year;
  in.program_id = program_id;
  // 1. the units, the user's by his own rotation; the rosters and his card, read once, also
  // give the rotation
  QUILL_TRY(TeamUnitsRead units, read_team_units(c, program_id));
  if (!units.units.contains(program_id)) return unexpected(AppError::refusal(kNoRoster));
  // 2. schools and conferences; the conference ids feed the projection
  QUILL_TRY(const std::vector<ProgramPlace> places, load_program_places(c));
  std::map<std::int64_t, std::int64_t> conference_ids;
  std::unordered_map<std::int64_t, std::string> schools;
  bool placed = false;  // the user's program is in a conference
  for (const ProgramPlace& place : places) {
    conference_ids.emplace(place.id, place.conference_id);
    schools.emplace(place.id, place.school);
    in.programs.push_back(PreviewProgram{place.id, place.school, place.conference});
    if (place.id == program_id && place.conference) placed = true;
  }
  // 3. this season's poll and last season's
  QUILL_TRY(const std::vector<PollRow> poll, load_poll_rows(c, year));
  QUILL_TRY(const std::vector<PollRow> last_poll, load_poll_rows(c, year - 1));
  in.poll = poll_places(poll);
  in.last_poll = poll_places(last_poll);
  // 4. the regular season's games, for the strength of schedule, the projection and the
  // user's schedule
  QUILL_TRY(const std::vector<OddsGameRow> regular, load_odds_game_rows(c, year));
  for (const OddsGameRow& g : regular) in.games.push_back(GameSides{g.home_id, g.away_id});
  // 5. the projection, its runs on the batch threads while the rest is read here: they need
  // nothing more of the save
  using Outlooks = std::map<std::int64_t, TeamOdds>;
  const auto project = [&] { return standings_odds_of_games(game, units.units, conference_ids, regular, false); };
  std::future<Result<Outlooks, AppError>> projected;  // waited for however the reads below end
  try {
    projected = std::async(std::launch::async, project);
  } catch (const std::system_error&) {
    // no thread to spare: the projection runs in its turn
  }
  // 6. the schedule
  QUILL_TRY(const std::vector<ScheduleGame> schedule, regular_schedule_of(program_id, regular, schools));
  for (const ScheduleGame& g : schedule) {
    in.schedule.push_back(
        SideGame{g.week, g.weekday, g.opponent_id, g.opponent, g.home, g.neutral, g.conference, g.ours, g.theirs});
  }
  // 7. the roster and last season's lines
  if (!placed) return unexpected(AppError::damaged(fmt::format("no program {}", program_id)));
  QUILL_TRY(const std::vector<RosterPlayer> roster, load_roster_players(c, program_id, year));
  // Fewer than five players field no rotation to preview.
  if (roster.size() < kPositionCount) return unexpected(AppError::refusal(kNoRoster));
  std::unordered_set<std::int64_t> rostered;
  for (const RosterPlayer& r : roster) {
    in.roster.push_back(RosterMember{r.id, r.first_name + " " + r.last_name, r.class_label, r.position});
    rostered.insert(r.id);
  }
  QUILL_TRY(const auto last_baseline, load_year_baseline(c, year - 1));
  QUILL_TRY(const std::vector<SeasonLine> season_lines, load_roster_with_stats(c, program_id, year - 1, last_baseline));
  for (const SeasonLine& l : season_lines) in.lines.push_back(LastSeasonLine{l.player_id, l.totals, l.ws});
  // 8. the departed players as they stand now, and the first-year players
  for (const SeasonLine& l : season_lines) {
    if (rostered.contains(l.player_id) || in.former.contains(l.player_id)) continue;
    QUILL_TRY(PlayerNow now, load_player_now(c, l.player_id));
    QUILL_TRY(const Position position, stored_position(now.position));
    in.former.emplace(l.player_id, FormerPlayer{std::move(now.name), position, now.hs_class, now.ratings});
  }
  QUILL_TRY(std::vector<FirstYearPlayer> first_years, load_class_players(c, program_id, year - 1));
  for (FirstYearPlayer& f : first_years) {
    QUILL_TRY(const Position position, stored_position(f.position));
    in.first_years.push_back(FirstYear{f.id, std::move(f.name), position, f.stars, std::move(f.potential), f.ratings});
  }
  // 9. the rotation
  in.players = std::move(units.rosters.at(program_id));
  in.card = units.user_card ? std::move(*units.user_card) : staff_card(in.players);
  // 10. the offseason's risers
  QUILL_TRY(const std::vector<OverallGain> gains, load_top_gains(c, year - 1, program_id));
  for (const OverallGain& g : gains) in.rises.push_back(OverallRise{g.player_id, g.before, g.after});
  // 11. last season's row with its class rank, as the program's history shows it, and its
  // regular-season record; the class ranks of that year alone
  SeasonPreviewAnswer answer;
  QUILL_TRY(std::vector<SeasonRow> seasons, query_season_rows(c, SeasonRowsOf::Program, program_id));
  for (SeasonRow& s : seasons) {
    if (s.year != year - 1) continue;
    answer.last = std::move(s);
    break;
  }
  if (answer.last) {
    QUILL_TRY(const auto ranks, national_class_ranks(c, answer.last->year));
    if (ranks) {
      if (const auto it = ranks->find(program_id); it != ranks->end()) answer.last->class_rank = it->second;
    }
    QUILL_TRY(const auto record, load_regular_record(c, program_id, year - 1));
    answer.last_regular = WinLossRecord{record.first, record.second};
  }
  QUILL_TRY(in.outlooks, projected.valid() ? projected.get() : project());
  in.units = std::move(units.units);
  // 12. the figures and the sentences
  answer.preview = season_preview_of(in);
  answer.preview.outlook = outlook_sentences(answer.preview);
  return answer;
}

Result<Json, AppError> season_preview(SaveCall& call, const NoArgs&) {
  // The projection's runs and last season's rows are most of every call: the figures are kept
  // while the file stands as it was read.
  static db::KeptReads<std::pair<std::int64_t, std::int64_t>, SeasonPreviewAnswer> kept;
  const std::int64_t program_id = call.program_id();
  QUILL_TRY(const SeasonPreviewAnswer answer, kept.get(call.db, {call.game.year, program_id}, [&] {
    return build_season_preview(call.db, call.game, program_id);
  }));
  json::Writer w;
  write_season_preview(w, answer);
  return json_from(w);
}

}  // namespace quill::app
