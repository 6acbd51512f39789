#include "app/tables/history_seasons.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kHistorySeasonsSql =
    "SELECT s.program_id, p.school, c.abbrev, c.id, s.year, s.w, s.l, s.conf_w, s.conf_l, s.conf_rank,\n"
    "s.net_rank, s.finish, s.prestige_before, s.prestige_after, r.rank\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id\n"
    "JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    "LEFT JOIN preseason_rankings r ON r.year = s.year AND r.program_id = s.program_id\n"
    "ORDER BY s.program_id, s.year";

constexpr std::string_view kSeasonCountSql = "SELECT COUNT(*) FROM seasons";

constexpr std::string_view kConferenceChampionsSql =
    "SELECT b.year, b.number, b.champion_id FROM brackets b\n"
    "WHERE b.stage = 'conference' AND b.champion_id IS NOT NULL ORDER BY b.year, b.id";

constexpr std::string_view kProgramPrestigeSql = "SELECT id, prestige FROM programs";

// The title game is the last slot of the final four: a semifinal's score is never taken for it
// when the final has none stored.
constexpr std::string_view kTitleGameSql =
    "SELECT MAX(g.home_pts, g.away_pts), MIN(g.home_pts, g.away_pts)\n"
    "FROM games g JOIN brackets b ON b.id = g.bracket_id\n"
    "WHERE b.year = ?1 AND b.stage = 'final_four'\n"
    "ORDER BY g.slot DESC LIMIT 1";

constexpr std::string_view kSeasonBestsSql =
    "SELECT year, player_id, program_id, value FROM season_bests WHERE stat = ?1 ORDER BY year";
constexpr std::string_view kBestHolderSql =
    "SELECT p.first_name || ' ' || p.last_name, g.school FROM players p, programs g WHERE p.id = ?1 AND g.id = ?2";

db::DbResult<HistorySeasonRow> read_history_season(const db::Statement& st) {
  db::Row row(st);
  HistorySeasonRow s;
  s.program_id = row.i64();
  s.school = row.text();
  s.conference = row.text();
  s.conference_id = row.i64();
  s.year = row.i32();
  s.w = row.u32();
  s.l = row.u32();
  s.conf_w = row.u32();
  s.conf_l = row.u32();
  s.conf_rank = row.u32();
  s.net_rank = row.opt_u32();
  s.finish = parse_finish(row.text()).value_or(Finish::None);
  s.prestige_before = row.i64();
  s.prestige_after = row.i64();
  s.poll_rank = row.opt_u32();
  return row.done(std::move(s));
}

// Steps a re-bound statement to its first row: false when there is none.
Result<bool, AppError> first_row(db::Statement& st) {
  return st.step();
}

}  // namespace

// Sized before the read: thirty seasons of every program are a hundred thousand strings, and a
// vector grown row by row moves every row each time it doubles.
Result<std::vector<HistorySeasonRow>, AppError> load_history_seasons(db::Connection& c) {
  QUILL_TRY(const std::int64_t count, query_int(c, kSeasonCountSql));
  QUILL_TRY(db::Statement st, db::prepare_bound(c, kHistorySeasonsSql));
  std::vector<HistorySeasonRow> out;
  out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  for (;;) {
    QUILL_TRY(const bool row, st.step());
    if (!row) return out;
    QUILL_TRY(HistorySeasonRow s, read_history_season(st));
    out.push_back(std::move(s));
  }
}

Result<std::vector<ConferenceTournamentChampion>, AppError> load_conference_tournament_champions(db::Connection& c) {
  return db::query_all<ConferenceTournamentChampion>(
      c, kConferenceChampionsSql, [](const db::Statement& st) -> db::DbResult<ConferenceTournamentChampion> {
        db::Row row(st);
        ConferenceTournamentChampion t{row.i64(), row.i64(), row.i64()};
        return row.done(t);
      });
}

Result<std::unordered_map<std::int64_t, std::int64_t>, AppError> load_program_prestiges(db::Connection& c) {
  struct Pair {
    std::int64_t id, prestige;
  };
  QUILL_TRY(auto rows, db::query_all<Pair>(c, kProgramPrestigeSql, [](const db::Statement& st) -> db::DbResult<Pair> {
    db::Row row(st);
    Pair p{row.i64(), row.i64()};
    return row.done(p);
  }));
  std::unordered_map<std::int64_t, std::int64_t> out;
  out.reserve(rows.size());
  for (const Pair& p : rows) out[p.id] = p.prestige;
  return out;
}

Result<TitleGameScores, AppError> TitleGameScores::prepare(db::Connection& c) {
  QUILL_TRY(auto st, c.prepare(kTitleGameSql));
  return TitleGameScores(std::move(st));
}

Result<std::optional<std::string>, AppError> TitleGameScores::score(std::int64_t year) {
  st_.reset();
  st_.bind(1, year);
  QUILL_TRY(auto found, first_row(st_));
  if (!found) return std::optional<std::string>{};
  db::Row row(st_);
  const std::optional<std::uint32_t> high = row.opt_u32();
  const std::optional<std::uint32_t> low = row.opt_u32();
  if (!row.ok()) return unexpected(*row.error());
  if (!high || !low) return std::optional<std::string>{};
  return std::optional<std::string>(fmt::format("{}-{}", *high, *low));
}

Result<SeasonBests, AppError> SeasonBests::prepare(db::Connection& c) {
  QUILL_TRY(auto holder, c.prepare(kBestHolderSql));
  QUILL_TRY(auto bests, c.prepare(kSeasonBestsSql));
  return SeasonBests(std::move(bests), std::move(holder));
}

Result<std::vector<SeasonBestRow>, AppError> SeasonBests::of_stat(std::string_view stat) {
  bests_.reset();
  bests_.bind(1, stat);
  std::vector<SeasonBestRow> out;
  for (;;) {
    QUILL_TRY(auto found, first_row(bests_));
    if (!found) return out;
    db::Row row(bests_);
    SeasonBestRow r{row.i64(), row.i64(), row.i64(), row.u32()};
    if (!row.ok()) return unexpected(*row.error());
    out.push_back(r);
  }
}

Result<SeasonBests::Holder, AppError> SeasonBests::holder(std::int64_t player_id, std::int64_t program_id) {
  holder_.reset();
  holder_.bind(1, player_id).bind(2, program_id);
  QUILL_TRY(auto found, first_row(holder_));
  if (!found) return unexpected(AppError(db::no_rows_error()));
  db::Row row(holder_);
  Holder h{row.text(), row.text()};
  if (!row.ok()) return unexpected(*row.error());
  return h;
}

}  // namespace quill::app
