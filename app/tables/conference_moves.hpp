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

// Every program's id, conference, prestige and campus, by id: what invitations are chosen from.
Result<std::vector<InviteProgram>, AppError> load_invite_programs(db::Connection& c);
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
// Every invitation of the year still open is declined.
Result<void, AppError> decline_open_invites(db::Connection& c, std::int64_t year);

}  // namespace quill::app
