#pragma once
// The schedule's tables (games, brackets, bracket_teams, live_games): their rows and the reads
// shared by the game state, game day, bracket and season commands.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/db/row_form.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/bracket.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/schedule.hpp"
#include "engine/league/week_notes.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

struct BracketRow {
  std::int64_t id = 0;
  std::string stage;  // conference, first_four, region or final_four
  std::int64_t number = 0;
  std::int32_t first_day = 0;
  std::optional<std::int64_t> champion_id;
  friend bool operator==(const BracketRow&, const BracketRow&) = default;
};

// A row of `games` without its results: what the game state, the preview and the week hub read.
struct ScheduledGameRow {
  std::int64_t id = 0;
  std::string stage;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  bool neutral = false;
  std::int32_t day = 0;
  bool managed = false;
  bool conference = false;
  friend bool operator==(const ScheduledGameRow&, const ScheduledGameRow&) = default;
};
inline constexpr db::RowForm kScheduledGameForm{
    db::column("id", &ScheduledGameRow::id),           db::column("stage", &ScheduledGameRow::stage),
    db::column("home_id", &ScheduledGameRow::home_id), db::column("away_id", &ScheduledGameRow::away_id),
    db::column("neutral", &ScheduledGameRow::neutral), db::column("day", &ScheduledGameRow::day),
    db::column("managed", &ScheduledGameRow::managed), db::column("conference", &ScheduledGameRow::conference)};

// The WHERE clause of find_game_where. It can only be made from a constant of the program
// (the constructor runs at compile time), so no outside text can reach the SQL.
struct GameClause {
  consteval GameClause(const char* clause) : text(clause) {}  // NOLINT: implicit from literals on purpose
  std::string_view text;
};

// The user's first unplayed game of the year by (day, id): ?1 the year, ?2 the program.
inline constexpr GameClause kNextGameOfProgram{
    "year = ?1 AND home_pts IS NULL AND (home_id = ?2 OR away_id = ?2) ORDER BY day, id LIMIT 1"};

// The smallest day of the year's games without a score; none when all have one.
Result<std::optional<std::int32_t>, AppError> next_open_day(db::Connection& c, std::int64_t year);
// The same among the days from `from_day` on: the index's range starts there, where the
// whole year's form walks every game already played. It is next_open_day for a caller that
// knows no game before `from_day` lacks a score.
Result<std::optional<std::int32_t>, AppError> next_open_day_from(db::Connection& c, std::int64_t year,
                                                                 std::int64_t from_day);
// The day of the program's next unplayed game of the year; none when it has none left.
Result<std::optional<std::int32_t>, AppError> next_game_day_of(db::Connection& c, std::int64_t year,
                                                               std::int64_t program_id);
// The day after the year's last played day; 0 when no game of the year is played.
Result<std::int32_t, AppError> day_after_last_played(db::Connection& c, std::int64_t year);
// The year's brackets in id order.
Result<std::vector<BracketRow>, AppError> load_year_brackets(db::Connection& c, std::int64_t year);
// One row of (id, stage, number, first_day, champion_id).
db::DbResult<BracketRow> next_bracket_row(const db::Statement& st);
// The bracket's programs, best seed first.
Result<std::vector<std::int64_t>, AppError> load_bracket_seeds(db::Connection& c, std::int64_t bracket_id);
// Whether a regular-season game of the year is still without a score.
Result<bool, AppError> has_unplayed_regular_games(db::Connection& c, std::int64_t year);
// Whether the year's final_four bracket exists and has a champion.
Result<bool, AppError> final_four_decided(db::Connection& c, std::int64_t year);
// Whether the program lost a played game of the bracket.
Result<bool, AppError> lost_bracket_game(db::Connection& c, std::int64_t bracket_id, std::int64_t program_id);
// The game being coached live, if any.
Result<std::optional<std::int64_t>, AppError> load_live_game_id(db::Connection& c);
// The first game matching the clause with its two parameters bound.
Result<std::optional<ScheduledGameRow>, AppError> find_game_where(db::Connection& c, GameClause clause,
                                                               std::int64_t p1, std::int64_t p2);

// Whether the year has any regular-season game.
Result<bool, AppError> has_regular_games(db::Connection& c, std::int64_t year);
// Every program as the schedule maker takes it, in ascending id.
Result<std::vector<ScheduleProgram>, AppError> load_schedule_programs(db::Connection& c);
// Writes the year's regular-season games in the order given, results left empty, in the
// caller's transaction.
Result<void, AppError> insert_regular_games(db::Connection& c, std::int64_t year,
                                            std::span<const quill::ScheduledGame> games);

// Brackets as the postseason moves them on.
// The bracket's games created so far; a game is decided once both scores are set, its home
// side winning when the away side scored less.
Result<std::vector<BracketGame>, AppError> load_bracket_games(db::Connection& c, std::int64_t bracket_id);
// A new bracket and its teams, seeds 1, 2, ... in the order given.
Result<void, AppError> insert_bracket(db::Connection& c, std::int64_t year, Stage stage, std::int64_t number,
                                      std::int32_t first_day, std::span<const std::int64_t> teams);
// A bracket game at a neutral site, the better seed at home.
struct NewBracketGame {
  std::int64_t day = 0;
  std::int64_t slot = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
};
Result<void, AppError> insert_bracket_games(db::Connection& c, std::int64_t year, Stage stage, std::int64_t bracket_id,
                                            std::span<const NewBracketGame> games);
Result<void, AppError> set_bracket_champion(db::Connection& c, std::int64_t bracket_id, std::int64_t champion_id);
// Puts a play-in winner at his seed of his region, in place of the placeholder.
Result<void, AppError> seat_first_four_winner(db::Connection& c, std::int64_t year, std::int64_t region,
                                              std::int64_t seed, std::int64_t program_id);
// The brackets screen: a bracket with its conference's abbreviation, its seeds and its games.
struct BracketViewRow {
  std::int64_t id = 0;
  std::string stage;
  std::int64_t number = 0;
  std::string format;
  std::optional<std::int64_t> champion_id;
  std::optional<std::string> abbrev;  // read for a conference bracket only; none when its row is missing
};
struct BracketTeamLine {
  std::uint32_t seed = 0;
  std::int64_t program_id = 0;
  std::string school;
};
struct BracketGameLine {
  std::int64_t id = 0;
  std::uint32_t slot = 0;
  std::int32_t day = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::optional<std::uint32_t> home_pts;
  std::optional<std::uint32_t> away_pts;
};
// The year's brackets in id order.
Result<std::vector<BracketViewRow>, AppError> load_bracket_views(db::Connection& c, std::int64_t year);
// The bracket's seeds with their schools, best seed first; a seed without a program row drops out.
Result<std::vector<BracketTeamLine>, AppError> load_bracket_team_lines(db::Connection& c, std::int64_t bracket_id);
// The bracket's games in slot order.
Result<std::vector<BracketGameLine>, AppError> load_bracket_game_lines(db::Connection& c, std::int64_t bracket_id);

// The year's played regular-season games before day `before_day`, in (day, id) order.
Result<std::vector<NoteGame>, AppError> load_played_regular_games(db::Connection& c, std::int64_t year,
                                                                  std::int32_t before_day);

// The year's last game day; 0 for a year without games.
Result<std::int32_t, AppError> last_game_day(db::Connection& c, std::int64_t year);

// One game of a program's season from that program's side, as the schedule screens list it.
struct ScheduleGame {
  std::int64_t game_id = 0;
  std::int32_t day = 0;
  std::int32_t week = 1;  // day / 7 rounded down, plus 1
  std::string weekday;    // "Mon" .. "Sun"
  std::string stage;
  bool conference = false;
  bool home = false;
  bool neutral = false;
  std::int64_t opponent_id = 0;
  std::string opponent;  // the opponent's school
  std::optional<std::uint32_t> ours;    // none until played
  std::optional<std::uint32_t> theirs;
  bool managed = false;
  bool rival = false;  // the two programs have a rivalry row
  friend bool operator==(const ScheduleGame&, const ScheduleGame&) = default;
};
// The program's games of the year, every stage, played or not, by day and then game id.
Result<std::vector<ScheduleGame>, AppError> load_schedule_rows(db::Connection& c, std::int64_t program_id,
                                                               std::int64_t year);

// One regular-season game of the nation's scoreboard.
struct NationalGameRow {
  std::int64_t id = 0;
  std::int32_t day = 0;
  std::int64_t home_id = 0;
  std::string home;  // the home school
  std::int64_t away_id = 0;
  std::string away;
  std::optional<std::int32_t> home_pts;  // none until played
  std::optional<std::int32_t> away_pts;
  bool conference = false;
  bool neutral = false;
  std::optional<std::string> linescore;
  bool rival = false;
};
// The year's regular-season games on days from_day to before_day - 1, played or not, by day
// and then id.
Result<std::vector<NationalGameRow>, AppError> load_regular_games_between(db::Connection& c, std::int64_t year,
                                                                          std::int32_t from_day,
                                                                          std::int32_t before_day);

// The program's unplayed regular-season game of that id in the year; none otherwise.
Result<std::optional<ScheduledGameRow>, AppError> load_open_regular_game(db::Connection& c, std::int64_t game_id,
                                                                    std::int64_t year, std::int64_t program_id);
// The program's first regular-season game of the day (by id).
struct SwapDayGame {
  std::int64_t game_id = 0;
  bool fixed = false;  // a conference or neutral-floor game
  bool open = false;   // no score yet
  std::int64_t opponent_id = 0;
};
Result<std::optional<SwapDayGame>, AppError> load_program_day_game(db::Connection& c, std::int64_t year, std::int32_t day,
                                                               std::int64_t program_id);
// The day's unplayed home-and-away non-conference games of the regular season, by game id.
Result<std::vector<std::pair<std::int64_t, std::int64_t>>, AppError> load_swappable_pairs(db::Connection& c,
                                                                                          std::int64_t year,
                                                                                          std::int32_t day);
// In the two games given, `a` and `b` change places; no other game is touched.
Result<void, AppError> exchange_opponents(db::Connection& c, std::int64_t year, std::int32_t day, std::int64_t a,
                                          std::int64_t b, std::int64_t game_1, std::int64_t game_2);

// Day simulation and the game day.
// The day's games without a score, by id, as the day's simulation plays them.
Result<std::vector<ScheduledGameRow>, AppError> load_day_games(db::Connection& c, std::int64_t year, std::int32_t day);
// Where a game stands in its bracket: its stage, its slot and its bracket's team count (0
// without a bracket).
struct GameSlotRow {
  std::string stage;
  std::int64_t slot = 0;
  std::int64_t teams = 0;
};
Result<std::optional<GameSlotRow>, AppError> load_game_slot(db::Connection& c, std::int64_t game_id);
// The ids of the year's games of one stage without a score.
Result<std::vector<std::int64_t>, AppError> load_unplayed_stage_games(db::Connection& c, std::int64_t year,
                                                                     std::string_view stage);
// The year's first game without a score, by day then id.
Result<std::optional<std::int64_t>, AppError> first_unplayed_game(db::Connection& c, std::int64_t year);
Result<void, AppError> set_game_managed(db::Connection& c, std::int64_t game_id, bool managed);
// The game with that id, as find_game_where reads it.
Result<std::optional<ScheduledGameRow>, AppError> find_game(db::Connection& c, std::int64_t game_id);

// Program id -> the year's played home games, neutral sites not counted.
Result<std::map<std::int64_t, std::int64_t>, AppError> load_home_game_counts(db::Connection& c, std::int64_t year);

}  // namespace quill::app
