#include "app/history/check_unlocks.hpp"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app_log.hpp"
#include "app/db/row.hpp"
#include "app/clock.hpp"
#include "app/data_folder.hpp"
#include "app/history/achievements.hpp"
#include "app/history/achievements_file.hpp"
#include "app/history/national_class_ranks.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

// Every query starts with the user's head coach (`me`) and the (program, year) pairs he answers
// for (`mine`): each season he was evaluated in, wherever, and the current season of the
// user's program. The current season counts only when he already coached it: after a move
// at season review he is hired from the next year, and the new program's finished season
// belongs to his predecessor.
constexpr std::string_view kPrefix =
    "WITH me AS (SELECT c.id FROM coaches c JOIN game g ON c.program_id = g.user_program_id WHERE c.role = 'head'), "
    "mine AS (SELECT program_id, year FROM evaluations WHERE coach_id = (SELECT id FROM me) "
    "UNION SELECT g.user_program_id, g.year FROM game g WHERE g.user_program_id IS NOT NULL "
    "AND NOT EXISTS (SELECT 1 FROM coaches hc WHERE hc.id = (SELECT id FROM me) AND hc.hired_year > g.year))";

// A game counts once both scores are in; the home side wins when it scored more.
#define QUILL_WON_GAMES                                                                                  \
  "SELECT g.year, CASE WHEN g.home_pts > g.away_pts THEN g.home_id ELSE g.away_id END AS program, g.managed " \
  "FROM games g WHERE g.home_pts IS NOT NULL"
#define QUILL_USER_WINS \
  "SELECT w.* FROM (" QUILL_WON_GAMES ") w JOIN mine m ON m.program_id = w.program AND m.year = w.year"
#define QUILL_TITLE_YEARS                                                                         \
  "SELECT b.year FROM brackets b JOIN mine m ON m.program_id = b.champion_id AND m.year = b.year " \
  "WHERE b.stage = 'final_four'"
#define QUILL_TOURNAMENT_ENTRY                                                                         \
  "SELECT 1 FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id JOIN mine m "                  \
  "ON m.program_id = t.program_id AND m.year = b.year WHERE b.stage IN ("
#define QUILL_MY_SEASONS "SELECT 1 FROM seasons s JOIN mine m ON m.program_id = s.program_id AND m.year = s.year "
#define QUILL_MY_AWARDS "SELECT 1 FROM awards a JOIN mine m ON m.program_id = a.program_id AND m.year = a.year "
#define QUILL_ME "(SELECT id FROM me)"

struct UnlockTest {
  std::string_view key;
  std::string_view query;  // inside SELECT EXISTS (...)
};

// Run in this order on every check, whether or not the achievement is unlocked already.
constexpr std::array<UnlockTest, 21> kTests{{
    {"first_win", QUILL_USER_WINS},
    {"game_day_win", QUILL_USER_WINS " WHERE w.managed = 1"},
    {"thirty_wins", "SELECT 1 FROM (" QUILL_USER_WINS ") GROUP BY year, program HAVING COUNT(*) >= 30"},
    {"conference_title", QUILL_MY_SEASONS "WHERE s.conf_rank = 1"},
    {"tournament_title",
     "SELECT 1 FROM brackets b JOIN mine m ON m.program_id = b.champion_id AND m.year = b.year "
     "WHERE b.stage = 'conference'"},
    {"field", QUILL_TOURNAMENT_ENTRY "'first_four', 'region', 'final_four')"},
    {"second_weekend",
     QUILL_MY_SEASONS "WHERE s.finish IN ('sweet_sixteen', 'elite_eight', 'final_four', 'finals', 'champion')"},
    {"final_four", QUILL_TOURNAMENT_ENTRY "'final_four')"},
    {"champion", QUILL_TITLE_YEARS},
    {"repeat", "SELECT 1 FROM (" QUILL_TITLE_YEARS ") a JOIN (" QUILL_TITLE_YEARS ") b ON b.year = a.year + 1"},
    // The prestige at takeover: that of his first evaluated season at the title program, else
    // his prestige when hired.
    {"cinderella",
     "SELECT 1 FROM brackets b JOIN mine m ON m.program_id = b.champion_id AND m.year = b.year "
     "WHERE b.stage = 'final_four' AND COALESCE("
     "(SELECT s.prestige_before FROM evaluations e JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year "
     "WHERE e.coach_id = " QUILL_ME " AND e.program_id = b.champion_id ORDER BY e.year LIMIT 1), "
     "(SELECT hire_prestige FROM coaches WHERE id = " QUILL_ME ")) < 50"},
    // Per program: his best prestige there against the prestige his first season there began at.
    {"builder",
     QUILL_MY_SEASONS "GROUP BY s.program_id "
     "HAVING MAX(s.prestige_after) - (SELECT s2.prestige_before FROM seasons s2 JOIN mine m2 "
     "ON m2.program_id = s2.program_id AND m2.year = s2.year "
     "WHERE s2.program_id = s.program_id ORDER BY s2.year LIMIT 1) >= 20"},
    {"five_star",
     "SELECT 1 FROM commitments c JOIN players p ON p.id = c.recruit_id JOIN mine m "
     "ON m.program_id = c.program_id AND m.year = c.year WHERE p.stars = 5"},
    {"facility_max",
     "SELECT 1 FROM projects p JOIN mine m ON m.program_id = p.program_id AND m.year = p.started_year "
     "WHERE p.to_level = 5 AND p.done = 1"},
    {"poy", QUILL_MY_AWARDS "WHERE a.kind = 'player_of_year' AND a.conference_id IS NULL"},
    {"all_american", QUILL_MY_AWARDS "WHERE a.kind = 'all_american' AND a.team = 1"},
    {"exceeded", "SELECT 1 FROM evaluations WHERE coach_id = " QUILL_ME " AND grade >= 15"},
    {"survivor",
     "SELECT 1 FROM evaluations a JOIN evaluations b ON b.coach_id = a.coach_id AND b.program_id = a.program_id "
     "AND b.year > a.year WHERE a.coach_id = " QUILL_ME " AND a.security < 35 AND b.security >= 60"},
    {"new_job", "SELECT 1 FROM job_offers WHERE status = 'accepted'"},
    {"fired", "SELECT 1 FROM evaluations WHERE coach_id = " QUILL_ME " AND outcome = 'fired'"},
    {"lifer", "SELECT 1 FROM evaluations WHERE coach_id = " QUILL_ME " GROUP BY program_id HAVING COUNT(*) >= 20"},
}};

constexpr std::string_view kSeasonsCoached = "SELECT COUNT(*) FROM evaluations WHERE coach_id = " QUILL_ME;
constexpr std::string_view kTitles = "SELECT COUNT(*) FROM (" QUILL_TITLE_YEARS ")";
constexpr std::string_view kClasses =
    "SELECT DISTINCT c.program_id, c.year FROM commitments c JOIN mine m ON m.program_id = c.program_id "
    "AND m.year = c.year";

#undef QUILL_WON_GAMES
#undef QUILL_USER_WINS
#undef QUILL_TITLE_YEARS
#undef QUILL_TOURNAMENT_ENTRY
#undef QUILL_MY_SEASONS
#undef QUILL_MY_AWARDS
#undef QUILL_ME

// The prefix and the query; a statement that takes a parameter is refused, since none is bound.
Result<db::Statement, AppError> prepare_mine(db::Connection& c, std::string_view glue, std::string_view query,
                                             std::string_view tail = {}) {
  std::string sql;
  sql.reserve(kPrefix.size() + glue.size() + query.size() + tail.size());
  sql.append(kPrefix).append(glue).append(query).append(tail);
  Result<db::Statement, AppError> st = c.prepare(sql);
  if (!st) return st;
  if (sqlite3_bind_parameter_count(st->raw()) != 0) return unexpected(AppError::database("query takes parameters"));
  return st;
}

// The first column of the one row the query must give.
Result<std::int64_t, AppError> first_value(db::Statement& st) {
  auto row = st.step();
  if (!row) return unexpected(std::move(row).error());
  if (!*row) return unexpected(AppError(db::no_rows_error()));
  return db::int_column(st, 0);
}

Result<std::int64_t, AppError> count_mine(db::Connection& c, std::string_view query) {
  auto st = prepare_mine(c, " ", query);
  if (!st) return unexpected(std::move(st).error());
  return first_value(*st);
}

// The keys of the achievements the user's head coach has earned in the save, whether
// unlocked before or not.
Result<std::set<std::string_view>, AppError> earned_achievements(db::Connection& c) {
  std::set<std::string_view> passed;
  // 1. the 21 tests
  for (const UnlockTest& t : kTests) {
    auto st = prepare_mine(c, " SELECT EXISTS (", t.query, ")");
    if (!st) return unexpected(std::move(st).error());
    auto earned = first_value(*st);
    if (!earned) return unexpected(std::move(earned).error());
    if (*earned != 0) passed.insert(t.key);
  }
  // 2. ten evaluated seasons, three titles
  auto seasons = count_mine(c, kSeasonsCoached);
  if (!seasons) return unexpected(std::move(seasons).error());
  if (*seasons >= 10) passed.insert("decade");
  auto titles = count_mine(c, kTitles);
  if (!titles) return unexpected(std::move(titles).error());
  if (*titles > 2) passed.insert("dynasty");
  // 3. his classes against the nation's of their year
  auto st = prepare_mine(c, " ", kClasses);
  if (!st) return unexpected(std::move(st).error());
  std::vector<std::pair<std::int64_t, std::int64_t>> classes;
  for (;;) {
    auto row = st->step();
    if (!row) return unexpected(std::move(row).error());
    if (!*row) break;
    db::Row r(*st);
    std::pair<std::int64_t, std::int64_t> pc{r.i64(), r.i64()};
    if (auto done = r.done(pc); !done) return unexpected(std::move(done).error());
    classes.push_back(pc);
  }
  for (const auto& [program, year] : classes) {
    auto ranks = national_class_ranks(c, year);
    if (!ranks) return unexpected(std::move(ranks).error());
    if (!*ranks) continue;
    const auto it = (*ranks)->find(program);
    if (it == (*ranks)->end()) continue;
    if (it->second >= 1 && it->second <= 10) passed.insert("top10_class");
    if (it->second == 1) passed.insert("top_class");
  }
  return passed;
}

}  // namespace

void check_unlocks(OpenSave& save) {
  // 1. nowhere to record an unlock yet
  const auto folder = recorded_data_folder();
  if (!folder) return;
  // 2. nothing left to earn once every achievement of the table is recorded (other keys the
  // file may hold do not count)
  AchievementsFile file = read_achievements_file(*folder);
  std::size_t recorded = 0;
  for (const Achievement& a : kAchievementTable) recorded += file.map.contains(a.key) ? 1 : 0;
  if (recorded == kAchievementTable.size()) return;
  // 3. what he has earned; a failure abandons the check and is only logged
  auto passed = earned_achievements(save.connection);
  if (!passed) {
    append_app_log("achievements: " + format_app_error(passed.error()));
    return;
  }
  // 4. one time for every unlock of this check
  const auto now = static_cast<std::uint64_t>(now_unix_seconds());
  if (passed->empty()) return;
  std::vector<PendingUnlock> fresh;
  for (const Achievement& a : kAchievementTable) {
    if (!passed->contains(a.key) || file.map.contains(a.key)) continue;
    file.map.emplace(std::string(a.key), now);
    fresh.push_back(achievement_entry(a, now));
  }
  if (fresh.empty()) return;
  // 5. the file first; a failed write still announces them, and the next check finds them again
  (void)store_achievements(*folder, file, now);
  for (PendingUnlock& u : fresh) save.pending_unlocks.push_back(std::move(u));
}

}  // namespace quill::app
