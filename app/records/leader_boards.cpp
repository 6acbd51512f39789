#include "app/records/leader_boards.hpp"

#include <algorithm>
#include <array>
#include <compare>
#include <map>
#include <span>
#include <utility>

#include <fmt/core.h>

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

// 5. one line per player, in ascending id, summed over his seasons inside the scope; his
// program is the one of his latest season (of two in one year, the later line read). The
// closed seasons come in player, year, program order and the open year's after them in player
// order, so one merge of the two runs visits each player's seasons in that order.
std::vector<RecordLine> career_lines(std::span<const RecordLine> closed, std::span<const RecordLine> open) {
  std::vector<RecordLine> out;
  const auto add = [&](const RecordLine& l) {
    if (out.empty() || out.back().player_id != l.player_id) {
      RecordLine& career = out.emplace_back(l);
      career.team_games.reset();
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
  std::size_t i = 0, j = 0;
  while (i < closed.size() || j < open.size()) {
    if (j == open.size() || (i < closed.size() && closed[i].player_id <= open[j].player_id)) add(closed[i++]);
    else add(open[j++]);
  }
  return out;
}

// Better value first, in the IEEE total order.
std::strong_ordering value_order(double a, double b, bool lower_is_better) {
  return lower_is_better ? std::strong_order(a, b) : std::strong_order(b, a);
}

// The first `count` candidates in leader order: better value, lower player id, earlier first
// season, and of one player's two programs in a season the lower program id. That is a whole
// order on the lines of a call, so a partial sort of a long list for a ten-row board gives
// the same rows as sorting it whole.
void sort_by_leader_order(std::vector<RecordCandidate>& candidates, bool lower_is_better, std::size_t count) {
  const auto before = [&](const RecordCandidate& a, const RecordCandidate& b) {
    if (const auto c = value_order(a.value, b.value, lower_is_better); c != 0) return c < 0;
    if (a.line->player_id != b.line->player_id) return a.line->player_id < b.line->player_id;
    if (a.line->first_year != b.line->first_year) return a.line->first_year < b.line->first_year;
    return a.line->program_id < b.line->program_id;
  };
  if (count < candidates.size()) {
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count), candidates.end(),
                      before);
  } else {
    std::sort(candidates.begin(), candidates.end(), before);
  }
}

// The names of a (player, program) pair, read once per call.
class NameCache {
 public:
  explicit NameCache(LeaderNameLookup lookup) : lookup_(std::move(lookup)) {}

  struct Entry {
    std::string name;
    std::string position;
    std::string school;
  };
  Result<const std::optional<Entry>*, AppError> find(std::int64_t player_id, std::int64_t program_id) {
    const auto key = std::make_pair(player_id, program_id);
    if (const auto it = cache_.find(key); it != cache_.end()) return &it->second;
    QUILL_TRY(const std::optional<LeaderNames> found, lookup_.find(player_id, program_id));
    std::optional<Entry> entry;
    if (found) {
      const LeaderNames& n = *found;
      auto position = parse_position(n.position);
      if (!position) return unexpected(AppError::damaged(position.error()));
      entry = Entry{n.first_name + " " + n.last_name, std::string(position_name(*position)), n.school};
    }
    return &cache_.emplace(key, std::move(entry)).first->second;
  }

 private:
  LeaderNameLookup lookup_;
  std::map<std::pair<std::int64_t, std::int64_t>, std::optional<Entry>> cache_;
};

// 7. one board: the qualifying lines ranked, equal values sharing a rank (1, 2, 2, 4)
Result<LeaderBoard, AppError> build_board(const StatDefinition& stat, const std::vector<RecordLine>& lines,
                                          std::optional<std::size_t> limit, NameCache& names,
                                          std::vector<RecordCandidate>& candidates) {
  qualify_lines(lines, stat, candidates);
  const std::size_t count = limit ? std::min(*limit, candidates.size()) : candidates.size();
  sort_by_leader_order(candidates, stat.lower_is_better, count);
  LeaderBoard board{stat.label, stat.description, stat.format, volume_label(stat.qualifier), {}};
  std::uint64_t rank = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const RecordCandidate& cand = candidates[i];
    if (i == 0 || std::strong_order(cand.value, candidates[i - 1].value) != 0) rank = i + 1;
    const RecordLine& line = *cand.line;
    QUILL_TRY(const std::optional<NameCache::Entry>* const entry, names.find(line.player_id, line.program_id));
    // a missing player or program only drops the row; its place still counts
    if (!*entry) continue;
    const NameCache::Entry& e = **entry;
    board.rows.push_back(LeaderRow{rank, line.totals.g, clamp_round_u32(line.totals.sec / 60.0), line.player_id,
                                   e.name, e.position, line.program_id, e.school,
                                   years_text(line.first_year, line.last_year), cand.value,
                                   line_volume(line, stat.qualifier)});
  }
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

void write_json(json::Writer& w, const LeaderBoard& b) {
  static constexpr json::Outs kLeaderBoardOut{
      json::out("stat", &LeaderBoard::stat),
      json::out("title", &LeaderBoard::title),
      json::out("format", &LeaderBoard::format),
      json::out("volume", &LeaderBoard::volume),
      json::out("rows", &LeaderBoard::rows)};
  kLeaderBoardOut.write(w, b);
}

namespace {

Result<Json, AppError> answer(SaveCall& call, const Span& span, const Scope& scope,
                              std::optional<std::string_view> stat, std::optional<std::size_t> limit) {
  QUILL_TRY(const auto boards, query_records(call.db, span, scope, call.game.year, stat, limit));
  json::Writer w;
  w.begin_object();
  w.key("boards");
  json::write_any(w, boards);
  w.end_object();
  return json_from(w);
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
  if (first == last) return fmt::format("{}", first);
  return fmt::format("{}\u2013{:02}", first, ((last % 100) + 100) % 100);
}

Result<std::vector<LeaderBoard>, AppError> query_records(db::Connection& c, const Span& span, const Scope& scope,
                                                         std::int64_t current_year,
                                                         std::optional<std::string_view> stat,
                                                         std::optional<std::size_t> limit) {
  const std::optional<std::int64_t> year =
      span.kind == SpanKind::Season ? std::optional<std::int64_t>(span.year) : std::nullopt;
  // 1. and 2. each program's conference now, and the games it played each year the lines
  // cover (a career line is held to fixed minimums and needs none)
  QUILL_TRY(const auto conference_of, load_program_conferences(c));
  std::map<std::pair<std::int64_t, std::int64_t>, std::uint32_t> team_games;
  if (span.kind != SpanKind::Career) {
    QUILL_TRY(team_games, load_team_games(c, year));
  }
  // 3. the season lines, one year or every year with the open one's games, and the baseline of
  // each year they cover from the same read
  QUILL_TRY(const auto read, load_season_lines_read(c, year, current_year));
  const SeasonLinesRead& lines = *read;
  // 4. and 5. the season lines inside the scope, with their value figures
  std::vector<RecordLine> records;
  records.reserve(lines.lines.size());
  const auto add_record = [&](const PlayerSeasonLine& l) {
    if (!in_scope(l, scope, conference_of)) return;
    std::optional<LeagueBaseline> baseline;
    if (const auto it = lines.baselines.find(l.year); it != lines.baselines.end()) baseline = it->second;
    std::uint32_t games = 0;
    if (const auto it = team_games.find({l.program_id, l.year}); it != team_games.end()) games = it->second;
    records.push_back(RecordLine{static_cast<double>(std::max<std::uint32_t>(games, 1)), l.player_id, l.program_id,
                                 l.year, l.year, l.totals, player_win_shares(baseline, l.totals)});
  };
  const std::span<const PlayerSeasonLine> all_lines(lines.lines);
  for (const PlayerSeasonLine& l : all_lines.first(lines.closed_lines)) add_record(l);
  const std::size_t closed_records = records.size();
  for (const PlayerSeasonLine& l : all_lines.subspan(lines.closed_lines)) add_record(l);
  if (span.kind == SpanKind::Career) {
    const std::span<const RecordLine> all(records);
    records = career_lines(all.first(closed_records), all.subspan(closed_records));
  }
  // 6. and 7. the boards in table order
  QUILL_TRY(auto lookup, LeaderNameLookup::prepare(c));
  NameCache names(std::move(lookup));
  std::vector<LeaderBoard> boards;
  std::vector<RecordCandidate> candidates;
  candidates.reserve(records.size());
  for (const StatDefinition& def : record_stats()) {
    if (stat && def.label != *stat) continue;
    QUILL_TRY(auto board, build_board(def, records, limit, names, candidates));
    boards.push_back(std::move(board));
  }
  return boards;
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
  return answer(call, args.span, args.scope, std::nullopt, kLeadersRows);
}

Result<Json, AppError> leaderboard(SaveCall& call, const LeaderboardArgs& args) {
  return answer(call, args.span, args.scope, std::string_view(args.stat), std::nullopt);
}

}  // namespace quill::app
