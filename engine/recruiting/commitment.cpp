/*
 * Runs the signing race in waves over a shared CommitmentState. Each recruit has a ranked list of
 * programs and a cursor, and the program under the cursor leads him. A wave checks the picks, lets
 * leaders sign or pass, then moves cursors beyond full programs and drops recruits whose lists ran
 * out. Reading a leader needs the cursor inside the list, which skip_full_programs ensures for
 * every ranking it keeps.
 */
#include "engine/recruiting/commitment.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace quill {
namespace {

// Returns the first broken rule and changes nothing, so decide_commitments can refuse a whole wave
// with the state untouched.
std::optional<SigningError> validate(const CommitmentState& state, const WavePicks& picks) {
  for (const auto& [program, list] : picks) {
    // 1. never more than the open slots
    const std::uint32_t slots = open_slots_of(state, program);
    if (list.size() > slots) {
      return SigningError{SigningError::Kind::OverSlots, program, 0, list.size(), slots};
    }
    // 2. only recruits it leads, each once
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::int64_t recruit = list[i];
      const auto r = state.rankings.find(recruit);
      if (r == state.rankings.end() || r->second.ranked_programs[r->second.cursor] != program) {
        return SigningError{SigningError::Kind::NotLeader, program, recruit, 0, 0};
      }
      // Searches only the entries before i, so the second occurrence is the one reported.
      if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), recruit) !=
          list.begin() + static_cast<std::ptrdiff_t>(i)) {
        return SigningError{SigningError::Kind::ListedTwice, program, recruit, 0, 0};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::string signing_error_text(const SigningError& e) {
  switch (e.kind) {
    case SigningError::Kind::NotLeader:
      return fmt::format("program {} does not lead recruit {}", e.program_id, e.recruit_id);
    case SigningError::Kind::OverSlots:
      return fmt::format("program {} tried to sign {} with {} open slots", e.program_id, e.count, e.open_slots);
    case SigningError::Kind::ListedTwice:
      return fmt::format("program {} listed recruit {} twice", e.program_id, e.recruit_id);
  }
  return {};
}

// A program without an entry counts as full, and looking it up adds none.
std::uint32_t open_slots_of(const CommitmentState& state, std::int64_t program_id) {
  const auto it = state.open_slots.find(program_id);
  return it == state.open_slots.end() ? 0 : it->second;
}

std::map<std::int64_t, std::vector<std::int64_t>> group_recruits_by_leader(const CommitmentState& state) {
  std::map<std::int64_t, std::vector<std::int64_t>> leaders;
  for (const auto& [recruit, ranking] : state.rankings) {
    leaders[ranking.ranked_programs[ranking.cursor]].push_back(recruit);
  }
  return leaders;
}

std::vector<std::int64_t> skip_full_programs(CommitmentState& state) {
  std::vector<std::int64_t> noted;
  for (auto& [recruit, ranking] : state.rankings) {
    // The cursor only moves forward: with programs 7, 3, 9 and no slots at 7 or 3, it goes from 0
    // to 2.
    while (ranking.cursor < ranking.ranked_programs.size() &&
           open_slots_of(state, ranking.ranked_programs[ranking.cursor]) == 0) {
      ++ranking.cursor;
    }
    if (ranking.cursor >= ranking.ranked_programs.size()) noted.push_back(recruit);
  }
  // Erasing waits until the loop over rankings is done, because removing the current entry there
  // would invalidate the iterator.
  for (const std::int64_t recruit : noted) {
    state.rankings.erase(recruit);
    state.unplaced.push_back(recruit);
  }
  return noted;
}

Result<WaveOutcome, SigningError> decide_commitments(CommitmentState& state, const WavePicks& picks) {
  // 1. validation, before anything changes
  if (auto error = validate(state, picks)) return unexpected(*error);
  // 2. the leaders as they stand before the wave
  const auto leaders = group_recruits_by_leader(state);
  // 3. each leader signs what it picked and passes on the rest
  WaveOutcome outcome;
  // Walks the grouping taken before the wave, so a recruit passed on here is not offered to his
  // next program until the following wave.
  for (const auto& [leader, recruits] : leaders) {
    const auto picked = picks.find(leader);
    for (const std::int64_t recruit : recruits) {
      // A leader missing from the picks signs nobody and passes on all its recruits.
      const bool signs = picked != picks.end() &&
                         std::find(picked->second.begin(), picked->second.end(), recruit) != picked->second.end();
      if (signs) {
        state.rankings.erase(recruit);
        // Cannot go below zero: validation capped the picks at the open slots and ruled out
        // repeats.
        --state.open_slots[leader];
        const Commitment made{recruit, leader, state.wave};
        state.made_commitments.push_back(made);
        outcome.committed.push_back(made);
      } else {
        ++state.rankings[recruit].cursor;
        outcome.passed.emplace_back(recruit, leader);
      }
    }
  }
  // 4. recruits now on full programs move on; lists that ran out leave the race
  outcome.dropped = skip_full_programs(state);
  // 5. the next wave
  ++state.wave;
  return outcome;
}

std::optional<RecruitStanding> recruit_standing(const CommitmentState& state, std::int64_t recruit_id,
                                                std::int64_t program_id) {
  // 1. out of the race, or no room to sign him
  const auto r = state.rankings.find(recruit_id);
  if (r == state.rankings.end() || open_slots_of(state, program_id) == 0) return std::nullopt;
  // 2. the program at or after his leader
  const std::vector<std::int64_t>& list = r->second.ranked_programs;
  // Searching from the cursor means a program that already passed on him, or was skipped as full,
  // has no standing.
  const auto from = list.begin() + static_cast<std::ptrdiff_t>(r->second.cursor);
  const auto at = std::find(from, list.end(), program_id);
  if (at == list.end()) return std::nullopt;
  const auto v = static_cast<std::size_t>(at - list.begin());
  // 3-5. who stands ahead, who follows, and how many above it are out
  RecruitStanding standing;
  for (auto it = from; it != at; ++it) {
    if (open_slots_of(state, *it) >= 1) standing.ahead.push_back(*it);
  }
  for (auto it = at + 1; it != list.end(); ++it) {
    if (open_slots_of(state, *it) >= 1) {
      standing.next = *it;
      break;
    }
  }
  // Counts the programs above this one that are behind the cursor or full. With list 7, 3, 9, 4,
  // cursor 1 and only 9 full, program 4 has 3 ahead, so out is 3 - 1 = 2.
  standing.out = v - standing.ahead.size();
  return standing;
}

}  // namespace quill
