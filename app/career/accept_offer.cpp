#include "app/career/accept_offer.hpp"

#include "app/tables/coaches.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/job_offers.hpp"
#include "app/tables/plans.hpp"
#include "app/tables/program_choice.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/recruiting.hpp"
#include "app/tables/rotations.hpp"
#include "app/tables/table_io.hpp"
#include "app/unlocks/check_unlocks.hpp"

namespace quill::app {

namespace {

// 7.-13. the writes of the move, in the caller's transaction
Result<void, AppError> move_to(db::Connection& c, std::int64_t year, std::int64_t coach, std::int64_t from,
                               std::int64_t to) {
  QUILL_TRY(const auto prestige, load_program_prestige(c, to));
  if (auto r = move_head_coach(c, coach, to, year + 1, prestige); !r) return r;
  if (auto r = store_user_program(c, to); !r) return r;
  if (auto r = delete_rotations_of(c, from, to); !r) return r;
  if (auto r = delete_plans_of(c, from, to); !r) return r;
  if (auto r = clear_recruit_favorites(c); !r) return r;
  if (auto r = settle_job_offers(c, year, to); !r) return r;
  return decline_open_invites(c, year);
}

}  // namespace

ArgResult<AcceptOfferArgs> AcceptOfferArgs::read(const Args& a) {
  return read_args<AcceptOfferArgs>(a, arg("programId", &AcceptOfferArgs::program_id));
}

Result<Json, AppError> accept_offer(SaveCall& call, const AcceptOfferArgs& args) {
  const GameRow& game = call.game;
  const std::int64_t taken = args.program_id;
  // 2. the season review only, 3. with a program
  if (game.phase != Phase::PostseasonWrap)
    return unexpected(AppError::refusal("offers are taken during Season Review"));
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t user = *game.user_program_id;
  // 4. an open offer of this year
  QUILL_TRY(const auto open, job_offer_is_open(call.db, game.year, taken));
  if (!open) return unexpected(AppError::refusal("that offer isn't open"));
  // 5. the coach who moves
  QUILL_TRY(const auto coach, find_head_coach(call.db, user));
  if (!coach) return unexpected(AppError::damaged("your program has no head coach"));
  // 6.-14. one transaction, rolled back whole on any failure
  QUILL_TRY(auto tx, db::Transaction::begin(call.db));
  QUILL_TRY(move_to(call.db, game.year, *coach, user, taken));
  QUILL_TRY(commit_transaction(tx));
  // 15. the achievements on the committed move; the adapter answers the state
  check_unlocks(call.save);
  return json_null();
}

}  // namespace quill::app
