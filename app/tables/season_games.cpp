/*
 * Turns rows of the games table into standings input, previews, meetings and open-game lists. Row
 * forms pair a selected column with the field it fills, so select list and reader stay in step. A
 * null home_pts marks an unplayed game. load_year_games walks the year once and hands each row to
 * add_year_game, which sorts it into several shapes, while the narrower loaders query for one
 * shape each. Both routes to the regular-season sides end in add_regular_sides, so they agree on
 * possessions, venue and ties.
 */
#include "app/tables/season_games.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

struct RegularGame {
  std::int32_t day = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_pts = 0;
  bool neutral = false;
  std::uint32_t home_poss = 0;
  std::uint32_t away_poss = 0;
};

inline constexpr db::RowForm kRegularGameForm{
    column("day", &RegularGame::day),
    column("home_id", &RegularGame::home_id),
    column("away_id", &RegularGame::away_id),
    column("home_pts", &RegularGame::home_pts),
    column("away_pts", &RegularGame::away_pts),
    column("neutral", &RegularGame::neutral),
    column("COALESCE(home_poss, 68)", &RegularGame::home_poss),
    column("COALESCE(away_poss, 68)", &RegularGame::away_poss)};
// The day bound is exclusive: with ?2 = 10 a game of day 9 is read and one of day 10 is not.
constexpr std::string_view kRegularTeamGamesSql = db::select<kRegularGameForm,
    "\nFROM games WHERE year = ?1 AND stage = 'regular' AND day < ?2 AND home_pts IS NOT NULL ORDER BY day, id">;

// A program's games of a year by its home and its away index, each side once: left to itself
// the planner walks the year's six thousand games by day to spare sorting thirty. The away
// half leaves out a game that names the program on both sides, which the home half holds.
inline constexpr db::RowForm kMeetingForm{
    column("id", &MeetingRow::game_id),    column("day", &MeetingRow::day),
    column("stage", &MeetingRow::stage),   column("home_id", &MeetingRow::home_id),
    column("home_pts", &MeetingRow::home_pts), column("away_pts", &MeetingRow::away_pts)};
// Each half fixes the home program, first ?2 and then ?3, so the one games_home index serves both.
// If both parameters name the same program the halves would match the same rows, and ?2 <> ?3
// empties the second. INDEXED BY makes SQLite refuse the statement when the index is missing, so
// renaming the index means changing this text too.
const std::string kMeetingsSql = fmt::format(
    "SELECT {0} FROM games INDEXED BY games_home\n"
    "WHERE home_id = ?2 AND year = ?1 AND away_id = ?3 AND home_pts IS NOT NULL\n"
    "UNION ALL SELECT {0} FROM games INDEXED BY games_home\n"
    "WHERE home_id = ?3 AND year = ?1 AND away_id = ?2 AND ?2 <> ?3 AND home_pts IS NOT NULL\n"
    "ORDER BY day, id",
    db::columns_of<kMeetingForm>);
// The closing ORDER BY sorts the two halves as one list, so home and away games come out
// interleaved by day.
const std::string kOpenGamesOfSql = fmt::format(
    "SELECT {0} FROM games INDEXED BY games_home\n"
    "WHERE home_id = ?2 AND year = ?1 AND home_pts IS NULL\n"
    "UNION ALL SELECT {0} FROM games INDEXED BY games_away\n"
    "WHERE away_id = ?2 AND year = ?1 AND home_id <> ?2 AND home_pts IS NULL\n"
    "ORDER BY day, id",
    db::columns_of<kScheduledGameForm>);

// The game's two sides, home first; equal points are no side's win.
void add_regular_sides(std::vector<DatedTeamGame>& out, const RegularGame& g) {
  // Summed in 64 bits because two 32-bit counts can exceed 32 bits. The halving truncates: 67 and
  // 70 give 137 / 2 = 68, while 0 and 0 give 0, which max raises to 1.
  const std::uint64_t sum = std::uint64_t{g.home_poss} + g.away_poss;
  const auto poss = static_cast<std::uint32_t>(std::max<std::uint64_t>(sum / 2, 1));
  // Venue is seen from the entry's own side: 1 at home, -1 away, and 0 for both on a neutral
  // floor, where the negation below changes nothing.
  const std::int8_t venue = g.neutral ? 0 : 1;
  // At 70-70 both comparisons are false. add_year_result gives such a game to the away side
  // instead, so results.games and regular in one YearGames can differ on it.
  out.push_back({g.day, TeamGame{g.home_id, g.away_id, g.home_pts, g.away_pts, poss, venue, g.home_pts > g.away_pts}});
  out.push_back({g.day, TeamGame{g.away_id, g.home_id, g.away_pts, g.home_pts, poss, static_cast<std::int8_t>(-venue),
                                 g.away_pts > g.home_pts}});
}

// The year's games once, played or not, in the columns read_year_result takes and then the
// day and whether it is a regular-season game; by day and id, the order every shape keeps.
constexpr std::string_view kYearGamesSql = db::statement<kYearResultForm, "SELECT ",
    ", day, stage = 'regular'\nFROM games WHERE year = ?1 ORDER BY day, id">;

// One row of kYearGamesSql into the shapes it belongs to.
Result<void, AppError> add_year_game(YearGames& out, const db::Statement& st) {
  // Columns 0 to 7 are those of kYearResultForm in its order, which puts home_pts at 2, day at 8
  // and this flag at 9. A column added to that form shifts the last two.
  QUILL_TRY(const bool regular, db::int_column(st, 9));
  QUILL_TRY(const auto home_pts, db::opt_int_column(st, 2));
  // Unplayed rows must leave here, before read_year_result, whose stored points are plain integers
  // with no place for a null.
  if (!home_pts) {
    db::Row row(st);
    const std::int64_t home_id = row.i64();
    const std::int64_t away_id = row.i64();
    // Passes over the two points columns so that the next read is conference.
    row.skip(2);
    const bool conference = row.flag();
    if (!row.ok()) return unexpected(AppError(*row.error()));
    if (!regular) return {};
    // Set for an open regular-season game whether or not it is a conference game, so it can be
    // true while conference_left is empty.
    out.regular_open = true;
    if (conference) {
      // Indexing starts a program at 0 on first sight; one with no conference game left has no
      // entry rather than a 0.
      out.conference_left[home_id] += 1;
      out.conference_left[away_id] += 1;
    }
    return {};
  }
  QUILL_TRY(const YearResultGame g, read_year_result(st));
  // Results and scores take played games of every stage; only the dated sides below are held to
  // the regular season.
  add_year_result(out.results, g);
  out.scores.push_back(GameScore{g.home_id, g.away_id, g.home_pts, g.away_pts});
  if (regular) {
    QUILL_TRY(const std::int32_t day, db::i32_column(st, 8));
    add_regular_sides(out.regular, RegularGame{day, g.home_id, g.away_id, g.home_pts, g.away_pts, g.neutral,
                                               g.home_poss, g.away_poss});
  }
  return {};
}

inline constexpr db::RowForm kGameScoreForm{
    column("home_id", &GameScore::home_id), column("away_id", &GameScore::away_id),
    column("home_pts", &GameScore::home_pts), column("away_pts", &GameScore::away_pts)};
constexpr std::string_view kYearScoresSql =
    db::select<kGameScoreForm, "FROM games WHERE year = ?1 AND home_pts IS NOT NULL ORDER BY day, id">;

inline constexpr db::RowForm kStandingsConferenceForm{
    column("id", &StandingsConference::id), column("name", &StandingsConference::name),
    column("abbrev", &StandingsConference::abbrev), column("tier", &StandingsConference::tier)};
// tier IS NULL is 0 for a tiered conference and 1 for the others, which puts the untiered last. By
// tier alone SQLite would sort the nulls first.
constexpr std::string_view kStandingsConferencesSql =
    db::select<kStandingsConferenceForm, "FROM conferences ORDER BY tier IS NULL, tier, name">;

inline constexpr db::RowForm kYearMemberForm{
    column("p.id", &YearMember::program_id), column("p.school", &YearMember::school),
    column("COALESCE(s.conference_id, p.conference_id)", &YearMember::conference_id)};
// The year sits in the join condition, not in a WHERE, so a program without a season row that year
// is kept and COALESCE falls back to its current conference. A season row with a null
// conference_id falls back the same way.
constexpr std::string_view kYearMembersSql =
    db::select<kYearMemberForm, "FROM programs p\nLEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?1">;

using ProgramSchool = std::pair<std::int64_t, std::string>;
inline constexpr db::RowForm kProgramSchoolForm{column("id", &ProgramSchool::first),
                                                column("school", &ProgramSchool::second)};
constexpr std::string_view kProgramSchoolsSql = db::select<kProgramSchoolForm, "FROM programs">;

// Lets kPreviewGameForm treat the whole scheduled game as one entry: this consumes its columns
// from the row, and played is read from the one after them.
ScheduledGameRow read_scheduled_game(db::Row& row) {
  ScheduledGameRow g;
  kScheduledGameForm.read_into(row, g);
  return g;
}
// The game and then whether it is played.
inline constexpr db::RowForm kPreviewGameForm{
    column(db::columns_of<kScheduledGameForm>, &PreviewGameRow::game, read_scheduled_game),
    column("home_pts IS NOT NULL", &PreviewGameRow::played)};
constexpr std::string_view kPreviewGameSql = db::select<kPreviewGameForm, "FROM games\nWHERE id = ?1 AND year = ?2">;
}  // namespace

Result<std::vector<DatedTeamGame>, AppError> load_regular_team_games(db::Connection& c, std::int64_t year,
                                                                     std::int32_t before_day) {
  QUILL_TRY(auto rows, db::query_all<RegularGame>(c, kRegularTeamGamesSql, kRegularGameForm.reader(), year, before_day));
  std::vector<DatedTeamGame> out;
  out.reserve(rows.size() * 2);
  for (const RegularGame& g : rows) add_regular_sides(out, g);
  return out;
}

// Rows are sorted into their shapes as the statement yields them. The first error ends the read
// and drops what was gathered so far.
Result<YearGames, AppError> load_year_games(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto st, db::prepare_bound(c, kYearGamesSql, year));
  YearGames out;
  for (;;) {
    QUILL_TRY(const bool more, st.step());
    if (!more) return out;
    QUILL_TRY(add_year_game(out, st));
  }
}

Result<std::vector<GameScore>, AppError> load_year_scores(db::Connection& c, std::int64_t year) {
  return db::query_all<GameScore>(c, kYearScoresSql, kGameScoreForm.reader(), year);
}

// An open game counts once for each side: 3 against 5 and 5 against 8 give 3 -> 1, 5 -> 2, 8 -> 1.
// A program with none left is absent from the map.
Result<std::map<std::int64_t, std::uint32_t>, AppError> load_conference_games_left(db::Connection& c,
                                                                                   std::int64_t year) {
  QUILL_TRY(auto rows, query_int_pairs(
      c, "SELECT home_id, away_id FROM games WHERE year = ?1 AND stage = 'regular' AND conference AND home_pts IS NULL",
      year));
  std::map<std::int64_t, std::uint32_t> out;
  for (const auto& [home, away] : rows) {
    out[home] += 1;
    out[away] += 1;
  }
  return out;
}

Result<std::vector<StandingsConference>, AppError> load_standings_conferences(db::Connection& c) {
  return db::query_all<StandingsConference>(c, kStandingsConferencesSql, kStandingsConferenceForm.reader());
}

Result<std::vector<YearMember>, AppError> load_year_members(db::Connection& c, std::int64_t year) {
  return db::query_all<YearMember>(c, kYearMembersSql, kYearMemberForm.reader(), year);
}

Result<std::map<std::int64_t, std::string>, AppError> load_program_schools(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<ProgramSchool>(c, kProgramSchoolsSql, kProgramSchoolForm.reader()));
  return std::map<std::int64_t, std::string>(std::make_move_iterator(rows.begin()),
                                             std::make_move_iterator(rows.end()));
}

// Id and year must both match, so the id of another year's game gives none, not that game.
Result<std::optional<PreviewGameRow>, AppError> load_preview_game(db::Connection& c, std::int64_t game_id,
                                                                  std::int64_t year) {
  return db::query_first<PreviewGameRow>(c, kPreviewGameSql, kPreviewGameForm.reader(), game_id, year);
}

// Swapping a and b gives the same list, since the query takes either one as the home side.
Result<std::vector<MeetingRow>, AppError> load_meetings(db::Connection& c, std::int64_t year, std::int64_t a,
                                                        std::int64_t b) {
  return db::query_all<MeetingRow>(c, kMeetingsSql, kMeetingForm.reader(), year, a, b);
}

Result<std::vector<ScheduledGameRow>, AppError> load_open_games_of(db::Connection& c, std::int64_t year,
                                                                    std::int64_t program_id) {
  return db::query_all<ScheduledGameRow>(c, kOpenGamesOfSql, kScheduledGameForm.reader(), year, program_id);
}

}  // namespace quill::app
