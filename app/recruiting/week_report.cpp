/*
 * Rebuilds where the user's program stood with its targets before the last pitching week and
 * compares that with where it stands now. The board gives today's interest; taking off the
 * reported week's gains gives the earlier row, and programs_ahead ranks both rows by the same key.
 * Recruits whose set of programs ahead changed become TargetMove records, which are sorted and
 * written as JSON beside the week's counts and the busiest rivals. Nothing is saved: each call
 * works from freshly loaded rows.
 */
#include "app/recruiting/week_report.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "app/recruiting/recruit_board.hpp"
#include "app/shared/json_forms.hpp"
#include "app/tables/recruit_views.hpp"
#include "common/json/out.hpp"
#include "engine/recruiting/signing.hpp"

namespace quill::app {
namespace {

constexpr std::size_t kPassersShown = 3;
constexpr std::size_t kRivalsShown = 5;

struct TargetMove {
  const BoardRecruit* recruit = nullptr;
  // Places count from 1, as one more than the number of programs ahead, so 1 means the lead.
  std::uint64_t before = 0;
  std::uint64_t after = 0;
  std::vector<std::size_t> passed_by;  // board positions, at most three
  // How many programs the user went past, counted in full, unlike passed_by, which is cut short.
  std::uint64_t passed = 0;
};

// Leads lost, leads taken, places lost, then the rest.
int move_category(const TargetMove& m) {
  if (m.before == 1 && m.after > 1) return 0;
  if (m.before > 1 && m.after == 1) return 1;
  if (m.after > m.before) return 2;
  // Reached by a gain that stops short of the lead, such as 5 to 3, and by an unchanged place
  // where one program ahead was exchanged for another.
  return 3;
}

std::int32_t wrapping_sub(std::int32_t a, std::int32_t b) {
  // Unsigned arithmetic wraps where signed overflow would be undefined: the lowest 32-bit value
  // less 1 becomes the highest.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int64_t key_on(const RecruitingBoard& board, std::size_t r, std::size_t p, const std::vector<std::int32_t>& row) {
  // Seed and ids are the same for both rows, so only a change of interest can alter a program's
  // key between before and after.
  return jittered_key(static_cast<std::uint64_t>(board.seed), row[p], board.recruits[r].id, board.programs[p].id);
}

// A program as the report's lists show it: its school and colours.
constexpr json::Outs kProgramFaceOut{
    json::out("school", &BoardProgram::school),
    json::out("colors", [](const BoardProgram& p) { return ProgramColors{p.primary_color, p.secondary_color}; })};

// The week's counts as the answer opens with them.
struct WeekCounts {
  std::int32_t week = 0;
  std::uint32_t targets = 0;
  std::uint32_t leading_before = 0;
  std::uint32_t leading_after = 0;
  std::uint32_t open_slots = 0;
  std::uint32_t pitches = 0;
  std::int32_t gained = 0;
  std::uint32_t busts = 0;
};

constexpr json::Outs kWeekCountsOut{json::out("week", &WeekCounts::week),
                                    json::out("targets", &WeekCounts::targets),
                                    json::out("leading_before", &WeekCounts::leading_before),
                                    json::out("leading_after", &WeekCounts::leading_after),
                                    json::out("open_slots", &WeekCounts::open_slots),
                                    json::out("pitches", &WeekCounts::pitches),
                                    json::out("gained", &WeekCounts::gained),
                                    json::out("busts", &WeekCounts::busts)};

constexpr json::Outs kTargetMoveOut{json::out("before", &TargetMove::before), json::out("after", &TargetMove::after)};

}  // namespace

std::vector<std::size_t> programs_ahead(const RecruitingBoard& board, std::size_t r, std::size_t u,
                                        const std::vector<std::int32_t>& interest_row) {
  const std::int64_t k = key_on(board, r, u, interest_row);
  std::vector<std::size_t> out;
  // Walking the columns upwards leaves the result sorted, which the set differences in the report
  // depend on.
  for (std::size_t p = 0; p < board.programs.size(); ++p) {
    if (p != u && key_on(board, r, p, interest_row) > k) out.push_back(p);
  }
  return out;
}

Result<Json, AppError> recruiting_week_report(SaveCall& call, const NoArgs&) {
  // 1. a pitching week that has ended, and a program
  const GameRow& game = call.game;
  // The week counter has already moved on when a week is reported: 2 reports week 1, and 5 reports
  // week 4.
  if (game.phase != Phase::Recruiting || game.recruiting_week < 2 || game.recruiting_week > 5) {
    return unexpected(AppError::refusal("no recruiting week to report"));
  }
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  // 2. the board
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(call.db, game));
  // The game may name a program that has no column on this board, so the id alone is not enough.
  const auto u = user_column(board);
  if (!u) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t user = board.programs[*u].id;
  std::map<std::int64_t, std::size_t> position_of;
  for (std::size_t i = 0; i < board.programs.size(); ++i) position_of.emplace(board.programs[i].id, i);

  // 3. the reported week's pitches by recruit
  const std::int32_t week = game.recruiting_week - 1;
  QUILL_TRY(const auto pitches, load_week_pitches(call.db, board.year, week));
  std::map<std::int64_t, std::vector<std::pair<std::size_t, std::int32_t>>> by_recruit;
  for (const WeekPitch& p : pitches) {
    const auto at = position_of.find(p.program_id);
    // A pitch by a program off the board has no interest column to correct, so the report fails
    // rather than give a wrong earlier place.
    if (at == position_of.end()) return unexpected(AppError::damaged(fmt::format("no program {}", p.program_id)));
    by_recruit[p.recruit_id].emplace_back(at->second, p.gain);
  }
  // 4. the targets: stars, and every recruit pitched this year
  QUILL_TRY(const auto favorites, load_favorite_ids(call.db));
  // 5. open places and the user's own week
  const std::uint32_t open_slots = open_roster_places(board.programs[*u]);
  std::uint32_t own_pitches = 0;
  std::uint32_t busts = 0;
  // Summed in 64 bits and clamped to the 32-bit range only when the answer is written.
  std::int64_t gained = 0;
  for (const WeekPitch& p : pitches) {
    if (p.program_id != user) continue;
    ++own_pitches;
    gained += p.gain;
    if (p.busted) ++busts;
  }

  // 6. each target in class order
  std::uint32_t targets = 0;
  std::uint32_t leading_before = 0;
  std::uint32_t leading_after = 0;
  std::map<std::size_t, std::uint32_t> rival_counts;
  std::vector<TargetMove> moves;
  for (std::size_t r = 0; r < board.recruits.size(); ++r) {
    const BoardRecruit& recruit = board.recruits[r];
    if (!favorites.contains(recruit.id) && !board.pitch_gains.contains({recruit.id, user})) continue;
    ++targets;
    const std::vector<std::int32_t>& after_row = board.interest[r];
    std::vector<std::int32_t> before_row = after_row;
    if (const auto week_pitches = by_recruit.find(recruit.id); week_pitches != by_recruit.end()) {
      for (const auto& [p, gain] : week_pitches->second) {
        // Only this week's gains come off. With interest 40 now and pitches of 6 and 3 by one
        // program, its earlier value is 31.
        before_row[p] = wrapping_sub(before_row[p], gain);
        // Counted inside the target loop, so a rival's pitches to recruits the user is not after
        // are left out.
        if (p != *u) ++rival_counts[p];
      }
    }
    const std::vector<std::size_t> ahead_before = programs_ahead(board, r, *u, before_row);
    const std::vector<std::size_t> ahead_after = programs_ahead(board, r, *u, after_row);
    // Both lead counts come before the skip below, so targets that did not move are still counted.
    if (ahead_before.empty()) ++leading_before;
    if (ahead_after.empty()) ++leading_after;
    // The sets are compared, not their sizes: {2} becoming {5} keeps the user second but is still
    // a move, with one passer and one passed.
    if (ahead_before == ahead_after) continue;
    TargetMove m;
    m.recruit = &recruit;
    m.before = ahead_before.size() + 1;
    m.after = ahead_after.size() + 1;
    std::vector<std::size_t> passers;
    std::set_difference(ahead_after.begin(), ahead_after.end(), ahead_before.begin(), ahead_before.end(),
                        std::back_inserter(passers));
    std::vector<std::size_t> dropped;
    std::set_difference(ahead_before.begin(), ahead_before.end(), ahead_after.begin(), ahead_after.end(),
                        std::back_inserter(dropped));
    m.passed = dropped.size();
    // The strongest passers must come first before the cut to kPassersShown, or the list would
    // keep the lowest columns instead.
    std::stable_sort(passers.begin(), passers.end(), [&](std::size_t a, std::size_t b) {
      return key_on(board, r, a, after_row) > key_on(board, r, b, after_row);
    });
    if (passers.size() > kPassersShown) passers.resize(kPassersShown);
    m.passed_by = std::move(passers);
    moves.push_back(std::move(m));
  }
  // 8. the order of the moves
  std::stable_sort(moves.begin(), moves.end(), [](const TargetMove& a, const TargetMove& b) {
    if (move_category(a) != move_category(b)) return move_category(a) < move_category(b);
    if (a.recruit->stars != b.recruit->stars) return a.recruit->stars > b.recruit->stars;
    // Moves still equal here keep class order, because the sort is stable.
    return a.after < b.after;
  });
  // 9. the busiest rivals
  std::vector<std::pair<std::size_t, std::uint32_t>> rivals(rival_counts.begin(), rival_counts.end());
  std::stable_sort(rivals.begin(), rivals.end(), [&](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    return board.programs[a.first].school < board.programs[b.first].school;
  });
  // The total covers every rival found, not just the kRivalsShown that are listed.
  std::uint32_t rival_pitches = 0;
  for (const auto& [p, n] : rivals) rival_pitches += n;

  // 10. the answer
  json::Writer w;
  w.begin_object();
  // WeekCounts is filled by position, so these values must follow the order of its fields; two
  // swapped counts would still compile.
  kWeekCountsOut.write_members(
      w, WeekCounts{week, targets, leading_before, leading_after, open_slots, own_pitches,
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(gained, INT32_MIN, INT32_MAX)), busts});
  w.key("moves");
  w.begin_array();
  for (const TargetMove& m : moves) {
    w.begin_object();
    write_recruit_head(w, *m.recruit);
    kTargetMoveOut.write_members(w, m);
    w.key("passed_by");
    w.begin_array();
    for (const std::size_t p : m.passed_by) kProgramFaceOut.write(w, board.programs[p]);
    w.end_array();
    w.member("passed", m.passed);
    w.end_object();
  }
  w.end_array();
  w.key("rivals");
  w.begin_array();
  for (std::size_t i = 0; i < std::min(kRivalsShown, rivals.size()); ++i) {
    w.begin_object();
    // Members go straight into the open object so that pitches can sit beside them, while
    // passed_by writes each program as an object of its own.
    kProgramFaceOut.write_members(w, board.programs[rivals[i].first]);
    w.member("pitches", rivals[i].second);
    w.end_object();
  }
  w.end_array();
  w.member("rival_pitches", rival_pitches);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
