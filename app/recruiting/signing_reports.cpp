/*
 * Ranks a program's recruiting class against the others as of one wave, and describes the programs
 * around a given one on a single recruit's line. The ranking sums points per program from the
 * ranked signees, sorts the schools by those sums and reads the place off the sorted order. The
 * line report needs no database: it looks up schools, colors and open places for ids the caller
 * has already put in order.
 */
#include "app/recruiting/signing_reports.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/tables/signing.hpp"

namespace quill::app {

Result<ClassStanding, AppError> class_rank_after_wave(db::Connection& c, std::int64_t year,
                                                      std::optional<std::int64_t> program, std::int64_t wave) {
  // 1. nothing to rank
  if (!program) return ClassStanding{};
  // 2. points per program from its ranked signees
  QUILL_TRY(const auto signees, load_ranked_signees(c, year, wave));
  std::map<std::int64_t, double> points;
  for (const RankedSignee& s : signees) {
    points[s.program_id] += class_points_of_rank(static_cast<std::int32_t>(s.national_rank));
  }
  // 3. every program
  QUILL_TRY(auto schools, load_program_schools(c, points));
  // 4. points descending, then school by bytes; equal in both keep the table's order
  std::stable_sort(schools.begin(), schools.end(), [](const ProgramPoints& a, const ProgramPoints& b) {
    if (a.points != b.points) return a.points > b.points;
    return a.school < b.school;
  });
  // 5. rank and rounded points
  ClassStanding out;
  const auto at =
      std::find_if(schools.begin(), schools.end(), [&](const ProgramPoints& p) { return p.id == *program; });
  // The distance from the front is zero-based, so the first school gets rank 1. A program missing
  // from the list keeps the default rank.
  if (at != schools.end()) out.rank = static_cast<std::uint64_t>(at - schools.begin()) + 1;
  // The order above used the unrounded sums; rounding is for the answer only, so 120.4 ranks above
  // 119.6 though both show 120.
  if (const auto it = points.find(*program); it != points.end()) {
    const double r = std::round(it->second);
    // Casting a double outside the target's range is undefined, so both ends are clamped first.
    // NaN is tested before them because it fails both comparisons and would reach the cast.
    out.points = std::isnan(r) ? 0
                 : r >= 2147483647.0 ? std::numeric_limits<std::int32_t>::max()
                 : r <= -2147483648.0 ? std::numeric_limits<std::int32_t>::min()
                                      : static_cast<std::int32_t>(r);
  }
  return out;
}

LineStanding recruit_rival_programs(const std::vector<BoardProgram>& programs,
                                    const std::map<std::int64_t, std::uint32_t>& open_slots,
                                    const RecruitStanding& standing) {
  // An id with no board program keeps an empty school and default colors, and one with no slot
  // entry shows 0 open.
  const auto shown = [&](std::int64_t id) {
    StandingProgram s;
    const auto p = std::find_if(programs.begin(), programs.end(), [&](const BoardProgram& b) { return b.id == id; });
    if (p != programs.end()) {
      s.school = p->school;
      s.colors = ProgramColors{p->primary_color, p->secondary_color};
    }
    const auto o = open_slots.find(id);
    s.open = o == open_slots.end() ? 0 : o->second;
    return s;
  };
  LineStanding out;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, standing.ahead.size()); ++i) out.ahead.push_back(shown(standing.ahead[i]));
  if (standing.next) out.next = shown(*standing.next);
  // Counts everyone ahead, not just those listed: with five ahead, three are shown and the place
  // is 6.
  out.place = standing.ahead.size() + 1;
  out.out = standing.out;
  return out;
}

}  // namespace quill::app
