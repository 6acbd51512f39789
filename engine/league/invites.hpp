#pragma once
// Which stronger conferences invite a successful program, and which of their members would
// take its place in its old conference.
#include <cstdint>
#include <span>
#include <vector>

namespace quill {

struct InviteProgram {
  std::int64_t id = 0;
  std::int64_t conference_id = 0;
  std::int64_t prestige = 0;
  double lat = 0.0;
  double lon = 0.0;
};

struct InviteChoice {
  std::int64_t conference = 0;
  std::int64_t swap = 0;
  friend bool operator==(const InviteChoice&, const InviteChoice&) = default;
};

// Mean miles from `from` to every listed program with another id, summed in list order; 0
// when there is none.
double mean_distance(const InviteProgram& from, std::span<const InviteProgram> to);

// A program's yearly travel in a conference: 60,000 plus 250 a mile of its mean distance to
// the other listed programs, to the nearest whole (60,000 alone without one; 0 if not a number).
std::int64_t mean_travel_cost(const InviteProgram& from, std::span<const InviteProgram> members);

// Best first: stronger conferences on average (not above the program's own prestige) whose
// members it is not farther from than their most remote member is. Unknown id: none.
std::vector<InviteChoice> choose_conference_invites(std::span<const InviteProgram> programs, std::int64_t program);

}  // namespace quill
