#pragma once
// The played games of one season in the two shapes the league formulas take: a win-loss
// record per program and one entry per side of every played game.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/db/row_form.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/net.hpp"

namespace quill::app {

struct TeamRecord {
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::uint32_t conf_w = 0;
  std::uint32_t conf_l = 0;
  friend bool operator==(const TeamRecord&, const TeamRecord&) = default;
};

struct SeasonResults {
  std::map<std::int64_t, TeamRecord> records;  // programs with a played game only
  std::vector<TeamGame> games;                 // two per game, home side first
};

// A played game's columns as the results count them.
struct YearResultGame {
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_pts = 0;
  bool conference = false;
  bool neutral = false;
  std::uint32_t home_poss = 0;
  std::uint32_t away_poss = 0;
};
// A played game as stored: its counts are the game's once checked to fit.
struct StoredYearResult {
  YearResultGame game;
  std::int64_t home_pts = 0, away_pts = 0, home_poss = 0, away_poss = 0;
};
// A possession count never stored counts 68.
inline constexpr db::RowForm kYearResultForm{
    db::column("home_id", &StoredYearResult::game, &YearResultGame::home_id),
    db::column("away_id", &StoredYearResult::game, &YearResultGame::away_id),
    db::column("home_pts", &StoredYearResult::home_pts),
    db::column("away_pts", &StoredYearResult::away_pts),
    db::column("conference", &StoredYearResult::game, &YearResultGame::conference),
    db::column("neutral", &StoredYearResult::game, &YearResultGame::neutral),
    db::column("COALESCE(home_poss, 68)", &StoredYearResult::home_poss),
    db::column("COALESCE(away_poss, 68)", &StoredYearResult::away_poss)};
// The columns of kYearResultForm from the statement's first; a count outside 32 unsigned bits
// is a mismatch.
db::DbResult<YearResultGame> read_year_result(const db::Statement& st);
// The game's two sides appended to the games and its result counted in both records.
void add_year_result(SeasonResults& out, const YearResultGame& g);

// Every played game of the year (home_pts set), of every stage. A possession count never
// stored counts 68; a game's possessions are the two sides' mean, at least 1. Equal points
// count as an away win, so every game has one winner.
Result<SeasonResults, AppError> load_season_results(db::Connection& c, std::int64_t year);

// The program's record, or none when it played no game that year.
std::optional<TeamRecord> season_record_of(const SeasonResults& results, std::int64_t program_id);

}  // namespace quill::app
