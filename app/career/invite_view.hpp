#pragma once
// The conference invitations of the evaluated program, each priced against staying where it is.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"

namespace quill::app {

struct InviteOption {
  std::int64_t conference_id = 0;
  std::string abbrev;
  std::string name;
  std::uint64_t members = 0;
  double prestige = 0.0;  // mean prestige of its present members
  std::int64_t payout = 0;
  std::int64_t current_payout = 0;
  std::int64_t travel = 0;
  std::int64_t current_travel = 0;
  std::int64_t exit_fee = 0;
  std::int64_t swap_id = 0;
  std::string swap_school;
  std::string status;
};

struct InviteView {
  bool on = false;                  // the rules allow invitations
  std::optional<std::int64_t> next;  // the first year it can be invited again, within five years of a move
  bool champion = false;
  std::string from;  // abbreviation of the conference it would leave
  std::vector<InviteOption> invites;  // highest prestige first
};

// The program's view in the game year. A program missing from the save is the damaged save
// "no such program".
Result<InviteView, AppError> build_invite_view(db::Connection& c, const GameRow& game, std::int64_t program_id);
// The member "invites".
void write_invites_entry(json::Writer& w, const InviteView& view);

}  // namespace quill::app
