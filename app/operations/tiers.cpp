#include "app/operations/tiers.hpp"

#include <algorithm>
#include <vector>

#include "app/rules.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/conferences.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "app/universes/universe_commands.hpp"
#include "common/json/out.hpp"
#include "engine/league/promotion.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::app {

namespace {

struct TierTable {
  TierConference conference;
  std::vector<const PromotionMover*> promoted;
  std::vector<const PromotionMover*> relegated;
};

constexpr json::Outs kMoverOut{
    json::out("program_id", &PromotionMover::program_id),
    json::out("school", &PromotionMover::school),
    json::out("conf_w", &PromotionMover::conf_w),
    json::out("conf_l", &PromotionMover::conf_l),
    json::out("conf_rank", &PromotionMover::conf_rank),
    json::out("net_rank", &PromotionMover::net_rank),
    json::out("to", &PromotionMover::to)};

// A tier's conference; its movers follow.
constexpr json::Outs kTierConferenceOut{
    json::out("conference_id", &TierConference::id),
    json::out("abbrev", &TierConference::abbrev),
    json::out("name", &TierConference::name),
    json::out("tier", &TierConference::tier)};

void write_movers(json::Writer& w, std::string_view key, const std::vector<const PromotionMover*>& movers) {
  w.key(key);
  w.begin_array();
  for (const PromotionMover* m : movers) kMoverOut.write(w, *m);
  w.end_array();
}

}  // namespace

CommandResult cmd_tier_universe(Session&, const Args& args) {
  QUILL_TRY(const auto universe, parse_universe_arg(args));
  return Json{universe_json(build_tiered_universe(universe))};
}

Result<Json, AppError> promotions(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t year = call.game.year;
  // 2. the tier order
  QUILL_TRY(const auto order, conference_tier_order(call.db));
  // 3. a table per tier conference
  QUILL_TRY(auto conferences, load_tier_conferences(call.db));
  std::vector<TierTable> tables;
  for (TierConference& c : conferences) tables.push_back(TierTable{std::move(c), {}, {}});
  // 4. each move under the conference it left: up when its destination stands higher (a
  // conference without a place counts as the highest)
  QUILL_TRY(const auto movers, load_promotion_movers(call.db, year));
  for (const PromotionMover& m : movers) {
    const auto table = std::find_if(tables.begin(), tables.end(),
                                    [&](const TierTable& t) { return t.conference.id == m.from_conference_id; });
    if (table == tables.end()) continue;
    const auto to = order.find(m.to_conference_id);
    const auto from = order.find(m.from_conference_id);
    const bool up = to == order.end() ? true : (from != order.end() && to->second < from->second);
    (up ? table->promoted : table->relegated).push_back(&m);
  }
  // 6.-7. the program's conference of the season, and the rules' number of movers
  QUILL_TRY(const auto home, load_season_conference(call.db, args.program_id, year));
  QUILL_TRY(const auto rules, load_league_rules(call.db));

  json::Writer w;
  w.begin_object();
  w.member("moving", static_cast<unsigned>(rules.promotion));
  w.key("home");
  if (home) w.integer(*home);
  else w.null();
  w.key("tiers");
  w.begin_array();
  for (const TierTable& t : tables) {
    // 5. only the tiers something moved from
    if (t.promoted.empty() && t.relegated.empty()) continue;
    w.begin_object();
    kTierConferenceOut.write_members(w, t.conference);
    write_movers(w, "promoted", t.promoted);
    write_movers(w, "relegated", t.relegated);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

Result<Json, AppError> accept_invite(SaveCall& call, const ConferenceIdArgs& args) {
  const GameRow& game = call.game;
  const std::int64_t conference = args.conference_id;
  // 2. the season review only, 3. with a program
  if (game.phase != Phase::PostseasonWrap) return unexpected(AppError::refusal("invites are taken during Season Review"));
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t user = *game.user_program_id;
  // 4. an open invite of the year
  QUILL_TRY(const auto invite, load_open_invite(call.db, game.year, user, conference));
  if (!invite) return unexpected(AppError::refusal("that invite isn't open"));
  // 5. the league as it was when the invite was made
  QUILL_TRY(const auto mine, load_program_conference(call.db, user));
  QUILL_TRY(const auto swap, load_program_conference(call.db, invite->swap_id));
  if (mine != invite->from_conference_id || swap != conference) {
    return unexpected(AppError::refusal("the league has changed since that invite"));
  }
  // 6. the two programs change conferences and the user's invites are settled, in the
  // command's transaction
  QUILL_TRY(store_program_conference(call.db, user, conference));
  QUILL_TRY(store_program_conference(call.db, invite->swap_id, invite->from_conference_id));
  QUILL_TRY(settle_invites(call.db, game.year, user, conference));
  return json_null();
}

}  // namespace quill::app
