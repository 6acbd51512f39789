// The record book's one read of the season lines against the queries it stands for: the lines
// of each span as the stored rows and the open year's box lines give them, and each year's
// baseline as the league baselines' own sums give it, on a save whose rows hold a negative
// count, a season at two programs, a year without a played second and an open year with games.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "app/db/read_parts.hpp"
#include "app/legends/legacy_inputs.hpp"
#include "app/tables/game.hpp"
#include "app/tables/stat_lines.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::scalar_text;

std::string line_text(const PlayerSeasonLine& l) {
  const StatTotals& t = l.totals;
  return fmt::format("{}|{}|{}|{} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", l.player_id,
                     l.program_id, l.year, t.g, t.gs, t.sec, t.fgm, t.fga, t.tpm, t.tpa, t.ftm, t.fta, t.orb, t.drb,
                     t.ast, t.stl, t.blk, t.tov, t.pf, t.pts, t.pm, t.dfga, t.dfgm, t.dsaved);
}

db::DbResult<PlayerSeasonLine> read_line(const db::Statement& st) {
  db::Row row(st);
  PlayerSeasonLine l{row.i64(), row.i64(), row.i64(), {}};
  l.totals = read_stat_totals(row);
  return row.done(l);
}

// The lines as the plain queries give them: the closed rows of the span in key order, then the
// open year's box lines by player and program while that year has no stored row.
struct ExpectedLines {
  std::vector<std::string> lines;
  std::size_t closed = 0;
};
ExpectedLines expected_lines(db::Connection& c, std::optional<std::int64_t> year, std::int64_t current_year) {
  auto closed = db::query_all<PlayerSeasonLine>(
      c,
      fmt::format("SELECT s.player_id, s.program_id, s.year, {} FROM player_seasons s WHERE ?1 IS NULL OR s.year = ?1",
                  kSeasonLineColumns),
      read_line, year);
  EXPECT_TRUE(closed);
  std::vector<PlayerSeasonLine> lines = closed ? *closed : std::vector<PlayerSeasonLine>{};
  std::sort(lines.begin(), lines.end(), [](const PlayerSeasonLine& a, const PlayerSeasonLine& b) {
    return std::tie(a.player_id, a.year, a.program_id) < std::tie(b.player_id, b.year, b.program_id);
  });
  const std::size_t closed_count = lines.size();
  const bool open = (!year || *year == current_year) &&
                    scalar_text(c, fmt::format("SELECT COUNT(*) FROM player_seasons WHERE year = {}", current_year)) == "0";
  if (open) {
    auto box = db::query_all<PlayerSeasonLine>(
        c,
        fmt::format("SELECT b.player_id, b.program_id, g.year, {} FROM box_lines b JOIN games g ON g.id = b.game_id "
                    "WHERE g.year = ?1 GROUP BY b.player_id, b.program_id ORDER BY b.player_id, b.program_id",
                    kBoxSumColumns),
        read_line, current_year);
    EXPECT_TRUE(box);
    if (box) lines.insert(lines.end(), box->begin(), box->end());
  }
  ExpectedLines out{{}, closed_count};
  for (const PlayerSeasonLine& l : lines) out.lines.push_back(line_text(l));
  return out;
}

void expect_read_as_its_queries(db::Connection& c, std::optional<std::int64_t> year, std::int64_t current_year,
                                const std::string& what) {
  auto read = load_season_lines_read(c, year, current_year);
  ASSERT_TRUE(read) << what;
  std::vector<std::string> lines;
  (*read)->for_each([&](const PlayerSeasonLine& l) { lines.push_back(line_text(l)); });
  const ExpectedLines expected = expected_lines(c, year, current_year);
  EXPECT_EQ(lines, expected.lines) << what;
  EXPECT_EQ((*read)->closed_lines(), expected.closed) << what;
  EXPECT_EQ((*read)->size(), expected.lines.size()) << what;
  // the baseline of every year read, and of no other, as the league baselines give it
  auto all = load_league_baselines(c, current_year);
  ASSERT_TRUE(all) << what;
  std::map<std::int64_t, LeagueBaseline> wanted;
  (*read)->for_each([&](const PlayerSeasonLine& l) {
    if (const auto it = all->find(l.year); it != all->end()) wanted.emplace(l.year, it->second);
  });
  EXPECT_EQ((*read)->baselines, wanted) << what;
}

TEST(SeasonLinesRead, EverySpanGivesTheLinesAndBaselinesOfItsOwnQueries) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  db::Connection& c = s.db();
  const std::int64_t first = std::stoll(scalar_text(c, "SELECT MIN(year) FROM player_seasons"));
  const std::int64_t last = std::stoll(scalar_text(c, "SELECT MAX(year) FROM player_seasons"));
  // a negative count and an odd number of thousandths (the sums see them as stored, the lines
  // as read), one player's season at a second program, and a year whose seconds sum to 0
  const std::string player = scalar_text(c, fmt::format("SELECT MIN(player_id) FROM player_seasons WHERE year = {}", first));
  exec_ok(c, fmt::format("UPDATE player_seasons SET blk = -3, dsaved = 1237, pm = -40 WHERE player_id = {} AND year = {}",
                         player, first));
  const std::string other = scalar_text(
      c, fmt::format("SELECT MIN(id) FROM programs WHERE id NOT IN (SELECT program_id FROM player_seasons WHERE "
                     "player_id = {} AND year = {})",
                     player, last));
  exec_ok(c, fmt::format("INSERT INTO player_seasons (player_id, year, program_id, g, sec, pts, dsaved) VALUES "
                         "({}, {}, {}, 3, 600, 7, 333)",
                         player, last, other));
  exec_ok(c, fmt::format("INSERT INTO player_seasons (player_id, year, program_id, g, pts) VALUES ({}, {}, {}, 2, 5)",
                         player, first - 5, other));
  const std::int64_t current = std::stoll(scalar_text(c, "SELECT year FROM game"));

  struct Case {
    std::optional<std::int64_t> year;
    std::string what;
  };
  const std::vector<Case> before_games = {
      {std::nullopt, "every year, the open one before its first game"},
      {current, "the open year before its first game"},
  };
  for (const Case& k : before_games) expect_read_as_its_queries(c, k.year, current, k.what);
  auto none = load_season_lines_read(c, current, current);
  ASSERT_TRUE(none);
  EXPECT_EQ((*none)->size(), 0u);
  EXPECT_TRUE((*none)->baselines.empty()) << "no baseline before a second is played";

  ASSERT_EQ(testing::advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"week"})");
  ASSERT_NE(scalar_text(c, fmt::format("SELECT COUNT(*) FROM box_lines b JOIN games g ON g.id = b.game_id WHERE "
                                       "g.year = {}", current)),
            "0");
  const std::vector<Case> cases = {
      {std::nullopt, "every closed year and the open one's games"},
      {first, "a closed year with a negative count"},
      {last, "a closed year with a season at two programs"},
      {first - 5, "a closed year without a played second"},
      {current, "the open year's games"},
      {current + 40, "a year with nothing"},
  };
  for (const Case& k : cases) expect_read_as_its_queries(c, k.year, current, k.what);
  // a year counted as the current one once closed reads its rows, not its box lines
  for (const Case& k : cases) expect_read_as_its_queries(c, k.year, last, k.what + ", with a closed current year");
  // the closed years alone: the lines of the full read's closed run, with those years' baselines
  auto full = load_season_lines_read(c, std::nullopt, current);
  auto closed = load_closed_season_lines(c);
  ASSERT_TRUE(full && closed);
  std::vector<std::string> closed_run, closed_alone;
  for (const auto& run : (*full)->closed->runs)
    for (const PlayerSeasonLine& l : run) closed_run.push_back(line_text(l));
  (*closed)->for_each([&](const PlayerSeasonLine& l) { closed_alone.push_back(line_text(l)); });
  EXPECT_EQ(closed_alone, closed_run);
  EXPECT_EQ((*closed)->closed_lines(), (*closed)->size());
  std::map<std::int64_t, LeagueBaseline> closed_baselines = (*full)->baselines;
  ASSERT_EQ(closed_baselines.erase(current), 1u) << "the open year has a baseline of its own";
  EXPECT_EQ((*closed)->baselines, closed_baselines);

  // a change of the open year's box lines reads them afresh but keeps the stored seasons read
  auto before = load_season_lines_read(c, std::nullopt, current);
  ASSERT_TRUE(before);
  exec_ok(c, fmt::format("UPDATE box_lines SET pts = pts + 7 WHERE game_id = (SELECT MIN(b.game_id) FROM box_lines b "
                         "JOIN games g ON g.id = b.game_id WHERE g.year = {})",
                         current));
  auto after_games = load_season_lines_read(c, std::nullopt, current);
  ASSERT_TRUE(after_games);
  EXPECT_NE(*before, *after_games) << "read again";
  EXPECT_EQ((*before)->closed, (*after_games)->closed) << "the stored seasons kept";
  EXPECT_NE((*before)->baselines.at(current), (*after_games)->baselines.at(current));
  expect_read_as_its_queries(c, std::nullopt, current, "after a write of the open year's games");
  // a change of a stored season reads them afresh
  exec_ok(c, fmt::format("UPDATE player_seasons SET pts = pts + 100 WHERE year = {}", last));
  auto after = load_season_lines_read(c, std::nullopt, current);
  ASSERT_TRUE(after);
  EXPECT_NE((*after_games)->closed, (*after)->closed);
  EXPECT_NE((*after_games)->baselines.at(last), (*after)->baselines.at(last));
  EXPECT_EQ((*after_games)->baselines.at(first), (*after)->baselines.at(first));
  expect_read_as_its_queries(c, std::nullopt, current, "after a write of a stored season");
}

// A played save of `seasons` seasons in an open transaction, as the close's: its last stored
// year.
struct InClose {
  std::int64_t last = 0;
  std::optional<db::Transaction> tx;
};
InClose begin_close(testing::SaveSession& s, int seasons) {
  testing::open_played_save(s, seasons);
  InClose out;
  out.last = std::stoll(scalar_text(s.db(), "SELECT MAX(year) FROM player_seasons"));
  auto tx = db::Transaction::begin(s.db());
  EXPECT_TRUE(tx);
  if (tx) out.tx.emplace(std::move(*tx));
  return out;
}

// The closing year's lines as the close writes them, uncommitted: last year's again, its
// points changed so that the baseline differs.
void write_closing_year(db::Connection& c, std::int64_t closing, std::int64_t last) {
  exec_ok(c, fmt::format("INSERT INTO player_seasons SELECT player_id, {}, program_id, position, g, gs, sec, fgm, fga, "
                         "tpm, tpa, ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts + 3, pm, dfga, dfgm, dsaved "
                         "FROM player_seasons WHERE year = {}",
                         closing, last));
}

// The season close's read, inside the transaction that wrote its year's player seasons: the
// earlier years from the last commit on the readers, the closing year's on the connection, and
// together every line and baseline the connection's own read of the stored seasons gives.
TEST(SeasonLinesRead, TheCloseReadsTheEarlierYearsFromTheCommitAndItsOwnYearFromTheTransaction) {
  if (db::read_part_count() <= 1) GTEST_SKIP() << "one core: no readers";
  testing::SaveSession s;
  const InClose close = begin_close(s, 2);
  ASSERT_TRUE(close.tx);
  db::Connection& c = s.db();
  const std::int64_t last = close.last, closing = last + 1;
  write_closing_year(c, closing, last);
  int beside = 0;
  auto at_close = load_lines_at_close(c, closing, [&] { ++beside; });
  auto own = load_closed_season_lines(c);  // read on the connection: inside the transaction, not kept
  ASSERT_TRUE(at_close && own);
  EXPECT_EQ(beside, 1);
  std::vector<std::string> earlier, closing_lines, every;
  for (const auto& run : (*at_close)->closed->runs) {
    for (const PlayerSeasonLine& l : run) {
      EXPECT_LT(l.year, closing);
      earlier.push_back(line_text(l));
    }
  }
  for (const PlayerSeasonLine& l : (*at_close)->open) {
    EXPECT_EQ(l.year, closing);
    closing_lines.push_back(line_text(l));
  }
  EXPECT_EQ(closing_lines.size(),
            std::stoull(scalar_text(c, fmt::format("SELECT COUNT(*) FROM player_seasons WHERE year = {}", last))));
  (*own)->for_each([&](const PlayerSeasonLine& l) { every.push_back(line_text(l)); });
  std::vector<std::string> both = earlier;
  both.insert(both.end(), closing_lines.begin(), closing_lines.end());
  std::sort(both.begin(), both.end());
  std::sort(every.begin(), every.end());
  EXPECT_EQ(both, every);
  EXPECT_EQ((*at_close)->baselines, (*own)->baselines);
  EXPECT_NE((*at_close)->baselines.at(closing), (*at_close)->baselines.at(last));
}

// Every figure of a mountain's ranking, the doubles as their shortest exact text.
std::vector<std::string> ranking_text(const std::map<MountainKey, std::vector<LegacyCandidate>>& rankings) {
  std::vector<std::string> out;
  for (const auto& [key, list] : rankings) {
    for (const LegacyCandidate& c : list) {
      out.push_back(fmt::format("{}/{} {} {} {} {} {} {} {} {} {}", static_cast<int>(key.kind), key.id, c.player,
                                c.production, c.honors, c.success, c.first_year, c.last_year, c.last_program,
                                c.legacy, c.seasons));
    }
  }
  return out;
}

// The read of the earlier years begun as the close begins, before its year's lines are
// written: the same lines in the same runs, the same baselines and each line's win shares as
// the carving works them out, and the same rankings as the plain read of every stored season;
// begun for another year, it is passed over.
TEST(SeasonLinesRead, TheReadBegunAsTheCloseBeginsGivesTheSameLinesWinSharesAndRankings) {
  if (db::read_part_count() <= 1) GTEST_SKIP() << "one core: no readers";
  testing::SaveSession s;
  const InClose close = begin_close(s, 3);
  ASSERT_TRUE(close.tx);
  db::Connection& c = s.db();
  const std::int64_t last = close.last, closing = last + 1;
  LinesBeforeClose before = LinesBeforeClose::begin(c, closing);
  ASSERT_TRUE(before.begun());
  write_closing_year(c, closing, last);
  int beside = 0;
  auto begun = load_lines_at_close(c, closing, [&] { ++beside; }, before);
  // (one read at a time on the readers, as one close begins one)
  LinesBeforeClose elsewhere = LinesBeforeClose::begin(c, last);
  ASSERT_TRUE(elsewhere.begun());
  auto passed_over = load_lines_at_close(c, closing, [&] { ++beside; }, elsewhere);
  auto plain = load_lines_at_close(c, closing, [&] { ++beside; });
  ASSERT_TRUE(begun && passed_over && plain);
  EXPECT_EQ(beside, 3);
  EXPECT_FALSE(before.begun());     // taken
  EXPECT_FALSE(elsewhere.begun());  // waited for: it held the readers
  for (const auto* read : {&*begun, &*passed_over}) {
    std::vector<std::string> runs, plain_runs, open, plain_open;
    for (const auto& run : (*read)->closed->runs) {
      runs.emplace_back();
      for (const PlayerSeasonLine& l : run) runs.back() += line_text(l) + ";";
    }
    for (const auto& run : (*plain)->closed->runs) {
      plain_runs.emplace_back();
      for (const PlayerSeasonLine& l : run) plain_runs.back() += line_text(l) + ";";
    }
    for (const PlayerSeasonLine& l : (*read)->open) open.push_back(line_text(l));
    for (const PlayerSeasonLine& l : (*plain)->open) plain_open.push_back(line_text(l));
    // (the runs are cut by ranges of player ids, which the written year may widen: their lines
    // in turn are the same)
    std::string all, plain_all;
    for (const std::string& r : runs) all += r;
    for (const std::string& r : plain_runs) plain_all += r;
    EXPECT_EQ(all, plain_all);
    EXPECT_EQ(open, plain_open);
    EXPECT_EQ((*read)->baselines, (*plain)->baselines);
  }
  const ClosedSeasonLines& closed = *(*begun)->closed;
  ASSERT_EQ(closed.win_shares.size(), closed.runs.size());
  for (std::size_t r = 0; r < closed.runs.size(); ++r) {
    ASSERT_EQ(closed.win_shares[r].size(), closed.runs[r].size());
    for (std::size_t i = 0; i < closed.runs[r].size(); ++i) {
      const PlayerSeasonLine& l = closed.runs[r][i];
      EXPECT_EQ(closed.win_shares[r][i], player_win_shares(closed.baselines.at(l.year), l.totals).win_shares);
    }
  }
  EXPECT_TRUE((*passed_over)->closed->win_shares.empty());

  // the carving's inputs of the last closed year, with the read begun for it and without
  auto game = load_game_row(c);
  ASSERT_TRUE(game);
  game->year = last;
  exec_ok(c, fmt::format("DELETE FROM player_seasons WHERE year = {}", closing));
  LinesBeforeClose for_last = LinesBeforeClose::begin(c, last);
  ASSERT_TRUE(for_last.begun());
  auto at_close = rushmore_candidate_scores_at_close(c, *game, for_last);
  auto every = rushmore_candidate_scores(c, *game);
  ASSERT_TRUE(at_close && every);
  EXPECT_FALSE(for_last.begun());
  ASSERT_FALSE(every->seasons.empty());
  const auto ranked = ranking_text(legacy_scores(at_close->seasons, at_close->careers, last));
  EXPECT_EQ(ranked, ranking_text(legacy_scores(every->seasons, every->careers, last)));
  EXPECT_GT(ranked.size(), 0U);
}

}  // namespace
}  // namespace quill::app
