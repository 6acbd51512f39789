/*
 * Gathers the recruiting header's figures from several loads into one plain answer struct, then
 * writes it as JSON in a single step. The week decides how much work is done: scouting capacity is
 * read in weeks 1 to 4, signing advice in week 5 and the class standing from week 5 on. Outside
 * those weeks the fields keep their zero or empty defaults, so the keys stay the same all season.
 * Totals are summed in 64 bits and capped only when the answer is filled.
 */
#include "app/recruiting/recruiting_state.hpp"

#include <algorithm>
#include <limits>

#include "app/recruiting/pitch_checks.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/scouting.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/signing_reports.hpp"
#include "app/tables/recruit_views.hpp"
#include "app/tables/recruiting.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// One coach with the pitches he has used this week and the most he may make.
struct StaffPitchRow {
  HeaderCoach coach;
  std::uint32_t used = 0;
  std::uint32_t max = 0;
};

// The coach's own fields sit one level down, where a member pointer of StaffPitchRow can't reach,
// so lambdas lift them out and the JSON object comes out flat.
constexpr json::Outs kStaffPitchOut{
    json::out("coach_id", [](const StaffPitchRow& s) { return s.coach.id; }),
    json::out("name", [](const StaffPitchRow& s) { return std::string_view(s.coach.name); }),
    json::out("role", [](const StaffPitchRow& s) { return std::string_view(s.coach.role); }),
    json::out("recruiting", [](const StaffPitchRow& s) { return static_cast<unsigned>(s.coach.recruiting); }),
    json::out("used", &StaffPitchRow::used),
    json::out("max", &StaffPitchRow::max)};

void write_json(json::Writer& w, const StaffPitchRow& s) { kStaffPitchOut.write(w, s); }

// The answer, its counts already capped to 32 bits.
struct RecruitingStateAnswer {
  std::int32_t week = 0;
  std::int32_t wave = 0;
  std::vector<StaffPitchRow> coaches;
  std::uint32_t scouts_used = 0;
  std::uint32_t scouts_max = 0;
  std::uint32_t coverage = 0;
  std::uint32_t open_slots = 0;
  // Filled in week 5 only, as is on_board; in other weeks the list is empty and the count 0.
  std::vector<std::int64_t> recommended_signings;
  std::uint32_t signed_up = 0;
  std::uint32_t on_board = 0;
  // Empty before week 5.
  std::optional<ClassStanding> standing;
};

// Two keys differ from their fields because signed and class are reserved words in C++.
constexpr json::Outs kRecruitingStateOut{
    json::out("week", &RecruitingStateAnswer::week),
    json::out("wave", &RecruitingStateAnswer::wave),
    json::out("coaches", &RecruitingStateAnswer::coaches),
    json::out("scouts_used", &RecruitingStateAnswer::scouts_used),
    json::out("scouts_max", &RecruitingStateAnswer::scouts_max),
    json::out("coverage", &RecruitingStateAnswer::coverage),
    json::out("open_slots", &RecruitingStateAnswer::open_slots),
    json::out("recommended_signings", &RecruitingStateAnswer::recommended_signings),
    json::out("signed", &RecruitingStateAnswer::signed_up),
    json::out("on_board", &RecruitingStateAnswer::on_board),
    json::out("class", &RecruitingStateAnswer::standing)};

struct SigningAdvice {
  std::vector<std::int64_t> recommended;
  std::uint32_t on_board = 0;
};

// What the staff would sign this wave with the recruits the user's program leads now.
Result<SigningAdvice, AppError> signing_advice(db::Connection& c, const GameRow& game, std::int64_t program) {
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(c, game));
  QUILL_TRY(const SigningReplay replay, replay_signing_waves(c, board));
  const CommitmentState& state = replay.state;
  const RecruitIndex index = index_recruits_by_id(board.recruits);
  // Built from every recruit on the board already signed to this program, so the projection knows
  // which positions the class has filled so far.
  PositionCounts signed_by_position{};
  for (const BoardRecruit& r : board.recruits) {
    if (r.signed_program == program) ++signed_by_position[position_index(r.position)];
  }
  const auto leaders = group_recruits_by_leader(state);
  const auto led = leaders.find(program);
  SigningAdvice out;
  // Counts the recruits still in the race for all programs, not just those this one leads; a
  // recruit leaves rankings when he is taken as signed.
  out.on_board = static_cast<std::uint32_t>(state.rankings.size());
  const auto p = std::find_if(board.programs.begin(), board.programs.end(),
                              [&](const BoardProgram& b) { return b.id == program; });
  // A program that leads nobody has no entry in leaders. The advice then stays empty, but on_board
  // is still reported.
  if (led != leaders.end() && p != board.programs.end()) {
    out.recommended = project_signings(*p, board.recruits, index, led->second, signed_by_position,
                                       open_slots_of(state, program), state.wave);
  }
  return out;
}

}  // namespace

Result<Json, AppError> recruiting_state(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  const std::int64_t p = call.program_id();
  const std::int64_t y = call.game.year;
  // 2. the calendar
  const std::int32_t week = call.game.recruiting_week;
  const std::int64_t wave = call.game.signing_wave;
  // 3. the coaches with their pitches this week and their allowance
  QUILL_TRY(auto coaches, load_header_coaches(c, p));
  std::vector<StaffPitchRow> staff;
  staff.reserve(coaches.size());
  // Not const, because each coach is moved into his row at the end of the pass. His id, recruiting
  // and role are read before that move and must stay ahead of it.
  for (HeaderCoach& h : coaches) {
    QUILL_TRY(const std::uint32_t used, count_coach_pitches(c, y, week, h.id));
    QUILL_TRY(const std::uint32_t max, pitch_allowance(c, p, h.recruiting, h.role));
    staff.push_back({std::move(h), used, max});
  }
  // 4. scouting, in the pitching weeks only
  std::uint64_t scouts_used = 0;
  // For example, coaches at 3 of 5 and 1 of 4 reports add up to 4 used of 9.
  std::uint64_t scouts_max = 0;
  if (week >= 1 && week <= 4) {
    QUILL_TRY(const auto capacity, scouting_capacity(c, call.game, week));
    for (const ScoutCapacity& s : capacity) {
      scouts_used += s.used;
      scouts_max += s.capacity;
    }
  }
  // 5. the roster places left
  QUILL_TRY(const auto counts, load_roster_counts(c, p, y));
  QUILL_TRY(const std::int64_t limit, load_roster_limit(c, p));
  // With a limit of 85, 60 returning and 20 signed, 5 places are open; with 70 returning the sum
  // is -5 and shows as 0.
  const std::int64_t open = std::max<std::int64_t>(limit - counts.returning - counts.signed_up, 0);
  // 6. the staff's advice while signing
  SigningAdvice advice;
  // The advice loads the whole board and replays the stored waves, so it is worked out only while
  // signing is open.
  if (week == 5) {
    QUILL_TRY(advice, signing_advice(c, call.game, p));
  }
  // 7. the class's rank once signing has begun
  std::optional<ClassStanding> standing;
  if (week >= 5) {
    // The largest wave number sets no cutoff, so the standing takes in the signings of every wave
    // stored so far.
    QUILL_TRY(standing, class_rank_after_wave(c, y, p, std::numeric_limits<std::int64_t>::max()));
  }
  // 8. the coverage
  QUILL_TRY(const std::uint32_t coverage, scouting_coverage(c, p));

  // 9. the answer
  const auto u32 = [](std::uint64_t v) { return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, UINT32_MAX)); };
  // Filled by position, with several neighbours of the same type, so the order here has to follow
  // the struct's. Moving out advice.recommended leaves advice.on_board readable further down.
  const RecruitingStateAnswer answer{week,
                                     static_cast<std::int32_t>(std::clamp<std::int64_t>(wave, INT32_MIN, INT32_MAX)),
                                     std::move(staff),
                                     u32(scouts_used),
                                     u32(scouts_max),
                                     coverage,
                                     u32(static_cast<std::uint64_t>(open)),
                                     std::move(advice.recommended),
                                     u32(static_cast<std::uint64_t>(std::max<std::int64_t>(counts.signed_up, 0))),
                                     advice.on_board,
                                     standing};
  json::Writer w;
  kRecruitingStateOut.write(w, answer);
  return json_from(w);
}

}  // namespace quill::app
