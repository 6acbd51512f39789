/*
 * Loads the parts of one player's page, each with its own query keyed on the player id. A RowForm
 * per query lists the columns beside the members they fill and serves both to build the SELECT and
 * to read its rows, so the order of entries is the order of reading. Season lines come in two
 * halves of the same PlayerSeasonRow type: closed years from player_seasons, the running year
 * summed from box_lines. The running-season, game-log and spot-count loaders also take the year.
 */
#include "app/tables/player_pages.hpp"

#include <string>
#include <string_view>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/box_score_columns.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

// His program, when he has one: id, school, nickname, conference and colours.
std::optional<ProfileProgram> read_profile_program(db::Row& row) {
  // The row is read by position, and this reader owns six columns: the id and five more. Each path
  // must use up all six, or national_rank and everything after it would be read from the wrong
  // column.
  const std::optional<std::int64_t> id = row.opt_i64();
  if (!id) {
    // Without a program the left joins leave the other five columns NULL; they are stepped over,
    // not read.
    row.skip(5);
    return std::nullopt;
  }
  // Braces evaluate their items left to right, so the three text() calls take school, nickname and
  // conference in that order. Parentheses around the same calls would not promise it.
  ProfileProgram g{*id, row.text(), row.text(), row.text(), {}};
  std::optional<std::string> primary = row.opt_text();
  // The primary colour is read in a statement of its own because the order of function arguments
  // is unspecified: with both reads inside the call, the two colours could swap.
  g.colors = colors_or_default(std::move(primary), row.opt_text());
  return g;
}

// Two entries span several SQL columns and bring their own readers: the program's six and the
// ratings. The text of such an entry and its reader must change together.
inline constexpr db::RowForm kIdentityForm{
    column("p.first_name", &ProfileIdentity::first_name),
    column("p.last_name", &ProfileIdentity::last_name),
    column("p.position", &ProfileIdentity::position),
    column("p.hs_class", &ProfileIdentity::hs_class),
    column("p.status", &ProfileIdentity::status),
    column("p.hand", &ProfileIdentity::hand),
    column("p.height", &ProfileIdentity::height),
    column("p.hometown", &ProfileIdentity::hometown),
    column("p.home_state", &ProfileIdentity::home_state),
    column("p.stars", &ProfileIdentity::stars),
    column("p.potential", &ProfileIdentity::potential),
    column("g.id, g.school, g.nickname, c.abbrev, g.primary_color, g.secondary_color", &ProfileIdentity::program,
           read_profile_program),
    column("p.national_rank", &ProfileIdentity::national_rank),
    column("p.position_rank", &ProfileIdentity::position_rank),
    column("p.recruit_position", &ProfileIdentity::recruit_position),
    column(kRatingColumns, &ProfileIdentity::ratings, read_rating_columns)};
// Both joins are left joins, so a player without a program is still found, his program then none.
// Only an unknown id gives no row.
constexpr std::string_view kIdentitySql =
    db::select<kIdentityForm,
               "\nFROM players p LEFT JOIN programs g ON g.id = p.program_id\n"
               "LEFT JOIN conferences c ON c.id = g.conference_id WHERE p.id = ?1">;

// Here p is the programs table and s the season row, while in kIdentityForm p is the player and g
// his program.
inline constexpr db::RowForm kClosedSeasonForm{column("s.year", &PlayerSeasonRow::year),
                                               column("s.program_id", &PlayerSeasonRow::program_id),
                                               column("p.school", &PlayerSeasonRow::school),
                                               column("s.position", &PlayerSeasonRow::position),
                                               column(kSeasonLineColumns, &PlayerSeasonRow::totals, read_stat_totals)};
// Rows that share a year come in no set order, since the year is the only sort key.
constexpr std::string_view kClosedSeasonsSql =
    db::select<kClosedSeasonForm,
               "\nFROM player_seasons s JOIN programs p ON p.id = s.program_id\n"
               "WHERE s.player_id = ?1 ORDER BY s.year">;

// The spot is chosen as the season close chooses it for the player_seasons row, ties included,
// so the running line and the closed one agree. A player's own lines come first, through their
// index, and then their games (CROSS JOIN keeps that order): the other way round every game of
// the year would be looked into. The year is the one asked for, not a column.
inline constexpr db::RowForm kRunningSeasonForm{
    column("b.program_id", &PlayerSeasonRow::program_id),
    column("p.school", &PlayerSeasonRow::school),
    column("COALESCE((SELECT x.position FROM box_lines x INDEXED BY box_lines_player CROSS JOIN games y ON y.id = x.game_id\n"
           "WHERE x.player_id = ?1 AND x.program_id = b.program_id AND y.year = ?2 AND x.position != ''\n"
           "GROUP BY x.position ORDER BY COUNT(*) DESC, x.position LIMIT 1), '')",
           &PlayerSeasonRow::position),
    column(kBoxSumColumns, &PlayerSeasonRow::totals, read_stat_totals)};
// Grouping by program gives a player with lines for two programs in the year two rows, each with
// its own sums and spot. INDEXED BY makes SQLite refuse the statement when box_lines_player is
// missing, so the index cannot be dropped or renamed alone. Scores are not tested here, unlike in
// the game log.
constexpr std::string_view kRunningSeasonSql =
    db::select<kRunningSeasonForm,
               "\nFROM box_lines b INDEXED BY box_lines_player CROSS JOIN games g ON g.id = b.game_id\n"
               "JOIN programs p ON p.id = b.program_id\n"
               "WHERE b.player_id = ?1 AND g.year = ?2 GROUP BY b.program_id">;

// A game's line: the spot, then started .. pm; the player is the one asked for.
inline constexpr db::RowForm kGameLogForm{
    column("g.id", &GameLogRow::game_id),
    column("g.day", &GameLogRow::day),
    column("g.stage", &GameLogRow::stage),
    column("g.home_id = x.program_id", &GameLogRow::home),
    column("g.neutral", &GameLogRow::neutral),
    column("o.school", &GameLogRow::opponent),
    column("o.id", &GameLogRow::opponent_id),
    column("CASE WHEN g.home_id = x.program_id THEN g.home_pts ELSE g.away_pts END", &GameLogRow::points_for),
    column("CASE WHEN g.home_id = x.program_id THEN g.away_pts ELSE g.home_pts END", &GameLogRow::points_against),
    column(box_score_line_columns<'x'>, &GameLogRow::line, read_box_score_line)};
// The side is settled by the program on the box line, not by the player's present one, so games
// for an earlier program read correctly. If program 12 at home beats 30 by 82 to 75 and his line
// is for 30, home is false, the opponent is 12, points_for is 75 and points_against 82. Games
// without a home score are left out.
constexpr std::string_view kGameLogSql =
    db::select<kGameLogForm,
               "\nFROM box_lines x INDEXED BY box_lines_player CROSS JOIN games g ON g.id = x.game_id\n"
               "JOIN programs o ON o.id = CASE WHEN g.home_id = x.program_id THEN g.away_id ELSE g.home_id END\n"
               "WHERE x.player_id = ?1 AND g.year = ?2 AND g.home_pts IS NOT NULL\n"
               "ORDER BY g.day, g.id">;

inline constexpr db::RowForm kSpotCountForm{column("b.position", &SpotCount::position),
                                            column("COUNT(*)", &SpotCount::count)};
// The parameters run year first, then player, the reverse of the other queries by year. Lines of a
// game without a score count here, though the game log leaves that game out.
constexpr std::string_view kSpotCountsSql =
    db::select<kSpotCountForm,
               "FROM box_lines b JOIN games g ON g.id = b.game_id\n"
               "WHERE g.year = ?1 AND b.position != '' AND b.player_id = ?2 GROUP BY b.position ORDER BY b.position">;

inline constexpr db::RowForm kCommitmentForm{column("year", &CommitmentRow::year), column("wave", &CommitmentRow::wave)};
constexpr std::string_view kCommitmentSql = db::select<kCommitmentForm, "FROM commitments WHERE recruit_id = ?1">;

inline constexpr db::RowForm kBoosterForm{column("g.id", &BoosterRecord::program_id),
                                          column("g.school", &BoosterRecord::school),
                                          column("b.joined_year", &BoosterRecord::joined),
                                          column("b.left_year", &BoosterRecord::left)};
// The program comes from program_id when it is set and otherwise from left_program, so one join
// covers a current and a former booster. A row with neither joins no program and gives no record.
constexpr std::string_view kBoosterSql =
    db::select<kBoosterForm,
               "FROM boosters b\n"
               "JOIN programs g ON g.id = COALESCE(b.program_id, b.left_program) WHERE b.player_id = ?1">;

inline constexpr db::RowForm kHonorForm{column("a.year", &HonorRow::year), column("a.kind", &HonorRow::kind),
                                        column("c.abbrev", &HonorRow::conference), column("a.team", &HonorRow::team),
                                        column("a.slot", &HonorRow::slot)};
// The conference_id test is 0 for a national award and 1 for a conference one, which puts the
// national awards first within a year. The left join is what keeps national awards in the list at
// all, as they have no conference to match.
constexpr std::string_view kHonorsSql =
    db::select<kHonorForm,
               "FROM awards a\n"
               "LEFT JOIN conferences c ON c.id = a.conference_id\n"
               "WHERE a.player_id = ?1 ORDER BY a.year, a.conference_id IS NOT NULL, a.rowid">;

inline constexpr db::RowForm kDraftForm{column("year", &RosterDraft::year), column("pick", &RosterDraft::pick),
                                        column("early", &RosterDraft::early)};
constexpr std::string_view kDraftSql = db::select<kDraftForm, "FROM draft_picks WHERE player_id = ?1">;

inline constexpr db::RowForm kGrowthForm{column("year", &GrowthRow::year), column("ovr_before", &GrowthRow::ovr_before),
                                         column("ovr_after", &GrowthRow::ovr_after),
                                         column("ratings_before", &GrowthRow::ratings_before),
                                         column("ratings_after", &GrowthRow::ratings_after)};
constexpr std::string_view kGrowthSql = db::select<kGrowthForm, "FROM development\nWHERE player_id = ?1 ORDER BY year">;

// The overalls alone, the ratings texts left empty.
inline constexpr db::RowForm kGrowthOverallsForm{column("year", &GrowthRow::year),
                                                 column("ovr_before", &GrowthRow::ovr_before),
                                                 column("ovr_after", &GrowthRow::ovr_after)};
// The filter and order match kGrowthSql, so both loaders give the same years in the same sequence.
// The two should change together.
constexpr std::string_view kGrowthOverallsSql =
    db::select<kGrowthOverallsForm, "FROM development WHERE player_id = ?1 ORDER BY year">;

}  // namespace

// At most one row is taken, and no row is an empty optional inside a successful result, so a
// caller has to test for the error and for the missing player separately.
Result<std::optional<ProfileIdentity>, AppError> load_profile_identity(db::Connection& c, std::int64_t player_id) {
  return db::query_first<ProfileIdentity>(c, kIdentitySql, kIdentityForm.reader(), player_id);
}

Result<std::vector<PlayerSeasonRow>, AppError> load_closed_season_rows(db::Connection& c, std::int64_t player_id) {
  return db::query_all<PlayerSeasonRow>(c, kClosedSeasonsSql, kClosedSeasonForm.reader(), player_id);
}

Result<std::vector<PlayerSeasonRow>, AppError> load_running_season_rows(db::Connection& c, std::int64_t player_id,
                                                                        std::int64_t year) {
  // The query does not select the year, so the plain reader would leave it at 0. This one reads
  // the form and then stamps the year it was asked for, which makes the rows comparable with those
  // of load_closed_season_rows.
  return db::query_all<PlayerSeasonRow>(
      c, kRunningSeasonSql,
      [year](const db::Statement& st) -> db::DbResult<PlayerSeasonRow> {
        QUILL_TRY(PlayerSeasonRow s, kRunningSeasonForm.read(st));
        s.year = year;
        return s;
      },
      player_id, year);
}

Result<std::vector<GameLogRow>, AppError> load_game_log_rows(db::Connection& c, std::int64_t player_id,
                                                             std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<GameLogRow>(c, kGameLogSql, kGameLogForm.reader(), player_id, year));
  // The form reads no player id, as every row belongs to the one asked for; it is set here so that
  // the lines do not go out with the id unfilled.
  for (GameLogRow& g : rows) g.line.line.player_id = player_id;
  return rows;
}

Result<std::vector<SpotCount>, AppError> load_spot_counts(db::Connection& c, std::int64_t player_id,
                                                          std::int64_t year) {
  // Bound as year, then player, to match ?1 and ?2 of kSpotCountsSql. Both are 64-bit integers, so
  // a swap would compile and quietly count the wrong rows.
  return db::query_all<SpotCount>(c, kSpotCountsSql, kSpotCountForm.reader(), year, player_id);
}

// The player id is matched against recruit_id, so the commitments table uses the same ids as
// players.
Result<std::optional<CommitmentRow>, AppError> load_commitment(db::Connection& c, std::int64_t player_id) {
  return db::query_first<CommitmentRow>(c, kCommitmentSql, kCommitmentForm.reader(), player_id);
}

Result<std::optional<BoosterRecord>, AppError> load_booster_record(db::Connection& c, std::int64_t player_id) {
  return db::query_first<BoosterRecord>(c, kBoosterSql, kBoosterForm.reader(), player_id);
}

Result<std::vector<HonorRow>, AppError> load_honor_rows(db::Connection& c, std::int64_t player_id) {
  return db::query_all<HonorRow>(c, kHonorsSql, kHonorForm.reader(), player_id);
}

Result<std::optional<RosterDraft>, AppError> load_draft_record(db::Connection& c, std::int64_t player_id) {
  return db::query_first<RosterDraft>(c, kDraftSql, kDraftForm.reader(), player_id);
}

Result<std::vector<GrowthRow>, AppError> load_growth_rows(db::Connection& c, std::int64_t player_id) {
  return db::query_all<GrowthRow>(c, kGrowthSql, kGrowthForm.reader(), player_id);
}

// Uses the same GrowthRow as load_growth_rows, so an empty ratings text from here means not read,
// not that nothing is stored.
Result<std::vector<GrowthRow>, AppError> load_growth_overalls(db::Connection& c, std::int64_t player_id) {
  return db::query_all<GrowthRow>(c, kGrowthOverallsSql, kGrowthOverallsForm.reader(), player_id);
}

}  // namespace quill::app
