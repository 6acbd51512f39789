#include "app/tables/year_baselines.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/db/kept_reads.hpp"
#include "app/db/query.hpp"
#include "app/db/read_parts.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/tables/year_box_sums.hpp"

namespace quill::app {

namespace {

constexpr std::size_t kYearsReadOneByOne = 2;

// The closed years' rows of a range of player ids in the order of the table's key (the year,
// then the 21 columns); a closed year's rows through the year's index; the open year's lines of
// a range of its game ids, stepping through the games by id and the lines by their key. The
// sums give the 21 columns in the order of kStatColumns.
const std::string kClosedRowsSql = stat_query("SELECT s.year, ", kSeasonLineColumns,
                                              " FROM player_seasons s WHERE s.player_id BETWEEN ?1 AND ?2");
const std::string kClosedYearSumsSql =
    stat_query("SELECT ", kSeasonSumColumns, " FROM player_seasons s WHERE s.year = ?1");
const std::string kOpenYearSumsSql = stat_query(
    "SELECT ", kBoxSumColumns,
    "\nFROM games g CROSS JOIN box_lines b ON b.game_id = g.id WHERE g.id BETWEEN ?2 AND ?3 AND +g.year = ?1");
// Each bound through an index's first or last entry.
struct ClosedSpan {
  std::optional<std::int64_t> first_player, last_player, first_year, last_year;
};
inline constexpr db::RowForm kClosedSpanForm{
    db::column("(SELECT MIN(player_id) FROM player_seasons)", &ClosedSpan::first_player),
    db::column("(SELECT MAX(player_id) FROM player_seasons)", &ClosedSpan::last_player),
    db::column("(SELECT MIN(year) FROM player_seasons)", &ClosedSpan::first_year),
    db::column("(SELECT MAX(year) FROM player_seasons)", &ClosedSpan::last_year)};
constexpr std::string_view kClosedSpanSql = db::statement<kClosedSpanForm, "SELECT ", "">;

// A row through the year's index costs about two and a half rows read in the key's order (its
// key is looked up in the table): a few years of many are read by their index, more by one
// pass over every closed row.
constexpr std::size_t kIndexRowCost = 5;
constexpr std::size_t kScanRowCost = 2;
// A range of player ids covers this many at least: fewer are summed apart.
constexpr std::int64_t kPlayersPerRange = 2048;

// One sum of the read: the closed rows of a range of player ids, a closed year's rows, or the
// open year's lines of a range of its games.
struct Piece {
  enum class Kind : std::uint8_t { ClosedRows, ClosedYear, OpenLines };
  Kind kind = Kind::ClosedYear;
  std::int64_t year = 0;
  db::IdRange ids;  // of players or of the open year's games
};

using YearSums = std::map<std::int64_t, RawStats>;

// The piece's rows summed by year; of the closed rows, those of the wanted years alone.
db::DbResult<void> read_piece(db::Connection& c, const Piece& p, const std::set<std::int64_t>& wanted, YearSums& out) {
  RawStats raw{};
  if (p.kind == Piece::Kind::ClosedRows) {
    QUILL_TRY(db::Statement st, db::prepare_bound(c, kClosedRowsSql, p.ids.first, p.ids.last));
    for (;;) {
      QUILL_TRY(const bool row, st.step());
      if (!row) return {};
      QUILL_TRY(const std::int64_t year, db::int_column(st, 0));
      if (!wanted.contains(year)) continue;
      if (auto r = db::int_columns_or_zero(st, 1, raw); !r) return r;
      add_raw(out[year], raw);
    }
  }
  QUILL_TRY(db::Statement st, p.kind == Piece::Kind::ClosedYear
                                  ? db::prepare_bound(c, kClosedYearSumsSql, p.year)
                                  : db::prepare_bound(c, kOpenYearSumsSql, p.year, p.ids.first, p.ids.last));
  QUILL_TRY(const bool row, st.step());
  if (!row) return unexpected(db::no_rows_error());
  if (auto r = db::int_columns_or_zero(st, 0, raw); !r) return r;
  add_raw(out[p.year], raw);
  return {};
}

// The closed wanted years as pieces: each year by its index, or every closed row in ranges of
// player ids, whichever reads fewer.
Result<std::vector<Piece>, AppError> closed_pieces(db::Connection& c, const std::vector<std::int64_t>& years) {
  QUILL_TRY(const ClosedSpan span, db::query_row<ClosedSpan>(c, kClosedSpanSql, kClosedSpanForm.reader()));
  std::vector<Piece> out;
  if (years.empty() || !span.first_player || !span.last_player || !span.first_year || !span.last_year) return out;
  const auto stored_years = static_cast<std::size_t>(*span.last_year - *span.first_year + 1);
  if (years.size() * kIndexRowCost <= stored_years * kScanRowCost) {
    for (const std::int64_t year : years) out.push_back(Piece{Piece::Kind::ClosedYear, year, {}});
    return out;
  }
  for (const db::IdRange& r : db::id_ranges(*span.first_player, *span.last_player, kPlayersPerRange))
    out.push_back(Piece{Piece::Kind::ClosedRows, 0, r});
  return out;
}

// The ranges of the open year's game ids as pieces, none without a game.
Result<std::vector<Piece>, AppError> open_year_pieces(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto ranges, year_game_ranges(c, year));
  std::vector<Piece> out;
  for (const db::IdRange& r : ranges) out.push_back(Piece{Piece::Kind::OpenLines, year, r});
  return out;
}

// The baselines of the years, their sums read at once on the reader connections: the baseline
// load_year_baseline gives for each, from the same rows, without the one read of every season
// line or the open year's sums by player and by game.
Result<std::map<std::int64_t, LeagueBaseline>, AppError> read_baselines_at_once(db::Connection& c,
                                                                                std::int64_t current_year,
                                                                                const std::set<std::int64_t>& wanted) {
  // 1. what each year is summed from: a closed year its rows; the open year, not yet closed, its
  // box lines; any other year nothing
  std::vector<std::int64_t> closed;
  bool open = false;
  for (const std::int64_t year : wanted) {
    QUILL_TRY(const bool is_closed, season_is_closed(c, year));
    if (is_closed) {
      closed.push_back(year);
    } else if (year == current_year) {
      open = true;
    }
  }
  QUILL_TRY(std::vector<Piece> pieces, closed_pieces(c, closed));
  if (open) {
    QUILL_TRY(const auto lines, open_year_pieces(c, current_year));
    pieces.insert(pieces.end(), lines.begin(), lines.end());
  }
  // 2. the pieces dealt out in turn to as many parts as may run at once
  const std::set<std::int64_t> closed_years(closed.begin(), closed.end());
  const std::size_t parts = std::min(pieces.size(), db::read_part_count());
  QUILL_TRY(const auto sums, db::read_in_parts<YearSums>(
      c, parts, [&](db::Connection& on, std::size_t part) -> db::DbResult<YearSums> {
        YearSums out;
        for (std::size_t i = part; i < pieces.size(); i += parts) {
          QUILL_TRY(read_piece(on, pieces[i], closed_years, out));
        }
        return out;
      }));
  // 3. the parts together; a closed year has its baseline, the open year once a second has been
  // played
  YearSums by_year;
  for (const YearSums& part : sums) {
    for (const auto& [year, raw] : part) add_raw(by_year[year], raw);
  }
  std::map<std::int64_t, LeagueBaseline> out;
  for (const auto& [year, raw] : by_year) {
    const StatTotals totals = totals_from_raw(raw);
    if (closed_years.contains(year) || totals.sec > 0.0) out.emplace(year, baseline_from_totals(totals));
  }
  return out;
}

}  // namespace

Result<std::map<std::int64_t, LeagueBaseline>, AppError> load_baselines_of_years(db::Connection& c,
                                                                                std::int64_t current_year,
                                                                                std::span<const std::int64_t> years) {
  std::map<std::int64_t, LeagueBaseline> out;
  const std::set<std::int64_t> wanted(years.begin(), years.end());
  // Many years: each year's sums at once, kept for the same years.
  if (wanted.size() > kYearsReadOneByOne) {
    using Key = std::pair<std::int64_t, std::vector<std::int64_t>>;
    static db::KeptReads<Key, std::map<std::int64_t, LeagueBaseline>> kept;
    return kept.get(c, Key{current_year, std::vector<std::int64_t>(wanted.begin(), wanted.end())},
                    [&] { return read_baselines_at_once(c, current_year, wanted); });
  }
  for (const std::int64_t year : wanted) {
    // a year before or after the open one has a baseline only once it is closed: its box
    // lines alone count for nothing
    if (year != current_year) {
      QUILL_TRY(const bool closed, season_is_closed(c, year));
      if (!closed) continue;
    }
    QUILL_TRY(const auto baseline, load_year_baseline(c, year));
    if (baseline) out.emplace(year, *baseline);
  }
  return out;
}

}  // namespace quill::app
