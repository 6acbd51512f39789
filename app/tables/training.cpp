/*
 * Stores and reads training picks, and reads and writes the player columns a pick touches.
 * Statement texts are fixed constants, several with a column list generated from the same row form
 * that reads their rows, so the two can't drift apart. The rating reads and writes instead take
 * their text from a table indexed by rating. The free functions hand a text to the db helpers on
 * each call, while TrainingPickStatements runs the same texts through statements it keeps
 * prepared. Picks name their rating as text, and load_training_gains turns that text back into a
 * rating index before it sums.
 */
#include "app/tables/training.hpp"

#include <array>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/roster_classes.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/table_io.hpp"
#include "engine/league/training.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

namespace {

using db::column;

// The rating is compared as stored text, so a pick stored under a different spelling of the same
// rating doesn't match.
constexpr std::string_view kPickExistsSql =
    "SELECT EXISTS (SELECT 1 FROM training WHERE player_id = ?1 AND year = ?2 AND rating = ?3)";
// The program is the player's present one, since a training row holds none: a player who changes
// program takes his picks of the year into the new program's count.
constexpr std::string_view kCountPicksSql =
    "SELECT COUNT(*) FROM training t JOIN players p ON p.id = t.player_id WHERE p.program_id = ?1 AND t.year = ?2";
// A gain the picks list shows must fit 32 bits; the growth sums take any stored gain.
std::int64_t gain_of_32_bits(db::Row& row) { return row.i32(); }
inline constexpr db::RowForm kShownPickForm{column("t.player_id", &TrainingPick::player_id),
                                            column("t.rating", &TrainingPick::rating),
                                            column("t.gain", &TrainingPick::gain, gain_of_32_bits)};
// Within a player the order is that of the rating text, not of the rating index.
constexpr std::string_view kLoadPicksSql = db::select<kShownPickForm,
    "FROM training t JOIN players p ON p.id = t.player_id\n"
    "             WHERE p.program_id = ?1 AND t.year = ?2 ORDER BY t.player_id, t.rating">;
constexpr std::string_view kInsertPickSql = "INSERT INTO training (player_id, year, rating, gain) VALUES (?1, ?2, ?3, ?4)";
// An unknown id, a player of another program and a player with another status all give no row, so
// the caller can't tell them apart.
constexpr std::string_view kRosteredPositionSql =
    "SELECT position FROM players WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'";
inline constexpr db::RowForm kPositionPotentialForm{column("position", &PositionAndPotential::position),
                                                    column("potential", &PositionAndPotential::potential)};
constexpr std::string_view kPositionPotentialSql = db::select<kPositionPotentialForm, "FROM players WHERE id = ?1">;
// Every pick of the year, or one player's through the table's key (in the key's order either
// way): "?2 IS NULL OR player_id = ?2" in one statement would read every pick for either.
inline constexpr db::RowForm kPickForm{column("player_id", &TrainingPick::player_id),
                                       column("rating", &TrainingPick::rating), column("gain", &TrainingPick::gain)};
// Through the key, player by player: the table holds every year's picks, and the year is not
// its key's first column.
constexpr std::string_view kTrainingGainsSql = db::statement<kPickForm, QUILL_CLASSES_BEFORE "SELECT ",
    " FROM training WHERE year = ?1 AND player_id IN (SELECT id FROM players WHERE " QUILL_ROSTERED_OF_CLASSES ")">;
// The year stays ?1 and the player ?2, as load_training_gains binds them in that order. Both are
// integers, so swapping them would raise no error and would look up the wrong rows.
constexpr std::string_view kPlayerTrainingGainsSql =
    db::select<kPickForm, "FROM training WHERE player_id = ?2 AND year = ?1">;
constexpr std::string_view kTrainedThisYearSql =
    "SELECT EXISTS (SELECT 1 FROM training WHERE player_id = ?1 AND year = ?2)";
// DISTINCT because a player trained in several ratings has a row for each; no order is promised.
constexpr std::string_view kTrainedPlayersSql = "SELECT DISTINCT player_id FROM training WHERE year = ?1";

// The rating a stored training text names: its label or its column name, exactly.
std::optional<std::size_t> trained_rating_index(std::string_view text) {
  for (std::size_t i = 0; i < kRatingCount; ++i) {
    // Both spellings of a rating sit at the same index of their arrays, so picks stored either way
    // end up in one sum.
    if (text == kTrainingLabels[i] || text == kRatingNames[i]) return i;
  }
  return std::nullopt;
}

// The statements of one rating column each, in rating order: the column is never spliced
// from anything but this table.
template <std::size_t N>
struct ColumnSql {
  std::array<std::string, N> select;
  std::array<std::string, N> update;
};

// SQL can't bind a column name as a parameter, so each rating needs its own text. The table is
// built on the first call and lives until the program ends, so views of its strings stay valid.
const ColumnSql<kRatingCount>& column_sql() {
  static const ColumnSql<kRatingCount> sql = [] {
    ColumnSql<kRatingCount> s;
    for (std::size_t i = 0; i < kRatingCount; ++i) {
      const std::string column(kRatingNames[i]);
      s.select[i] = "SELECT " + column + " FROM players WHERE id = ?1";
      // The value is ?1 and the id ?2, the reverse of the C++ argument order, so callers bind
      // tenths before player_id.
      s.update[i] = "UPDATE players SET " + column + " = ?1 WHERE id = ?2";
    }
    return s;
  }();
  return sql;
}

db::DbResult<PositionAndPotential> read_position_and_potential(const db::Statement& st) {
  return kPositionPotentialForm.read(st);
}

// The one row a statement must give, read by `read`; none is the no-row database error.
template <class Read>
auto single_row(db::Statement& st, Read read) -> Result<typename decltype(read(st))::value_type, AppError> {
  QUILL_TRY(auto more, st.step());
  if (!more) return unexpected(AppError(db::no_rows_error()));
  auto v = read(st);
  // Only after the value has been read out: a reset ends the row that the columns are read from.
  // It also keeps a finished read from holding its cursor open until the statement is next used.
  st.reset();
  return v;
}

}  // namespace

Result<bool, AppError> training_pick_exists(db::Connection& c, std::int64_t player_id, std::int64_t year,
                                            std::string_view label) {
  QUILL_TRY(auto r, query_int(c, kPickExistsSql, player_id, year, label));
  return r != 0;
}

Result<std::uint32_t, AppError> count_training_picks(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  // COUNT gives a row even when nothing matches, so a program without picks gets 0 rather than the
  // no-row error.
  QUILL_TRY(auto r, query_int(c, kCountPicksSql, program_id, year));
  return static_cast<std::uint32_t>(r);
}

Result<std::vector<TrainingPick>, AppError> load_training_picks(db::Connection& c, std::int64_t program_id,
                                                                std::int64_t year) {
  return db::query_all<TrainingPick>(c, kLoadPicksSql, kShownPickForm.reader(), program_id, year);
}

Result<void, AppError> insert_training_pick(db::Connection& c, std::int64_t player_id, std::int64_t year,
                                            std::string_view label, std::int32_t gain) {
  return run_statement(c, kInsertPickSql, player_id, year, label, gain);
}

Result<std::optional<std::string>, AppError> load_rostered_position(db::Connection& c, std::int64_t player_id,
                                                                    std::int64_t program_id) {
  return db::query_first<std::string>(
      c, kRosteredPositionSql, [](const db::Statement& st) { return db::text_column(st, 0); }, player_id, program_id);
}

Result<PositionAndPotential, AppError> load_position_and_potential(db::Connection& c, std::int64_t player_id) {
  return db::query_row<PositionAndPotential>(c, kPositionPotentialSql, read_position_and_potential, player_id);
}

Result<std::int32_t, AppError> load_player_rating(db::Connection& c, std::int64_t player_id, std::size_t index) {
  // Must come before the lookup, as indexing the array checks no bounds. With 14 ratings, 13
  // passes and 14 is refused; the index is unsigned, so there is no lower end to test.
  if (index >= kRatingCount) return unexpected(AppError::refusal(kNoSuchRating));
  return db::query_row<std::int32_t>(
      c, column_sql().select[index], [](const db::Statement& st) { return db::i32_column(st, 0); }, player_id);
}

Result<void, AppError> store_player_rating(db::Connection& c, std::int64_t player_id, std::size_t index,
                                           std::int32_t tenths) {
  if (index >= kRatingCount) return unexpected(AppError::refusal(kNoSuchRating));
  // An id that matches no player updates no row and still succeeds, whereas load_player_rating
  // reports a missing player as an error.
  return run_statement(c, column_sql().update[index], tenths, player_id);
}

// Prepares the slot's statement on first use and hands out the same one afterwards. A failed
// prepare leaves the slot empty, so the next call tries again. The pointer leads into this object
// and must not outlive it.
Result<db::Statement*, AppError> TrainingPickStatements::kept(std::optional<db::Statement>& slot,
                                                              std::string_view sql) {
  if (!slot) {
    QUILL_TRY(auto st, c_.prepare(sql));
    slot = std::move(st);
  }
  // SQLite refuses new bindings on a statement that is still mid-run, for example after a read
  // that returned early. A reset keeps the old bindings, so each caller binds all its parameters
  // again.
  slot->reset();
  return &*slot;
}

Result<PositionAndPotential, AppError> TrainingPickStatements::position_and_potential(std::int64_t player_id) {
  QUILL_TRY(auto st, kept(position_, kPositionPotentialSql));
  st->bind(1, player_id);
  return single_row(*st, read_position_and_potential);
}

Result<std::int32_t, AppError> TrainingPickStatements::rating(std::int64_t player_id, std::size_t index) {
  if (index >= kRatingCount) return unexpected(AppError::refusal(kNoSuchRating));
  // Each rating has its own slot because its text differs; only the ratings actually asked for are
  // prepared.
  QUILL_TRY(auto st, kept(select_[index], column_sql().select[index]));
  st->bind(1, player_id);
  return single_row(*st, [](const db::Statement& s) { return db::i32_column(s, 0); });
}

Result<void, AppError> TrainingPickStatements::store_rating(std::int64_t player_id, std::size_t index,
                                                            std::int32_t tenths) {
  if (index >= kRatingCount) return unexpected(AppError::refusal(kNoSuchRating));
  QUILL_TRY(auto st, kept(update_[index], column_sql().update[index]));
  return db::run_bound(*st, tenths, player_id);
}

Result<void, AppError> TrainingPickStatements::insert_pick(std::int64_t player_id, std::int64_t year,
                                                           std::string_view label, std::int32_t gain) {
  QUILL_TRY(auto st, kept(insert_, kInsertPickSql));
  return db::run_bound(*st, player_id, year, label, gain);
}

// Two picks of one player in one rating, with gains 3 and 2, become a single entry of 5 under that
// rating's index. A player without a recognised pick has no entry at all, so callers must treat
// absence as no gain.
Result<std::map<std::int64_t, RatingGains>, AppError> load_training_gains(db::Connection& c, std::int64_t year,
                                                                          std::optional<std::int64_t> player_id) {
  const auto read = kPickForm.reader();
  QUILL_TRY(auto picks, player_id ? db::query_all<TrainingPick>(c, kPlayerTrainingGainsSql, read, year, *player_id)
                                  : db::query_all<TrainingPick>(c, kTrainingGainsSql, read, year));
  std::map<std::int64_t, RatingGains> out;
  for (const TrainingPick& p : picks) {
    const auto index = trained_rating_index(p.rating);
    // Skipped before the map is touched, so an unknown rating text doesn't leave an empty entry
    // for its player.
    if (!index) continue;
    std::int64_t& sum = out[p.player_id][*index];
    // The sum stops at the 64-bit limit instead of wrapping. Overflow needs both terms to have the
    // same sign, so the gain's sign tells which limit was passed: INT64_MAX - 1 plus 3 gives
    // INT64_MAX.
    if (__builtin_add_overflow(sum, p.gain, &sum)) sum = p.gain < 0 ? INT64_MIN : INT64_MAX;
  }
  return out;
}

Result<bool, AppError> player_trained_this_year(db::Connection& c, std::int64_t player_id, std::int64_t year) {
  QUILL_TRY(auto r, query_int(c, kTrainedThisYearSql, player_id, year));
  return r != 0;
}

Result<std::vector<std::int64_t>, AppError> load_trained_players(db::Connection& c, std::int64_t year) {
  return db::query_all<std::int64_t>(c, kTrainedPlayersSql, first_int, year);
}

namespace {
// The third entry covers the whole run of rating columns, which read_rating_tenths reads into the
// array as one field.
inline constexpr db::RowForm kTrainingPlayerForm{column("id", &TrainingPlayerRow::id),
                                                 column("position", &TrainingPlayerRow::position),
                                                 column(kRatingColumns, &TrainingPlayerRow::tenths, read_rating_tenths)};
constexpr std::string_view kTrainingPlayersSql =
    db::select<kTrainingPlayerForm, "FROM players WHERE program_id = ?1 AND status = 'rostered' ORDER BY id">;
}  // namespace

// A program without rostered players gives an empty list, not an error. Ordering by id makes
// repeated reads of the same rows come back in the same order.
Result<std::vector<TrainingPlayerRow>, AppError> load_training_players(db::Connection& c, std::int64_t program_id) {
  return db::query_all<TrainingPlayerRow>(c, kTrainingPlayersSql, kTrainingPlayerForm.reader(), program_id);
}

}  // namespace quill::app
