/*
 * Builds the recruit board's rows from a loaded RecruitingBoard and the user's own scouting,
 * pitches and favourites. list_recruits finds the user's column, has load_working_sets do the
 * remaining database reads once, then lets build_row fill each row from those sets and the board
 * alone, which is what allows rows to be made on several threads. recruit_row takes the same two
 * steps for a single recruit. Throughout, r is an index into board.recruits and u into
 * board.programs, interest[r][u] joins the two, and the class ranks follow the same recruit order.
 */
#include "app/recruiting/recruit_board.hpp"

#include <algorithm>
#include <map>

#include "app/batch_pool.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/signing_reports.hpp"
#include "app/recruiting/suggestions.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/game.hpp"
#include "common/json/out.hpp"
#include "engine/geo.hpp"
#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/rounding.hpp"
#include "engine/recruiting/scouting.hpp"

namespace quill::app {
namespace {

constexpr std::int64_t kCoverageBudgetStep = 10000;
constexpr std::int32_t kCoarseWidth = 10;

constexpr json::Outs kOverallRangeOut{json::out("lo", &OverallRange::lo), json::out("hi", &OverallRange::hi)};

constexpr json::Outs kRecruitRowOut{
    json::out("id", &RecruitRow::id),
    json::out("first_name", &RecruitRow::first_name),
    json::out("last_name", &RecruitRow::last_name),
    json::out("position", &RecruitRow::position),
    json::out("height", &RecruitRow::height),
    json::out("hometown", &RecruitRow::hometown),
    json::out("home_state", &RecruitRow::home_state),
    json::out("stars", [](const RecruitRow& r) { return static_cast<unsigned>(r.stars); }),
    json::out("ovr", &RecruitRow::ovr),
    json::out("potential", &RecruitRow::potential),
    json::out("scouted", &RecruitRow::scouted),
    json::out("interest", &RecruitRow::interest),
    json::out("rank", &RecruitRow::rank),
    json::out("pitched_this_week", &RecruitRow::pitched_this_week),
    json::out("pitches", &RecruitRow::pitches),
    json::out("gained", &RecruitRow::gained),
    json::out("busts", &RecruitRow::busts),
    json::out("weeks", [](const RecruitRow& r) { return std::vector<std::uint8_t>(r.weeks.begin(), r.weeks.end()); }),
    json::out("target", &RecruitRow::target),
    json::out("signed_with", &RecruitRow::signed_with),
    json::out("leading", &RecruitRow::leading),
    json::out("line", &RecruitRow::line),
    json::out("national_rank", &RecruitRow::national_rank),
    json::out("position_rank", &RecruitRow::position_rank),
    json::out("miles", &RecruitRow::miles),
    json::out("depth", &RecruitRow::depth),
    json::out("need", &RecruitRow::need),
    json::out("rival", &RecruitRow::rival),
    json::out("rival_colors", &RecruitRow::rival_colors),
    json::out("margin", &RecruitRow::margin),
    json::out("gap", &RecruitRow::gap)};

// Everything the rows read besides the board, loaded once per call.
struct WorkingSets {
  IdSet scouted;
  // Ids inside the staff's coverage, worked out from the board rather than read as a list. A
  // recruit can be both here and in scouted; build_row tests scouted first.
  IdSet covered;
  IdSet pitched_this_week;
  // Keyed by recruit id, like weeks below; a recruit without an entry keeps the defaults of
  // RecruitRow.
  std::map<std::int64_t, PitchTotals> totals;
  std::map<std::int64_t, PitchWeeks> weeks;
  IdSet favorites;
  ClassRanks ranks;
  // The user's signings from this class, counted by position_index and handed to position_need.
  std::array<std::uint32_t, kPositionCount> signed_by_position{};
  // Filled in week 5 alone. While it is empty, rows carry no line and leading stays false.
  std::optional<CommitmentState> signing;
};

double miles_between(const BoardProgram& p, const BoardRecruit& r) {
  return distance_miles(r.home_lat, r.home_lon, p.lat, p.lon);
}

// The first n recruits after sorting by sort_scored_recruits, n being the program's scouting
// coverage. Each is scored from his distance to the program and his national figure, so national
// must be in the order of board.recruits.
Result<IdSet, AppError> covered_recruits(db::Connection& c, const RecruitingBoard& board, std::size_t u,
                                         const std::vector<std::uint64_t>& national) {
  QUILL_TRY(const std::uint32_t n, scouting_coverage(c, board.programs[u].id));
  std::vector<ScoredRecruit> scored;
  scored.reserve(board.recruits.size());
  for (std::size_t i = 0; i < board.recruits.size(); ++i) {
    scored.push_back({board.recruits[i].id, miles_between(board.programs[u], board.recruits[i]), national[i]});
  }
  sort_scored_recruits(scored);
  IdSet out;
  // Coverage can exceed the class: with n = 400 and 300 recruits, all 300 are taken.
  const std::size_t take = std::min<std::size_t>(n, scored.size());
  for (std::size_t i = 0; i < take; ++i) out.insert(scored[i].recruit_id);
  return out;
}

Result<WorkingSets, AppError> load_working_sets(db::Connection& c, const RecruitingBoard& board, std::size_t u,
                                                std::int32_t week) {
  const std::int64_t program = board.programs[u].id;
  WorkingSets s;
  QUILL_TRY(s.scouted, load_scouted_ids(c, program));
  QUILL_TRY(s.pitched_this_week, load_week_pitched_ids(c, board.year, week, program));
  QUILL_TRY(s.totals, load_pitch_totals(c, board.year, program));
  QUILL_TRY(s.weeks, load_pitch_weeks(c, board.year, program));
  QUILL_TRY(s.favorites, load_favorite_ids(c));
  if (week == 5) {
    QUILL_TRY(SigningReplay replay, replay_signing_waves(c, board));
    s.signing = std::move(replay.state);
  }
  s.ranks = board_class_ranks(board);
  // Needs s.ranks from the line before: the national ranks are part of what covered_recruits sorts
  // by.
  QUILL_TRY(s.covered, covered_recruits(c, board, u, s.ranks.national));
  for (const BoardRecruit& r : board.recruits) {
    // An unsigned recruit has an empty signed_program, which never equals an id, so he is not
    // counted.
    if (r.signed_program == program) ++s.signed_by_position[position_index(r.position)];
  }
  return s;
}

ProgramColors colors_of(const BoardProgram& p) { return ProgramColors{p.primary_color, p.secondary_color}; }

}  // namespace

// Keys are interest x 1000 plus a draw below 1000, so the nearest key above his lies with
// his own interest or the next higher one, and the nearest below with his own or the next
// lower one: only those programs' draws are needed, visited in the same order.
ListPlace list_place(const RecruitingBoard& board, std::size_t r, std::size_t u) {
  const std::vector<std::int32_t>& row = board.interest[r];
  const std::int32_t mine = row[u];
  ListPlace out;
  std::optional<std::int32_t> next_up;
  std::optional<std::int32_t> next_down;
  std::uint64_t higher = 0;
  // First pass, without any draws: counts the programs of strictly higher interest and finds the
  // nearest interest on each side. With the user at 40 and the others at 55, 42, 40, 40 and 31,
  // higher is 2, next_up 42, next_down 31 and best_other 55.
  for (std::size_t j = 0; j < row.size(); ++j) {
    if (j == u) continue;
    const std::int32_t v = row[j];
    out.best_other = out.best_other ? std::max(*out.best_other, v) : v;
    if (v > mine) {
      ++higher;
      if (!next_up || v < *next_up) next_up = v;
    } else if (v < mine && (!next_down || v > *next_down)) {
      next_down = v;
    }
  }
  // the draws: of equal interest to rank him, and of the interests next to his for the rival
  const std::int64_t k = jittered_interest(board, r, u);
  // Programs of higher interest are ahead whatever their draw, since a draw below 1000 cannot make
  // up a whole point of interest.
  std::uint64_t ahead = higher;
  std::optional<std::size_t> above;
  std::optional<std::size_t> below;
  std::int64_t above_key = 0;
  std::int64_t below_key = 0;
  for (std::size_t j = 0; j < row.size(); ++j) {
    // An empty next_up or next_down compares unequal to every value, so a missing neighbour lets
    // no extra column through.
    if (j == u || (row[j] != mine && row[j] != next_up && row[j] != next_down)) continue;
    const std::int64_t key = jittered_interest(board, r, j);
    // Only ties are added here, as higher interests are already counted. Continuing the example,
    // if the user's key is 40300 and the two ties have 40700 and 40100, one is ahead: rank is 2 +
    // 1 + 1 = 4, and the rival is the program at 40700.
    if (row[j] == mine && key > k) ++ahead;
    if (key > k) {
      if (!above || key < above_key) above = j, above_key = key;
    } else if (!below || key >= below_key) {
      below = j, below_key = key;
    }
  }
  out.rank = ahead + 1;
  out.rival = above ? above : below;
  return out;
}

namespace {

// Reads the board and the working sets without changing them and makes no database call;
// list_recruits relies on this when it runs rows in parallel. Both r and u must be valid indices,
// as neither is checked.
RecruitRow build_row(const RecruitingBoard& board, const WorkingSets& s, std::size_t r, std::size_t u) {
  const BoardRecruit& recruit = board.recruits[r];
  const BoardProgram& user = board.programs[u];
  RecruitRow row;
  row.id = recruit.id;
  row.first_name = recruit.first_name;
  row.last_name = recruit.last_name;
  row.position = recruit.position;
  row.height = recruit.height;
  row.hometown = recruit.hometown;
  row.home_state = recruit.home_state;
  row.stars = recruit.stars;
  // 1. what the staff can see of him
  const auto seed = static_cast<std::uint64_t>(board.seed);
  // The report comes before the coverage, so a recruit in both sets gets the scouted range and his
  // potential. One in neither set keeps ovr empty.
  if (s.scouted.contains(recruit.id)) {
    const ScoutingReport report = scouting_estimate(seed, recruit.id, recruit.overall, {});
    row.ovr = OverallRange{report.overall.low, report.overall.high};
    row.scouted = true;
    row.potential = recruit.potential;
  } else if (s.covered.contains(recruit.id)) {
    // The estimate is the low end of the range, not its middle: 62 is shown as 62 to 72.
    const std::int32_t e = class_estimate(seed, recruit.id, recruit.overall);
    row.ovr = OverallRange{e, e + kCoarseWidth};
  }
  // 2. the user's place on his list
  row.interest = board.interest[r][u];
  const ListPlace place = list_place(board, r, u);
  row.rank = place.rank;
  // 3-4. the rival, and the gap to the best other program
  if (place.rival) {
    row.rival = board.programs[*place.rival].school;
    row.rival_colors = colors_of(board.programs[*place.rival]);
    // Measured in plain interest, without the draws, so a rival ahead on the draw alone gives a
    // margin of 0. The rival is the neighbour on the list while gap looks at the highest interest:
    // at 40 with a rival at 42 and a best of 55, margin is -2 and gap -15. Both stay 0 when no
    // other program is on the board.
    row.margin = row.interest - board.interest[r][*place.rival];
  }
  if (place.best_other) row.gap = row.interest - *place.best_other;
  // 5. the user's work on him
  row.pitched_this_week = s.pitched_this_week.contains(recruit.id);
  if (const auto t = s.totals.find(recruit.id); t != s.totals.end()) {
    row.pitches = t->second.pitches;
    row.gained = t->second.gained;
    row.busts = t->second.busts;
  }
  if (const auto w = s.weeks.find(recruit.id); w != s.weeks.end()) row.weeks = w->second;
  row.target = s.favorites.contains(recruit.id);
  // 6. where he signed
  if (recruit.signed_program) {
    const auto p = std::find_if(board.programs.begin(), board.programs.end(),
                                [&](const BoardProgram& b) { return b.id == *recruit.signed_program; });
    // A signing program that is not on the board gives an empty name rather than no value, so the
    // recruit still shows as signed.
    row.signed_with = p == board.programs.end() ? std::string() : p->school;
  }
  // 7-8. his position on the user's roster
  row.depth = user.roster_overalls[position_index(recruit.position)].size();
  row.need = position_need(user, recruit.position, s.signed_by_position);
  // 9. the signing line
  if (s.signing) {
    // Without a standing for this recruit and program, line stays empty and leading false, even
    // during signing.
    if (const auto standing = recruit_standing(*s.signing, recruit.id, user.id)) {
      row.line = recruit_rival_programs(board.programs, s.signing->open_slots, *standing);
      row.leading = standing->ahead.empty();
    }
  }
  // 10. his ranks and distance
  row.national_rank = s.ranks.national[r];
  row.position_rank = s.ranks.position[r];
  row.miles = round_i32(miles_between(user, recruit));
  return row;
}

}  // namespace

// The recruits are passed in board order because build_row and covered_recruits look up the
// resulting ranks by board index.
ClassRanks board_class_ranks(const RecruitingBoard& board) {
  std::vector<ClassRecruit> recruits;
  recruits.reserve(board.recruits.size());
  for (const BoardRecruit& r : board.recruits) recruits.push_back(ClassRecruit{r.id, r.position, r.stars, r.overall});
  return class_scores(static_cast<std::uint64_t>(board.seed), recruits);
}

Result<std::uint32_t, AppError> scouting_coverage(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(const auto budget, load_budget_split(c, program_id));
  QUILL_TRY(const std::int64_t scouting, load_staff_scouting_sum(c, program_id));
  // Each part is floored at 0 and rounded down by itself: a budget of 256000 and a scouting sum of
  // 31 give 25 + 15 = 40.
  const std::int64_t n = std::max<std::int64_t>(budget.recruiting, 0) / kCoverageBudgetStep +
                         std::max<std::int64_t>(scouting, 0) / 2;
  // Capped before the cast, so a huge budget cannot wrap round to a small coverage.
  return static_cast<std::uint32_t>(std::min<std::int64_t>(n, UINT32_MAX));
}

std::optional<std::size_t> user_column(const RecruitingBoard& board) {
  if (!board.user_program_id) return std::nullopt;
  for (std::size_t i = 0; i < board.programs.size(); ++i) {
    if (board.programs[i].id == *board.user_program_id) return i;
  }
  return std::nullopt;
}

Result<std::vector<RecruitRow>, AppError> list_recruits(db::Connection& c, const GameRow& game) {
  // 1-2. the board and the user's column
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(c, game));
  const auto u = user_column(board);
  if (!u) return std::vector<RecruitRow>{};
  // 3-8. the week and the working sets
  QUILL_TRY(const WorkingSets sets, load_working_sets(c, board, *u, game.recruiting_week));
  // 9. one row per recruit, runs of rows on the batch threads (each row reads the board alone)
  std::vector<RecruitRow> rows(board.recruits.size());
  constexpr std::size_t kRowsPerJob = 128;
  // The job count is rounded up: 300 recruits make 3 jobs, the last with 44 rows, and an empty
  // class makes none. The rows are sized beforehand and each job writes its own stretch, so no
  // lock is needed.
  run_jobs(batch_runner(), (rows.size() + kRowsPerJob - 1) / kRowsPerJob, [&](std::size_t job) {
    const std::size_t end = std::min(rows.size(), (job + 1) * kRowsPerJob);
    for (std::size_t r = job * kRowsPerJob; r < end; ++r) rows[r] = build_row(board, sets, r, *u);
  });
  return rows;
}

// Loads the full working sets for one row, in week 5 the signing replay too. For many rows
// list_recruits does that loading once.
Result<RecruitRow, AppError> recruit_row(db::Connection& c, const RecruitingBoard& board, std::size_t r, std::size_t u,
                                         std::int32_t week) {
  QUILL_TRY(const WorkingSets sets, load_working_sets(c, board, u, week));
  return build_row(board, sets, r, u);
}

void write_json(json::Writer& w, const OverallRange& range) { kOverallRangeOut.write(w, range); }

void write_recruit_row(json::Writer& w, const RecruitRow& row) { kRecruitRowOut.write(w, row); }

Result<Json, AppError> recruits(SaveCall& call, const NoArgs&) {
  QUILL_TRY(const auto rows, list_recruits(call.db, call.game));
  json::Writer w;
  w.begin_array();
  for (const RecruitRow& row : rows) write_recruit_row(w, row);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
