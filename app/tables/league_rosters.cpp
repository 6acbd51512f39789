/*
 * Reads all rostered players in one query and groups them by program, checking each column's
 * stored type as it goes. One row that fails the check discards the whole result, and
 * load_sim_rosters answers for the league instead. The query orders by player id, so each
 * program's players stay in id order.
 */
#include "app/tables/league_rosters.hpp"

#include <limits>
#include <optional>

#include "app/db/query.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kLeagueRosterHead = "SELECT id, program_id, position, height, ";
constexpr std::string_view kLeagueRosterTail = "\nFROM players WHERE status = 'rostered' ORDER BY id";
// The head of the select fills columns 0 to 3 (id, program_id, position, height), so the ratings
// start at 4. A column added to the head must move this too.
constexpr int kFirstRating = 4;

// The column's integer, when it holds one.
std::optional<std::int64_t> plain_integer(sqlite3_stmt* st, int col) {
  if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(st, col);
}

// The range is tested before the cast, so 2147483648 gives none instead of a wrapped negative
// number.
std::optional<std::int32_t> plain_int32(sqlite3_stmt* st, int col) {
  const auto v = plain_integer(st, col);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*v);
}

// One row as load_sim_rosters reads it, or none when it would not read it plainly.
std::optional<Player> plain_player(const db::Statement& st, std::int64_t& program) {
  sqlite3_stmt* raw = st.raw();
  Player p;
  const auto id = plain_integer(raw, 0);
  const auto of = plain_integer(raw, 1);
  // The type is tested before the text is read, because SQLite would convert a number to text on
  // request and hide the mismatch.
  if (!id || !of || sqlite3_column_type(raw, 2) != SQLITE_TEXT) return std::nullopt;
  auto listed = parse_position(st.column_text_view(2));
  const auto height = plain_int32(raw, 3);
  if (!listed || !height) return std::nullopt;
  p.id = *id;
  p.listed = *listed;
  p.height = *height;
  for (std::size_t k = 0; k < kRatingCount; ++k) {
    const auto tenths = plain_int32(raw, kFirstRating + static_cast<int>(k));
    if (!tenths) return std::nullopt;
    // Ratings are stored in tenths: 753 becomes 75.3.
    p.ratings[k] = static_cast<double>(*tenths) / 10.0;
  }
  program = *of;
  return p;
}

}  // namespace

Result<RosterMap, AppError> load_league_sim_rosters(db::Connection& c) {
  struct Read {
    std::int64_t program = 0;
    std::optional<Player> player;  // none: not of the plain form
  };
  static const std::string sql = with_rating_columns(kLeagueRosterHead, kLeagueRosterTail);
  auto rows = db::query_all<Read>(c, sql, [](const db::Statement& st) -> db::DbResult<Read> {
    Read r;
    r.player = plain_player(st, r.program);
    return r;
  });
  if (!rows) return unexpected(AppError(rows.error()));
  RosterMap out;
  for (Read& r : *rows) {
    if (!r.player) return load_sim_rosters(c, std::nullopt);
    out[r.program].push_back(std::move(*r.player));
  }
  return out;
}

}  // namespace quill::app
