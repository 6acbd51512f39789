/*
 * Prices each stored conference invitation of one program for the year against staying put, then
 * writes the result as a member of a larger reply. The builder loads the invitations first,
 * because an accepted one tells it how to put the moved programs back in its own copy of the
 * program list. Member lists, mean prestige, payouts and travel costs are all worked out from that
 * corrected copy, so the correction has to come before any of them. The first failing load ends
 * the build with its error.
 */
#include "app/career/invite_view.hpp"

#include <algorithm>

#include "app/rules.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/conferences.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "common/float_order.hpp"
#include "common/json/out.hpp"
#include "engine/league/finance.hpp"
#include "engine/league/invites.hpp"

namespace quill::app {

namespace {

// A program may be invited again five seasons after it last moved.
constexpr std::int64_t kYearsBetweenMoves = 5;

constexpr json::Outs kInviteOptionOut{
    json::out("conference_id", &InviteOption::conference_id),
    json::out("abbrev", &InviteOption::abbrev),
    json::out("name", &InviteOption::name),
    json::out("members", &InviteOption::members),
    json::out("prestige", &InviteOption::prestige),
    json::out("payout", &InviteOption::payout),
    json::out("current_payout", &InviteOption::current_payout),
    json::out("travel", &InviteOption::travel),
    json::out("current_travel", &InviteOption::current_travel),
    json::out("exit_fee", &InviteOption::exit_fee),
    json::out("swap_id", &InviteOption::swap_id),
    json::out("swap_school", &InviteOption::swap_school),
    json::out("status", &InviteOption::status)};

constexpr json::Outs kInviteViewOut{
    json::out("on", &InviteView::on),
    json::out("next", &InviteView::next),
    json::out("champion", &InviteView::champion),
    json::out("from", &InviteView::from),
    json::out("invites", &InviteView::invites)};

// Copies the matching programs in list order; an id that no program carries gives an empty list.
std::vector<InviteProgram> members_of(const std::vector<InviteProgram>& programs, std::int64_t conference_id) {
  std::vector<InviteProgram> out;
  for (const InviteProgram& p : programs) {
    if (p.conference_id == conference_id) out.push_back(p);
  }
  return out;
}

// The divisor is at least 1, so an empty conference gives 0 rather than 0/0. Prestige 60, 70 and
// 80 give 210 / 3 = 70.
double mean_prestige(const std::vector<InviteProgram>& members) {
  double sum = 0.0;
  for (const InviteProgram& p : members) sum += static_cast<double>(p.prestige);
  return sum / static_cast<double>(std::max<std::size_t>(members.size(), 1));
}

}  // namespace

static void write_json(json::Writer& w, const InviteOption& o) { kInviteOptionOut.write(w, o); }

Result<InviteView, AppError> build_invite_view(db::Connection& c, const GameRow& game, std::int64_t program_id) {
  const std::int64_t year = game.year;
  InviteView view;
  // 1. whether the rules invite at all
  QUILL_TRY(const auto rules, rules_of(game.rules));
  // Both settings must agree: a promotion value other than 0 switches invitations off even when
  // conference_invites is set.
  view.on = rules.promotion == 0 && rules.conference_invites;
  // 2. the wait after a move
  QUILL_TRY(const auto moved, load_conference_move(c, program_id, year));
  // A move in 2030 gives next = 2035 while the year is 2034 or earlier; in 2035 the comparison
  // fails and next stays empty.
  if (moved && *moved + kYearsBetweenMoves > year) view.next = *moved + kYearsBetweenMoves;
  // 3. the stored invitations, listed and priced whether or not the rules invite
  QUILL_TRY(auto rows, load_invite_rows(c, year, program_id));
  // 4. the layout before an accepted invite moved the program and its swap
  QUILL_TRY(auto programs, load_invite_programs(c));
  const auto accepted = std::find_if(rows.begin(), rows.end(), [](const InviteRow& r) { return r.status == "accepted"; });
  // If the program went from conference 3 to 7 in exchange for program 12, this puts it back in 3
  // and program 12 back in 7. Without it the program would be priced as a newcomer to a conference
  // it already belongs to.
  if (accepted != rows.end()) {
    for (InviteProgram& p : programs) {
      if (p.id == program_id) p.conference_id = accepted->from_conference_id;
      else if (p.id == accepted->swap_id) p.conference_id = accepted->conference_id;
    }
  }
  // 5. the program itself
  const auto self = std::find_if(programs.begin(), programs.end(),
                                 [&](const InviteProgram& p) { return p.id == program_id; });
  if (self == programs.end()) return unexpected(AppError::damaged("no such program"));
  const InviteProgram me = *self;
  // 6. the conference it is in now and its members
  const std::int64_t present = rows.empty() ? me.conference_id : rows.front().from_conference_id;
  QUILL_TRY(view.from, load_conference_abbrev(c, present));
  // When its conference is the present one, the program is in this list itself, as it is in each
  // list after a move below, so both sides of the comparison count it.
  const std::vector<InviteProgram> present_members = members_of(programs, present);
  const std::int64_t current_payout = base_budget(mean_prestige(present_members));
  const std::int64_t current_travel = mean_travel_cost(me, present_members);
  // 7. each invitation priced
  for (InviteRow& r : rows) {
    // The program takes its swap partner's place. With members at 80, 70 and 60, the 60 leaving
    // and a program at 75 joining, the option shows prestige 70 but its payout comes from the new
    // mean, 75.
    const std::vector<InviteProgram> members = members_of(programs, r.conference_id);
    std::vector<InviteProgram> after;
    for (const InviteProgram& p : members) {
      if (p.id != r.swap_id) after.push_back(p);
    }
    after.push_back(me);
    // The member count and prestige describe the conference before the swap, payout and travel
    // after it. The exit fee is passed on as stored and not taken off the payout. The row's
    // strings are moved out, so they must not be read after this.
    view.invites.push_back(InviteOption{r.conference_id, std::move(r.abbrev), std::move(r.name), members.size(),
                                        mean_prestige(members), base_budget(mean_prestige(after)), current_payout,
                                        mean_travel_cost(me, after), current_travel, r.exit_fee, r.swap_id,
                                        std::move(r.swap_school), std::move(r.status)});
  }
  // 8. the strongest conference first; equal ones keep the stored order
  std::stable_sort(view.invites.begin(), view.invites.end(), [](const InviteOption& a, const InviteOption& b) {
    // Equal means must answer false both ways, or the stable sort could not keep their order.
    return total_cmp(a.prestige, b.prestige) > 0;
  });
  // 9. the conference title of the year
  QUILL_TRY(const auto champion, load_conference_title(c, program_id, year));
  view.champion = champion;
  return view;
}

void write_invites_entry(json::Writer& w, const InviteView& view) {
  w.key("invites");
  kInviteViewOut.write(w, view);
}

}  // namespace quill::app
