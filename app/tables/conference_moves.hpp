#pragma once
// The moves between conferences: the promotion format's yearly promotions rows (written by the
// season advance) and the conference_invites of a season close.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/invites.hpp"

namespace quill::app {

// One move of the year with the mover's season; moves without a season row are not listed.
struct PromotionMover {
  std::int64_t program_id = 0;
  std::string school;
  std::uint32_t conf_w = 0;
  std::uint32_t conf_l = 0;
  std::uint32_t conf_rank = 0;
  std::optional<std::int32_t> net_rank;
  std::string to;  // abbreviation of the conference it moves to
  std::int64_t from_conference_id = 0;
  std::int64_t to_conference_id = 0;
};
// Best conference place first.
Result<std::vector<PromotionMover>, AppError> load_promotion_movers(db::Connection& c, std::int64_t year);

// The user's open invite from the conference: the conference he would leave and the member
// that would take his place there.
struct OpenInvite {
  std::int64_t from_conference_id = 0;
  std::int64_t swap_id = 0;
};
Result<std::optional<OpenInvite>, AppError> load_open_invite(db::Connection& c, std::int64_t year,
                                                             std::int64_t program_id, std::int64_t conference_id);
// The program's open invites of the year: the one from `accepted` accepted, the others declined.
Result<void, AppError> settle_invites(db::Connection& c, std::int64_t year, std::int64_t program_id,
                                      std::int64_t accepted);

// The promotion format's moves of a year, in the order decided.
struct PromotionRow {
  std::int64_t program_id = 0;
  std::int64_t from_conference_id = 0;
  std::int64_t to_conference_id = 0;
};
Result<void, AppError> insert_promotions(db::Connection& c, std::int64_t year, const std::vector<PromotionRow>& rows);
// Every program moved in the year takes its new conference.
Result<void, AppError> apply_promotions(db::Connection& c, std::int64_t year);

// The program's accepted invitations: the year of each and its exit fee.
struct AcceptedInvite {
  std::int64_t year = 0;
  std::int64_t exit_fee = 0;
};
Result<std::vector<AcceptedInvite>, AppError> load_accepted_invites(db::Connection& c, std::int64_t program_id);

// Every open invite of the year declined, whoever it was for.
Result<void, AppError> decline_open_invites(db::Connection& c, std::int64_t year);

// One stored invite of the program, with the inviting conference and the member that would
// take the program's place.
struct InviteRow {
  std::int64_t conference_id = 0;
  std::string abbrev;
  std::string name;
  std::int64_t from_conference_id = 0;
  std::int64_t swap_id = 0;
  std::string swap_school;
  std::int64_t exit_fee = 0;
  std::string status;
};
// The program's invites of the year, in the order the database gives them.
Result<std::vector<InviteRow>, AppError> load_invite_rows(db::Connection& c, std::int64_t year,
                                                          std::int64_t program_id);

// One invitation of the year to a program, open until answered.
struct NewInvite {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;
  std::int64_t from_conference_id = 0;
  std::int64_t swap_id = 0;
  std::int64_t exit_fee = 0;
};
Result<void, AppError> insert_conference_invite(db::Connection& c, const NewInvite& invite);

}  // namespace quill::app
