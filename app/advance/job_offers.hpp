#pragma once
// The user's chances for the coming season, written at the season's review: head-coach job
// offers from the programs left without a head coach, and invitations of stronger conferences
// to take his program in.
#include <cstdint>
#include <span>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/job_offers.hpp"
#include "common/result.hpp"
#include "engine/league/invites.hpp"

namespace quill::app {

// The vacancies a coach of that recent form is offered, in the order they are offered: those
// of prestige at most his threshold, most prestigious first (equal prestige by the lower id);
// when none qualifies, a fired coach still gets the three least prestigious, least first.
std::vector<Vacancy> choose_job_offers(std::span<const Vacancy> vacancies, double threshold, bool fired);

// Writes the open offers to the program's head coach (none without a head coach).
Result<void, AppError> make_job_offers(db::Connection& c, const GameRow& game, std::int64_t program_id, bool fired);

// The members of a conference, in list order.
std::vector<InviteProgram> conference_members(std::span<const InviteProgram> programs, std::int64_t conference_id);
// What the conference pays each member a year, from its members' mean prestige.
std::int64_t members_base_budget(std::span<const InviteProgram> members);

// Writes the program's open conference invitations, when the rules allow them, it won its
// conference and it has not moved within five seasons.
Result<void, AppError> make_conference_invites(db::Connection& c, const GameRow& game, std::int64_t program_id);

}  // namespace quill::app
