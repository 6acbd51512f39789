#include "app/tables/year_box_sums.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "app/batch_pool.hpp"
#include "app/db/kept_reads.hpp"
#include "app/db/query.hpp"
#include "app/db/read_parts.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"

namespace quill::app {

void add_raw(RawStats& sum, const RawStats& v) {
  for (std::size_t i = 0; i < sum.size(); ++i)
    sum[i] = static_cast<std::int64_t>(static_cast<std::uint64_t>(sum[i]) + static_cast<std::uint64_t>(v[i]));
}

namespace {

struct GameRange {
  std::optional<std::int64_t> first, last;
  std::int64_t games = 0;
};
inline constexpr db::RowForm kGameRangeForm{db::column("MIN(id)", &GameRange::first),
                                            db::column("MAX(id)", &GameRange::last),
                                            db::column("COUNT(*)", &GameRange::games)};
constexpr std::string_view kRangeSql = db::select<kGameRangeForm, "FROM games WHERE year = ?1">;

// The lines of the year's games with ids in [?2, ?3]: the ids, then the stored stat columns
// from gs (started) on, in the order of kStatColumns. The games are stepped through by their
// ids, each line's game checked for its year: by the year's index, every part would walk all
// of the year's games to find its own.
const std::string kLinesSql = stat_query(
    "SELECT b.game_id, b.player_id, b.program_id, ",
    stat_list<StatList{.table = StatList::Table::BoxLines, .alias = 'b', .first = kStatGs}>,
    "\nFROM games g CROSS JOIN box_lines b ON b.game_id = g.id WHERE g.id BETWEEN ?2 AND ?3 AND +g.year = ?1");
constexpr int kFirstStatColumn = 3;

// A part of the pass covers this many of the year's games at least: fewer are read at once.
constexpr std::int64_t kGamesPerPart = 256;
// A range of the parts' merge holds this many players at least: fewer are merged at once.
constexpr std::size_t kPlayersPerMerge = 512;

struct Key {
  std::int64_t player_id, program_id;
  friend bool operator==(const Key&, const Key&) = default;
};
struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return std::hash<std::int64_t>{}(k.player_id * 1000003 + k.program_id);
  }
};

// One part's sums, players by player id then program id and sides by game id then program
// id: sorted on the part's own thread, so that putting the parts together is a merge.
struct PartSums {
  std::vector<PlayerYearSums> players;
  std::vector<SideYearSums> sides;
  RawStats all{};
};

// The 20 stored columns of the row as one line's RawStats (g = 1).
db::DbResult<void> read_line(const db::Statement& st, RawStats& out) {
  out[0] = 1;
  return db::int_columns_or_zero(st, kFirstStatColumn, std::span(out).subspan(1));
}

bool player_before(const PlayerYearSums& a, const PlayerYearSums& b) {
  return std::pair(a.player_id, a.program_id) < std::pair(b.player_id, b.program_id);
}
bool side_before(const SideYearSums& a, const SideYearSums& b) {
  return std::pair(a.game_id, a.program_id) < std::pair(b.game_id, b.program_id);
}

// `items` put in the order of `less` where they stand, each moved about once (they are
// large): along each cycle of the order, without a second vector of them to fault in.
template <class T, class Less>
std::vector<T> sorted(std::vector<T> items, Less less) {
  if (std::is_sorted(items.begin(), items.end(), less)) return items;
  std::vector<std::size_t> order(items.size());  // order[k]: the item that goes to k
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return less(items[a], items[b]); });
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    T held = std::move(items[start]);
    std::size_t k = start;
    while (order[k] != start) {
      const std::size_t from = order[k];
      items[k] = std::move(items[from]);
      order[k] = k;
      k = from;
    }
    items[k] = std::move(held);
    order[k] = k;
  }
  return items;
}

db::DbResult<PartSums> read_part(db::Connection& c, std::int64_t year, std::int64_t first, std::int64_t last) {
  QUILL_TRY(db::Statement st, db::prepare_bound(c, kLinesSql, year, first, last));
  PartSums part;
  std::unordered_map<Key, std::size_t, KeyHash> player_at;
  // room at once for what a part holds (a player at each program), as a vector that grows
  // copies itself into fresh pages
  player_at.reserve(8192);
  part.players.reserve(8192);
  part.sides.reserve(static_cast<std::size_t>(2 * (last - first + 1)));  // two sides to a game at most
  RawStats line{};
  std::int64_t game = 0;
  std::size_t game_sides = 0;  // where the sides of `game` begin
  for (;;) {
    QUILL_TRY(const bool more, st.step());
    if (!more) break;
    QUILL_TRY(const std::int64_t game_id, db::int_column(st, 0));
    QUILL_TRY(const std::int64_t player_id, db::int_column(st, 1));
    QUILL_TRY(const std::int64_t program_id, db::int_column(st, 2));
    QUILL_TRY(read_line(st, line));
    add_raw(part.all, line);
    const auto [at, fresh] = player_at.try_emplace(Key{player_id, program_id}, part.players.size());
    if (fresh) part.players.push_back(PlayerYearSums{player_id, program_id, {}});
    add_raw(part.players[at->second].raw, line);
    // a game's lines come together
    if (part.sides.empty() || game_id != game) {
      game = game_id;
      game_sides = part.sides.size();
    }
    auto side = std::find_if(part.sides.begin() + static_cast<std::ptrdiff_t>(game_sides), part.sides.end(),
                             [&](const SideYearSums& s) { return s.program_id == program_id; });
    if (side == part.sides.end()) side = part.sides.insert(part.sides.end(), SideYearSums{game_id, program_id, {}});
    add_raw(side->raw, line);
  }
  part.players = sorted(std::move(part.players), player_before);
  part.sides = sorted(std::move(part.sides), side_before);
  return part;
}

// The runs' players merged in order, a player's sums at a program added over every run.
std::vector<PlayerYearSums> merged_runs(const std::vector<std::span<const PlayerYearSums>>& runs) {
  struct Next {
    std::int64_t player_id, program_id;
    std::size_t run;
    bool operator>(const Next& o) const {
      return std::tie(player_id, program_id, run) > std::tie(o.player_id, o.program_id, o.run);
    }
  };
  std::vector<std::size_t> at(runs.size(), 0);
  std::vector<Next> heap;
  std::size_t largest = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    largest = std::max(largest, runs[i].size());
    if (!runs[i].empty()) heap.push_back({runs[i][0].player_id, runs[i][0].program_id, i});
  }
  std::make_heap(heap.begin(), heap.end(), std::greater<>{});
  std::vector<PlayerYearSums> out;
  out.reserve(largest + largest / 4);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
    const Next n = heap.back();
    heap.pop_back();
    const PlayerYearSums& p = runs[n.run][at[n.run]];
    if (!out.empty() && out.back().player_id == p.player_id && out.back().program_id == p.program_id) {
      add_raw(out.back().raw, p.raw);
    } else {
      out.push_back(p);
    }
    if (++at[n.run] < runs[n.run].size()) {
      const PlayerYearSums& q = runs[n.run][at[n.run]];
      heap.push_back({q.player_id, q.program_id, n.run});
      std::push_heap(heap.begin(), heap.end(), std::greater<>{});
    }
  }
  return out;
}

// The parts' players merged in order, a player's sums at a program added over every part. Most
// players have lines in every part, so the merge is split by ranges of player ids, merged at
// once and put together in range order.
std::vector<PlayerYearSums> merged_players(const std::vector<PartSums>& parts) {
  // the ranges' first players, from the part with the most
  const std::vector<PlayerYearSums>* most = nullptr;
  for (const PartSums& part : parts) {
    if (!most || part.players.size() > most->size()) most = &part.players;
  }
  if (!most || most->empty()) return {};
  const std::size_t ranges = std::max<std::size_t>(1, std::min(db::read_part_count(), most->size() / kPlayersPerMerge));
  std::vector<std::int64_t> firsts;  // of ranges 1.. on
  for (std::size_t r = 1; r < ranges; ++r) {
    const std::int64_t id = (*most)[most->size() * r / ranges].player_id;
    if (id > (firsts.empty() ? (*most)[0].player_id : firsts.back())) firsts.push_back(id);
  }
  const auto run_of = [&](const std::vector<PlayerYearSums>& players, std::size_t r) {
    const auto at = [&](std::size_t k) {
      if (k == 0) return players.begin();
      if (k > firsts.size()) return players.end();
      return std::lower_bound(players.begin(), players.end(), firsts[k - 1],
                              [](const PlayerYearSums& p, std::int64_t id) { return p.player_id < id; });
    };
    return std::span<const PlayerYearSums>(at(r), at(r + 1));
  };
  std::vector<std::vector<PlayerYearSums>> merged(firsts.size() + 1);
  run_jobs(batch_runner(), merged.size(), [&](std::size_t r) {
    std::vector<std::span<const PlayerYearSums>> runs;
    runs.reserve(parts.size());
    for (const PartSums& part : parts) runs.push_back(run_of(part.players, r));
    merged[r] = merged_runs(runs);
  });
  std::size_t count = 0;
  for (const auto& m : merged) count += m.size();
  std::vector<PlayerYearSums> out;
  out.reserve(count);
  for (const auto& m : merged) out.insert(out.end(), m.begin(), m.end());
  return out;
}

// The parts' sums together: each game was read by one part, so its sides are whole, and the
// parts' ranges follow one another, so their sides in turn are in order.
YearBoxSums summed(std::vector<PartSums> sums) {
  YearBoxSums out;
  std::size_t sides = 0;
  for (const PartSums& part : sums) {
    add_raw(out.all, part.all);
    sides += part.sides.size();
  }
  out.players = merged_players(sums);
  out.sides.reserve(sides);
  for (PartSums& part : sums) std::move(part.sides.begin(), part.sides.end(), std::back_inserter(out.sides));
  return out;
}

db::DbResult<std::vector<db::IdRange>> game_ranges(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const GameRange range, db::query_row<GameRange>(c, kRangeSql, kGameRangeForm.reader(), year));
  if (!range.first || !range.last) return std::vector<db::IdRange>{};
  // a range of a year's ids holds about as many of its games
  const std::int64_t least = std::max<std::int64_t>(
      1, (*range.last - *range.first + 1) * kGamesPerPart / std::max<std::int64_t>(range.games, 1));
  return db::id_ranges(*range.first, *range.last, least);
}

Result<YearBoxSums, AppError> read_year_box_sums(db::Connection& c, std::int64_t year) {
  // 1. the year's games, cut into ranges of ids
  QUILL_TRY(const std::vector<db::IdRange> ranges, game_ranges(c, year));
  if (ranges.empty()) return YearBoxSums{};
  // 2. each range's lines summed apart, 3. and together
  QUILL_TRY(std::vector<PartSums> sums,
            db::read_in_parts<PartSums>(c, ranges.size(), [&](db::Connection& on, std::size_t i) {
              return read_part(on, year, ranges[i].first, ranges[i].last);
            }));
  return summed(std::move(sums));
}

using SharedSums = std::shared_ptr<const YearBoxSums>;

db::KeptReads<std::int64_t, SharedSums>& kept_sums() {
  static db::KeptReads<std::int64_t, SharedSums> kept;
  return kept;
}

}  // namespace

Result<std::vector<db::IdRange>, AppError> year_game_ranges(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto ranges, game_ranges(c, year));
  return ranges;
}

Result<std::shared_ptr<const YearBoxSums>, AppError> load_year_box_sums(db::Connection& c, std::int64_t year) {
  return kept_sums().get(c, year, [&]() -> Result<SharedSums, AppError> {
    QUILL_TRY(YearBoxSums sums, read_year_box_sums(c, year));
    return std::make_shared<const YearBoxSums>(std::move(sums));
  });
}

std::unique_ptr<db::PartsRead> year_box_sums_read(std::int64_t year) {
  return std::make_unique<db::KeptRangesRead<std::int64_t, SharedSums, PartSums>>(
      kept_sums(), year, [year](db::Connection& c) { return game_ranges(c, year); },
      [year](db::Connection& on, const db::IdRange& r) { return read_part(on, year, r.first, r.last); },
      [](std::vector<PartSums> parts) { return std::make_shared<const YearBoxSums>(summed(std::move(parts))); });
}

}  // namespace quill::app
