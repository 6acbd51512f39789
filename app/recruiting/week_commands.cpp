/*
 * Carries out the two commands that act on a whole pitching week: ending it, and letting the staff
 * scout and pitch for the user. Both check that the save is writable and drop a finished pitch
 * before anything else. The automatic week chooses its targets once from the loaded board, then
 * scouts, plans and pitches from that same list. The reports are written one by one, and the
 * pitches follow in a transaction of their own. Each pitch also updates the board in memory, so
 * the places reported reflect the gains made so far.
 */
#include "app/recruiting/week_commands.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/game_state.hpp"
#include "app/recruiting/pitch_checks.hpp"
#include "app/recruiting/pitch_commands.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/scouting.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/staff_targets.hpp"
#include "app/recruiting/suggestions.hpp"
#include "app/recruiting/week_advance.hpp"
#include "app/recruiting/weeks.hpp"
#include "app/tables/recruit_views.hpp"
#include "app/tables/recruiting.hpp"
#include "app/tables/signing.hpp"
#include "app/tables/table_io.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// Points into the board's recruits, so the board must outlive the row and its recruit list must
// not be resized meanwhile.
struct AutoScoutRow {
  const BoardRecruit* recruit = nullptr;
};
// The recruit pointer borrows from the board as in AutoScoutRow. The places before and after come
// from interest_place, where 1 is the top of the recruit's list.
struct AutoPitchRow {
  const BoardRecruit* recruit = nullptr;
  std::string coach;
  std::int32_t gain = 0;
  std::uint64_t before = 0;
  std::uint64_t after = 0;
};

// The recruit is left out here because write_recruit_head writes his part into the same object
// just before these members.
constexpr json::Outs kAutoPitchOut{json::out("coach", &AutoPitchRow::coach),
                                   json::out("gain", &AutoPitchRow::gain),
                                   json::out("before", &AutoPitchRow::before),
                                   json::out("after", &AutoPitchRow::after)};

// Both arrays are written even when empty, so a week with nothing to do answers with two empty
// lists rather than missing keys.
std::string auto_week_json(const std::vector<AutoScoutRow>& scouted, const std::vector<AutoPitchRow>& pitches) {
  json::Writer w;
  w.begin_object();
  w.key("scouted");
  w.begin_array();
  for (const AutoScoutRow& s : scouted) {
    w.begin_object();
    write_recruit_head(w, *s.recruit);
    w.end_object();
  }
  w.end_array();
  w.key("pitches");
  w.begin_array();
  for (const AutoPitchRow& p : pitches) {
    w.begin_object();
    write_recruit_head(w, *p.recruit);
    kAutoPitchOut.write_members(w, p);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return w.take();
}

// Signed overflow is undefined, so the sum is made in unsigned arithmetic and wraps: 2147483647
// plus 1 gives -2147483648.
std::int32_t wrapping_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Steps 12-15: scouting before any pitch, each report written on its own.
Result<std::vector<AutoScoutRow>, AppError> auto_scout(db::Connection& c, const GameRow& game,
                                                       const RecruitingBoard& board,
                                                       const std::vector<TargetCandidate>& candidates,
                                                       const std::vector<std::int64_t>& targets) {
  // The game must have a user program; reading an empty optional here is undefined.
  const std::int64_t program = *game.user_program_id;
  QUILL_TRY(const auto scouted, load_scouted_ids(c, program));
  QUILL_TRY(const auto capacity, scouting_capacity(c, game, game.recruiting_week));
  std::uint64_t left = 0;
  // A scout past his capacity counts as 0 and does not eat into the others: 1 used of 3 and 4 used
  // of 2 leave 2 in all.
  for (const ScoutCapacity& s : capacity) left += s.capacity > s.used ? s.capacity - s.used : 0;

  const RecruitingAiParams params;
  const std::uint32_t weeks_left = weeks_left_in_pitching(game.recruiting_week);
  const double v = standard_pitch_gain(board.seed);
  std::vector<AutoCandidate> list;
  std::size_t position = 0;
  // Recruits who already have a report are left out of the walk, so no scouting goes on them
  // again.
  while (auto next = next_auto_candidate(board, candidates, scouted, targets, params.star_weights, weeks_left, v,
                                         position)) {
    list.push_back(*next);
  }
  sort_auto_candidates(list, board_class_ranks(board).national);

  std::vector<AutoScoutRow> out;
  // The cut comes after the sort, so a short allowance goes to targeted recruits first and then to
  // the highest values. With 6 reports left and 4 candidates, 4 are sent.
  const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(left, list.size()));
  for (std::size_t i = 0; i < take; ++i) {
    const BoardRecruit& r = board.recruits[list[i].recruit_index];
    // The first failure ends the loop and becomes the answer, and the remaining recruits are not
    // scouted.
    QUILL_TRY(scout_recruit(c, game, r.id));
    out.push_back({&r});
  }
  return out;
}

// Steps 16-19: the staff's pitches left this week and the plan for them.
Result<std::vector<PlannedPitch>, AppError> auto_pitch_plan(db::Connection& c, const GameRow& game,
                                                            const RecruitingBoard& board,
                                                            const std::vector<TargetCandidate>& candidates,
                                                            const std::vector<std::int64_t>& targets,
                                                            const std::vector<StaffRecruiter>& staff) {
  const std::int64_t program = *game.user_program_id;
  QUILL_TRY(const auto pitched, load_week_pitched_ids(c, game.year, game.recruiting_week, program));
  std::vector<StaffAllowance> slots;
  slots.reserve(staff.size());
  for (const StaffRecruiter& s : staff) {
    QUILL_TRY(const std::uint32_t allowed, pitch_allowance(c, program, s.recruiting, s.role));
    QUILL_TRY(const std::uint32_t used, count_coach_pitches(c, game.year, game.recruiting_week, s.id));
    // A coach with no pitches left stays in the list with 0. The comparison guards the unsigned
    // subtraction, which would otherwise wrap when more were used than allowed.
    slots.push_back({s.id, static_cast<std::uint8_t>(s.recruiting), allowed > used ? allowed - used : 0});
  }
  // Targets this program has already pitched this week are taken out before planning, so the plan
  // is made only for the rest.
  const std::vector<std::int64_t> to_pitch = collect_ids_not_in_set(targets, pitched);
  return plan_ai_pitches(to_pitch, candidates, slots, weeks_left_in_pitching(game.recruiting_week),
                         standard_pitch_gain(board.seed), RecruitingAiParams{});
}

// Step 20: every planned pitch played to its end and written, all or none.
Result<std::vector<AutoPitchRow>, AppError> auto_pitches(db::Connection& c, const GameRow& game,
                                                         RecruitingBoard& board, std::size_t u,
                                                         const std::vector<PlannedPitch>& plan,
                                                         const std::vector<StaffRecruiter>& staff) {
  // The index and the recruit references below hold through the loop because only interest numbers
  // change, not the recruit list.
  const RecruitIndex index = index_recruits_by_id(board.recruits);
  const BoardProgram& program = board.programs[u];
  // Opened before the first insert, so an error return inside the loop leaves with nothing
  // committed.
  QUILL_TRY(db::Transaction tx, db::Transaction::begin(c));
  std::vector<AutoPitchRow> out;
  for (const PlannedPitch& planned : plan) {
    const std::size_t r = index.at(planned.recruit_id);
    const BoardRecruit& recruit = board.recruits[r];
    // The plan was made from this same staff list, so a coach id that isn't found is reported as
    // damaged data rather than as a refusal.
    const auto coach =
        std::find_if(staff.begin(), staff.end(), [&](const StaffRecruiter& s) { return s.id == planned.coach_id; });
    if (coach == staff.end()) return unexpected(AppError::damaged(fmt::format("no coach {}", planned.coach_id)));
    PitchOpening pitch = open_pitch_session(game.seed, game.year, game.recruiting_week, recruit.id, coach->recruiting,
                                            recruit.stars, program.prestige);
    const std::int32_t gain = run_pitch(pitch.session, pitch.rng);
    const PitchRow row{game.year, game.recruiting_week, recruit.id, program.id, coach->id, gain, false};
    QUILL_TRY(insert_pitch_row(c, row));
    // A pitched recruit is also starred, within the same transaction as his pitch.
    QUILL_TRY(favorite_recruit(c, recruit.id));
    // The place before must be read ahead of the interest update and the place after behind it. At
    // 400 against rivals on 450 and 600 the place is 3; a gain of 100 makes it 500 and place 2.
    AutoPitchRow shown{&recruit, coach->name, gain, interest_place(board, r, u), 0};
    board.interest[r][u] = wrapping_add(board.interest[r][u], gain);
    shown.after = interest_place(board, r, u);
    out.push_back(std::move(shown));
  }
  QUILL_TRY(commit_transaction(tx));
  return out;
}

}  // namespace

// If the signing waves fail after the fourth week, the caller gets that error and no state,
// although the week has already moved on.
CommandResult cmd_end_recruiting_week(Session& session, const Args&) {
  return answer(with_open_save(session, [&](OpenSave& save) -> Result<Json, AppError> {
    QUILL_TRY(check_save_writable(save));
    // 2-3. an open pitch blocks the week's end; a finished one is dropped
    QUILL_TRY(drop_finished_pitch(save));
    // 4. the other programs' week, and after the fourth the first signing waves
    QUILL_TRY(advance_recruiting_week(save.connection));
    // 5. the state after it
    QUILL_TRY(auto state, build_game_state(save.connection, save.save_id));
    return Json{game_state_json(std::move(state))};
  }));
}

// The recruiting week stays where it is; moving it on is left to cmd_end_recruiting_week. A second
// call in the same week works with whatever scouting and pitches the first one left.
CommandResult cmd_auto_recruit_week(Session& session, const Args&) {
  return answer(with_open_save(session, [&](OpenSave& save) -> Result<Json, AppError> {
    QUILL_TRY(check_save_writable(save));
    db::Connection& c = save.connection;
    // 2. an open pitch blocks it; from here on the slot is empty
    QUILL_TRY(drop_finished_pitch(save));
    // 3. a pitching week and a program
    QUILL_TRY(const GameRow game, load_game_row(c));
    // Refusing here comes before the board is loaded and before any report or pitch is written.
    QUILL_TRY(check_pitching_week(game));
    // 4. the board with the user's program on it
    QUILL_TRY(RecruitingBoard board, load_recruiting_board(c, game));
    const auto u = user_column(board);
    if (!u) return unexpected(AppError::refusal("choose a program first"));
    // 5-10. the staff's targets, the recruits pitched this year kept
    const std::vector<TargetCandidate> candidates = score_target_candidates(board, *u, false);
    // Built in class order, the order the targeting receives them in.
    std::vector<std::int64_t> current;
    for (const BoardRecruit& r : board.recruits) {
      // Only the presence of the recruit and program pair is tested, so a pitch that gained 0 or
      // less still keeps him as a current target.
      if (board.pitch_gains.contains({r.id, board.programs[*u].id})) current.push_back(r.id);
    }
    const std::vector<std::int64_t> targets = staff_targets(board, *u, current, candidates, game.recruiting_week);
    // 11-15. scouting, every report from this row: a report leaves the row as it is
    QUILL_TRY(const auto scouted, auto_scout(c, game, board, candidates, targets));
    // 16-19. the plan
    QUILL_TRY(const auto staff, load_staff_recruiters(c, *game.user_program_id));
    // The same staff list goes to the plan and to the pitches, which lets the second find each
    // coach the first names.
    QUILL_TRY(const auto plan, auto_pitch_plan(c, game, board, candidates, targets, staff));
    // 20-21. the pitches
    QUILL_TRY(const auto pitches, auto_pitches(c, game, board, *u, plan, staff));
    // 22. the report
    return Json{auto_week_json(scouted, pitches)};
  }));
}

}  // namespace quill::app
