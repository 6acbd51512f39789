/*
 * Writes generated players into the players table, stores the ranks of a recruiting class and
 * answers a few small questions about players in SQL. Bulk and single inserts share one path: a
 * statement is prepared, then reset, bound and run per player. Ranking loads a class, scores it in
 * memory and writes the results back by row id. A database error ends the call at once, and rows
 * written before it are left for the caller's transaction to keep or undo.
 */
#include "app/tables/players.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/recruiting.hpp"
#include "app/tables/table_io.hpp"
#include "engine/recruiting/class_ranks.hpp"

namespace quill::app {
namespace {

using db::column;

// The column list is the rating order; the parameters ?14 .. ?27 follow it.
constexpr std::string_view kInsertPlayerSql =
    "INSERT INTO players (program_id, status, first_name, last_name, position, hand, height, hs_class, "
    "hometown, home_state, home_lat, home_lon, potential, finishing, post, mid_range, three, free_throw, handle, "
    "passing, iq, off_rebound, def_rebound, perimeter_d, interior_d, athleticism, stamina) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, "
    "?23, ?24, ?25, ?26, ?27)";
// Thirteen columns come before the ratings, so ratings[0] goes to ?14 (finishing) and ratings[3]
// to ?17 (three). A column added ahead of the ratings moves this number too.
constexpr int kFirstRatingParameter = 14;

constexpr std::string_view kClassLacksRanksSql =
    "SELECT EXISTS (SELECT 1 FROM players WHERE hs_class = ?1 AND stars IS NOT NULL AND national_rank IS NULL)";
inline constexpr db::RowForm kPlayerNameForm{column("id", &PlayerName::id),
                                             column("first_name", &PlayerName::first_name),
                                             column("last_name", &PlayerName::last_name)};
// The form supplies both the selected columns and the reader, which keeps the two in step. Passing
// the same program twice still gives each player once, and without an ORDER BY the order is the
// database's.
constexpr std::string_view kPlayerNamesSql =
    db::select<kPlayerNameForm, "FROM players WHERE program_id IN (?1, ?2)">;
// The position is copied from the row itself as it stands at the update, not from the recruit
// loaded earlier.
constexpr std::string_view kUpdateRanksSql =
    "UPDATE players SET national_rank = ?1, position_rank = ?2, recruit_position = position WHERE id = ?3";

}  // namespace

// The inserter keeps a pointer to the connection, so the connection must outlive it.
Result<PlayerInserter, AppError> PlayerInserter::prepare(db::Connection& c) {
  QUILL_TRY(auto st, c.prepare(kInsertPlayerSql));
  return PlayerInserter(c, std::move(st));
}

Result<std::int64_t, AppError> PlayerInserter::insert(std::optional<std::int64_t> program_id, std::string_view status,
                                                      const GeneratedPlayer& p) {
  // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
  // comes first. All 27 parameters are then bound again, leaving nothing of the previous player.
  st_.reset();
  st_.bind(1, program_id)
      .bind(2, status)
      .bind(3, p.first_name)
      .bind(4, p.last_name)
      .bind(5, position_name(p.position))
      .bind(6, p.hand)
      .bind(7, static_cast<std::int64_t>(p.height))
      .bind(8, static_cast<std::int64_t>(p.hs_class))
      .bind(9, p.hometown)
      .bind(10, p.home_state)
      .bind(11, p.home_lat)
      .bind(12, p.home_lon)
      .bind(13, grade_name(p.potential));
  for (std::size_t i = 0; i < kRatingCount; ++i) {
    st_.bind(kFirstRatingParameter + static_cast<int>(i), static_cast<std::int64_t>(p.ratings[i]));
  }
  QUILL_TRY(st_.run());
  // The row id belongs to the connection, so it is read before anything else can insert through
  // it.
  return c_->last_insert_rowid();
}

Result<std::int64_t, AppError> insert_player_row(db::Connection& c, std::optional<std::int64_t> program_id,
                                                 std::string_view status, const GeneratedPlayer& p) {
  QUILL_TRY(auto inserter, PlayerInserter::prepare(c));
  return inserter.insert(program_id, status, p);
}

Result<bool, AppError> class_lacks_ranks(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto r, db::query_row<std::int64_t>(c, kClassLacksRanksSql, first_int, year));
  return r != 0;
}

Result<void, AppError> refresh_recruit_ranks(db::Connection& c, std::uint64_t seed, std::int64_t year) {
  QUILL_TRY(auto rows, load_board_players(c, year));
  std::vector<ClassRecruit> recruits;
  recruits.reserve(rows.size());
  for (const BoardRecruit& r : rows) recruits.push_back(ClassRecruit{r.id, r.position, r.stars, r.overall});
  const ClassRanks ranks = class_scores(seed, recruits);
  QUILL_TRY(auto st, c.prepare(kUpdateRanksSql));
  // The ranks are matched to recruits by index alone, so `recruits` must keep the order in which
  // it was scored. An empty class updates nothing and succeeds.
  for (std::size_t i = 0; i < recruits.size(); ++i) {
    QUILL_TRY(db::run_bound(st, static_cast<std::int64_t>(ranks.national[i]), static_cast<std::int64_t>(ranks.position[i]),
                            recruits[i].id));
  }
  return {};
}

Result<std::vector<PlayerName>, AppError> load_player_names(db::Connection& c, std::int64_t program_a,
                                                            std::int64_t program_b) {
  return db::query_all<PlayerName>(c, kPlayerNamesSql, kPlayerNameForm.reader(), program_a, program_b);
}

namespace {
// The program's rostered players less those of a class from ?2 on: the first count is the
// program index's alone, and the second passes over the class index's newest classes only
// (the "+" keeps the program index out of it). Counting "hs_class < ?2" among the program's
// rostered players directly reads each of their rows, scattered over a table of every player
// the save ever had.
constexpr std::string_view kScholarshipsSql =
    "SELECT (SELECT COUNT(*) FROM players WHERE program_id = ?1 AND status = 'rostered') -\n"
    "       (SELECT COUNT(*) FROM players WHERE +program_id = ?1 AND status = 'rostered' AND hs_class >= ?2)";
}  // namespace

// With 13 rostered players, 4 of them from class `year` or later, the result is 13 - 4 = 9.
Result<std::int64_t, AppError> count_scholarship_players(db::Connection& c, std::int64_t program_id,
                                                         std::int64_t year) {
  return query_int(c, kScholarshipsSql, program_id, year);
}

}  // namespace quill::app
