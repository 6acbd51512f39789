#include "app/records/leader_boards.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>


#include "app/batch_pool.hpp"
#include "app/db/kept_reads.hpp"
#include "app/records/record_stats.hpp"
#include "app/tables/record_book.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/json/messages.hpp"
#include "common/json/out.hpp"
#include "engine/ratings.hpp"

namespace quill::app {
namespace {

constexpr std::array<std::string_view, 3> kSpanKinds = {"season", "best_seasons", "career"};
constexpr std::size_t kLeadersRows = 10;

// 4. the lines inside the scope; a conference is the one the line's program belongs to now
bool in_scope(const PlayerSeasonLine& line, const Scope& scope, const std::map<std::int64_t, std::int64_t>& conference_of) {
  switch (scope.kind) {
    case MountainKind::National: return true;
    case MountainKind::Program: return line.program_id == scope.id;
    case MountainKind::Conference: {
      const auto it = conference_of.find(line.program_id);
      return it != conference_of.end() && it->second == scope.id;
    }
  }
  return false;
}

void add_totals(StatTotals& sum, const StatTotals& t) {
  sum.g += t.g;
  sum.gs += t.gs;
  sum.sec += t.sec;
  sum.fgm += t.fgm;
  sum.fga += t.fga;
  sum.tpm += t.tpm;
  sum.tpa += t.tpa;
  sum.ftm += t.ftm;
  sum.fta += t.fta;
  sum.orb += t.orb;
  sum.drb += t.drb;
  sum.ast += t.ast;
  sum.stl += t.stl;
  sum.blk += t.blk;
  sum.tov += t.tov;
  sum.pf += t.pf;
  sum.pts += t.pts;
  sum.pm += t.pm;
  sum.dfga += t.dfga;
  sum.dfgm += t.dfgm;
  sum.dsaved += t.dsaved;
}

void add_shares(WinShares& sum, const WinShares& w) {
  sum.offense += w.offense;
  sum.defense += w.defense;
  sum.replacement += w.replacement;
  sum.win_shares += w.win_shares;
  sum.possessions += w.possessions;
}

// A season line with its value figures against its year's baseline.
RecordLine record_of(const PlayerSeasonLine& l, const std::map<std::int64_t, LeagueBaseline>& baselines) {
  std::optional<LeagueBaseline> baseline;
  if (const auto it = baselines.find(l.year); it != baselines.end()) baseline = it->second;
  return RecordLine{std::nullopt, l.player_id, l.program_id, l.year, l.year, l.totals, player_win_shares(baseline, l.totals)};
}

// 5. one line per player, in ascending id, summed over his seasons inside the scope; his
// program is the one of his latest season (of two in one year, the later line read). The
// closed seasons come in player, year, program order and the open year's after them in player
// order, so one merge of the two visits each player's seasons in that order. Here of one run of
// closed lines and the open lines of the same players.
template <class InScope>
std::vector<RecordLine> career_lines(std::span<const PlayerSeasonLine> closed, std::span<const PlayerSeasonLine> open,
                                     const InScope& in_scope,
                                     const std::map<std::int64_t, LeagueBaseline>& baselines) {
  std::vector<RecordLine> out;
  out.reserve(closed.size() + open.size());  // at most one a line; the pages untouched cost nothing
  const auto add = [&](const PlayerSeasonLine& season) {
    if (!in_scope(season)) return;
    const RecordLine l = record_of(season, baselines);
    if (out.empty() || out.back().player_id != l.player_id) {
      out.push_back(l);
      return;
    }
    RecordLine& career = out.back();
    add_totals(career.totals, l.totals);
    add_shares(career.shares, l.shares);
    career.first_year = std::min(career.first_year, l.first_year);
    if (l.last_year >= career.last_year) {
      career.last_year = l.last_year;
      career.program_id = l.program_id;
    }
  };
  // of a closed and an open line of one player, the closed first
  std::size_t j = 0;
  for (const PlayerSeasonLine& l : closed) {
    for (; j < open.size() && open[j].player_id < l.player_id; ++j) add(open[j]);
    add(l);
  }
  for (; j < open.size(); ++j) add(open[j]);
  return out;
}

// The games each (program, year) of a season line has played, read once a board holds a
// season line to a per-game minimum.
class TeamGamesOf {
 public:
  TeamGamesOf(db::Connection& c, std::optional<std::int64_t> year) : c_(c), year_(year) {}

  // Reads the games, once: set may then be called from several threads at once.
  Result<void, AppError> load() {
    if (!read_) {
      QUILL_TRY(all_, load_team_games(c_, year_));
      read_ = true;
    }
    return {};
  }

  // The line's games of its program that year, at least 1; set once.
  Result<void, AppError> set(RecordLine& line) {
    if (line.team_games) return {};
    if (auto r = load(); !r) return r;
    const auto key = std::make_pair(line.program_id, line.first_year);
    const auto it = std::lower_bound(all_.begin(), all_.end(), key, [](const TeamGames& t, const auto& k) {
      return std::make_pair(t.program_id, t.year) < k;
    });
    const std::uint32_t n = it != all_.end() && it->program_id == key.first && it->year == key.second ? it->games : 0;
    line.team_games = static_cast<double>(std::max<std::uint32_t>(n, 1));
    return {};
  }

 private:
  db::Connection& c_;
  std::optional<std::int64_t> year_;
  bool read_ = false;
  std::vector<TeamGames> all_;
};

// A line with a value on the board being built, with its place in leader order: better value
// (in the IEEE total order, as one unsigned key), lower player id, earlier first season, and of
// one player's two programs in a season the lower program id. That is a whole order on the
// lines of a call, so keeping the first few of a long list gives the rows sorting it would.
// The totals are the line's as the call holds them (its season lines or its careers).
struct Candidate {
  std::uint64_t order = 0;
  std::int64_t player_id = 0;
  std::int64_t first_year = 0;
  std::int64_t program_id = 0;
  std::int64_t last_year = 0;
  const StatTotals* totals = nullptr;
  double value = 0.0;
};

std::uint64_t order_key(double v, bool lower_is_better) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const std::uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
  return lower_is_better ? ascending : ~ascending;
}

bool before(const Candidate& a, const Candidate& b) {
  return std::tie(a.order, a.player_id, a.first_year, a.program_id) <
         std::tie(b.order, b.player_id, b.first_year, b.program_id);
}

// One board being built: the first `limit` candidates in leader order, or all of them. A short
// board keeps its best so far in a heap, the worst of them on top, so that a long list costs
// one comparison a line.
class BoardOrder {
 public:
  BoardOrder(const StatDefinition& stat, std::optional<std::size_t> limit) : stat_(&stat), limit_(limit) {}
  const StatDefinition& stat() const { return *stat_; }

  // 7.1 the line, when it qualifies with a value; `totals` are its own as the call keeps them
  void offer(const RecordLine& line, const StatTotals& totals) {
    if (!qualifies(line, stat_->qualifier)) return;
    const auto v = stat_->stat_value(line.totals, line.shares);
    if (!v) return;
    add(Candidate{order_key(*v, stat_->lower_is_better), line.player_id, line.first_year, line.program_id,
                  line.last_year, &totals, *v});
  }
  // Takes the candidates another board of the same stat kept: the first `limit` of both, as
  // the order is whole, are those one board offered every line would keep.
  void take(BoardOrder&& other) {
    for (const Candidate& c : other.out_) add(c);
    other.out_.clear();
  }
  // The candidates in leader order.
  std::vector<Candidate>& finish() {
    if (limit_) std::sort_heap(out_.begin(), out_.end(), before);
    else std::sort(out_.begin(), out_.end(), before);
    return out_;
  }

 private:
  void add(const Candidate& c) {
    if (!limit_) return out_.push_back(c);
    if (out_.size() < *limit_) {
      out_.push_back(c);
      std::push_heap(out_.begin(), out_.end(), before);
    } else if (!out_.empty() && before(c, out_.front())) {
      std::pop_heap(out_.begin(), out_.end(), before);
      out_.back() = c;
      std::push_heap(out_.begin(), out_.end(), before);
    }
  }

  const StatDefinition* stat_;
  std::optional<std::size_t> limit_;
  std::vector<Candidate> out_;
};

// A whole board's rows are made, and written, in runs of this many at once.
constexpr std::size_t kRowsPerRun = 2048;

// 7.2 one board's rows with their names, equal values sharing a rank (1, 2, 2, 4). A whole
// board names every player read at once, and its rows are made in runs at once, each from the
// rank its first row takes.
Result<LeaderBoard, AppError> board_rows(const StatDefinition& stat, const std::vector<Candidate>& ranked,
                                         LeaderNames& names) {
  QUILL_TRY(names.expect(ranked.size()));
  LeaderBoard board{stat.label, stat.description, stat.format, volume_label(stat.qualifier), {}};
  const auto rank_at = [&](std::size_t i) {
    while (i > 0 && ranked[i].order == ranked[i - 1].order) --i;
    return static_cast<std::uint64_t>(i + 1);
  };
  // the rows of [first, last) onto `rows`, or the first failure among them
  const auto make_rows = [&](std::size_t first, std::size_t last,
                             std::vector<LeaderRow>& rows) -> Result<void, AppError> {
    std::uint64_t rank = first == last ? 0 : rank_at(first);
    for (std::size_t i = first; i < last; ++i) {
      const Candidate& cand = ranked[i];
      if (i > first && cand.order != ranked[i - 1].order) rank = i + 1;
      const StatTotals& totals = *cand.totals;
      QUILL_TRY(const auto found, names.find(cand.player_id, cand.program_id));
      // a missing player or program only drops the row; its place still counts
      if (!found) continue;
      rows.push_back(LeaderRow{rank, totals.g, clamp_round_u32(totals.sec / 60.0), cand.player_id, found->name,
                               found->position, cand.program_id, found->school,
                               years_text(cand.first_year, cand.last_year), cand.value,
                               line_volume(totals, stat.qualifier)});
    }
    return {};
  };
  if (ranked.size() <= kRowsPerRun || !names.reads_nothing_more()) {
    board.rows.reserve(ranked.size());
    QUILL_TRY(make_rows(0, ranked.size(), board.rows));
    return board;
  }
  struct Run {
    std::vector<LeaderRow> rows;
    std::optional<AppError> failure;
  };
  std::vector<Run> runs((ranked.size() + kRowsPerRun - 1) / kRowsPerRun);
  run_jobs(batch_runner(), runs.size(), [&](std::size_t k) {
    const std::size_t first = k * kRowsPerRun, last = std::min(ranked.size(), first + kRowsPerRun);
    runs[k].rows.reserve(last - first);
    if (auto r = make_rows(first, last, runs[k].rows); !r) runs[k].failure = std::move(r).error();
  });
  std::size_t count = 0;
  for (const Run& run : runs) {
    if (run.failure) return unexpected(*run.failure);
    count += run.rows.size();
  }
  board.rows.reserve(count);
  for (Run& run : runs) std::move(run.rows.begin(), run.rows.end(), std::back_inserter(board.rows));
  return board;
}

}  // namespace

// A board and its rows, so that a list of them can be a member of a form.
void write_json(json::Writer& w, const LeaderRow& r) {
  static constexpr json::Outs kLeaderRowOut{
      json::out("rank", &LeaderRow::rank),
      json::out("g", &LeaderRow::g),
      json::out("min", &LeaderRow::min),
      json::out("player_id", &LeaderRow::player_id),
      json::out("name", &LeaderRow::name),
      json::out("position", &LeaderRow::position),
      json::out("program_id", &LeaderRow::program_id),
      json::out("school", &LeaderRow::school),
      json::out("years", &LeaderRow::years),
      json::out("value", &LeaderRow::value),
      json::out("volume", &LeaderRow::volume)};
  kLeaderRowOut.write(w, r);
}

namespace {

// A board's rows. A whole board is megabytes of text: its rows are written in runs at once,
// each run on a writer of its own as the rows would stand in the array, then joined in order.
struct BoardRows {
  const std::vector<LeaderRow>* rows;
};

void write_json(json::Writer& w, const BoardRows& r) {
  const std::vector<LeaderRow>& rows = *r.rows;
  w.begin_array();
  if (rows.size() <= kRowsPerRun) {
    for (const LeaderRow& row : rows) write_json(w, row);
  } else {
    std::vector<std::string> runs((rows.size() + kRowsPerRun - 1) / kRowsPerRun);
    run_jobs(batch_runner(), runs.size(), [&](std::size_t k) {
      json::Writer run;
      const std::size_t first = k * kRowsPerRun, last = std::min(rows.size(), first + kRowsPerRun);
      for (std::size_t i = first; i < last; ++i) write_json(run, rows[i]);
      runs[k] = run.take();
    });
    for (const std::string& run : runs) w.raw(run);
  }
  w.end_array();
}

}  // namespace

void write_json(json::Writer& w, const LeaderBoard& b) {
  static constexpr json::Outs kLeaderBoardOut{
      json::out("stat", &LeaderBoard::stat),
      json::out("title", &LeaderBoard::title),
      json::out("format", &LeaderBoard::format),
      json::out("volume", &LeaderBoard::volume),
      json::out("rows", [](const LeaderBoard& board) { return BoardRows{&board.rows}; })};
  kLeaderBoardOut.write(w, b);
}

namespace {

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

std::string years_text(std::int64_t first, std::int64_t last) {
  char text[48];
  char* end = std::to_chars(text, text + 24, first).ptr;
  if (first != last) {
    constexpr std::string_view kDash = "\u2013";
    const auto two = static_cast<int>(((last % 100) + 100) % 100);
    end = std::copy(kDash.begin(), kDash.end(), end);
    *end++ = static_cast<char>('0' + two / 10);
    *end++ = static_cast<char>('0' + two % 10);
  }
  return std::string(text, end);
}

Result<void, AppError> LeaderNames::expect(std::size_t rows) {
  // one pass of the players table costs about as much as this many lookups by id
  static constexpr std::size_t kRowsToReadEveryPlayer = 2000;
  if (players_read_ || rows < kRowsToReadEveryPlayer) return {};
  QUILL_TRY(players_, load_leader_players(*c_));
  players_read_ = true;
  looked_up_.clear();
  return read_schools();
}

Result<void, AppError> LeaderNames::read_schools() {
  if (schools_read_) return {};
  QUILL_TRY(schools_, load_schools(*c_));
  std::sort(schools_.begin(), schools_.end(), [](const SchoolEntry& a, const SchoolEntry& b) { return a.id < b.id; });
  schools_read_ = true;
  return {};
}

Result<const LeaderPlayer*, AppError> LeaderNames::player(std::int64_t id) {
  if (players_read_) {
    const auto it = std::lower_bound(players_.begin(), players_.end(), id,
                                     [](const LeaderPlayer& p, std::int64_t k) { return p.id < k; });
    return it != players_.end() && it->id == id ? &*it : nullptr;
  }
  if (const auto it = looked_up_.find(id); it != looked_up_.end()) return it->second ? &*it->second : nullptr;
  if (!lookup_) {
    QUILL_TRY(lookup_, LeaderPlayerLookup::prepare(*c_));
  }
  QUILL_TRY(auto found, lookup_->find(id));
  const auto& kept = looked_up_.emplace(id, std::move(found)).first->second;
  return kept ? &*kept : nullptr;
}

Result<std::optional<LeaderNames::Names>, AppError> LeaderNames::find(std::int64_t player_id,
                                                                      std::int64_t program_id) {
  QUILL_TRY(read_schools());
  QUILL_TRY(const LeaderPlayer* const p, player(player_id));
  const auto school = std::lower_bound(schools_.begin(), schools_.end(), program_id,
                                       [](const SchoolEntry& s, std::int64_t k) { return s.id < k; });
  if (p == nullptr || school == schools_.end() || school->id != program_id) return std::optional<Names>{};
  auto position = parse_position(p->position);
  if (!position) return unexpected(AppError::damaged(position.error()));
  return std::optional<Names>(Names{p->name, position_name(*position), school->school});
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
  const auto scoped = [&](const PlayerSeasonLine& l) { return in_scope(l, scope, conference_of); };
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
      slice.careers = career_lines(slice.closed, slice.open, scoped, lines.baselines);
      for (const RecordLine& career : slice.careers) {
        for (BoardOrder& board : slice.boards) board.offer(career, career.totals);
      }
      return;
    }
    for (const std::span<const PlayerSeasonLine> part : {slice.closed, slice.open}) {
      for (const PlayerSeasonLine& l : part) {
        if (!scoped(l)) continue;
        RecordLine line = record_of(l, lines.baselines);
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
    QUILL_TRY(auto rows, board_rows(board.stat(), board.finish(), out.names));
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
