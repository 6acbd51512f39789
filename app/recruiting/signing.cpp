#include "app/recruiting/signing.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "app/app_log.hpp"
#include "app/recruiting/class_end.hpp"
#include "app/tables/game.hpp"
#include "app/tables/signing.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

AppError signing_failure(const SigningError& e) { return AppError::message(signing_error_text(e)); }

// A stored commitment the board no longer supports still happened: the player row says he
// signed. He leaves the race (or the unplaced list) and uses one of the program's slots.
void take_as_fact(CommitmentState& state, const Commitment& fact, const SigningError& why) {
  state.rankings.erase(fact.recruit_id);
  std::erase(state.unplaced, fact.recruit_id);
  auto& slots = state.open_slots[fact.program_id];
  if (slots > 0) --slots;
  state.made_commitments.push_back(fact);
  append_app_log(fmt::format("signing replay took the stored commitment of recruit {} to program {} in wave {} as "
                             "signed ({})",
                             fact.recruit_id, fact.program_id, fact.wave, signing_error_text(why)));
}

// One stored wave; stored commitments that no longer fit are taken as facts one by one.
Result<WaveOutcome, AppError> replay_wave(CommitmentState& state, WavePicks picks) {
  for (;;) {
    auto outcome = decide_commitments(state, picks);
    if (outcome) return std::move(outcome).value();
    const SigningError& e = outcome.error();
    auto list = picks.find(e.program_id);
    if (e.kind == SigningError::Kind::ListedTwice || list == picks.end() || list->second.empty()) {
      return unexpected(signing_failure(e));
    }
    // The recruit that does not fit: the one named, or for a roster too full the last one.
    auto& ids = list->second;
    const auto at = e.kind == SigningError::Kind::NotLeader ? std::find(ids.begin(), ids.end(), e.recruit_id)
                                                             : std::prev(ids.end());
    if (at == ids.end()) return unexpected(signing_failure(e));
    take_as_fact(state, Commitment{*at, e.program_id, state.wave}, e);
    ids.erase(at);
  }
}

std::uint32_t stored_wave_count(const RecruitingBoard& board) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(board.signing_wave, 0, UINT32_MAX));
}

}  // namespace

std::vector<std::int64_t> rank_programs_for_recruit(const RecruitingBoard& board, std::size_t r) {
  return rank_programs(static_cast<std::uint64_t>(board.seed), board.interest, board.recruits, board.programs, r);
}

std::int64_t jittered_interest(const RecruitingBoard& board, std::size_t r, std::size_t c) {
  return jittered_key(static_cast<std::uint64_t>(board.seed), board.interest[r][c], board.recruits[r].id,
                      board.programs[c].id);
}

RecruitIndex index_recruits_by_id(const std::vector<BoardRecruit>& recruits) {
  RecruitIndex index;
  for (std::size_t i = 0; i < recruits.size(); ++i) index.emplace_hint(index.end(), recruits[i].id, i);
  return index;
}

Result<SigningReplay, AppError> replay_signing_waves(db::Connection& c, const RecruitingBoard& board,
                                                     std::optional<std::int64_t> collect_for,
                                                     std::optional<std::uint32_t> last_wave) {
  SigningReplay out;
  CommitmentState& state = out.state;
  // 1. every recruit's ranked list
  for (std::size_t r = 0; r < board.recruits.size(); ++r) {
    state.rankings.emplace_hint(state.rankings.end(), board.recruits[r].id,
                                RecruitRanking{rank_programs_for_recruit(board, r), 0});
  }
  // 2. open slots from the rosters of earlier classes
  for (const BoardProgram& p : board.programs) state.open_slots[p.id] = open_roster_places(p);
  // 3. the first wave, full programs skipped
  skip_full_programs(state);
  // 4. how far to replay
  const std::uint32_t last = last_wave ? *last_wave : stored_wave_count(board);
  // 5. the stored rows by wave, then program, recruits ascending
  QUILL_TRY(const auto rows, load_year_commitments(c, board.year));
  std::map<std::int64_t, WavePicks> by_wave;
  for (const StoredCommitment& s : rows) by_wave[s.wave][s.program_id].push_back(s.recruit_id);
  // 6. each wave in turn; later rows are ignored
  for (std::uint32_t w = 1; w <= last; ++w) {
    const auto found = by_wave.find(w);
    QUILL_TRY(const WaveOutcome outcome,
              replay_wave(state, found == by_wave.end() ? WavePicks{} : std::move(found->second)));
    if (collect_for) {
      for (const auto& [recruit, program] : outcome.passed) {
        if (program == *collect_for) out.passed.insert(recruit);
      }
    }
  }
  return out;
}

Result<void, AppError> commit_signing_wave(db::Connection& c, const GameRow& game,
                                           std::optional<std::vector<std::int64_t>> picks, bool run_all) {
  // 1-2. signing must be open
  if (game.phase != Phase::Recruiting) return unexpected(AppError::refusal("signing isn't open"));
  if (game.recruiting_week != 5) return unexpected(AppError::refusal("signing isn't open"));

  // 3. the board and the state the stored waves left
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(c, game));
  QUILL_TRY(SigningReplay replay, replay_signing_waves(c, board));
  CommitmentState& state = replay.state;
  const RecruitIndex index = index_recruits_by_id(board.recruits);
  std::map<std::int64_t, std::size_t> program_at;
  for (std::size_t i = 0; i < board.programs.size(); ++i) program_at.emplace(board.programs[i].id, i);

  // 4. this class's signings per program and position
  std::map<std::int64_t, PositionCounts> signed_by_position;
  const auto count_signing = [&](const Commitment& m) {
    const auto r = index.find(m.recruit_id);
    if (r != index.end()) signed_by_position[m.program_id][position_index(board.recruits[r->second].position)] += 1;
  };
  for (const Commitment& m : state.made_commitments) count_signing(m);

  // 5. one transaction for every wave of the call
  QUILL_TRY(db::Transaction tx, db::Transaction::begin(c));
  QUILL_TRY(SigningWriter signings, SigningWriter::prepare(c));

  // 6-11. waves until the user must choose or nobody is left
  while (!state.rankings.empty()) {
    const auto leaders = group_recruits_by_leader(state);
    const std::optional<std::int64_t> user = game.user_program_id;
    const bool user_leads = user && leaders.contains(*user);
    if (user_leads && !run_all && !picks) return commit_transaction(tx);

    WavePicks wave_picks;
    for (const auto& [program, led] : leaders) {
      const std::uint32_t slots = open_slots_of(state, program);
      if (user && program == *user && !run_all) {
        std::vector<std::int64_t> mine = std::move(*picks);
        picks.reset();
        if (mine.size() > slots) return unexpected(AppError::refusal("more signings than open roster spots"));
        for (std::int64_t id : mine) {
          if (!std::binary_search(led.begin(), led.end(), id)) {
            return unexpected(AppError::refusal("you can only sign recruits you lead"));
          }
        }
        wave_picks.emplace(program, std::move(mine));
        continue;
      }
      const BoardProgram& bp = board.programs[program_at.at(program)];
      wave_picks.emplace(program, project_signings(bp, board.recruits, index, led, signed_by_position[program], slots,
                                                   state.wave));
    }

    auto outcome = decide_commitments(state, wave_picks);
    if (!outcome) return unexpected(signing_failure(outcome.error()));
    for (const Commitment& m : outcome->committed) {
      if (auto r = signings.store(m.recruit_id, m.program_id, game.year, m.wave); !r) return r;
      count_signing(m);
    }
    if (auto r = count_signing_wave(c); !r) return r;
    picks.reset();
  }

  // 12. the class is decided
  if (auto r = finish_recruiting_class(c, game); !r) return r;
  // 13. commit
  return commit_transaction(tx);
}

}  // namespace quill::app
