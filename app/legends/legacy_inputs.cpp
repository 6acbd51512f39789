#include "app/legends/legacy_inputs.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "app/batch_pool.hpp"
#include "app/db/kept_reads.hpp"
#include "app/db/read_parts.hpp"
#include "app/legends/season_lookups.hpp"
#include "app/tables/rushmore.hpp"
#include "app/tables/seasons.hpp"
#include "app/tables/stat_lines.hpp"
#include "engine/jobs.hpp"
#include "engine/league/win_shares.hpp"
#include "engine/ratings.hpp"

namespace quill::app {
namespace {

// A part of the players' read covers this many ids at least: fewer are read at once.
constexpr std::int64_t kPlayersPerPart = 4096;

// What the season lines are counted with: the known players, the season results, the awards.
struct CountingRows {
  std::vector<std::vector<LegacyPlayerRow>> player_parts;
  std::vector<SeasonFinishRow> finishes;
  std::vector<AwardHolderRow> holders;
};

// The known players (by ranges of ids), the season results and the awards, read at once on
// connections of their own.
Result<CountingRows, AppError> read_counting_rows(db::Connection& c) {
  QUILL_TRY(const auto player_span, load_player_id_span(c));
  std::vector<db::IdRange> player_ranges;
  if (player_span) player_ranges = db::id_ranges(player_span->first, player_span->second, kPlayersPerPart);
  CountingRows rows;
  rows.player_parts.resize(player_ranges.size());
  auto& [player_parts, finishes, holders] = rows;
  std::vector<std::optional<AppError>> failed(2 + player_ranges.size());
  const auto keep = [&failed](std::size_t i, auto loaded, auto& into) {
    if (loaded) into = std::move(*loaded);
    else failed[i] = std::move(loaded).error();
  };
  const auto read_part = [&](db::Connection& on, std::size_t i) -> db::DbResult<void> {
    failed[i].reset();  // a read again on the connection counts alone
    if (i == 0) keep(i, load_season_finishes(on), finishes);
    else if (i == 1) keep(i, load_award_holders(on), holders);
    else keep(i, load_legacy_players(on, player_ranges[i - 2].first, player_ranges[i - 2].last), player_parts[i - 2]);
    return {};
  };
  QUILL_TRY(db::run_read_parts(c, failed.size(), read_part));
  for (std::optional<AppError>& e : failed) {
    if (e) return unexpected(std::move(*e));
  }
  return rows;
}

// The inputs of the season lines read, counted with the rows read for them.
Result<LegacyInputs, AppError> candidates_of_lines(const SeasonLinesRead& lines, const CountingRows& rows) {
  const SeasonLinesRead* const read = &lines;
  const std::map<std::int64_t, LeagueBaseline>& baselines = read->baselines;
  const auto& [player_parts, finishes, holders] = rows;

  // 3. the known players, 4. the season results by (program, year) and 5. the awards of each
  // season, built at once
  LegacyInputs out;
  std::optional<AppError> damaged;
  std::optional<SeasonResults> season_of;
  std::vector<SeasonAwards> awards_of;
  run_jobs(batch_runner(), 3, [&](std::size_t job) {
    if (job == 1) {
      season_of.emplace(finishes);
      return;
    }
    if (job == 2) {
      awards_of = awards_by_season(holders);
      return;
    }
    for (const std::vector<LegacyPlayerRow>& part : player_parts) {
      for (const LegacyPlayerRow& p : part) {
        if (auto pos = parse_position(p.position); !pos) {
          damaged = AppError::damaged(pos.error());
          return;
        }
        Career career;
        career.class_year = p.hs_class;
        career.departed = p.departed;
        out.careers.emplace_hint(out.careers.end(), p.id, career);  // in id order
      }
    }
  });
  if (damaged) return unexpected(std::move(*damaged));

  // 6. the counted season lines, each player's in year order (then program): the order his
  // seasons are listed on his card. The lines are worked in slices at once, a run of the closed
  // ones each and the open year's, each slice with a cursor of its own through the careers (in
  // id order, as the lines of a slice come): a line's player is found a step or two on from the
  // last one's rather than by a search of them all. Then, in the lines' order, each counted
  // season takes its awards and moves its career's last year on.
  struct Counted {
    LegacySeason season;
    Career* career = nullptr;
    std::vector<LegacyAward>* awards = nullptr;  // none found
  };
  std::vector<std::span<const PlayerSeasonLine>> slices;
  for (const std::vector<PlayerSeasonLine>& run : read->closed->runs) slices.emplace_back(run);
  if (!read->open.empty()) slices.emplace_back(read->open);
  // (the closed runs' win shares as the read worked them out, when it did: the same figures)
  const std::vector<std::vector<double>>& win_shares = read->closed->win_shares;
  std::vector<std::vector<Counted>> counted(slices.size());
  run_jobs(batch_runner(), slices.size(), [&](std::size_t k) {
    CareerCursor career_of(out.careers);
    AwardsCursor awards(awards_of);
    const std::vector<double>* const shares = k < win_shares.size() ? &win_shares[k] : nullptr;
    counted[k].reserve(slices[k].size());
    for (std::size_t i = 0; i < slices[k].size(); ++i) {
      const PlayerSeasonLine& l = slices[k][i];
      const SeasonResult* const season = season_of->find(l.program_id, l.year);
      if (season == nullptr) continue;
      Career* const career = career_of.find(l.player_id);
      if (career == nullptr) continue;
      Counted line;
      LegacySeason& s = line.season;
      if (shares != nullptr) {
        s.production = (*shares)[i];
      } else {
        const auto baseline = baselines.find(l.year);
        s.production = player_win_shares(baseline == baselines.end() ? std::nullopt
                                                                      : std::optional<LeagueBaseline>(baseline->second),
                                         l.totals)
                           .win_shares;
      }
      line.career = career;
      line.awards = awards.find({l.player_id, l.year, l.program_id});
      s.player = l.player_id;
      s.year = l.year;
      s.program = l.program_id;
      s.conference = season->conference;
      s.season_known = l.totals.sec / 60.0 >= 300.0;
      s.conference_champion = season->conference_champion;
      s.finish = season->finish;
      counted[k].push_back(std::move(line));
    }
  });
  std::size_t kept = 0;
  for (const std::vector<Counted>& slice : counted) kept += slice.size();
  out.seasons.reserve(kept);
  for (std::vector<Counted>& slice : counted) {
    for (Counted& line : slice) {
      line.career->last_year = std::max(line.career->last_year, line.season.year);
      // the first line of a player, year and program takes the awards; another one none
      if (line.awards) {
        line.season.awards = std::move(*line.awards);
        line.awards->clear();
      }
      out.seasons.push_back(std::move(line.season));
    }
  }
  return out;
}

}  // namespace

Result<LegacyInputs, AppError> rushmore_candidate_scores(db::Connection& c, const GameRow& game) {
  // 1. and 2. the season lines up to the current year with the league baseline of each year,
  // from one read of the rows; a season counts only with its program's seasons row, which the
  // season close writes, so before any of the current year the open year's box lines are not
  // summed at all
  QUILL_TRY(const auto last_season, load_last_season_year(c));
  const bool open_year_counts = last_season && *last_season >= game.year;
  QUILL_TRY(const auto read, open_year_counts ? load_season_lines_read(c, std::nullopt, game.year)
                                              : load_closed_season_lines(c));
  // 3. to 5. what they are counted with
  QUILL_TRY(const CountingRows rows, read_counting_rows(c));
  return candidates_of_lines(*read, rows);
}

Result<LegacyInputs, AppError> rushmore_candidate_scores_at_close(db::Connection& c, const GameRow& game) {
  LinesBeforeClose none;
  return rushmore_candidate_scores_at_close(c, game, none);
}

Result<LegacyInputs, AppError> rushmore_candidate_scores_at_close(db::Connection& c, const GameRow& game,
                                                                  LinesBeforeClose& before) {
  // Once the closing year has its seasons rows and its player seasons, the read above is every
  // stored line: the lines of the years before it then come at once from the last commit, while
  // the connection reads what they are counted with
  QUILL_TRY(const auto last_season, load_last_season_year(c));
  if (last_season && *last_season >= game.year) {
    QUILL_TRY(const bool closed, season_is_closed(c, game.year));
    if (closed) {
      std::optional<Result<CountingRows, AppError>> rows;
      QUILL_TRY(const auto read, load_lines_at_close(c, game.year, [&] { rows.emplace(read_counting_rows(c)); }, before));
      if (!*rows) return unexpected(std::move(*rows).error());
      return candidates_of_lines(*read, **rows);
    }
  }
  (void)before.take();  // not needed: done with before the connection reads
  return rushmore_candidate_scores(c, game);
}

std::vector<LegacyCandidate> legacy_ranking(const LegacyInputs& inputs, std::optional<std::int64_t> year,
                                            const MountainKey& mountain) {
  if (!year) return {};
  const MountainKey key{mountain.kind, mountain.kind == MountainKind::National ? 0 : mountain.id};
  return mountain_legacy_scores(inputs.seasons, inputs.careers, *year, key);
}

Result<std::shared_ptr<const LegacyInputs>, AppError> load_legacy_inputs(db::Connection& c, const GameRow& game) {
  using Shared = std::shared_ptr<const LegacyInputs>;
  static db::KeptReads<std::int64_t, Shared> kept;
  return kept.get(c, game.year, [&]() -> Result<Shared, AppError> {
    QUILL_TRY(auto inputs, rushmore_candidate_scores(c, game));
    return std::make_shared<const LegacyInputs>(std::move(inputs));
  });
}

Result<std::vector<LegacyCandidate>, AppError> kept_legacy_ranking(db::Connection& c, const GameRow& game,
                                                                   std::optional<std::int64_t> year,
                                                                   const MountainKey& mountain) {
  // the national mountain whatever id the key holds, as legacy_ranking reads it
  const MountainKey key{mountain.kind, mountain.kind == MountainKind::National ? 0 : mountain.id};
  static db::KeptReads<std::tuple<std::int64_t, std::optional<std::int64_t>, MountainKey>,
                       std::vector<LegacyCandidate>>
      kept;
  return kept.get(c, {game.year, year, key}, [&]() -> Result<std::vector<LegacyCandidate>, AppError> {
    // The inputs are taken through their own kept read here, inside this one, so that the
    // ranking is kept only while the tables they were read from stand: ranked from inputs
    // handed in, it would read no table and outlive any change of the seasons it ranks.
    QUILL_TRY(const auto inputs, load_legacy_inputs(c, game));
    return legacy_ranking(*inputs, year, mountain);
  });
}

Result<MountainRanking, AppError> rank_mountain_now(db::Connection& c, const GameRow& game,
                                                   const MountainKey& mountain) {
  QUILL_TRY(auto inputs, load_legacy_inputs(c, game));
  QUILL_TRY(const auto latest, load_last_season_year(c));
  QUILL_TRY(auto ranked, kept_legacy_ranking(c, game, latest, mountain));
  return MountainRanking{std::move(inputs), std::move(ranked)};
}

}  // namespace quill::app
