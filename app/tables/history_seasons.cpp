/*
 * Supplies the history screens with past seasons, conference champions, title scores and season
 * bests. The load functions run a query once and return the complete result, while TitleGameScores
 * and SeasonBests keep prepared statements that each call resets, binds and steps again. Since a
 * later call on the same object restarts its statement, each method copies what it needs into its
 * result before returning. Column forms supply both the SELECT list and the reader of each row.
 */
#include "app/tables/history_seasons.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/season_close.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// A stored text that names no finish counts as none.
Finish read_finish(db::Row& row) { return parse_finish(row.text()).value_or(Finish::None); }

// Each SQL expression is tied to its field here, so a new column needs only an entry in this form
// and a field to hold it. The finish is the one column with its own reader, because its text has
// to be turned into an enum.
inline constexpr db::RowForm kHistorySeasonForm{
    column("s.program_id", &HistorySeasonRow::program_id),
    column("p.school", &HistorySeasonRow::school),
    column("c.abbrev", &HistorySeasonRow::conference),
    column("c.id", &HistorySeasonRow::conference_id),
    column("s.year", &HistorySeasonRow::year),
    column("s.w", &HistorySeasonRow::w),
    column("s.l", &HistorySeasonRow::l),
    column("s.conf_w", &HistorySeasonRow::conf_w),
    column("s.conf_l", &HistorySeasonRow::conf_l),
    column("s.conf_rank", &HistorySeasonRow::conf_rank),
    column("s.net_rank", &HistorySeasonRow::net_rank),
    column("s.finish", &HistorySeasonRow::finish, read_finish),
    column("s.prestige_before", &HistorySeasonRow::prestige_before),
    column("s.prestige_after", &HistorySeasonRow::prestige_after),
    column("r.rank", &HistorySeasonRow::poll_rank)};
// The poll is joined with LEFT JOIN so that a season without a preseason ranking is still
// returned, with an empty `poll_rank`. The other joins are inner: a season appears only if its
// program and the conference chosen by COALESCE both exist.
constexpr std::string_view kHistorySeasonsSql = db::select<kHistorySeasonForm,
    "FROM seasons s JOIN programs p ON p.id = s.program_id\n"
    "JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    "LEFT JOIN preseason_rankings r ON r.year = s.year AND r.program_id = s.program_id\n"
    "ORDER BY s.program_id, s.year">;

constexpr std::string_view kSeasonCountSql = "SELECT COUNT(*) FROM seasons";

inline constexpr db::RowForm kConferenceChampionForm{
    column("b.year", &ConferenceTournamentChampion::year),
    column("b.number", &ConferenceTournamentChampion::conference_id),
    column("b.champion_id", &ConferenceTournamentChampion::program_id)};
// Undecided brackets are filtered out here, which lets the champion be read into a plain integer
// instead of an optional.
constexpr std::string_view kConferenceChampionsSql = db::select<kConferenceChampionForm,
    "FROM brackets b\n"
    "WHERE b.stage = 'conference' AND b.champion_id IS NOT NULL ORDER BY b.year, b.id">;

// The winner's and the loser's points; none when the game has no stored score.
struct TitleScore {
  // Ordered by size, not by side: away 78 and home 71 give high 78 and low 71, as do the same
  // points the other way round.
  std::optional<std::uint32_t> high;
  std::optional<std::uint32_t> low;
};
// With two arguments, SQLite's MAX and MIN work within one row and give NULL if either argument is
// NULL, so a half-stored score leaves both fields empty.
inline constexpr db::RowForm kTitleScoreForm{column("MAX(g.home_pts, g.away_pts)", &TitleScore::high),
                                             column("MIN(g.home_pts, g.away_pts)", &TitleScore::low)};
// The title game is the last slot of the final four: a semifinal's score is never taken for it
// when the final has none stored.
constexpr std::string_view kTitleGameSql = db::select<kTitleScoreForm,
    "FROM games g JOIN brackets b ON b.id = g.bracket_id\n"
    "WHERE b.year = ?1 AND b.stage = 'final_four'\n"
    "ORDER BY g.slot DESC LIMIT 1">;

inline constexpr db::RowForm kSeasonBestForm{
    column("year", &SeasonBestRow::year), column("player_id", &SeasonBestRow::player_id),
    column("program_id", &SeasonBestRow::program_id), column("value", &SeasonBestRow::value)};
constexpr std::string_view kSeasonBestsSql =
    db::select<kSeasonBestForm, "FROM season_bests WHERE stat = ?1 ORDER BY year">;

inline constexpr db::RowForm kBestHolderForm{
    column("p.first_name || ' ' || p.last_name", &SeasonBests::Holder::name),
    column("g.school", &SeasonBests::Holder::school)};
// The two tables have no join condition between them; each is pinned by its own id. If either id
// is missing there is no row at all, and the school is that of the program passed in, whatever
// program the player belongs to now.
constexpr std::string_view kBestHolderSql =
    db::select<kBestHolderForm, "FROM players p, programs g WHERE p.id = ?1 AND g.id = ?2">;

// Steps a re-bound statement to its first row: false when there is none.
Result<bool, AppError> first_row(db::Statement& st) {
  return st.step();
}

}  // namespace

// Sized before the read: thirty seasons of every program are a hundred thousand strings, and a
// vector grown row by row moves every row each time it doubles.
Result<std::vector<HistorySeasonRow>, AppError> load_history_seasons(db::Connection& c) {
  // This counts `seasons` alone, without the joins of the main query, so it serves only as a
  // capacity hint; the loop below decides how many rows are returned.
  QUILL_TRY(const std::int64_t count, query_int(c, kSeasonCountSql));
  QUILL_TRY(db::Statement st, db::prepare_bound(c, kHistorySeasonsSql));
  std::vector<HistorySeasonRow> out;
  // The clamp keeps a negative count from turning into an enormous size in the unsigned cast.
  out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  for (;;) {
    QUILL_TRY(const bool row, st.step());
    if (!row) return out;
    // The row must be read before the next step, which moves the statement on and replaces the
    // current column values.
    QUILL_TRY(HistorySeasonRow s, kHistorySeasonForm.read(st));
    out.push_back(std::move(s));
  }
}

Result<std::vector<ConferenceTournamentChampion>, AppError> load_conference_tournament_champions(db::Connection& c) {
  return db::query_all<ConferenceTournamentChampion>(c, kConferenceChampionsSql, kConferenceChampionForm.reader());
}

// Builds a lookup from the standings rows; were an id to appear twice, the later row's prestige
// would stand.
Result<std::unordered_map<std::int64_t, std::int64_t>, AppError> load_program_prestiges(db::Connection& c) {
  QUILL_TRY(const auto programs, load_program_standings(c));
  std::unordered_map<std::int64_t, std::int64_t> out;
  out.reserve(programs.size());
  for (const ProgramStanding& p : programs) out[p.id] = p.prestige;
  return out;
}

Result<TitleGameScores, AppError> TitleGameScores::prepare(db::Connection& c) {
  QUILL_TRY(auto st, c.prepare(kTitleGameSql));
  return TitleGameScores(std::move(st));
}

Result<std::optional<std::string>, AppError> TitleGameScores::score(std::int64_t year) {
  // The previous call stopped after at most one row and may have left the statement mid-run, and
  // SQLite refuses new binds until it is reset.
  st_.reset();
  st_.bind(1, year);
  QUILL_TRY(auto found, first_row(st_));
  if (!found) return std::optional<std::string>{};
  QUILL_TRY(const TitleScore t, kTitleScoreForm.read(st_));
  // A title game that exists but has no full score gives the same empty result as a year without
  // one, so callers can't tell the two apart.
  if (!t.high || !t.low) return std::optional<std::string>{};
  return std::optional<std::string>(fmt::format("{}-{}", *t.high, *t.low));
}

Result<SeasonBests, AppError> SeasonBests::prepare(db::Connection& c) {
  QUILL_TRY(auto holder, c.prepare(kBestHolderSql));
  QUILL_TRY(auto bests, c.prepare(kSeasonBestsSql));
  // Both arguments have the same type, so swapping them would still compile; the order must follow
  // the constructor, bests first, although the holder query is prepared first.
  return SeasonBests(std::move(bests), std::move(holder));
}

// A key with no stored bests gives an empty vector, not an error. The rows arrive in year order
// from the query and are kept that way.
Result<std::vector<SeasonBestRow>, AppError> SeasonBests::of_stat(std::string_view stat) {
  bests_.reset();
  bests_.bind(1, stat);
  std::vector<SeasonBestRow> out;
  for (;;) {
    QUILL_TRY(auto found, first_row(bests_));
    if (!found) return out;
    QUILL_TRY(const SeasonBestRow r, kSeasonBestForm.read(bests_));
    out.push_back(r);
  }
}

// Parameter 1 is the player and 2 the program; both are plain integers, so a swapped call would
// compile and look up the wrong rows.
Result<SeasonBests::Holder, AppError> SeasonBests::holder(std::int64_t player_id, std::int64_t program_id) {
  holder_.reset();
  holder_.bind(1, player_id).bind(2, program_id);
  QUILL_TRY(auto found, first_row(holder_));
  if (!found) return unexpected(AppError(db::no_rows_error()));
  return kBestHolderForm.read(holder_);
}

}  // namespace quill::app
