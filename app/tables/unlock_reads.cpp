#include "app/tables/unlock_reads.hpp"

#include <sqlite3.h>

#include <array>
#include <string>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"

namespace quill::app {
namespace {

// Every query starts with the user's head coach (`me`) and the (program, year) pairs he answers
// for (`mine`): each season he was evaluated in, wherever, and the current season of the
// user's program. The current season counts only when he already coached it: after a move
// at season review he is hired from the next year, and the new program's finished season
// belongs to his predecessor.
// The game row comes first (CROSS JOIN keeps that order), so the coaches are found through
// their program's index rather than scanned.
constexpr std::string_view kPrefix =
    "WITH me AS (SELECT c.id FROM game g CROSS JOIN coaches c ON c.program_id = g.user_program_id WHERE c.role = 'head'), "
    "mine AS (SELECT program_id, year FROM evaluations WHERE coach_id = (SELECT id FROM me) "
    "UNION SELECT g.user_program_id, g.year FROM game g WHERE g.user_program_id IS NOT NULL "
    "AND NOT EXISTS (SELECT 1 FROM coaches hc WHERE hc.id = (SELECT id FROM me) AND hc.hired_year > g.year))";

// A game counts once both scores are in; the home side wins when it scored more, the away side
// otherwise. Each of his seasons' games are found through the home and away indexes, the home
// side's wins and the away side's apart.
#define QUILL_USER_WINS                                                                                      \
  "SELECT g.year, m.program_id AS program, g.managed FROM mine m "                                           \
  "JOIN games g ON g.home_id = m.program_id AND g.year = m.year "                                            \
  "WHERE g.home_pts IS NOT NULL AND g.home_pts > g.away_pts "                                                \
  "UNION ALL SELECT g.year, m.program_id, g.managed FROM mine m "                                            \
  "JOIN games g ON g.away_id = m.program_id AND g.year = m.year "                                            \
  "WHERE g.home_pts IS NOT NULL AND (g.home_pts > g.away_pts) IS NOT TRUE"
#define QUILL_TITLE_YEARS                                                                         \
  "SELECT b.year FROM brackets b JOIN mine m ON m.program_id = b.champion_id AND m.year = b.year " \
  "WHERE b.stage = 'final_four'"
#define QUILL_TOURNAMENT_ENTRY                                                                         \
  "SELECT 1 FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id JOIN mine m "                  \
  "ON m.program_id = t.program_id AND m.year = b.year WHERE b.stage IN ("
#define QUILL_MY_SEASONS "SELECT 1 FROM seasons s JOIN mine m ON m.program_id = s.program_id AND m.year = s.year "
#define QUILL_MY_AWARDS "SELECT 1 FROM awards a JOIN mine m ON m.program_id = a.program_id AND m.year = a.year "
#define QUILL_ME "(SELECT id FROM me)"

// An achievement that one query decides.
struct UnlockTest {
  std::string_view key;
  std::string_view query;  // inside SELECT EXISTS (...)
};

// Run in this order on every check, whether or not the achievement is unlocked already.
constexpr std::array<UnlockTest, 21> kUnlockTests{{
    {"first_win", QUILL_USER_WINS},
    {"game_day_win", "SELECT 1 FROM (" QUILL_USER_WINS ") WHERE managed = 1"},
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
    // Each commitment is matched against his seasons before its recruit's row is looked up:
    // left to itself the planner reads every player's row first, for the every-year list of
    // commitments a long career holds (a few dozen of them are his).
    {"five_star",
     "SELECT 1 FROM commitments c CROSS JOIN mine m ON m.program_id = c.program_id AND m.year = c.year "
     "CROSS JOIN players p ON p.id = c.recruit_id WHERE p.stars = 5"},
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
struct CoachedClass {
  std::int64_t program_id = 0;
  std::int64_t year = 0;
};
inline constexpr db::RowForm kCoachedClassForm{db::column("c.program_id", &CoachedClass::program_id),
                                               db::column("c.year", &CoachedClass::year)};
constexpr std::string_view kClasses = db::statement<kCoachedClassForm, "SELECT DISTINCT ",
    " FROM commitments c CROSS JOIN mine m ON m.program_id = c.program_id AND m.year = c.year">;

// A commitment's year with its signee.
struct YearSignee {
  std::int64_t year = 0;
  RankedSignee signee;
};
inline constexpr db::RowForm kYearSigneeForm{db::column("c.year", &YearSignee::year),
                                             db::column("c.program_id", &YearSignee::signee, &RankedSignee::program_id),
                                             db::column("p.national_rank", &YearSignee::signee, &RankedSignee::national_rank)};
// the order of one year's read alone (the commitments by recruit), so each program's points
// add up in the same order
constexpr std::string_view kRankedCommitmentsSql = db::select<kYearSigneeForm,
    "FROM commitments c JOIN players p ON p.id = c.recruit_id "
    "WHERE p.national_rank IS NOT NULL ORDER BY c.recruit_id">;
constexpr std::string_view kYearRankedCommitmentsSql = db::select<kYearSigneeForm,
    "FROM commitments c JOIN players p ON p.id = c.recruit_id "
    "WHERE c.year = ?1 AND p.national_rank IS NOT NULL ORDER BY c.recruit_id">;

#undef QUILL_USER_WINS
#undef QUILL_TITLE_YEARS
#undef QUILL_TOURNAMENT_ENTRY
#undef QUILL_MY_SEASONS
#undef QUILL_MY_AWARDS
#undef QUILL_ME

std::string with_prefix(std::string_view glue, std::string_view query, std::string_view tail = {}) {
  std::string sql;
  sql.reserve(kPrefix.size() + glue.size() + query.size() + tail.size());
  sql.append(kPrefix).append(glue).append(query).append(tail);
  return sql;
}

// The whole texts, made once: each is a statement the connection keeps, so a check prepares
// none of them again while the save stays open.
const std::array<std::string, kUnlockTests.size()>& test_texts() {
  static const auto texts = [] {
    std::array<std::string, kUnlockTests.size()> out;
    for (std::size_t i = 0; i < kUnlockTests.size(); ++i) out[i] = with_prefix(" SELECT EXISTS (", kUnlockTests[i].query, ")");
    return out;
  }();
  return texts;
}

// A statement that takes a parameter is refused, since none is bound.
Result<db::Statement, AppError> prepare_mine(db::Connection& c, const std::string& sql) {
  QUILL_TRY(auto st, c.prepare_kept(sql));
  if (sqlite3_bind_parameter_count(st.raw()) != 0) return unexpected(AppError::database("query takes parameters"));
  return st;
}

// The first column of the one row the query must give.
Result<std::int64_t, AppError> first_value(db::Statement& st) {
  QUILL_TRY(const bool row, st.step());
  if (!row) return unexpected(AppError(db::no_rows_error()));
  return db::int_column(st, 0);
}

Result<std::int64_t, AppError> count_mine(db::Connection& c, const std::string& sql) {
  QUILL_TRY(auto st, prepare_mine(c, sql));
  return first_value(st);
}

}  // namespace

Result<std::vector<std::string_view>, AppError> load_passed_unlock_tests(db::Connection& c) {
  std::vector<std::string_view> passed;
  for (std::size_t i = 0; i < kUnlockTests.size(); ++i) {
    QUILL_TRY(auto st, prepare_mine(c, test_texts()[i]));
    QUILL_TRY(const std::int64_t earned, first_value(st));
    if (earned != 0) passed.push_back(kUnlockTests[i].key);
  }
  return passed;
}

Result<std::int64_t, AppError> count_seasons_coached(db::Connection& c) {
  static const std::string sql = with_prefix(" ", kSeasonsCoached);
  return count_mine(c, sql);
}

Result<std::int64_t, AppError> count_titles_coached(db::Connection& c) {
  static const std::string sql = with_prefix(" ", kTitles);
  return count_mine(c, sql);
}

Result<std::vector<RankedSignee>, AppError> load_ranked_commitments_of_year(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<YearSignee>(c, kYearRankedCommitmentsSql, kYearSigneeForm.reader(), year));
  std::vector<RankedSignee> out;
  out.reserve(rows.size());
  for (const YearSignee& r : rows) out.push_back(r.signee);
  return out;
}

Result<std::map<std::int64_t, std::vector<RankedSignee>>, AppError> load_ranked_commitments_by_year(db::Connection& c) {
  QUILL_TRY(db::Statement st, db::prepare_bound(c, kRankedCommitmentsSql));
  std::map<std::int64_t, std::vector<RankedSignee>> out;
  for (;;) {
    QUILL_TRY(const bool row, st.step());
    if (!row) return out;
    QUILL_TRY(const YearSignee read, kYearSigneeForm.read(st));
    out[read.year].push_back(read.signee);
  }
}

Result<std::vector<std::pair<std::int64_t, std::int64_t>>, AppError> load_coached_classes(db::Connection& c) {
  static const std::string sql = with_prefix(" ", kClasses);
  QUILL_TRY(auto st, prepare_mine(c, sql));
  std::vector<std::pair<std::int64_t, std::int64_t>> classes;
  for (;;) {
    QUILL_TRY(const bool row, st.step());
    if (!row) break;
    QUILL_TRY(const CoachedClass read, kCoachedClassForm.read(st));
    classes.emplace_back(read.program_id, read.year);
  }
  return classes;
}

}  // namespace quill::app
