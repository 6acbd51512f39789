#include "app/recruiting/class_rankings.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "app/recruiting/board.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/signing_reports.hpp"
#include "app/tables/programs.hpp"
#include "common/float_order.hpp"
#include "engine/recruiting/rounding.hpp"

namespace quill::app {
namespace {

struct ClassRankingRow {
  const BoardProgram* program = nullptr;
  std::string conference;
  double points = -0.0;
  std::uint64_t signees = 0;
  std::array<std::uint64_t, 6> by_stars{};  // 0..5 stars
  double avg_stars = 0.0;
  const BoardRecruit* best = nullptr;
};

}  // namespace

Result<Json, AppError> class_rankings(SaveCall& call, const NoArgs&) {
  // 2-3. the board and the class's national ranks
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(call.db, call.game));
  const std::vector<std::uint64_t> national = board_class_ranks(board).national;
  // 4. the signees of each program, in class order
  std::map<std::int64_t, std::vector<std::size_t>> signees;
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
    if (const auto conf = conference_of.find(program.id); conf != conference_of.end()) {
      if (const auto a = abbrevs.find(conf->second); a != abbrevs.end()) row.conference = a->second;
    }
    if (const auto list = signees.find(program.id); list != signees.end() && !list->second.empty()) {
      std::uint64_t star_sum = 0;
      std::size_t best = list->second.front();
      for (const std::size_t i : list->second) {
        const BoardRecruit& r = board.recruits[i];
        row.points += class_points_of_rank(static_cast<std::int32_t>(national[i]));
        row.by_stars[std::min<std::size_t>(r.stars, 5)] += 1;
        star_sum += r.stars;
        if (national[i] < national[best]) best = i;
      }
      row.signees = list->second.size();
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
  for (const ClassRankingRow& row : rows) {
    w.begin_object();
    w.member("program_id", row.program->id);
    w.member("school", row.program->school);
    w.member("conference", row.conference);
    w.member("rank", ++rank);
    w.member("points", round_i32(row.points));
    w.member("signees", row.signees);
    w.member("five", row.by_stars[5]);
    w.member("four", row.by_stars[4]);
    w.member("three", row.by_stars[3]);
    w.member("two", row.by_stars[2]);
    w.member("one", row.by_stars[1]);
    w.member("avg_stars", row.avg_stars);
    if (row.best) {
      w.member("best", row.best->first_name + " " + row.best->last_name);
      w.member("best_id", row.best->id);
    } else {
      w.member_null("best");
      w.member_null("best_id");
    }
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
