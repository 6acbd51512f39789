#include "app/tables/game_results.hpp"

#include <string_view>

#include "engine/ratings.hpp"
#include "engine/records/box_stats.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kScoreSql =
    "UPDATE games SET away_pts = ?2, home_pts = ?3, away_poss = ?4, home_poss = ?5, linescore = ?6, plays = ?7"
    "\nWHERE id = ?1";

constexpr std::string_view kBoxLineSql =
    "INSERT INTO box_lines (game_id, player_id, program_id, slot, position, started, sec, fgm, fga, tpm, tpa,"
    "\nftm, fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved)"
    "\nVALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,"
    "\n?22, ?23, ?24, ?25)";

// Parameters of the counts: fgm .. pts from ?8, dfga and dfgm at ?23 and ?24.
constexpr int kFirstCountParam = 8;
constexpr int kPlusMinusParam = 22;
constexpr int kDefendedParam = 23;
constexpr int kSavedParam = 25;

Result<void, AppError> run(db::Statement& st) {
  if (auto r = st.run(); !r) return unexpected(AppError(r.error()));
  return {};
}

}  // namespace

Result<ResultStatements, AppError> prepare_result_statements(db::Connection& c) {
  auto score = c.prepare(kScoreSql);
  if (!score) return unexpected(AppError(score.error()));
  auto line = c.prepare(kBoxLineSql);
  if (!line) return unexpected(AppError(line.error()));
  return ResultStatements{std::move(score).value(), std::move(line).value()};
}

Result<void, AppError> write_game_score(ResultStatements& st, const GameScore& s) {
  db::Statement& q = st.score;
  q.reset();
  q.bind(1, s.game_id)
      .bind(2, static_cast<std::int64_t>(s.away_pts))
      .bind(3, static_cast<std::int64_t>(s.home_pts))
      .bind(4, static_cast<std::int64_t>(s.away_poss))
      .bind(5, static_cast<std::int64_t>(s.home_poss))
      .bind(6, s.linescore)
      .bind(7, s.plays);
  return run(q);
}

Result<void, AppError> write_box_line_row(ResultStatements& st, std::int64_t game_id, std::int64_t program_id,
                                          std::int64_t slot, const BoxLine& line) {
  db::Statement& q = st.line;
  q.reset();
  q.bind(1, game_id)
      .bind(2, line.player_id)
      .bind(3, program_id)
      .bind(4, slot)
      .bind(5, line.position ? position_name(*line.position) : std::string_view())
      .bind(6, line.started)
      .bind(7, stored_seconds(line.sec));
  for (std::size_t i = 0; i < kBoxCountColumnCount; ++i) {
    const int param = i < kCountsBeforePlusMinus ? kFirstCountParam + static_cast<int>(i)
                                                 : kDefendedParam + static_cast<int>(i - kCountsBeforePlusMinus);
    q.bind(param, static_cast<std::int64_t>(line.*kBoxCountColumns[i].line));
  }
  q.bind(kPlusMinusParam, static_cast<std::int64_t>(line.pm)).bind(kSavedParam, stored_dsaved(line.dsaved));
  return run(q);
}

}  // namespace quill::app
