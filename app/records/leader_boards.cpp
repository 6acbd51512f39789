#include "app/records/leader_boards.hpp"

// The leader boards put together from their reading (leader_lines), ranking (leader_order)
// and writing (leader_json), and the commands that answer them.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "app/batch_pool.hpp"
#include "app/db/kept_reads.hpp"
#include "app/records/leader_lines.hpp"
#include "app/records/leader_order.hpp"
#include "app/records/record_stats.hpp"
#include "app/tables/record_book.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/json/messages.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

using leader_parts::BoardOrder;
using leader_parts::TeamGamesOf;

constexpr std::array<std::string_view, 3> kSpanKinds = {"season", "best_seasons", "career"};
constexpr std::size_t kLeadersRows = 10;

Result<Json, AppError> answer(SaveCall& call, const Span& span, const Scope& scope,
                              std::optional<std::string_view> stat, std::optional<std::size_t> limit) {
  QUILL_TRY(const auto boards, query_records(call.db, span, scope, call.game.year, stat, limit));
  json::Writer w;
  w.begin_object();
  w.key("boards");
  json::write_any(w, boards.boards);
  w.end_object();
  return json_from(w);
}

// Every board's first rows, a small answer that the record book's first page reads again and
// again while nothing is written: kept between reads.
Result<Json, AppError> kept_leaders(SaveCall& call, const Span& span, const Scope& scope) {
  using Key = std::tuple<SpanKind, std::int64_t, MountainKey, std::int64_t>;
  static db::KeptReads<Key, Json> kept;
  const Key key{span.kind, span.kind == SpanKind::Season ? span.year : 0, scope, call.game.year};
  return kept.get(call.db, key, [&] { return answer(call, span, scope, std::nullopt, kLeadersRows); });
}

}  // namespace

bool read_span(json::Reader& r, Span& out) {
  json::Value value;
  if (!r.capture(value)) return false;
  const json::Object* members = value.object();
  if (members == nullptr) {
    json::ValueReader vr(value);
    vr.fail_invalid_type("internally tagged enum Span");
    return r.fail(vr.error());
  }
  const json::Value* kind_value = nullptr;
  const json::Value* year_value = nullptr;
  for (const auto& [name, member] : *members) {
    if (name == "kind") kind_value = &member;
    else if (name == "year") year_value = &member;
  }
  if (kind_value == nullptr) return r.fail(json::detail::missing_field("kind"));
  std::size_t index = 0;
  {
    json::ValueReader kr(*kind_value);
    if (!kr.read_enum(kSpanKinds, index)) return r.fail(kr.error());
  }
  Span span{static_cast<SpanKind>(index), 0};
  if (span.kind == SpanKind::Season) {
    if (year_value == nullptr) return r.fail(json::detail::missing_field("year"));
    json::ValueReader yr(*year_value);
    if (!yr.read_int(span.year, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                     "i64"))
      return r.fail(yr.error());
  } else if (year_value != nullptr) {
    json::ValueReader yr(*year_value);
    if (!yr.read_null("unit")) return r.fail(yr.error());
  }
  out = span;
  return true;
}

Result<LeaderBoards, AppError> query_records(db::Connection& c, const Span& span, const Scope& scope,
                                             std::int64_t current_year, std::optional<std::string_view> stat,
                                             std::optional<std::size_t> limit) {
  const std::optional<std::int64_t> year =
      span.kind == SpanKind::Season ? std::optional<std::int64_t>(span.year) : std::nullopt;
  // 1. each program's conference now
  QUILL_TRY(const auto conference_of, load_program_conferences(c));
  // 6. the boards asked for, in table order
  std::vector<BoardOrder> boards;
  bool per_game = false;  // a board holds season lines to a per-game minimum
  for (const StatDefinition& def : record_stats()) {
    if (stat && def.label != *stat) continue;
    boards.emplace_back(def, limit);
    per_game = per_game || (span.kind != SpanKind::Career && def.qualifier != Qualifier::None);
  }
  // 2. and 3. the large reads below that are not kept, at once: each is then found kept. A read
  // failed here fails again below, where it is given.
  {
    QUILL_TRY(auto reads, season_lines_reads(c, year, current_year));
    if (per_game && !year) reads.push_back(every_team_games_read());
    std::vector<db::PartsRead*> all;
    for (const auto& r : reads) all.push_back(r.get());
    (void)db::read_together(c, all);
  }
  // 2. the games each program played a year, read as the boards ask (a career line is held to
  // fixed minimums and needs none)
  TeamGamesOf games(c, year);
  // 3. the season lines, one year or every year with the open one's games, and the baseline of
  // each year they cover from the same read
  QUILL_TRY(const auto read, load_season_lines_read(c, year, current_year));
  const SeasonLinesRead& lines = *read;
  // 4., 5. and 7.1 the lines inside the scope with their value figures, each offered to every
  // board as it comes; a season's team games read once a board needs them. The lines are
  // offered in slices at once, each slice to boards of its own, then each board takes what its
  // copies kept: a slice is one run of the closed lines (with, for careers, the open lines of
  // the same players, so that each career is summed in one slice) or the open lines.
  if (per_game && span.kind != SpanKind::Career) {
    QUILL_TRY(games.load());
  }
  const auto scoped = [&](const PlayerSeasonLine& l) { return leader_parts::in_scope(l, scope, conference_of); };
  struct Slice {
    std::span<const PlayerSeasonLine> closed, open;
    std::vector<BoardOrder> boards;
    std::vector<RecordLine> careers;  // the slice's careers, which its boards' candidates point into
  };
  std::vector<Slice> slices;
  const std::vector<std::vector<PlayerSeasonLine>>& runs = lines.closed->runs;
  const std::span<const PlayerSeasonLine> open(lines.open);
  if (span.kind == SpanKind::Career) {
    // the open lines of a run's players: those before the next run's first player (the first
    // run's take those before it, the last run's the rest)
    std::size_t from = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
      std::size_t to = open.size();
      if (k + 1 < runs.size()) {
        const std::int64_t next_first = runs[k + 1].front().player_id;
        to = static_cast<std::size_t>(std::lower_bound(open.begin() + static_cast<std::ptrdiff_t>(from), open.end(),
                                                       next_first,
                                                       [](const PlayerSeasonLine& l, std::int64_t id) {
                                                         return l.player_id < id;
                                                       }) -
                                      open.begin());
      }
      slices.push_back(Slice{runs[k], open.subspan(from, to - from), {}, {}});
      from = to;
    }
    if (runs.empty()) slices.push_back(Slice{{}, open, {}, {}});
  } else {
    for (const std::vector<PlayerSeasonLine>& run : runs) slices.push_back(Slice{run, {}, {}, {}});
    if (!open.empty()) slices.push_back(Slice{{}, open, {}, {}});
  }
  for (Slice& slice : slices) slice.boards = boards;
  run_jobs(batch_runner(), slices.size(), [&](std::size_t k) {
    Slice& slice = slices[k];
    if (span.kind == SpanKind::Career) {
      slice.careers = leader_parts::career_lines(slice.closed, slice.open, scoped, lines.baselines);
      for (const RecordLine& career : slice.careers) {
        for (BoardOrder& board : slice.boards) board.offer(career, career.totals);
      }
      return;
    }
    for (const std::span<const PlayerSeasonLine> part : {slice.closed, slice.open}) {
      for (const PlayerSeasonLine& l : part) {
        if (!scoped(l)) continue;
        RecordLine line = leader_parts::record_of(l, lines.baselines);
        if (per_game) (void)games.set(line);  // the games are read: no error is left to give
        for (BoardOrder& board : slice.boards) board.offer(line, l.totals);
      }
    }
  });
  for (Slice& slice : slices) {
    for (std::size_t b = 0; b < boards.size(); ++b) boards[b].take(std::move(slice.boards[b]));
  }
  // 7.2 the rows with their names
  LeaderBoards out{LeaderNames(c), {}};
  out.boards.reserve(boards.size());
  for (BoardOrder& board : boards) {
    QUILL_TRY(auto rows, leader_parts::board_rows(board.stat(), board.finish(), out.names));
    out.boards.push_back(std::move(rows));
  }
  return out;
}

ArgResult<LeadersArgs> LeadersArgs::read(const Args& a) {
  QUILL_TRY(const Span span, take_record_arg<Span>(a, "span", read_span));
  QUILL_TRY(const Scope scope, take_record_arg<Scope>(a, "scope", read_scope));
  return LeadersArgs{span, scope};
}

ArgResult<LeaderboardArgs> LeaderboardArgs::read(const Args& a) {
  QUILL_TRY(const LeadersArgs both, LeadersArgs::read(a));
  QUILL_TRY(auto stat, take_string_arg(a, "stat"));
  return LeaderboardArgs{both.span, both.scope, std::move(stat)};
}

Result<Json, AppError> leaders(SaveCall& call, const LeadersArgs& args) {
  return kept_leaders(call, args.span, args.scope);
}

Result<Json, AppError> leaderboard(SaveCall& call, const LeaderboardArgs& args) {
  // A whole board is megabytes of answer, which its screen asks for again on every show: the
  // last one asked for is kept while the tables it was read from stand.
  using Key = std::tuple<SpanKind, std::int64_t, MountainKey, std::string, std::int64_t>;
  static db::KeptReads<Key, Json> kept(1);
  const Key key{args.span.kind, args.span.kind == SpanKind::Season ? args.span.year : 0, args.scope, args.stat,
                call.game.year};
  return kept.get(call.db, key,
                  [&] { return answer(call, args.span, args.scope, std::string_view(args.stat), std::nullopt); });
}

}  // namespace quill::app
