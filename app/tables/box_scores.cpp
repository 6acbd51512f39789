/*
 * Reads played games, their box score lines and a year's team sums back from the database. A
 * single game is read through load_played_game and load_box_score_lines, with linescore_periods
 * and box_score_name turning stored text into what is shown. For a whole year, load_game_side_sums
 * joins the summed box lines with the possessions of the games by walking two lists sorted by game
 * id, and load_team_game_totals builds the team totals from that and keeps them by year.
 */
#include "app/tables/box_scores.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "app/db/kept_reads.hpp"
#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/box_score_columns.hpp"
#include "app/tables/stat_columns.hpp"
#include "app/tables/table_io.hpp"
#include "app/tables/year_box_sums.hpp"
#include "engine/records/box_stats.hpp"

namespace quill::app {

namespace {

using db::column;

// Possessions that were not stored read as 0 here, whereas the year's sums below put 68 in their
// place.
inline constexpr db::RowForm kPlayedGameForm{
    column("year", &PlayedGame::year),
    column("day", &PlayedGame::day),
    column("stage", &PlayedGame::stage),
    column("away_id", &PlayedGame::away_id),
    column("home_id", &PlayedGame::home_id),
    column("away_pts", &PlayedGame::away_pts),
    column("home_pts", &PlayedGame::home_pts),
    column("COALESCE(away_poss, 0)", &PlayedGame::away_poss),
    column("COALESCE(home_poss, 0)", &PlayedGame::home_poss),
    column("linescore", &PlayedGame::linescore),
    column("neutral", &PlayedGame::neutral)};
// A game without a home score has not been played and gives no row, so the caller gets an empty
// optional, as for an unknown id.
constexpr std::string_view kPlayedGameSql =
    db::select<kPlayedGameForm, "\n  FROM games WHERE id = ?1 AND home_pts IS NOT NULL">;

// A box score line with the player it names.
struct NamedLine {
  std::int64_t player_id = 0;
  std::string name;
  BoxScoreLine line;
};

// The two reads advance through the columns, so they are separate statements: as arguments of one
// call their order would be unspecified and the names could change places.
std::string box_score_name_of(db::Row& row) {
  const std::string first = row.text();
  const std::string last = row.text();
  return box_score_name(first, last);
}

// The order of the entries is the order of the selected columns. The id and name are read beside
// the line because read_box_score_line leaves them empty.
inline constexpr db::RowForm kNamedLineForm{column("b.player_id", &NamedLine::player_id),
                                            column("p.first_name, p.last_name", &NamedLine::name, box_score_name_of),
                                            column(box_score_line_columns<'b'>, &NamedLine::line, read_box_score_line)};
// Starters come first, then the bench, both by slot.
constexpr std::string_view kBoxScoreLinesSql =
    db::select<kNamedLineForm,
               "\n  FROM box_lines b JOIN players p ON p.id = b.player_id\n"
               " WHERE b.game_id = ?1 AND b.program_id = ?2\n"
               " ORDER BY b.started DESC, b.slot">;

// Each game's possessions by side, 68 where never stored.
// Stepped through by id over the span of the year's games with lines, in the order of the sides.
struct Possessions {
  std::int64_t id = 0;
  std::int64_t home_id = 0;
  std::int64_t home = 0;
  std::int64_t away = 0;
};
inline constexpr db::RowForm kPossessionsForm{column("id", &Possessions::id), column("home_id", &Possessions::home_id),
                                              column("COALESCE(home_poss, 68)", &Possessions::home),
                                              column("COALESCE(away_poss, 68)", &Possessions::away)};
// The unary plus keeps SQLite from using an index on year, so it walks the id range instead. Games
// of other years may lie within that range, hence the test on year. The merge in
// load_game_side_sums relies on the order by id.
constexpr std::string_view kPossessionsSql =
    db::select<kPossessionsForm, "FROM games\n WHERE id BETWEEN ?2 AND ?3 AND +year = ?1 ORDER BY id">;

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray continuation byte).
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

// An optional "+" and one or more digits, at most 4294967295.
std::optional<std::uint32_t> period_points(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char ch : piece) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(ch - '0');
    // Tested after each digit, so `v` stays small enough that the next multiplication by ten
    // cannot overflow 64 bits.
    if (v > 0xffffffffULL) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// A piece that is not a number is left out and not counted as 0: "31,x,8" gives 31 and 8. An empty
// row gives no periods.
std::vector<std::uint32_t> period_row(std::string_view row) {
  std::vector<std::uint32_t> out;
  for (std::size_t at = 0;;) {
    const std::size_t comma = row.find(',', at);
    if (auto v = period_points(row.substr(at, comma == std::string_view::npos ? row.npos : comma - at))) out.push_back(*v);
    if (comma == std::string_view::npos) return out;
    at = comma + 1;
  }
}

}  // namespace

// The away side stands before the bar and the home side after it: "31,40|28,45" gives away 31, 40
// and home 28, 45. Without a bar the whole text is the away side and home stays empty; text after
// a second bar is ignored.
LinescorePeriods linescore_periods(std::string_view linescore) {
  LinescorePeriods out;
  const std::size_t bar = linescore.find('|');
  out.away = period_row(linescore.substr(0, bar));
  if (bar != std::string_view::npos) {
    const std::string_view rest = linescore.substr(bar + 1);
    out.home = period_row(rest.substr(0, rest.find('|')));
  }
  return out;
}

std::string box_score_name(std::string_view first_name, std::string_view last_name) {
  // The initial is cut by character and not by byte, so the two bytes of "É" stay together. An
  // empty first name gives a blank initial, as in " . Smith".
  const std::string_view initial =
      first_name.empty() ? std::string_view(" ") : first_name.substr(0, utf8_length(static_cast<unsigned char>(first_name[0])));
  std::string out;
  out.reserve(initial.size() + 2 + last_name.size());
  out.append(initial).append(". ").append(last_name);
  return out;
}

// Takes the columns strictly in the order of box_score_line_columns: position, started, seconds,
// the counts, then plus-minus. A change to that list has to be made here as well.
BoxScoreLine read_box_score_line(db::Row& row) {
  BoxScoreLine l;
  l.position = row.text();
  l.line.started = row.flag();
  l.sec = row.u32();
  for (std::size_t i = 0; i < kCountsBeforePlusMinus; ++i) l.line.*kBoxCountColumns[i].count = row.u32();
  // Plus-minus can be negative, so it is read as signed and apart from the counts.
  l.line.pm = row.i32();
  return l;
}

Result<std::optional<PlayedGame>, AppError> load_played_game(db::Connection& c, std::int64_t game_id) {
  return db::query_first<PlayedGame>(c, kPlayedGameSql, kPlayedGameForm.reader(), game_id);
}

Result<std::vector<BoxScoreLine>, AppError> load_box_score_lines(db::Connection& c, std::int64_t game_id,
                                                                 std::int64_t program_id) {
  return db::query_all<BoxScoreLine>(
      c, kBoxScoreLinesSql,
      [](const db::Statement& st) -> db::DbResult<BoxScoreLine> {
        QUILL_TRY(NamedLine named, kNamedLineForm.read(st));
        BoxScoreLine& l = named.line;
        l.line.player_id = named.player_id;
        l.name = std::move(named.name);
        // `l` is a reference into `named`, so without the move the line would be copied.
        return std::move(l);
      },
      game_id, program_id);
}

Result<std::vector<GameSideSums>, AppError> load_game_side_sums(db::Connection& c, std::int64_t year) {
  // 1. the year's box lines summed by side, in game and program order
  QUILL_TRY(const auto sums, load_year_box_sums(c, year));
  // 2. each side's possessions: the home side's for the home program, the away side's otherwise
  std::vector<Possessions> possessions;  // by game id
  // With no sides there is no first or last game to take the id range from.
  if (!sums->sides.empty()) {
    QUILL_TRY(db::Statement st, db::prepare_bound(c, kPossessionsSql, year, sums->sides.front().game_id,
                                                  sums->sides.back().game_id));
    // A game usually has two sides, so half their number is enough; the one added covers an odd
    // count.
    possessions.reserve(sums->sides.size() / 2 + 1);
    for (;;) {
      QUILL_TRY(const bool more, st.step());
      if (!more) break;
      QUILL_TRY(const Possessions read, kPossessionsForm.read(st));
      possessions.push_back(read);
    }
  }
  std::vector<GameSideSums> out;
  out.reserve(sums->sides.size());
  // Both lists rise by game id, so this position only moves forward and one pass serves all sides.
  auto game = possessions.begin();
  for (const SideYearSums& side : sums->sides) {
    GameSideSums s;
    s.game_id = side.game_id;
    s.program_id = side.program_id;
    // Columns without a team counterpart are skipped, so their sums are not carried over.
    for (std::size_t i = 0; i < kStatColumns.size(); ++i) {
      if (kStatColumns[i].team != nullptr) s.sums.*kStatColumns[i].team = static_cast<double>(side.raw[i]);
    }
    while (game != possessions.end() && game->id < side.game_id) ++game;
    // The position stays on a matching game, so its second side finds it too. If game 12 has
    // home_id 7, side 7 takes the home possessions and side 9 the away ones. A side whose game was
    // not read keeps the default.
    if (game != possessions.end() && game->id == side.game_id)
      s.possessions = static_cast<double>(side.program_id == game->home_id ? game->home : game->away);
    out.push_back(s);
  }
  return out;
}

}  // namespace quill::app

namespace quill::app {

Result<std::map<std::int64_t, TeamTotals>, AppError> load_team_game_totals(db::Connection& c, std::int64_t year) {
  // kept while the year's games and lines stand: the hub asks for them twice a show
  using Totals = std::map<std::int64_t, TeamTotals>;
  // Static, so the kept totals outlive the call; they are held as shared pointers to const maps,
  // one for each year asked for.
  static db::KeptReads<std::int64_t, std::shared_ptr<const Totals>> kept;
  QUILL_TRY(const auto totals, kept.get(c, year, [&]() -> Result<std::shared_ptr<const Totals>, AppError> {
    QUILL_TRY(const auto sides, load_game_side_sums(c, year));
    return std::make_shared<const Totals>(team_totals_of(sides));
  }));
  // Returns a copy, so a caller may change its map without touching the kept one.
  return *totals;
}

}  // namespace quill::app
