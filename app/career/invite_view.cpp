#include "app/career/invite_view.hpp"

#include <algorithm>

#include "app/save/rules.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/conferences.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "app/views/json_members.hpp"
#include "common/float_order.hpp"
#include "engine/league/finance.hpp"
#include "engine/league/invites.hpp"

namespace quill::app {

namespace {

// A program may be invited again five seasons after it last moved.
constexpr std::int64_t kYearsBetweenMoves = 5;

std::vector<InviteProgram> members_of(const std::vector<InviteProgram>& programs, std::int64_t conference_id) {
  std::vector<InviteProgram> out;
  for (const InviteProgram& p : programs) {
    if (p.conference_id == conference_id) out.push_back(p);
  }
  return out;
}

double mean_prestige(const std::vector<InviteProgram>& members) {
  double sum = 0.0;
  for (const InviteProgram& p : members) sum += static_cast<double>(p.prestige);
  return sum / static_cast<double>(std::max<std::size_t>(members.size(), 1));
}

}  // namespace

Result<InviteView, AppError> build_invite_view(db::Connection& c, const GameRow& game, std::int64_t program_id) {
  const std::int64_t year = game.year;
  InviteView view;
  // 1. whether the rules invite at all
  auto rules = rules_of(game.rules);
  if (!rules) return unexpected(std::move(rules).error());
  view.on = rules->promotion == 0 && rules->conference_invites;
  // 2. the wait after a move
  auto moved = load_conference_move(c, program_id, year);
  if (!moved) return unexpected(std::move(moved).error());
  if (*moved && **moved + kYearsBetweenMoves > year) view.next = **moved + kYearsBetweenMoves;
  // 3. the stored invitations, listed and priced whether or not the rules invite
  auto rows = load_invite_rows(c, year, program_id);
  if (!rows) return unexpected(std::move(rows).error());
  // 4. the layout before an accepted invite moved the program and its swap
  auto programs = load_invite_programs(c);
  if (!programs) return unexpected(std::move(programs).error());
  const auto accepted = std::find_if(rows->begin(), rows->end(), [](const InviteRow& r) { return r.status == "accepted"; });
  if (accepted != rows->end()) {
    for (InviteProgram& p : *programs) {
      if (p.id == program_id) p.conference_id = accepted->from_conference_id;
      else if (p.id == accepted->swap_id) p.conference_id = accepted->conference_id;
    }
  }
  // 5. the program itself
  const auto self = std::find_if(programs->begin(), programs->end(),
                                 [&](const InviteProgram& p) { return p.id == program_id; });
  if (self == programs->end()) return unexpected(AppError::damaged("no such program"));
  const InviteProgram me = *self;
  // 6. the conference it is in now and its members
  const std::int64_t present = rows->empty() ? me.conference_id : rows->front().from_conference_id;
  auto from = load_conference_abbrev(c, present);
  if (!from) return unexpected(std::move(from).error());
  view.from = std::move(from).value();
  const std::vector<InviteProgram> present_members = members_of(*programs, present);
  const std::int64_t current_payout = base_budget(mean_prestige(present_members));
  const std::int64_t current_travel = mean_travel_cost(me, present_members);
  // 7. each invitation priced
  for (InviteRow& r : *rows) {
    const std::vector<InviteProgram> members = members_of(*programs, r.conference_id);
    std::vector<InviteProgram> after;
    for (const InviteProgram& p : members) {
      if (p.id != r.swap_id) after.push_back(p);
    }
    after.push_back(me);
    view.invites.push_back(InviteOption{r.conference_id, std::move(r.abbrev), std::move(r.name), members.size(),
                                        mean_prestige(members), base_budget(mean_prestige(after)), current_payout,
                                        mean_travel_cost(me, after), current_travel, r.exit_fee, r.swap_id,
                                        std::move(r.swap_school), std::move(r.status)});
  }
  // 8. the strongest conference first; equal ones keep the stored order
  std::stable_sort(view.invites.begin(), view.invites.end(), [](const InviteOption& a, const InviteOption& b) {
    return total_cmp(a.prestige, b.prestige) > 0;
  });
  // 9. the conference title of the year
  auto champion = load_conference_title(c, program_id, year);
  if (!champion) return unexpected(std::move(champion).error());
  view.champion = *champion;
  return view;
}

void write_invites_entry(json::Writer& w, const InviteView& view) {
  w.key("invites");
  w.begin_object();
  w.member("on", view.on);
  write_int_or_null(w, "next", view.next);
  w.member("champion", view.champion);
  w.member("from", view.from);
  w.key("invites");
  w.begin_array();
  for (const InviteOption& o : view.invites) {
    w.begin_object();
    w.member("conference_id", o.conference_id);
    w.member("abbrev", o.abbrev);
    w.member("name", o.name);
    w.member("members", o.members);
    w.member("prestige", o.prestige);
    w.member("payout", o.payout);
    w.member("current_payout", o.current_payout);
    w.member("travel", o.travel);
    w.member("current_travel", o.current_travel);
    w.member("exit_fee", o.exit_fee);
    w.member("swap_id", o.swap_id);
    w.member("swap_school", o.swap_school);
    w.member("status", o.status);
    w.end_object();
  }
  w.end_array();
  w.end_object();
}

}  // namespace quill::app
