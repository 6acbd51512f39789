#pragma once
// What the record book, the records' pickers, the hometown map and the draft history read:
// the programs' conferences and played games per year, the names behind a leader row, the
// years with statistics or awards, the scope pickers' lists, a campus with the hometowns of
// its players, and the recorded draft.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/db/read_parts.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Program id -> its present conference id.
Result<std::map<std::int64_t, std::int64_t>, AppError> load_program_conferences(db::Connection& c);

// The games a program has played in a year, every stage counted: a game counts once for each
// side, a program's game against itself twice.
struct TeamGames {
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  std::uint32_t games = 0;
};
// Every (program, year) with a played game, of one year when given, in program, year order;
// kept between reads.
Result<std::vector<TeamGames>, AppError> load_team_games(db::Connection& c, std::optional<std::int64_t> year);
// The read of every year's, to run beside others (db::read_together): it keeps them for
// load_team_games(c, std::nullopt), and reads nothing while they are kept.
std::unique_ptr<db::PartsRead> every_team_games_read();

// A player as a leader row names him.
struct LeaderPlayer {
  std::int64_t id = 0;
  std::string name;      // first name, one blank, last name
  std::string position;  // as stored
};
// Every player, in id order: for a view that names many of them.
Result<std::vector<LeaderPlayer>, AppError> load_leader_players(db::Connection& c);

// One player by id on one prepared statement: for a view that names a few.
class LeaderPlayerLookup {
 public:
  static Result<LeaderPlayerLookup, AppError> prepare(db::Connection& c);
  // None when there is no such player.
  Result<std::optional<LeaderPlayer>, AppError> find(std::int64_t player_id);

 private:
  explicit LeaderPlayerLookup(db::Statement st) : st_(std::move(st)) {}
  db::Statement st_;
};

// Newest first: every year with a played game or a closed season; every year with an award.
Result<std::vector<std::int64_t>, AppError> load_stat_years(db::Connection& c);
Result<std::vector<std::int64_t>, AppError> load_award_years(db::Connection& c);

struct SchoolEntry {
  std::int64_t id = 0;
  std::string school;
};
// By school, then id.
Result<std::vector<SchoolEntry>, AppError> load_schools(db::Connection& c);

struct ConferenceEntry {
  std::int64_t id = 0;
  std::string name;
  std::string abbrev;
};
// By name, then id.
Result<std::vector<ConferenceEntry>, AppError> load_conference_entries(db::Connection& c);

struct CampusPlace {
  std::string city;
  std::string state;
  double lat = 0.0;
  double lon = 0.0;
};
// None when the program does not exist.
Result<std::optional<CampusPlace>, AppError> load_campus_place(db::Connection& c, std::int64_t program_id);

// A player on the program's roster now or with a closed season there.
struct HometownRow {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  std::string position;  // as stored
  std::string hometown;
  std::string home_state;
  double lat = 0.0;
  double lon = 0.0;
  std::optional<std::int64_t> first_year;  // his first and last closed season at the program
  std::optional<std::int64_t> last_year;
  bool current = false;  // on the program's roster now
};
// In ascending player id.
Result<std::vector<HometownRow>, AppError> load_hometown_rows(db::Connection& c, std::int64_t program_id);

// One recorded draft_picks row with its names.
struct DraftHistoryRow {
  std::int64_t year = 0;
  std::optional<std::uint32_t> pick;  // none for an early entrant nobody took
  std::int64_t player_id = 0;
  std::string name;      // first name, one blank, last name
  std::string position;  // as stored
  std::int64_t program_id = 0;
  std::string school;
  std::uint8_t seasons = 0;
  bool early = false;
};
// Newest draft first; within a draft the picks in order, then the untaken early entrants by
// last name (then id). Of one program's former players when given, else of the whole league.
Result<std::vector<DraftHistoryRow>, AppError> load_draft_history(db::Connection& c,
                                                                  std::optional<std::int64_t> program_id);

}  // namespace quill::app
