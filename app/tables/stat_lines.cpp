#include "app/tables/stat_lines.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <exception>
#include <future>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/batch_pool.hpp"
#include "app/db/kept_reads.hpp"
#include "app/db/read_parts.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/year_box_sums.hpp"
#include "app/tables/table_io.hpp"
#include "engine/jobs.hpp"

namespace quill::app {

namespace {

// A count below 1 is 0.
std::uint32_t count_of(std::int64_t v) {
  if (v < 1) return 0;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(v, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

// A line's totals from its 21 stat columns as stored, NULL as 0 (every reading of a count, of
// sec, pm and dsaved takes NULL as 0): what a line is made of and what a year's sums add up.
StatTotals totals_from_raw(const RawStats& v) {
  StatTotals t;
  for (std::size_t i = 0; i < kStatColumns.size(); ++i) {
    if (kStatColumns[i].count != nullptr) t.*kStatColumns[i].count = count_of(v[i]);
  }
  t.g = count_of(v[kStatG]);
  t.gs = count_of(v[kStatGs]);
  t.sec = static_cast<double>(v[kStatSec]);
  t.pm = v[kStatPm];
  t.dsaved = static_cast<double>(v[kStatDsaved]) / 1000.0;
  return t;
}

StatTotals read_stat_totals(db::Row& row) {
  RawStats raw{};
  for (std::int64_t& v : raw) v = row.opt_i64().value_or(0);
  return totals_from_raw(raw);
}

Result<bool, AppError> season_is_closed(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto r, query_int(c, "SELECT EXISTS (SELECT 1 FROM player_seasons WHERE year = ?1)", year));
  return r != 0;
}

namespace {

using db::column;

// A closed year's stored lines: how many, and their sums.
struct ClosedYearSums {
  std::int64_t rows = 0;
  StatTotals totals;
};

inline constexpr db::RowForm kClosedYearSumsForm{column("COUNT(*)", &ClosedYearSums::rows),
                                                 column(kSeasonSumColumns, &ClosedYearSums::totals, read_stat_totals)};
constexpr std::string_view kClosedYearSql = db::select<kClosedYearSumsForm, "FROM player_seasons s WHERE s.year = ?1">;

// The sums of the year's box lines.
Result<StatTotals, AppError> read_open_year_totals(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto sums, load_year_box_sums(c, year));
  return totals_from_raw(sums->all);
}

}  // namespace

// The baselines of the one read of every season line, which a view that values players of
// several years (or ranks them) reads anyway.
Result<std::map<std::int64_t, LeagueBaseline>, AppError> load_league_baselines(db::Connection& c,
                                                                              std::int64_t current_year) {
  QUILL_TRY(const auto read, load_season_lines_read(c, std::nullopt, current_year));
  return read->baselines;
}

Result<std::optional<LeagueBaseline>, AppError> load_year_baseline(db::Connection& c, std::int64_t year) {
  static db::KeptReads<std::int64_t, std::optional<LeagueBaseline>> kept;
  return kept.get(c, year, [&]() -> Result<std::optional<LeagueBaseline>, AppError> {
    // 1. a closed year: its stored lines
    QUILL_TRY(auto closed, db::query_row<ClosedYearSums>(c, kClosedYearSql, kClosedYearSumsForm.reader(), year));
    if (closed.rows > 0) return std::optional<LeagueBaseline>(baseline_from_totals(closed.totals));
    // 2. an open year: its box lines, once a second has been played
    QUILL_TRY(auto open, read_open_year_totals(c, year));
    if (open.sec > 0.0) return std::optional<LeagueBaseline>(baseline_from_totals(open));
    return std::optional<LeagueBaseline>();
  });
}

void fill_value_figures(SeasonLine& line, const std::optional<LeagueBaseline>& baseline) {
  line.minutes = line.totals.sec / 60.0;
  line.ws = line.ows = line.dws = line.obpm = line.dbpm = line.bpm = 0.0;
  if (!baseline) return;
  // the win shares split, the minutes credit halved between the two sides, and the margins per
  // 100 possessions on the floor
  const WinShares w = player_win_shares(baseline, line.totals);
  const double x = baseline->points_per_team_game * 4.0 / 11.5;
  line.ws = w.win_shares;
  line.ows = (w.offense + 0.5 * w.replacement) / x;
  line.dws = (w.defense + 0.5 * w.replacement) / x;
  if (w.possessions > 0.0) {
    line.obpm = 100.0 * w.offense / w.possessions;
    line.dbpm = 100.0 * w.defense / w.possessions;
    line.bpm = 100.0 * (w.offense + w.defense) / w.possessions;
  }
}

namespace {

// "First Last".
std::string full_name(db::Row& row) {
  std::string name = row.text();
  name += ' ';
  name += row.text();
  return name;
}

inline constexpr db::RowForm kRosterLineForm{column("p.id", &SeasonLine::player_id),
                                             column("p.first_name, p.last_name", &SeasonLine::name, full_name),
                                             column("p.position", &SeasonLine::position),
                                             column(kBoxSumColumns, &SeasonLine::totals, read_stat_totals)};
constexpr std::string_view kRosterLinesSql =
    db::select<kRosterLineForm,
               "\nFROM box_lines b JOIN games g ON g.id = b.game_id JOIN players p ON p.id = b.player_id"
               "\nWHERE b.program_id = ?1 AND g.year = ?2"
               "\nGROUP BY p.id ORDER BY SUM(b.sec) DESC">;

}  // namespace

// Kept: the coached game's view reads both rosters on every step, which changes no line.
Result<std::vector<SeasonLine>, AppError> load_roster_with_stats(db::Connection& c, std::int64_t program_id,
                                                                 std::int64_t year) {
  static db::KeptReads<std::pair<std::int64_t, std::int64_t>, std::vector<SeasonLine>> kept;
  return kept.get(c, {program_id, year}, [&]() -> Result<std::vector<SeasonLine>, AppError> {
    // 1. the year's baseline, if any
    QUILL_TRY(const auto baseline, load_year_baseline(c, year));
    return load_roster_with_stats(c, program_id, year, baseline);
  });
}

Result<std::vector<SeasonLine>, AppError> load_roster_with_stats(db::Connection& c, std::int64_t program_id,
                                                                 std::int64_t year,
                                                                 const std::optional<LeagueBaseline>& baseline) {
  // 2. and 3. one line per player of the program's box lines
  return db::query_all<SeasonLine>(
      c, kRosterLinesSql,
      [&](const db::Statement& st) -> db::DbResult<SeasonLine> {
        QUILL_TRY(SeasonLine l, kRosterLineForm.read(st));
        fill_value_figures(l, baseline);
        return l;
      },
      program_id, year);
}

namespace {

// A closed line's seconds.
struct LineSeconds {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t sec = 0;
};
inline constexpr db::RowForm kLineSecondsForm{column("player_id", &LineSeconds::player_id),
                                              column("program_id", &LineSeconds::program_id),
                                              column("sec", &LineSeconds::sec)};
constexpr std::string_view kMinutesSql = db::select<kLineSecondsForm, "FROM player_seasons WHERE year = ?1">;

// One call a column rather than a Row's three: a history of many seasons is over a million
// columns. A column of another type is the error a Row gives.
db::DbResult<void> read_raw_stats(const db::Statement& st, int first, RawStats& out) {
  return db::int_columns_or_zero(st, first, out);
}

// The rows of the closed years of players with ids in [?1, ?2], in the order of the table's key,
// so a full read sorts nothing; of one year, through the year index in the same order.
// (Each its own subquery: the library finds a lone MIN or MAX at an end of the key, but scans
// every row for the two together.)
struct PlayerIdSpan {
  std::optional<std::int64_t> first, last;
};
inline constexpr db::RowForm kPlayerIdSpanForm{column("(SELECT MIN(player_id) FROM player_seasons)", &PlayerIdSpan::first),
                                               column("(SELECT MAX(player_id) FROM player_seasons)", &PlayerIdSpan::last)};
constexpr std::string_view kClosedPlayersSql = db::statement<kPlayerIdSpanForm, "SELECT ", "">;
// A line's keys through the form, its stat columns after them raw (a million rows read here:
// read_raw_stats); the keys are read by a row of their own, which ends at the stat columns.
inline constexpr db::RowForm kLineKeysForm{column("s.player_id", &PlayerSeasonLine::player_id),
                                           column("s.program_id", &PlayerSeasonLine::program_id),
                                           column("s.year", &PlayerSeasonLine::year)};
constexpr int kFirstLineStat = 3;  // after the keys
constexpr std::string_view kLineKeys = db::statement<kLineKeysForm, "SELECT ", ", ">;
const std::string kClosedLinesSql =
    stat_query(kLineKeys, kSeasonLineColumns,
               "\nFROM player_seasons s WHERE s.player_id BETWEEN ?1 AND ?2 ORDER BY s.player_id, s.year, s.program_id");
const std::string kClosedYearLinesSql =
    stat_query(kLineKeys, kSeasonLineColumns, "\nFROM player_seasons s WHERE s.year = ?1 ORDER BY s.player_id, s.program_id");
// The season close's two reads of them: the years before its own by ranges of player ids, in
// the table's key order; its own year (with any after it) in the year index's order, which for
// one year is the key order too (ordered by player first, the library would scan every row).
const std::string kLinesBeforeSql =
    stat_query(kLineKeys, kSeasonLineColumns,
               "\nFROM player_seasons s WHERE s.player_id BETWEEN ?1 AND ?2 AND s.year < ?3\n"
               "ORDER BY s.player_id, s.year, s.program_id");
const std::string kLinesFromSql =
    stat_query(kLineKeys, kSeasonLineColumns,
               "\nFROM player_seasons s WHERE s.year >= ?1 ORDER BY s.year, s.player_id, s.program_id");
// A part of a full read covers this many player ids at least: fewer are read at once.
constexpr std::int64_t kPlayersPerPart = 2048;
// The lines a part makes room for at once, per player id of its range: more than a player's
// seasons come to, as a vector that grows copies itself into fresh pages, and a fresh page
// costs more to touch than to reserve (the pages never touched cost nothing).
constexpr std::int64_t kLinesPerPlayerId = 5;

// Appends the statement's lines to `out`, adding each to its year's sums.
db::DbResult<void> read_lines(db::Statement& st, std::vector<PlayerSeasonLine>& out,
                              std::map<std::int64_t, RawStats>& sums) {
  RawStats raw{};
  for (;;) {
    QUILL_TRY(auto stepped, st.step());
    if (!stepped) return {};
    QUILL_TRY(auto ids, kLineKeysForm.read(st));
    QUILL_TRY(read_raw_stats(st, kFirstLineStat, raw));
    ids.totals = totals_from_raw(raw);
    add_raw(sums[ids.year], raw);
    out.push_back(ids);
  }
}

// A part of every closed year's lines: the lines of a range of player ids, with their years' sums.
struct ClosedPart {
  std::vector<PlayerSeasonLine> lines;
  std::map<std::int64_t, RawStats> sums;
};

// The ranges of player ids every closed year's lines are read in.
db::DbResult<std::vector<db::IdRange>> closed_player_ranges(db::Connection& c) {
  QUILL_TRY(const PlayerIdSpan players, db::query_row<PlayerIdSpan>(c, kClosedPlayersSql, kPlayerIdSpanForm.reader()));
  if (!players.first || !players.last) return std::vector<db::IdRange>{};
  return db::id_ranges(*players.first, *players.last, kPlayersPerPart);
}

db::DbResult<ClosedPart> read_closed_part(db::Connection& on, const db::IdRange& range) {
  QUILL_TRY(db::Statement st, db::prepare_bound(on, kClosedLinesSql, range.first, range.last));
  ClosedPart part;
  part.lines.reserve(static_cast<std::size_t>((range.last - range.first + 1) * kLinesPerPlayerId));
  QUILL_TRY(read_lines(st, part.lines, part.sums));
  return part;
}

// The lines with their years' baselines, from the runs read and their years' sums. Every year's
// rows are read by ranges of player ids at once, each range a run of its own; the ranges follow
// one another, so the runs in turn are in the table's key order.
ClosedSeasonLines closed_lines_of(std::vector<ClosedPart> parts) {
  ClosedSeasonLines out;
  std::map<std::int64_t, RawStats> sums;
  for (ClosedPart& p : parts) {
    for (const auto& [y, part_sums] : p.sums) add_raw(sums[y], part_sums);
    if (!p.lines.empty()) out.runs.push_back(std::move(p.lines));
  }
  for (const std::vector<PlayerSeasonLine>& run : out.runs) out.lines += run.size();
  // every year's sums give its baseline, even without a played second
  for (const auto& [y, year_sums] : sums) out.baselines.emplace(y, baseline_from_totals(totals_from_raw(year_sums)));
  return out;
}

// The closed years' lines (of `year` alone when given) with their years' baselines.
Result<ClosedSeasonLines, AppError> read_closed_lines(db::Connection& c, std::optional<std::int64_t> year) {
  if (year) {
    QUILL_TRY(auto st, db::prepare_bound(c, kClosedYearLinesSql, *year));
    ClosedPart part;
    QUILL_TRY(read_lines(st, part.lines, part.sums));
    std::vector<ClosedPart> parts;
    parts.push_back(std::move(part));
    return closed_lines_of(std::move(parts));
  }
  QUILL_TRY(const std::vector<db::IdRange> ranges, closed_player_ranges(c));
  QUILL_TRY(std::vector<ClosedPart> parts,
            db::read_in_parts<ClosedPart>(c, ranges.size(), [&](db::Connection& on, std::size_t i) {
              return read_closed_part(on, ranges[i]);
            }));
  return closed_lines_of(std::move(parts));
}

using SharedClosed = std::shared_ptr<const ClosedSeasonLines>;

// Every closed year's lines, kept on their own: only the season close and a change of a stored
// season move them, while a day's games move the open year's.
db::KeptReads<int, SharedClosed>& kept_closed_lines() {
  static db::KeptReads<int, SharedClosed> kept;
  return kept;
}

Result<SharedClosed, AppError> load_every_closed_line(db::Connection& c) {
  return kept_closed_lines().get(c, 0, [&]() -> Result<SharedClosed, AppError> {
    QUILL_TRY(auto read, read_closed_lines(c, std::nullopt));
    return std::make_shared<const ClosedSeasonLines>(std::move(read));
  });
}

// Without `current_year`, the closed years' lines alone.
Result<SeasonLinesRead, AppError> read_season_lines(db::Connection& c, std::optional<std::int64_t> year,
                                                    std::optional<std::int64_t> current_year) {
  SeasonLinesRead read;
  // Every year's with the open one's: the two large reads at once when neither is kept, each
  // then found kept below (a read failed there fails again below, where it is given)
  if (!year && current_year) {
    QUILL_TRY(auto reads, season_lines_reads(c, year, *current_year));
    std::vector<db::PartsRead*> all;
    for (const auto& r : reads) all.push_back(r.get());
    (void)db::read_together(c, all);
  }
  // 1. the open year's box lines summed, when it is read and not closed
  std::shared_ptr<const YearBoxSums> open;
  if (current_year && (!year || *year == *current_year)) {
    QUILL_TRY(auto is_closed, season_is_closed(c, *current_year));
    if (!is_closed) {
      QUILL_TRY(open, load_year_box_sums(c, *current_year));
    }
  }
  // 2. the closed years
  if (year) {
    QUILL_TRY(auto closed, read_closed_lines(c, year));
    read.closed = std::make_shared<const ClosedSeasonLines>(std::move(closed));
  } else {
    QUILL_TRY(read.closed, load_every_closed_line(c));
  }
  read.baselines = read.closed->baselines;
  // 3. the open year's lines, its baseline once a second has been played
  if (!open) return read;
  read.open.reserve(open->players.size());
  for (const PlayerYearSums& p : open->players)
    read.open.push_back(PlayerSeasonLine{p.player_id, p.program_id, *current_year, totals_from_raw(p.raw)});
  if (!open->players.empty()) {
    const StatTotals totals = totals_from_raw(open->all);
    if (totals.sec > 0.0) read.baselines.emplace(*current_year, baseline_from_totals(totals));
  }
  return read;
}

}  // namespace

Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_season_lines_read(db::Connection& c,
                                                                                std::optional<std::int64_t> year,
                                                                                std::int64_t current_year) {
  using Shared = std::shared_ptr<const SeasonLinesRead>;
  static db::KeptReads<std::pair<std::optional<std::int64_t>, std::int64_t>, Shared> kept;
  return kept.get(c, {year, current_year}, [&]() -> Result<Shared, AppError> {
    QUILL_TRY(auto read, read_season_lines(c, year, current_year));
    return std::make_shared<const SeasonLinesRead>(std::move(read));
  });
}

Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_closed_season_lines(db::Connection& c) {
  using Shared = std::shared_ptr<const SeasonLinesRead>;
  static db::KeptReads<int, Shared> kept;
  return kept.get(c, 0, [&]() -> Result<Shared, AppError> {
    QUILL_TRY(auto read, read_season_lines(c, std::nullopt, std::nullopt));
    return std::make_shared<const SeasonLinesRead>(std::move(read));
  });
}

Result<std::vector<std::unique_ptr<db::PartsRead>>, AppError> season_lines_reads(db::Connection& c,
                                                                                std::optional<std::int64_t> year,
                                                                                std::int64_t current_year) {
  std::vector<std::unique_ptr<db::PartsRead>> out;
  if (!year || *year == current_year) {
    QUILL_TRY(const bool is_closed, season_is_closed(c, current_year));
    if (!is_closed) out.push_back(year_box_sums_read(current_year));
  }
  if (!year) {
    out.push_back(std::make_unique<db::KeptRangesRead<int, SharedClosed, ClosedPart>>(
        kept_closed_lines(), 0, closed_player_ranges, read_closed_part,
        [](std::vector<ClosedPart> parts) { return std::make_shared<const ClosedSeasonLines>(closed_lines_of(std::move(parts))); }));
  }
  return out;
}

// Every season of every player is what the record book and the legends rank: kept between
// reads like the baselines, in year, player, program order (then the open year's lines).
Result<std::vector<PlayerSeasonLine>, AppError> load_player_season_lines(db::Connection& c,
                                                                         std::optional<std::int64_t> year,
                                                                         std::int64_t current_year) {
  static db::KeptReads<std::pair<std::optional<std::int64_t>, std::int64_t>, std::vector<PlayerSeasonLine>> kept;
  return kept.get(c, {year, current_year}, [&]() -> Result<std::vector<PlayerSeasonLine>, AppError> {
    QUILL_TRY(auto read, load_season_lines_read(c, year, current_year));
    std::vector<PlayerSeasonLine> lines;
    lines.reserve(read->size());
    read->for_each([&](const PlayerSeasonLine& l) { lines.push_back(l); });
    // the closed rows come in player order; by year first, each year's rows keep it
    std::stable_sort(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(read->closed_lines()),
                     [](const PlayerSeasonLine& a, const PlayerSeasonLine& b) { return a.year < b.year; });
    return lines;
  });
}

namespace {

// On one reader, in one read transaction, the parts of the years before `year` not yet taken
// (`next` counts them out among the readers).
db::DbResult<void> read_parts_before(db::Connection& on, std::span<const db::IdRange> ranges, std::int64_t year,
                                     std::atomic<std::size_t>& next, std::vector<ClosedPart>& parts) {
  QUILL_TRY(db::Transaction tx, db::Transaction::begin(on));
  for (std::size_t i; (i = next.fetch_add(1)) < ranges.size();) {
    QUILL_TRY(db::Statement st, db::prepare_bound(on, kLinesBeforeSql, ranges[i].first, ranges[i].last, year));
    parts[i].lines.reserve(static_cast<std::size_t>((ranges[i].last - ranges[i].first + 1) * kLinesPerPlayerId));
    QUILL_TRY(read_lines(st, parts[i].lines, parts[i].sums));
  }
  return tx.commit();
}

// The readers the parts of the years before the closing one are read on, one for each range
// up to the readers there are; none when they cannot all be had.
std::vector<db::Connection*> readers_for(db::Connection& c, std::size_t ranges) {
  const std::size_t threads = std::min(ranges, db::read_part_count());
  if (threads == 0 || db::read_part_count() <= 1) return {};
  std::vector<db::Connection*> readers = c.readers(threads);
  if (readers.size() != threads) return {};
  return readers;
}

// The parts of the years before `year` on the connection's readers, each reader in one read
// transaction, with `beside` as one more job; none read (nullopt), nor `beside` run, when the
// readers cannot all be had.
Result<std::optional<std::vector<ClosedPart>>, AppError> read_committed_parts_before(
    db::Connection& c, std::int64_t year, const std::function<void()>& beside) {
  using Parts = std::optional<std::vector<ClosedPart>>;
  QUILL_TRY(const std::vector<db::IdRange> ranges, closed_player_ranges(c));
  // (One range is read on one reader: `beside` still runs beside it.)
  const std::vector<db::Connection*> readers = readers_for(c, ranges.size());
  if (readers.empty()) return Parts();
  const std::size_t threads = readers.size();
  std::vector<ClosedPart> parts(ranges.size());
  std::vector<std::optional<db::DbError>> failed(threads);
  std::atomic<std::size_t> next{0};
  run_jobs(batch_runner(), threads + 1, [&](std::size_t t) {
    if (t == threads) return beside();
    if (auto r = read_parts_before(*readers[t], ranges, year, next, parts); !r) failed[t] = std::move(r).error();
  });
  for (std::optional<db::DbError>& e : failed) {
    if (e) return unexpected(std::move(*e));
  }
  return Parts(std::move(parts));
}

// The close's read, with the closing year's lines (and any after it), written in its
// transaction, read on the connection.
Result<std::shared_ptr<const SeasonLinesRead>, AppError> with_own_year(db::Connection& c, std::int64_t year,
                                                                      ClosedSeasonLines before) {
  SeasonLinesRead read;
  read.closed = std::make_shared<const ClosedSeasonLines>(std::move(before));
  read.baselines = read.closed->baselines;
  QUILL_TRY(auto st, db::prepare_bound(c, kLinesFromSql, year));
  ClosedPart from;
  QUILL_TRY(read_lines(st, from.lines, from.sums));
  std::vector<ClosedPart> parts;
  parts.push_back(std::move(from));
  ClosedSeasonLines own = closed_lines_of(std::move(parts));
  for (const auto& [y, baseline] : own.baselines) read.baselines.insert_or_assign(y, baseline);
  if (!own.runs.empty()) read.open = std::move(own.runs.front());
  return std::make_shared<const SeasonLinesRead>(std::move(read));
}

// Calls f(t) once for each t in [0, n): t = 0 on the calling thread, the others on threads of
// their own (on the calling thread too, in turn, when no thread is to be had). The first
// exception a call throws is rethrown here once every call is done.
void on_threads(std::size_t n, const std::function<void(std::size_t)>& f) {
  std::vector<std::exception_ptr> thrown(n);
  const auto call = [&](std::size_t t) {
    try {
      f(t);
    } catch (...) {
      thrown[t] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::size_t started = 1;
  try {
    for (; started < n; ++started) threads.emplace_back(call, started);
  } catch (const std::system_error&) {
    // the rest in turn below
  }
  call(0);
  for (std::size_t t = started; t < n; ++t) call(t);
  for (std::thread& t : threads) t.join();
  for (std::exception_ptr& e : thrown) {
    if (e) std::rethrow_exception(e);
  }
}

// The read LinesBeforeClose runs on its thread: the parts on the readers, then each line's win
// shares, the runs shared out among as many threads.
Result<std::optional<ClosedSeasonLines>, AppError> read_lines_before(std::vector<db::Connection*> readers,
                                                                     std::vector<db::IdRange> ranges,
                                                                     std::int64_t year) {
  const std::size_t threads = readers.size();
  std::vector<ClosedPart> parts(ranges.size());
  std::vector<std::optional<db::DbError>> failed(threads);
  std::atomic<std::size_t> next{0};
  on_threads(threads, [&](std::size_t t) {
    if (auto r = read_parts_before(*readers[t], ranges, year, next, parts); !r) failed[t] = std::move(r).error();
  });
  for (std::optional<db::DbError>& e : failed) {
    if (e) return unexpected(std::move(*e));
  }
  ClosedSeasonLines lines = closed_lines_of(std::move(parts));
  // as the carving counts each line: against its year's baseline, every one of these years'
  // fixed by the rows read (the close adds lines of its own year alone)
  lines.win_shares.resize(lines.runs.size());
  std::atomic<std::size_t> next_run{0};
  on_threads(threads, [&](std::size_t) {
    for (std::size_t r; (r = next_run.fetch_add(1)) < lines.runs.size();) {
      std::vector<double>& shares = lines.win_shares[r];
      shares.reserve(lines.runs[r].size());
      for (const PlayerSeasonLine& l : lines.runs[r]) {
        const auto baseline = lines.baselines.find(l.year);
        shares.push_back(player_win_shares(baseline == lines.baselines.end()
                                               ? std::nullopt
                                               : std::optional<LeagueBaseline>(baseline->second),
                                           l.totals)
                             .win_shares);
      }
    }
  });
  return std::optional<ClosedSeasonLines>(std::move(lines));
}

}  // namespace

Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_lines_at_close(db::Connection& c, std::int64_t year,
                                                                            const std::function<void()>& beside) {
  const auto alone = [&]() {
    beside();
    return load_closed_season_lines(c);
  };
  if (!c.in_transaction()) return alone();
  // 1. the years before, as last committed, at once on the readers: the close's transaction
  // adds the lines of its own year and writes no other (nothing else writes the table), so
  // these are the rows its connection sees; without the readers, on the connection
  QUILL_TRY(auto committed, read_committed_parts_before(c, year, beside));
  if (!committed) return alone();
  // 2. the closing year's lines, on the connection
  return with_own_year(c, year, closed_lines_of(std::move(*committed)));
}

LinesBeforeClose::~LinesBeforeClose() {
  if (read_.valid()) read_.wait();
}

LinesBeforeClose LinesBeforeClose::begin(db::Connection& c, std::int64_t year) {
  LinesBeforeClose out;
  out.year_ = year;
  if (!c.in_transaction()) return out;
  // The ids as the connection sees them, before the close writes a line: any ranges that cover
  // every player read give the same lines, as the runs follow one another in key order.
  auto ranges = closed_player_ranges(c);
  if (!ranges) return out;
  std::vector<db::Connection*> readers = readers_for(c, ranges->size());
  if (readers.empty()) return out;
  try {
    out.read_ = std::async(std::launch::async, read_lines_before, std::move(readers), std::move(*ranges), year);
  } catch (const std::system_error&) {
    // no thread to be had: the carving reads them as without this read
  }
  return out;
}

Result<std::optional<ClosedSeasonLines>, AppError> LinesBeforeClose::take() {
  if (!read_.valid()) return std::optional<ClosedSeasonLines>();
  return read_.get();
}

Result<std::shared_ptr<const SeasonLinesRead>, AppError> load_lines_at_close(db::Connection& c, std::int64_t year,
                                                                            const std::function<void()>& beside,
                                                                            LinesBeforeClose& before) {
  // A read for another year is waited for and dropped: it holds the readers the read below takes.
  if (before.begun() && before.year() != year) (void)before.take();
  if (!before.begun() || !c.in_transaction()) return load_lines_at_close(c, year, beside);
  QUILL_TRY(auto lines, before.take());
  if (!lines) return load_lines_at_close(c, year, beside);
  beside();
  return with_own_year(c, year, std::move(*lines));
}

Result<std::map<std::int64_t, double>, AppError> load_minutes_shares(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<LineSeconds>(c, kMinutesSql, kLineSecondsForm.reader(), year));
  std::map<std::int64_t, std::int64_t> program_seconds;
  for (const LineSeconds& s : rows) program_seconds[s.program_id] += s.sec;
  std::map<std::int64_t, double> out;
  for (const LineSeconds& s : rows) {
    const double total = static_cast<double>(std::max<std::int64_t>(program_seconds[s.program_id], 1));
    out[s.player_id] += static_cast<double>(s.sec) / total;
  }
  return out;
}

}  // namespace quill::app
