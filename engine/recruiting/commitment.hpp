#pragma once
// Where the recruits of a class sign. Every recruit still in the race has all programs ranked
// best first and a cursor on the one that leads him; in each wave every leader may sign some
// of the recruits it leads, never more than its open slots; a recruit his leader does not sign
// moves on down his list, past programs without slots, and leaves the race when it runs out.
// Pure computation: the save side builds the state, replays stored waves and stores the result.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/result.hpp"

namespace quill {

struct Commitment {
  std::int64_t recruit_id = 0;
  std::int64_t program_id = 0;
  std::uint32_t wave = 0;  // the wave that made it
  friend bool operator==(const Commitment&, const Commitment&) = default;
};

struct RecruitRanking {
  std::vector<std::int64_t> ranked_programs;  // every program once, best first
  std::size_t cursor = 0;                     // the entry at the cursor leads him
  friend bool operator==(const RecruitRanking&, const RecruitRanking&) = default;
};

struct CommitmentState {
  std::vector<Commitment> made_commitments;           // in the order made, replayed ones first
  std::vector<std::int64_t> unplaced;                 // left the race, in the order they left
  std::map<std::int64_t, RecruitRanking> rankings;    // recruits still in the race
  std::map<std::int64_t, std::uint32_t> open_slots;   // absent: 0
  std::uint32_t wave = 1;                             // the next wave to decide
  friend bool operator==(const CommitmentState&, const CommitmentState&) = default;
};

struct WaveOutcome {
  std::vector<Commitment> committed;
  std::vector<std::pair<std::int64_t, std::int64_t>> passed;  // (recruit, the leader who passed)
  std::vector<std::int64_t> dropped;                          // left the race unsigned this wave
  friend bool operator==(const WaveOutcome&, const WaveOutcome&) = default;
};

struct SigningError {
  enum class Kind : std::uint8_t { NotLeader, OverSlots, ListedTwice };
  Kind kind = Kind::NotLeader;
  std::int64_t program_id = 0;
  std::int64_t recruit_id = 0;   // NotLeader, ListedTwice
  std::uint64_t count = 0;       // OverSlots: the recruits listed
  std::uint32_t open_slots = 0;  // OverSlots
  friend bool operator==(const SigningError&, const SigningError&) = default;
};
// "program {} does not lead recruit {}", "program {} tried to sign {} with {} open slots",
// "program {} listed recruit {} twice".
std::string signing_error_text(const SigningError& e);

// Where one program stands on one recruit's list.
struct RecruitStanding {
  std::vector<std::int64_t> ahead;   // programs still able to sign him, from his leader to this one
  std::optional<std::int64_t> next;  // the first one after this program still able to sign him
  std::uint64_t out = 0;             // programs ranked above this one that can no longer sign him
  friend bool operator==(const RecruitStanding&, const RecruitStanding&) = default;
};

// Program id -> the signings it makes this wave; a program absent signs nobody.
using WavePicks = std::map<std::int64_t, std::vector<std::int64_t>>;

std::uint32_t open_slots_of(const CommitmentState& state, std::int64_t program_id);
// Program id -> the recruits it leads, both ascending; programs leading nobody are absent.
std::map<std::int64_t, std::vector<std::int64_t>> group_recruits_by_leader(const CommitmentState& state);
// Moves cursors past programs without slots; the recruits whose lists ran out leave the race
// (ascending id), are appended to `unplaced` and returned.
std::vector<std::int64_t> skip_full_programs(CommitmentState& state);
// One wave; on an error the state is left exactly as it was.
Result<WaveOutcome, SigningError> decide_commitments(CommitmentState& state, const WavePicks& picks);
// None when the recruit is out of the race, the program has no open slot, or it ranks above
// his leader.
std::optional<RecruitStanding> recruit_standing(const CommitmentState& state, std::int64_t recruit_id,
                                                std::int64_t program_id);

}  // namespace quill
