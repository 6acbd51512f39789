/*
 * Reads and updates the donors of a program through their life there: joining, yearly gifts,
 * changes of mood, wishes met and departure. A row belongs to a program while its program_id is
 * set; a departure clears that and fills left_program and left_year, which moves the booster from
 * the current lists to the departed one without deleting him. Several updates shift a present
 * value into its prior or met column first, so calling one twice for the same event loses the
 * older value.
 */
#include "app/tables/boosters.hpp"

#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

inline constexpr db::RowForm kNameForm{column("last_name", &BoosterNameRow::last_name),
                                       column("background", &BoosterNameRow::background)};
constexpr std::string_view kNamesSql = db::select<kNameForm, "FROM boosters WHERE program_id = ?1">;
// The gift, prior, met and departure columns are left out here, so a new row starts with the
// table's defaults for them.
constexpr std::string_view kInsertSql =
    "INSERT INTO boosters (program_id, first_name, last_name, background, capacity, enthusiasm, wish, joined_year, "
    "player_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
// Shared by the current and the departed list, so both return the same fields. The name is joined
// in SQL; the columns stay apart in the table.
inline constexpr db::RowForm kBoosterForm{column("id", &StoredBooster::id),
                                          column("first_name || ' ' || last_name", &StoredBooster::name),
                                          column("background", &StoredBooster::background),
                                          column("capacity", &StoredBooster::capacity),
                                          column("enthusiasm", &StoredBooster::enthusiasm),
                                          column("wish", &StoredBooster::wish),
                                          column("last_gift", &StoredBooster::last_gift),
                                          column("prior_gift", &StoredBooster::prior_gift),
                                          column("prior_enthusiasm", &StoredBooster::prior_enthusiasm),
                                          column("met_wish", &StoredBooster::met_wish),
                                          column("met_year", &StoredBooster::met_year),
                                          column("joined_year", &StoredBooster::joined_year),
                                          column("player_id", &StoredBooster::player_id)};
// The id settles equal capacities, which keeps the order the same from one read to the next.
constexpr std::string_view kProgramBoostersSql =
    db::select<kBoosterForm, "FROM boosters WHERE program_id = ?1 ORDER BY capacity DESC, id">;
// Without a year ?2 is NULL, and a comparison with NULL is not true in SQL, so the list comes back
// empty rather than holding departures of all years.
constexpr std::string_view kDepartedBoostersSql =
    db::select<kBoosterForm, "FROM boosters WHERE left_program = ?1 AND left_year = ?2 ORDER BY capacity DESC, id">;
// SQLite evaluates the right-hand sides against the row as it was, so met_wish receives the old
// wish although `wish` is assigned before it. Enthusiasm 60 becomes 75, and 92 stops at 100. The
// row then wishes for 'postseason', so a repeated call with another key finds it no more, while
// one with 'postseason' itself would raise it again.
constexpr std::string_view kMeetWishSql =
    "UPDATE boosters SET enthusiasm = MIN(100, enthusiasm + 15), wish = 'postseason', met_wish = wish, met_year = ?3\n"
    "             WHERE program_id = ?1 AND wish = ?2";

}  // namespace

Result<std::vector<StoredBooster>, AppError> load_program_boosters(db::Connection& c, std::int64_t program_id) {
  return db::query_all<StoredBooster>(c, kProgramBoostersSql, kBoosterForm.reader(), program_id);
}

Result<std::vector<StoredBooster>, AppError> load_departed_boosters(db::Connection& c, std::int64_t program_id,
                                                                    std::optional<std::int64_t> year) {
  return db::query_all<StoredBooster>(c, kDepartedBoostersSql, kBoosterForm.reader(), program_id, year);
}

// `wish` has to be the stored key exactly, as it is compared with the column; when no booster
// holds it, nothing changes.
Result<void, AppError> meet_booster_wish(db::Connection& c, std::int64_t program_id, std::string_view wish,
                                         std::int64_t year) {
  return run_statement(c, kMeetWishSql, program_id, wish, year);
}

Result<std::vector<BoosterNameRow>, AppError> load_booster_names(db::Connection& c, std::int64_t program_id) {
  return db::query_all<BoosterNameRow>(c, kNamesSql, kNameForm.reader(), program_id);
}

Result<void, AppError> insert_booster(db::Connection& c, const NewBooster& b) {
  return run_statement(c, kInsertSql, b.program_id, b.first_name, b.last_name, b.background, b.capacity, b.enthusiasm,
                       b.wish, b.joined_year, b.player_id);
}

namespace {
inline constexpr db::RowForm kPledgeForm{column("id", &BoosterPledge::id), column("capacity", &BoosterPledge::capacity),
                                         column("enthusiasm", &BoosterPledge::enthusiasm)};
constexpr std::string_view kPledgesSql = db::select<kPledgeForm, "FROM boosters WHERE program_id = ?1">;
// Both assignments read the old row: a gift of 300 after one of 200 leaves last_gift 300 and
// prior_gift 200. Store it once a year, or the prior gift becomes one of the same year.
constexpr std::string_view kGiftSql = "UPDATE boosters SET prior_gift = last_gift, last_gift = ?1 WHERE id = ?2";
inline constexpr db::RowForm kMoodForm{column("id", &BoosterMoodRow::id),
                                       column("enthusiasm", &BoosterMoodRow::enthusiasm),
                                       column("wish", &BoosterMoodRow::wish)};
constexpr std::string_view kMoodsSql = db::select<kMoodForm, "FROM boosters WHERE program_id = ?1 ORDER BY id">;
// The old program_id is overwritten without being compared, so left_program is whatever the caller
// passes. The prior enthusiasm is also the caller's value and not the column's, unlike in
// kMoodSql.
constexpr std::string_view kDepartureSql =
    "UPDATE boosters SET program_id = NULL, left_program = ?2, left_year = ?3, prior_enthusiasm = ?4,\n"
    "             enthusiasm = ?5 WHERE id = ?1";
// Records the wish as met and leaves the present wish and the enthusiasm alone, unlike
// kMeetWishSql, which changes them too.
constexpr std::string_view kMetWishSql = "UPDATE boosters SET met_wish = ?1, met_year = ?2 WHERE id = ?3";
// The prior value is copied from the row before the new one lands: going from 58 to 64 stores 58
// and 64.
constexpr std::string_view kMoodSql =
    "UPDATE boosters SET prior_enthusiasm = enthusiasm, enthusiasm = ?1, wish = ?2 WHERE id = ?3";
// There is no filter on the program, so boosters who have left count too. Generated donors have no
// player id and are filtered out, as the result holds plain integers.
constexpr std::string_view kPlayerIdsSql = "SELECT player_id FROM boosters WHERE player_id IS NOT NULL";
}  // namespace

Result<std::vector<BoosterPledge>, AppError> load_booster_pledges(db::Connection& c, std::int64_t program_id) {
  return db::query_all<BoosterPledge>(c, kPledgesSql, kPledgeForm.reader(), program_id);
}

Result<void, AppError> store_booster_gift(db::Connection& c, std::int64_t booster_id, std::int64_t gift) {
  // The statement numbers the gift ?1 and the id ?2, the reverse of this function's parameters;
  // both are integers, so a swap would still compile.
  return run_statement(c, kGiftSql, gift, booster_id);
}

Result<std::vector<BoosterMoodRow>, AppError> load_booster_moods(db::Connection& c, std::int64_t program_id) {
  return db::query_all<BoosterMoodRow>(c, kMoodsSql, kMoodForm.reader(), program_id);
}

Result<void, AppError> store_booster_departure(db::Connection& c, std::int64_t booster_id, std::int64_t program_id,
                                               std::int64_t year, std::int64_t old_enthusiasm,
                                               std::int64_t enthusiasm) {
  return run_statement(c, kDepartureSql, booster_id, program_id, year, old_enthusiasm, enthusiasm);
}

Result<void, AppError> store_met_wish(db::Connection& c, std::int64_t booster_id, std::string_view wish,
                                      std::int64_t year) {
  // Here the booster's id is bound last, as ?3, while the departure above binds it first.
  return run_statement(c, kMetWishSql, wish, year, booster_id);
}

Result<void, AppError> store_booster_mood(db::Connection& c, std::int64_t booster_id, std::int64_t enthusiasm,
                                          std::string_view wish) {
  return run_statement(c, kMoodSql, enthusiasm, wish, booster_id);
}

Result<std::vector<std::int64_t>, AppError> load_booster_player_ids(db::Connection& c) {
  return db::query_all<std::int64_t>(c, kPlayerIdsSql, first_int);
}

}  // namespace quill::app
