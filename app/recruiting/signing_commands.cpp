#include "app/recruiting/signing_commands.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "app/game_state.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/signing_reports.hpp"
#include "app/tables/recruit_views.hpp"
#include "app/tables/signing.hpp"
#include "app/unlocks/check_unlocks.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// The recruit is a copy: the board he was read from is gone by the time the report is written.
struct SigningMove {
  BoardRecruit recruit;
  LineStanding before;
  LineStanding after;
};

struct SigningReport {
  std::int64_t first_wave = 0;
  std::int64_t last_wave = 0;
  std::vector<CommitmentRow> signed_up;
  std::vector<CommitmentRow> lost;
  std::set<std::int64_t> passed;  // the "lost" recruits the user's program once led and let go
  std::vector<SigningMove> moves;
  std::vector<CommitmentRow> national;
  std::int64_t national_count = 0;
  ClassStanding class_before;
  ClassStanding class_after;
  bool done = false;
};

// A recruit picked twice would be caught by the wave itself, but only as a damaged save; it is
// the user's slip, so it is refused as such before anything runs.
Result<void, AppError> check_distinct_picks(const GameRow& game, const std::vector<std::int64_t>& picks) {
  if (game.phase != Phase::Recruiting || game.recruiting_week != 5 || !game.user_program_id) return {};
  std::set<std::int64_t> seen;
  for (const std::int64_t id : picks) {
    if (!seen.insert(id).second) {
      return unexpected(AppError::refusal(fmt::format("program {} listed recruit {} twice", *game.user_program_id, id)));
    }
  }
  return {};
}

// The user's pitched recruits still in the race with fewer programs ahead of him than before.
Result<std::vector<SigningMove>, AppError> signing_moves(db::Connection& c, const RecruitingBoard& board,
                                                         std::int64_t program, std::int64_t w0, std::int64_t w1,
                                                         std::set<std::int64_t>& passed) {
  const auto wave = [](std::int64_t w) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(w, 0, UINT32_MAX)); };
  QUILL_TRY(SigningReplay after, replay_signing_waves(c, board, program, wave(w1)));
  passed = std::move(after.passed);
  QUILL_TRY(const SigningReplay before, replay_signing_waves(c, board, std::nullopt, wave(w0)));
  std::vector<SigningMove> moves;
  for (const BoardRecruit& r : board.recruits) {
    if (!board.pitch_gains.contains({r.id, program})) continue;
    const auto b = recruit_standing(before.state, r.id, program);
    const auto a = recruit_standing(after.state, r.id, program);
    if (!b || !a || b->ahead.empty() || a->ahead.size() >= b->ahead.size()) continue;
    moves.push_back({r, recruit_rival_programs(board.programs, before.state.open_slots, *b),
                     recruit_rival_programs(board.programs, after.state.open_slots, *a)});
  }
  std::stable_sort(moves.begin(), moves.end(), [](const SigningMove& x, const SigningMove& y) {
    if (x.recruit.stars != y.recruit.stars) return x.recruit.stars > y.recruit.stars;
    return x.after.place < y.after.place;
  });
  return moves;
}

Result<SigningReport, AppError> signing_report(db::Connection& c, std::int64_t w0) {
  // 5. the row and the waves run: read again, since the waves of this call moved its wave
  // and week on
  QUILL_TRY(const GameRow game, load_game_row(c));
  SigningReport report;
  report.first_wave = w0 + 1;
  report.last_wave = game.signing_wave;
  const std::int64_t year = game.year;
  const std::optional<std::int64_t> program = game.user_program_id;
  // 6-7. the commitments of these waves
  if (program) {
    QUILL_TRY(report.signed_up, load_wave_commitments(c, year, w0, WaveFilter::ProgramSignees, *program));
    QUILL_TRY(report.lost, load_wave_commitments(c, year, w0, WaveFilter::LostTargets, *program));
  }
  QUILL_TRY(report.national, load_wave_commitments(c, year, w0, WaveFilter::NationTop, kNationTopSignings));
  QUILL_TRY(report.national_count, count_commitments_after(c, year, w0));
  // 8. the user's moves up his recruits' lines
  if (program) {
    QUILL_TRY(const RecruitingBoard board, load_recruiting_board(c, game));
    QUILL_TRY(report.moves, signing_moves(c, board, *program, w0, report.last_wave, report.passed));
  }
  // 9. the class before and after
  QUILL_TRY(report.class_before, class_rank_after_wave(c, year, program, w0));
  QUILL_TRY(report.class_after, class_rank_after_wave(c, year, program, report.last_wave));
  // 10. the class complete
  report.done = game.recruiting_week == 6;
  return report;
}

constexpr json::Outs kCommitmentOut{
    json::out("recruit_id", &CommitmentRow::recruit_id),
    json::out("name", &CommitmentRow::name),
    json::out("position", &CommitmentRow::position),
    json::out("stars", [](const CommitmentRow& r) { return static_cast<unsigned>(r.stars); }),
    json::out("national_rank", &CommitmentRow::national_rank),
    json::out("school", &CommitmentRow::school),
    json::out("colors", &CommitmentRow::colors),
    json::out("wave", &CommitmentRow::wave)};

constexpr json::Outs kSigningMoveOut{json::out("before", &SigningMove::before),
                                     json::out("after", &SigningMove::after)};

// A commitment as a report's lists show it: whether the user's program let him go besides.
struct ShownCommitment {
  const CommitmentRow* row = nullptr;
  bool passed = false;
};

void write_json(json::Writer& w, const ShownCommitment& c) {
  w.begin_object();
  kCommitmentOut.write_members(w, *c.row);
  w.member("passed", c.passed);
  w.end_object();
}

std::vector<ShownCommitment> shown(const std::vector<CommitmentRow>& rows, const std::set<std::int64_t>* passed) {
  std::vector<ShownCommitment> out;
  out.reserve(rows.size());
  for (const CommitmentRow& r : rows) out.push_back({&r, passed != nullptr && passed->contains(r.recruit_id)});
  return out;
}

void write_json(json::Writer& w, const SigningMove& m) {
  w.begin_object();
  write_recruit_head(w, m.recruit);
  kSigningMoveOut.write_members(w, m);
  w.end_object();
}

constexpr json::Outs kSigningReportOut{
    json::out("first_wave", &SigningReport::first_wave),
    json::out("last_wave", &SigningReport::last_wave),
    json::out("signed", [](const SigningReport& r) { return shown(r.signed_up, nullptr); }),
    json::out("lost", [](const SigningReport& r) { return shown(r.lost, &r.passed); }),
    json::out("moves", &SigningReport::moves),
    json::out("national", [](const SigningReport& r) { return shown(r.national, nullptr); }),
    json::out("national_count", &SigningReport::national_count),
    json::out("class_before", &SigningReport::class_before),
    json::out("class_after", &SigningReport::class_after),
    json::out("done", &SigningReport::done)};

Result<std::string, AppError> state_json(SaveCall& call) {
  QUILL_TRY(auto state, build_game_state(call.db, call.save.save_id));
  return game_state_json(std::move(state));
}

}  // namespace

Result<Json, AppError> sign_recruits(SaveCall& call, const SignRecruitsArgs& args) {
  // 2. the waves stored before this call
  const std::int64_t w0 = call.game.signing_wave;
  // 3. the user's picks for the next wave he leads, and the waves up to the one after it
  QUILL_TRY(check_distinct_picks(call.game, args.recruit_ids));
  QUILL_TRY(commit_signing_wave(call.db, call.game, args.recruit_ids, false));
  // 4. achievements
  check_unlocks(call.save);
  // 5-10. the report of these waves
  QUILL_TRY(const SigningReport report, signing_report(call.db, w0));
  // 11. the state and the report
  QUILL_TRY(const std::string state, state_json(call));
  json::Writer w;
  w.begin_object();
  w.key("game");
  w.raw(state);
  w.key("report");
  kSigningReportOut.write(w, report);
  w.end_object();
  return json_from(w);
}

Result<Json, AppError> finish_signing(SaveCall& call, const NoArgs&) {
  QUILL_TRY(commit_signing_wave(call.db, call.game, std::nullopt, true));
  check_unlocks(call.save);
  QUILL_TRY(std::string state, state_json(call));
  return Json{std::move(state)};
}

}  // namespace quill::app
