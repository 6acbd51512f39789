/*
 * Keeps the yearly development of players: the ratings before and after, and the growth factors
 * behind them. For reporting, development rows are joined to their factors, and the stored ratings
 * text is parsed from either a comma list or a JSON object, with last year's ratings plus training
 * gains as the fallback. For the yearly update, the developing players and last year's texts are
 * loaded, and DevelopmentWriter stores the results through three statements prepared once.
 * ratings_text produces the list form that parse_stored_ratings reads back. Starting a writer
 * empties growth_factors, so that table holds only what was written since.
 */
#include "app/tables/development.hpp"

#include <charconv>
#include <limits>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/roster_classes.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/table_io.hpp"
#include "common/json/json.hpp"

namespace quill::app {

namespace {

using db::column;

// The growth factors of the row's year, led by whether the left join found a row: none without one.
std::optional<GrowthInputs> read_growth_factors(db::Row& row) {
  // Counts the columns after the leading flag. It must equal the number of reads below, so that
  // the row stands at the same column whether the factors were found or skipped.
  constexpr int kFactorColumns = 7;
  if (!row.flag()) {
    row.skip(kFactorColumns);
    return std::nullopt;
  }
  GrowthInputs f;
  // Reads advance through the row one column at a time, so their order must match the select list
  // in kDevelopmentForm.
  f.staff = row.i32();
  f.budget = row.i64();
  f.practice = row.u8();
  f.performance = row.u8();
  f.share = row.real();
  f.roll = row.real();
  f.ceiling = row.real();
  return f;
}

// The subquery for last year's ratings gives NULL when the player has no development row for the
// year before. The last entry is one member fed by eight SQL columns, the flag and seven factors,
// which read_growth_factors consumes together.
inline constexpr db::RowForm kDevelopmentForm{
    column("p.id", &DevelopmentRow::player_id),
    column("p.first_name", &DevelopmentRow::first_name),
    column("p.last_name", &DevelopmentRow::last_name),
    column("p.position", &DevelopmentRow::position),
    column("p.hs_class", &DevelopmentRow::hs_class),
    column("p.potential", &DevelopmentRow::potential),
    column("d.ovr_before", &DevelopmentRow::ovr_before),
    column("d.ovr_after", &DevelopmentRow::ovr_after),
    column("d.ratings_before", &DevelopmentRow::ratings_before),
    column("d.ratings_after", &DevelopmentRow::ratings_after),
    column("(SELECT l.ratings_after FROM development l WHERE l.player_id = d.player_id AND l.year = d.year - 1)",
           &DevelopmentRow::last_ratings_after),
    column("f.staff IS NOT NULL, f.staff, f.budget, f.practice, f.performance, f.share, f.roll, f.ceiling",
           &DevelopmentRow::factors, read_growth_factors)};
// The left join keeps players without stored factors in the report. Rows are sorted by gain, so 68
// to 74 comes before 75 to 78, with the player id settling ties. Program and status are the
// player's present ones, not those of the year asked for.
constexpr std::string_view kReportSql = db::select<kDevelopmentForm,
    "\n  FROM development d JOIN players p ON p.id = d.player_id\n"
    "  LEFT JOIN growth_factors f ON f.player_id = d.player_id AND f.year = d.year\n"
    " WHERE d.year = ?1 AND p.program_id = ?2 AND p.status = 'rostered'\n"
    " ORDER BY d.ovr_after - d.ovr_before DESC, p.id">;

inline constexpr db::RowForm kProgramGrowthForm{
    column("f.staff", &ProgramGrowthInputs::staff), column("f.budget", &ProgramGrowthInputs::budget),
    column("f.practice", &ProgramGrowthInputs::practice), column("f.performance", &ProgramGrowthInputs::performance)};
// One player's row stands for the whole program, which holds only while its players share the same
// four values for the year.
constexpr std::string_view kProgramGrowthSql = db::select<kProgramGrowthForm,
    "FROM growth_factors f\n"
    "  JOIN players p ON p.id = f.player_id WHERE f.year = ?1 AND p.program_id = ?2 LIMIT 1">;

constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

// One piece of the list form: an optional single sign, then digits only.
std::optional<std::int32_t> parse_piece(std::string_view piece) {
  std::string_view digits = piece;
  bool negative = false;
  // The sign is taken off by hand because std::from_chars does not accept a leading plus. The
  // digit check that follows then refuses a second sign, as in "--5".
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
  }
  // Parsing in 64 bits lets the lowest value through: the digits 2147483648 do not fit 32 bits
  // until the minus is applied. Longer numbers that overflow even 64 bits are refused through the
  // error code.
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (negative) v = -v;
  if (v < kI32Min || v > kI32Max) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// Needs exactly kRatingCount pieces. An empty text, a doubled comma or a trailing comma leaves an
// empty piece, which parse_piece refuses.
std::optional<StoredRatings> parse_list_form(std::string_view text) {
  StoredRatings out{};
  std::size_t count = 0;
  for (;;) {
    const std::size_t comma = text.find(',');
    const auto v = parse_piece(text.substr(0, comma));
    // The count is tested before the store, so a surplus piece cannot write past the end of the
    // array.
    if (!v || count == kRatingCount) return std::nullopt;
    out[count++] = *v;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (count != kRatingCount) return std::nullopt;
  return out;
}

std::optional<StoredRatings> parse_object_form(std::string_view text) {
  json::TextReader r(text);
  // Optionals tell a rating that was never given from one given as 0.
  std::array<std::optional<std::int32_t>, kRatingCount> found{};
  if (!r.begin_object("a map")) return std::nullopt;
  std::string key;
  for (;;) {
    bool more = false;
    if (!r.next_key(more, key)) return std::nullopt;
    if (!more) break;
    std::int64_t v = 0;
    if (!r.read_int(v, kI32Min, kI32Max, "i32")) return std::nullopt;
    // A key that matches no rating name is ignored, though its value must still have been a 32-bit
    // integer to get this far.
    for (std::size_t i = 0; i < kRatingCount; ++i) {
      if (key == kRatingNames[i]) found[i] = static_cast<std::int32_t>(v);
    }
  }
  if (!r.finish()) return std::nullopt;
  StoredRatings out{};
  for (std::size_t i = 0; i < kRatingCount; ++i) {
    // One missing rating rejects the whole object; no default is filled in.
    if (!found[i]) return std::nullopt;
    out[i] = *found[i];
  }
  return out;
}

}  // namespace

std::optional<StoredRatings> parse_stored_ratings(std::string_view text) {
  // The first character alone picks the form. A space before the brace sends the text to the list
  // form, which refuses it.
  if (!text.empty() && text.front() == '{') return parse_object_form(text);
  return parse_list_form(text);
}

StoredRatings add_training_gains(const StoredRatings& values, const RatingGains* gains) {
  StoredRatings out = values;
  if (gains == nullptr) return out;
  for (const auto& [index, gain] : *gains) {
    // An index outside the ratings is passed over, so it neither fails the call nor touches memory
    // beyond the array.
    if (index >= kRatingCount) continue;
    std::int64_t sum = 0;
    // The rating lies within 32 bits, so a 64-bit overflow can only go in the direction of the
    // gain, and the gain's sign picks the limit. An ordinary sum is clamped below: 2147483640 plus
    // 20 becomes 2147483647.
    if (__builtin_add_overflow(static_cast<std::int64_t>(out[index]), gain, &sum)) sum = gain < 0 ? kI32Min : kI32Max;
    out[index] = static_cast<std::int32_t>(std::clamp(sum, kI32Min, kI32Max));
  }
  return out;
}

// The row's own text wins when it parses, and the database is then not asked. Otherwise the
// fallback text is parsed and the year's training gains are added to it. An empty optional means
// neither text was usable, while an error means loading the gains failed.
Result<std::optional<StoredRatings>, AppError> load_development_ratings(db::Connection& c, std::int64_t player_id,
                                                                       std::int64_t year, std::string_view stored,
                                                                       const std::optional<std::string>& fallback) {
  if (auto own = parse_stored_ratings(stored)) return own;
  if (!fallback) return std::optional<StoredRatings>{};
  const auto last = parse_stored_ratings(*fallback);
  if (!last) return std::optional<StoredRatings>{};
  QUILL_TRY(auto gains, load_training_gains(c, year, player_id));
  const auto it = gains.find(player_id);
  // A player without gains gets the fallback ratings unchanged.
  return std::optional<StoredRatings>(add_training_gains(*last, it == gains.end() ? nullptr : &it->second));
}

Result<std::vector<DevelopmentRow>, AppError> load_development_rows(db::Connection& c, std::int64_t year,
                                                                    std::int64_t program_id) {
  return db::query_all<DevelopmentRow>(c, kReportSql, kDevelopmentForm.reader(), year, program_id);
}

Result<std::optional<ProgramGrowthInputs>, AppError> load_program_growth_inputs(db::Connection& c, std::int64_t year,
                                                                              std::int64_t program_id) {
  return db::query_first<ProgramGrowthInputs>(c, kProgramGrowthSql, kProgramGrowthForm.reader(), year, program_id);
}

namespace {
struct RatingsAfter {
  std::int64_t player_id = 0;
  std::string text;
};
inline constexpr db::RowForm kRatingsAfterForm{column("player_id", &RatingsAfter::player_id),
                                               column("ratings_after", &RatingsAfter::text)};
// Through the key, player by player: the table holds every year's rows, and the year is not its
// key's first column.
constexpr std::string_view kRatingsAfterSql = db::statement<kRatingsAfterForm, QUILL_CLASSES_BEFORE "SELECT ",
    " FROM development WHERE year = ?1 - 1 AND player_id IN (SELECT id FROM players WHERE " QUILL_ROSTERED_OF_CLASSES
    ")">;

inline constexpr db::RowForm kDevelopingForm{
    column("id", &DevelopingPlayer::id), column("program_id", &DevelopingPlayer::program_id),
    column("position", &DevelopingPlayer::position), column("potential", &DevelopingPlayer::potential),
    column(kRatingColumns, &DevelopingPlayer::tenths, read_rating_tenths)};
constexpr std::string_view kDevelopingSql =
    db::statement<kDevelopingForm, QUILL_CLASSES_BEFORE "SELECT ", "\nFROM players WHERE " QUILL_ROSTERED_OF_CLASSES>;
constexpr std::string_view kInsertDevelopmentSql =
    "INSERT INTO development (player_id, year, ovr_before, ovr_after, ratings_before, ratings_after) VALUES (?1, ?2, "
    "?3, ?4, ?5, ?6)";
constexpr std::string_view kClearFactorsSql = "DELETE FROM growth_factors";
constexpr std::string_view kInsertFactorsSql =
    "INSERT INTO growth_factors (player_id, year, staff, budget, practice, performance, share, roll, ceiling)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
// The column order is part of the contract with DevelopmentWriter::ratings: element 0 goes to ?2,
// finishing, and element 13 to ?15, stamina. Reordering the ratings elsewhere without this list
// would store values under the wrong names.
constexpr std::string_view kStoreRatingsSql =
    "UPDATE players SET finishing = ?2, post = ?3, mid_range = ?4, three = ?5, free_throw = ?6, handle = ?7, "
    "passing = ?8, iq = ?9, off_rebound = ?10, def_rebound = ?11, perimeter_d = ?12, interior_d = ?13, "
    "athleticism = ?14, stamina = ?15 WHERE id = ?1";
}  // namespace

// Commas go between values only, since parse_list_form refuses a trailing one.
std::string ratings_text(const StoredRatings& points) {
  std::string out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(points[i]);
  }
  return out;
}

// The query subtracts one from the year, so callers pass the year being developed, not the one
// whose ratings they want. A player without a row for the year before has no entry in the map.
Result<std::map<std::int64_t, std::string>, AppError> load_last_ratings_after(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<RatingsAfter>(c, kRatingsAfterSql, kRatingsAfterForm.reader(), year));
  std::map<std::int64_t, std::string> out;
  for (RatingsAfter& a : rows) out[a.player_id] = std::move(a.text);
  return out;
}

Result<std::vector<DevelopingPlayer>, AppError> load_developing_players(db::Connection& c, std::int64_t year) {
  return db::query_all<DevelopingPlayer>(c, kDevelopingSql, kDevelopingForm.reader(), year);
}

Result<DevelopmentWriter, AppError> DevelopmentWriter::begin(db::Connection& c) {
  QUILL_TRY(auto ratings, c.prepare(kStoreRatingsSql));
  QUILL_TRY(auto development, c.prepare(kInsertDevelopmentSql));
  // Removes the factors of all years and players at once, before anything is written. Begin a
  // writer only when the new factors are about to follow, and within a transaction if a later
  // failure must bring the old ones back.
  QUILL_TRY(c.exec(kClearFactorsSql));
  QUILL_TRY(auto factors, c.prepare(kInsertFactorsSql));
  return DevelopmentWriter(std::move(ratings), std::move(development), std::move(factors));
}

Result<void, AppError> DevelopmentWriter::ratings(std::int64_t player_id,
                                                  const std::array<std::int32_t, kRatingCount>& tenths) {
  // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset must
  // come before the first bind of each player.
  ratings_.reset();
  ratings_.bind(1, player_id);
  // Parameters count from 1 and ?1 is the player id, hence the shift by 2. The values are stored
  // in tenths as given, with no rounding here.
  for (std::size_t i = 0; i < tenths.size(); ++i) ratings_.bind(static_cast<int>(i) + 2, tenths[i]);
  return ratings_.run();
}

Result<void, AppError> DevelopmentWriter::development(const DevelopmentRecord& r) {
  return db::run_bound(development_, r.player_id, r.year, r.ovr_before, r.ovr_after, r.ratings_before,
                       r.ratings_after);
}

// The player and year stored here are what the report joins on, so they must equal those of the
// matching development row for the factors to show.
Result<void, AppError> DevelopmentWriter::growth_factors(const GrowthFactorRecord& r) {
  return db::run_bound(factors_, r.player_id, r.year, r.staff, r.budget, r.practice, r.performance, r.share, r.roll,
                       r.ceiling);
}

}  // namespace quill::app
