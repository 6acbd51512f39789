/*
 * Builds the JSON list of programs ordered by the class each has signed this year. It loads the
 * recruiting board, groups the signed recruits by program, sums their class points and stars into
 * one row per program, sorts the rows and writes them with their ranks. Recruits are handled by
 * their index on the board, which also indexes the national ranks, so the two lists must stay in
 * the same order. A failed load ends the call before any JSON is written.
 */
#include "app/recruiting/class_rankings.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "app/recruiting/board.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/signing_reports.hpp"
#include "app/tables/programs.hpp"
#include "common/float_order.hpp"
#include "common/json/out.hpp"
#include "engine/recruiting/rounding.hpp"

namespace quill::app {
namespace {

// Points into the board for its program and best signee, so the board must outlive the rows and
// its vectors must not change meanwhile.
struct ClassRankingRow {
  const BoardProgram* program = nullptr;
  std::string conference;
  std::uint64_t rank = 0;  // set once the rows are in their order
  // Negative zero is the neutral start of a floating-point sum: adding any x gives x, even when x
  // is itself -0.0.
  double points = -0.0;
  std::uint64_t signees = 0;
  std::array<std::uint64_t, 6> by_stars{};  // 0..5 stars
  double avg_stars = 0.0;
  const BoardRecruit* best = nullptr;
};

// One accessor for each star count, with the index fixed at compile time.
template <std::size_t Stars>
constexpr auto signees_with = [](const ClassRankingRow& r) { return r.by_stars[Stars]; };

// Signees with 0 stars have no member of their own, so `five` to `one` can add up to less than
// `signees`. Points are rounded only here, while the sort uses the full value, so neighbouring
// rows may show equal points.
constexpr json::Outs kClassRankingOut{
    json::out("program_id", [](const ClassRankingRow& r) { return r.program->id; }),
    json::out("school", [](const ClassRankingRow& r) { return std::string_view(r.program->school); }),
    json::out("conference", &ClassRankingRow::conference),
    json::out("rank", &ClassRankingRow::rank),
    json::out("points", [](const ClassRankingRow& r) { return round_i32(r.points); }),
    json::out("signees", &ClassRankingRow::signees),
    json::out("five", signees_with<5>),
    json::out("four", signees_with<4>),
    json::out("three", signees_with<3>),
    json::out("two", signees_with<2>),
    json::out("one", signees_with<1>),
    json::out("avg_stars", &ClassRankingRow::avg_stars),
    json::out("best",
              [](const ClassRankingRow& r) {
                return r.best ? std::optional<std::string>(r.best->first_name + " " + r.best->last_name)
                              : std::nullopt;
              }),
    json::out("best_id",
              [](const ClassRankingRow& r) {
                return r.best ? std::optional<std::int64_t>(r.best->id) : std::nullopt;
              })};

}  // namespace

Result<Json, AppError> class_rankings(SaveCall& call, const NoArgs&) {
  // 2-3. the board and the class's national ranks
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(call.db, call.game));
  const std::vector<std::uint64_t> national = board_class_ranks(board).national;
  // 4. the signees of each program, in class order
  std::map<std::int64_t, std::vector<std::size_t>> signees;
  // Walking the board in order keeps each program's indices ascending, which later settles ties
  // for the best signee.
  for (std::size_t i = 0; i < board.recruits.size(); ++i) {
    if (const auto p = board.recruits[i].signed_program) signees[*p].push_back(i);
  }
  // 5. conferences
  QUILL_TRY(const auto programs, load_programs_by_school(call.db));
  std::map<std::int64_t, std::int64_t> conference_of;
  for (const NoteProgram& p : programs) conference_of.emplace(p.id, p.conference_id);
  QUILL_TRY(const auto abbrevs, load_conference_abbrevs(call.db));

  // 6. one row per program, by id
  std::vector<ClassRankingRow> rows;
  rows.reserve(board.programs.size());
  for (const BoardProgram& program : board.programs) {
    ClassRankingRow row;
    row.program = &program;
    // A program without a conference, or a conference without an abbreviation, keeps an empty
    // string rather than failing the call.
    if (const auto conf = conference_of.find(program.id); conf != conference_of.end()) {
      if (const auto a = abbrevs.find(conf->second); a != abbrevs.end()) row.conference = a->second;
    }
    // Programs with no signees keep the row's defaults and are still listed; the check also guards
    // `front()` and the division for the average.
    if (const auto list = signees.find(program.id); list != signees.end() && !list->second.empty()) {
      std::uint64_t star_sum = 0;
      std::size_t best = list->second.front();
      for (const std::size_t i : list->second) {
        const BoardRecruit& r = board.recruits[i];
        row.points += class_points_of_rank(static_cast<std::int32_t>(national[i]));
        // Anything above 5 stars is counted in the last slot, which keeps the index inside the
        // array; `star_sum` takes the figure as it is.
        row.by_stars[std::min<std::size_t>(r.stars, 5)] += 1;
        star_sum += r.stars;
        // The lower rank number is better, and the strict comparison keeps the earlier recruit on
        // a tie.
        if (national[i] < national[best]) best = i;
      }
      row.signees = list->second.size();
      // Signees of 5, 4 and 3 stars give 12 / 3 = 4.0.
      row.avg_stars = static_cast<double>(star_sum) / static_cast<double>(row.signees);
      row.best = &board.recruits[best];
    }
    rows.push_back(std::move(row));
  }
  // 7. points descending, then school by bytes; the rest keep id order
  std::stable_sort(rows.begin(), rows.end(), [](const ClassRankingRow& a, const ClassRankingRow& b) {
    if (const int d = total_cmp(a.points, b.points); d != 0) return d > 0;
    return a.program->school < b.program->school;
  });

  // 8. ranked in that order
  json::Writer w;
  w.begin_array();
  std::uint64_t rank = 0;
  for (ClassRankingRow& row : rows) {
    // Ranks run 1, 2, 3 without gaps or sharing, even between programs with equal points.
    row.rank = ++rank;
    kClassRankingOut.write(w, row);
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
