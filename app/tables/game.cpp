/*
 * Reads and updates the one `game` row with id 1. The whole-row read passes through a raw struct
 * because the phase is stored as text and has to be parsed before a GameRow is complete, while the
 * narrower loads select a single column and skip that parsing. Text that doesn't parse is reported
 * as a damaged save, apart from database errors. The phase update is conditional: it takes effect
 * only while the row still holds the phase and year the caller read earlier.
 */
#include "app/tables/game.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kRecruitingWeekSql = "SELECT recruiting_week FROM game WHERE id = 1";
constexpr std::string_view kResetRecruitingSql = "UPDATE game SET recruiting_week = 0, signing_wave = 0 WHERE id = 1";
constexpr std::string_view kSigningWaveSql = "SELECT signing_wave FROM game WHERE id = 1";
constexpr std::string_view kNamingSql = "SELECT naming FROM game WHERE id = 1";
constexpr std::string_view kRulesSql = "SELECT rules FROM game WHERE id = 1";
constexpr std::string_view kStoreRulesSql = "UPDATE game SET rules = ?1 WHERE id = 1";

// The row with its phase as stored: a phase that names none of the nine is a damaged save,
// not a column error.
struct RawGameRow {
  // Its `phase` member keeps the default until find_game_row overwrites it with the parsed value,
  // so this row must not be handed out before that.
  GameRow row;
  std::string phase;
};

using db::column;
// The SELECT list and the reader both come from this form, which keeps column order and fields in
// step. Every column but `phase` goes through `row` into the nested GameRow.
inline constexpr db::RowForm kRawGameRowForm{
    column("name", &RawGameRow::row, &GameRow::name),
    column("seed", &RawGameRow::row, &GameRow::seed),
    column("created_at", &RawGameRow::row, &GameRow::created_at),
    column("year", &RawGameRow::row, &GameRow::year),
    column("phase", &RawGameRow::phase),
    column("user_program_id", &RawGameRow::row, &GameRow::user_program_id),
    column("transfers_enabled", &RawGameRow::row, &GameRow::transfers_enabled),
    column("recruiting_week", &RawGameRow::row, &GameRow::recruiting_week),
    column("signing_wave", &RawGameRow::row, &GameRow::signing_wave),
    column("universe", &RawGameRow::row, &GameRow::universe),
    column("rules", &RawGameRow::row, &GameRow::rules),
    column("naming", &RawGameRow::row, &GameRow::naming)};
constexpr std::string_view kGameRowSql = db::select<kRawGameRowForm, "FROM game WHERE id = 1">;

}  // namespace

// An absent row is a successful empty result here, while load_game_row turns the same case into an
// error.
Result<std::optional<GameRow>, AppError> find_game_row(db::Connection& c) {
  QUILL_TRY(auto raw, db::query_first<RawGameRow>(c, kGameRowSql, kRawGameRowForm.reader()));
  if (!raw) return std::optional<GameRow>{};
  auto phase = parse_phase(raw->phase);
  if (!phase) return unexpected(AppError::damaged(std::move(phase).error()));
  GameRow row = std::move(raw->row);
  row.phase = *phase;
  return std::optional<GameRow>(std::move(row));
}

Result<GameRow, AppError> load_game_row(db::Connection& c) {
  QUILL_TRY(auto row, find_game_row(c));
  if (!row) return unexpected(AppError(db::no_rows_error()));
  return std::move(*row);
}

Result<std::int32_t, AppError> load_recruiting_week(db::Connection& c) {
  return db::query_row<std::int32_t>(c, kRecruitingWeekSql,
                                     [](const db::Statement& st) { return db::i32_column(st, 0); });
}

Result<std::int64_t, AppError> load_signing_wave(db::Connection& c) {
  return db::query_row<std::int64_t>(c, kSigningWaveSql,
                                     [](const db::Statement& st) { return db::int_column(st, 0); });
}

// Only an absent value selects the defaults; any text that is present goes to the parser, and its
// failure is returned rather than replaced by the defaults.
Result<Naming, AppError> naming_of(const std::optional<std::string>& text) {
  if (!text) return default_naming();
  auto naming = parse_naming_text(*text);
  if (!naming) return unexpected(AppError::damaged(std::move(naming).error()));
  return std::move(naming).value();
}

Result<Naming, AppError> load_naming(db::Connection& c) {
  QUILL_TRY(auto text, db::query_row<std::optional<std::string>>(c, kNamingSql, first_opt_text));
  return naming_of(text);
}

Result<std::optional<std::string>, AppError> load_rules_text(db::Connection& c) {
  return db::query_row<std::optional<std::string>>(c, kRulesSql, first_opt_text);
}

Result<void, AppError> store_rules_text(db::Connection& c, std::string_view text) {
  QUILL_TRY(auto st, db::prepare_bound(c, kStoreRulesSql, text));
  return st.run();
}

// Both counters change in one statement, so neither can be reset without the other.
Result<void, AppError> reset_recruiting_counters(db::Connection& c) {
  QUILL_TRY(auto st, db::prepare_bound(c, kResetRecruitingSql));
  return st.run();
}

// With `from` at year 2030 and a `year_step` of 1, the row moves to 2031; repeating the call with
// the same `from` then matches no row and is refused. A step of 0 changes the phase within the
// same year.
Result<void, AppError> store_phase(db::Connection& c, const GameRow& from, Phase next, std::int64_t year_step) {
  static constexpr std::string_view kStorePhaseSql =
      "UPDATE game SET phase = ?1, year = year + ?2 WHERE id = 1 AND phase = ?3 AND year = ?4";
  QUILL_TRY(auto st, db::prepare_bound(c, kStorePhaseSql, phase_name(next), year_step, phase_name(from.phase), from.year));
  QUILL_TRY(st.run());
  // The count belongs to the latest completed change on the connection, so no other write may come
  // between the run and this check.
  if (c.changes() != 1) return unexpected(AppError::refusal(kSeasonMovedOn));
  return {};
}

}  // namespace quill::app
