#pragma once
// Players' summed statistics in one shape, read from the closed years' player_seasons rows and
// from the open year's box lines, and the league-wide baseline of each year that the value
// figures are measured against.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/row.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/stat_columns.hpp"
#include "app/tables/year_box_sums.hpp"
#include "common/result.hpp"
#include "engine/league/win_shares.hpp"
#include "engine/stat_totals.hpp"

namespace quill::app {

// A line's totals from its 21 stat columns as stored (NULL as 0) or from sums of them: a count
// below 1 is 0, pm keeps its sign, dsaved (stored in thousandths) in points.
StatTotals totals_from_raw(const RawStats& v);

// 21 columns from the row's next one: NULL or a count below 1 is 0, pm keeps its sign, dsaved
// (stored in thousandths) in points.
StatTotals read_stat_totals(db::Row& row);

// Whether the season close has written player_seasons rows of the year.
Result<bool, AppError> season_is_closed(db::Connection& c, std::int64_t year);

// Year -> its baseline: every closed year, and the open year `current_year` once it has a
// played second.
Result<std::map<std::int64_t, LeagueBaseline>, AppError> load_league_baselines(db::Connection& c,
                                                                              std::int64_t current_year);

// The baseline load_league_baselines(c, year) holds for `year` itself, from that year's rows
// alone: a view that values one year's lines need not sum every stored season.
Result<std::optional<LeagueBaseline>, AppError> load_year_baseline(db::Connection& c, std::int64_t year);

// One player's season at one program, with his value figures against the year's baseline.
struct SeasonLine {
  std::int64_t player_id = 0;
  std::string name;      // first name, one blank, last name
  std::string position;  // as stored
  double minutes = 0.0;
  StatTotals totals;
  double ws = 0.0, ows = 0.0, dws = 0.0;
  double obpm = 0.0, dbpm = 0.0, bpm = 0.0;
};

// The line's minutes and value figures from its totals and the year's baseline: without a
// baseline the six win-share and plus-minus figures are 0.
void fill_value_figures(SeasonLine& line, const std::optional<LeagueBaseline>& baseline);

// Every player with a box line for the program in the year's games (rostered or not), most
// seconds first.
Result<std::vector<SeasonLine>, AppError> load_roster_with_stats(db::Connection& c, std::int64_t program_id,
                                                                 std::int64_t year);
// The same against the year's baseline as given (load_year_baseline).
Result<std::vector<SeasonLine>, AppError> load_roster_with_stats(db::Connection& c, std::int64_t program_id,
                                                                 std::int64_t year,
                                                                 const std::optional<LeagueBaseline>& baseline);

// One player's summed statistics at one program in one year.
struct PlayerSeasonLine {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  StatTotals totals;
};
// The lines of the closed years (of `year` alone when given), and those of the open year
// `current_year` from its box lines while it is not closed and passes the filter.
Result<std::vector<PlayerSeasonLine>, AppError> load_player_season_lines(db::Connection& c,
                                                                         std::optional<std::int64_t> year,
                                                                         std::int64_t current_year);

// The closed years' lines in runs, one after another in player, year, program order: read in
// parts, each part's lines stay where the part put them rather than being copied into one run
// (a history of thirty seasons is tens of megabytes of fresh pages), with each year's baseline.
struct ClosedSeasonLines {
  std::vector<std::vector<PlayerSeasonLine>> runs;
  std::size_t lines = 0;  // over every run
  std::map<std::int64_t, LeagueBaseline> baselines;
  // Each line's win shares against its year's baseline, by run and line, when the read worked
  // them out too (the season close's, begun ahead of it: LinesBeforeClose); else empty.
  std::vector<std::vector<double>> win_shares;
};

// The lines load_player_season_lines gives, with the baseline of every year they cover, from
// one read of the rows: the closed years' lines in player, year, program order, then those of
// the open year in player, program order. Each baseline is the one load_league_baselines gives
// for its year (the sums of the same rows), so a view that ranks every season needs no second
// pass over them. Kept between reads; shared, as one value may hold every stored season. The
// closed years of a full read are kept on their own as well, so that a write of the open year
// alone reads its box lines again but not the stored seasons.
struct SeasonLinesRead {
  std::shared_ptr<const ClosedSeasonLines> closed;  // never null
  std::vector<PlayerSeasonLine> open;
  std::map<std::int64_t, LeagueBaseline> baselines;

  std::size_t closed_lines() const { return closed->lines; }
  std::size_t size() const { return closed->lines + open.size(); }
  // f(line) for every line in the order above.
  template <class F>
  void for_each(F&& f) const {
    for (const std::vector<PlayerSeasonLine>& run : closed->runs)
      for (const PlayerSeasonLine& l : run) f(l);
    for (const PlayerSeasonLine& l : open) f(l);
  }
};
Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_season_lines_read(db::Connection& c,
                                                                                std::optional<std::int64_t> year,
                                                                                std::int64_t current_year);

// The large reads behind load_season_lines_read(c, year, current_year) that are not kept, to
// run beside others (db::read_together) ahead of it, which then finds them kept.
Result<std::vector<std::unique_ptr<db::PartsRead>>, AppError> season_lines_reads(db::Connection& c,
                                                                                std::optional<std::int64_t> year,
                                                                                std::int64_t current_year);

// The closed years' part of load_season_lines_read's lines, with their years' baselines: for a
// view that counts no season of the open year, which need not sum its box lines.
Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_closed_season_lines(db::Connection& c);

// For the season close of `year`, inside its transaction: the lines load_closed_season_lines
// gives, with the same baselines, but the years before `year` read at once on the connection's
// readers from the file as last committed (none of those rows is written by the close) and
// given as the closed lines, then the lines of `year` on (the close's own, written in its
// transaction) by year, player and program as the open ones. Outside a transaction, or
// without readers, load_closed_season_lines itself. Not kept. `beside` runs once, on any
// thread, while the readers read: the caller's own reads on the connection, which nothing else
// uses meanwhile.
Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_lines_at_close(db::Connection& c, std::int64_t year,
                                                                            const std::function<void()>& beside);

// The part of load_lines_at_close(c, year, ...) that no step of the close changes: the lines of
// the years before `year` as last committed, their baselines and each line's win shares, read
// on the connection's readers on a thread of its own from the start of the close, while the
// close writes on the connection (it writes player seasons of its own year alone). None is
// begun outside a transaction, without readers or without a thread to read on. The read never
// outlives its value: going, the value waits for it. While it reads, the connection's readers
// are its own (inside the close's transaction nothing else reads on them): one at a time.
class LinesBeforeClose {
 public:
  LinesBeforeClose() = default;  // none begun
  LinesBeforeClose(LinesBeforeClose&&) = default;
  LinesBeforeClose& operator=(LinesBeforeClose&&) = delete;
  ~LinesBeforeClose();

  // Takes the readers (and the ids they read by) from the connection here, as the read's thread
  // never touches the connection itself.
  static LinesBeforeClose begin(db::Connection& c, std::int64_t year);

  bool begun() const { return read_.valid(); }
  std::int64_t year() const { return year_; }
  // Once: the lines, waiting for them, or the read's error; none when none was begun.
  Result<std::optional<ClosedSeasonLines>, AppError> take();

 private:
  std::int64_t year_ = 0;
  std::future<Result<std::optional<ClosedSeasonLines>, AppError>> read_;
};

// load_lines_at_close with the years before `year` from the read begun for them, when it is
// for `year`: `beside` then runs on the calling thread once the read is taken, and not at all
// when the read failed, whose error is given. Otherwise the read above, once a read begun for
// another year is done with.
Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_lines_at_close(db::Connection& c, std::int64_t year,
                                                                            const std::function<void()>& beside,
                                                                            LinesBeforeClose& before);

// Player id -> the sum over his closed season rows of the year of his share of his program's
// seconds; a player without a row has no entry.
Result<std::map<std::int64_t, double>, AppError> load_minutes_shares(db::Connection& c, std::int64_t year);

}  // namespace quill::app
