#include "app/operations/budget_view.hpp"

#include <utility>

#include "app/operations/staff_json.hpp"
#include "app/tables/boosters.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

namespace {

// A wish as the page shows it; the two postseason wishes take the league's own names.
std::optional<std::string> wish_text(std::string_view stored, const Naming& naming) {
  const std::optional<Wish> wish = parse_wish(stored);
  if (!wish) return std::nullopt;
  if (wish->kind == WishKind::Postseason) return "Make the " + naming.playoff;
  if (wish->kind == WishKind::FinalFour) return "Reach the " + naming.final_four;
  return wish_label(*wish);
}

std::vector<BoosterRow> booster_rows(const std::vector<StoredBooster>& stored, const Naming& naming,
                                     std::optional<std::int64_t> last) {
  std::vector<BoosterRow> out;
  out.reserve(stored.size());
  for (const StoredBooster& s : stored) {
    BoosterRow b;
    b.id = s.id;
    b.name = s.name;
    b.background = s.background;
    b.capacity = s.capacity;
    b.enthusiasm = s.enthusiasm;
    b.wish = wish_text(s.wish, naming).value_or("");
    b.last_gift = s.last_gift;
    b.prior_gift = s.prior_gift;
    if (s.prior_enthusiasm && last) b.enthusiasm_change = s.enthusiasm - *s.prior_enthusiasm;
    if (s.met_wish && s.met_year && last && *s.met_year == *last) b.met = wish_text(*s.met_wish, naming);
    b.is_new = last && s.joined_year > *last;
    b.player_id = s.player_id;
    out.push_back(std::move(b));
  }
  return out;
}

template <class T>
void member_opt(json::Writer& w, std::string_view name, const std::optional<T>& v) {
  if (v) w.member(name, *v);
  else w.member_null(name);
}

void write_budget_fields(json::Writer& w, const Budget& b) {
  w.member("year", b.year);
  w.member("conference", b.conference);
  w.member("tickets", b.tickets);
  w.member("postseason", b.postseason);
  w.member("boosters", b.boosters);
  w.member("donors", b.donors);
  w.member("camps", b.camps);
  w.member("university", b.university);
  w.member("salaries", b.salaries);
  w.member("scholarships", b.scholarships);
  w.member("upkeep", b.upkeep);
  w.member("travel", b.travel);
  w.member("operations", b.operations);
  w.member("exit_fee", b.exit_fee);
  w.member("development", b.development);
  w.member("recruiting", b.recruiting);
  w.member("projects", b.projects);
  w.member("home_games", b.home_games);
  w.member("demand", b.demand);
  w.member("fans", b.fans);
  w.member("ticket_price", b.ticket_price);
}

void write_budget(json::Writer& w, std::string_view name, const std::optional<Budget>& b) {
  w.key(name);
  if (!b) {
    w.null();
    return;
  }
  w.begin_object();
  write_budget_fields(w, *b);
  w.end_object();
}

void write_effect(json::Writer& w, const FacilityEffect& e) {
  w.key("effect");
  w.begin_object();
  member_opt(w, "growth", e.growth);
  member_opt(w, "appeal", e.appeal);
  member_opt(w, "ticket", e.ticket);
  w.end_object();
}

void write_facility(json::Writer& w, const FacilityRow& f) {
  w.begin_object();
  w.member("kind", facility_kind_name(f.kind));
  w.member("label", f.label);
  w.member("level", f.level);
  w.member("opened_year", f.opened_year);
  w.member("condition", enum_name(f.condition));
  w.member("effective", f.effective);
  member_opt(w, "capacity", f.capacity);
  w.member("upkeep", f.upkeep);
  write_effect(w, f.effect);
  member_opt(w, "earned", f.earned);
  w.key("payback");
  if (f.payback) {
    w.begin_object();
    w.member("cost", f.payback->cost);
    w.member("returned", f.payback->returned);
    member_opt(w, "paid_year", f.payback->paid_year);
    w.end_object();
  } else {
    w.null();
  }
  w.key("building");
  if (f.building) {
    w.begin_array();
    w.integer(f.building->to_level);
    w.integer(f.building->ready_year);
    w.end_array();
  } else {
    w.null();
  }
  w.member("renovating", f.renovating);
  member_opt(w, "decay_year", f.decay_year);
  w.key("next");
  if (f.next) {
    const FacilityNextLevel& n = *f.next;
    w.begin_object();
    w.member("level", n.level);
    w.member("cost", n.cost);
    w.member("ready_year", n.ready_year);
    w.member("upkeep", n.upkeep);
    member_opt(w, "capacity", n.capacity);
    write_effect(w, n.effect);
    member_opt(w, "new_fans", n.new_fans);
    member_opt(w, "gain", n.gain);
    member_opt(w, "payback_seasons", n.payback_seasons);
    w.end_object();
  } else {
    w.null();
  }
  w.key("renovation");
  if (f.renovation) {
    w.begin_object();
    w.member("cost", f.renovation->cost);
    w.member("ready_year", f.renovation->ready_year);
    w.end_object();
  } else {
    w.null();
  }
  w.end_object();
}

void write_boosters(json::Writer& w, std::string_view name, const std::vector<BoosterRow>& boosters) {
  w.key(name);
  w.begin_array();
  for (const BoosterRow& b : boosters) {
    w.begin_object();
    w.member("id", b.id);
    w.member("name", b.name);
    w.member("background", b.background);
    w.member("capacity", b.capacity);
    w.member("enthusiasm", b.enthusiasm);
    w.member("wish", b.wish);
    w.member("last_gift", b.last_gift);
    member_opt(w, "prior_gift", b.prior_gift);
    member_opt(w, "enthusiasm_change", b.enthusiasm_change);
    member_opt(w, "met", b.met);
    w.member("new", b.is_new);
    member_opt(w, "player_id", b.player_id);
    w.end_object();
  }
  w.end_array();
}

std::vector<std::int32_t> developments_of(const std::vector<StaffCoach>& staff) {
  std::vector<std::int32_t> devs;
  devs.reserve(staff.size());
  for (const StaffCoach& s : staff) devs.push_back(static_cast<std::int32_t>(s.development));
  return devs;
}

}  // namespace

Result<std::vector<StaffCoach>, AppError> load_staff_rows(db::Connection& c, std::int64_t program_id) {
  auto staff = load_coach_rows(c, kStaffOf, program_id);
  if (!staff) return staff;
  const std::vector<std::int32_t> devs = developments_of(*staff);
  const std::int32_t base = staff_rating(devs);
  for (std::size_t i = 0; i < staff->size(); ++i) {
    StaffCoach& s = (*staff)[i];
    if (s.role != "assistant") continue;
    std::vector<std::int32_t> without = devs;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    s.dev_change = staff_rating(without) - base;
  }
  return staff;
}

Result<BudgetView, AppError> build_budget_view(db::Connection& c, const GameRow& game) {
  // 1. the user's program
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t program = *game.user_program_id;
  BudgetView v;
  // 2. program money
  auto money = load_program_money(c, program);
  if (!money) return unexpected(std::move(money).error());
  v.reserves = money->reserves;
  v.grant = money->grant;
  // 3.-5. the books, their history and the current and previous years
  auto rows = load_budget_rows(c, program);
  if (!rows) return unexpected(std::move(rows).error());
  v.history = budget_history(*rows, v.reserves);
  CurrentBooks books = current_books(*rows);
  v.current = std::move(books.current);
  v.previous = std::move(books.previous);
  // 6. what the recruiting money buys
  const std::int64_t recruiting = v.current ? v.current->recruiting : 0;
  v.bonus_pitches = bonus_pitches(recruiting);
  v.bonus_scouts = bonus_scouts(recruiting);
  // 7.-11. the facilities
  auto ages = load_facility_ages(c, program, game.year);
  if (!ages) return unexpected(std::move(ages).error());
  auto open = load_open_project_rows(c, program);
  if (!open) return unexpected(std::move(open).error());
  auto builds = load_completed_builds(c, program);
  if (!builds) return unexpected(std::move(builds).error());
  v.facilities = build_facility_rows(*ages, *open, *builds, *rows, game.year, ticket_gate(v.current));
  // 12.-15. the boosters, with the labels of the save's naming
  auto naming = naming_of(game.naming);
  if (!naming) return unexpected(std::move(naming).error());
  auto last = load_last_season_year(c);
  if (!last) return unexpected(std::move(last).error());
  auto boosters = load_program_boosters(c, program);
  if (!boosters) return unexpected(std::move(boosters).error());
  v.boosters = booster_rows(*boosters, *naming, *last);
  auto departed = load_departed_boosters(c, program, *last);
  if (!departed) return unexpected(std::move(departed).error());
  v.departed = booster_rows(*departed, *naming, *last);
  // 16. the staff
  auto staff = load_staff_rows(c, program);
  if (!staff) return unexpected(std::move(staff).error());
  v.staff = std::move(staff).value();
  v.staff_development = staff_rating(developments_of(v.staff));
  // 17. the development input of the current books
  v.development_input = v.current ? development_budget_effect(v.current->development) : development_budget_effect(0);
  return v;
}

void write_budget_view(json::Writer& w, const BudgetView& v) {
  w.begin_object();
  w.member("reserves", v.reserves);
  write_budget(w, "current", v.current);
  write_budget(w, "previous", v.previous);
  w.key("history");
  w.begin_array();
  for (const BudgetHistoryRow& h : v.history) {
    w.begin_object();
    write_budget_fields(w, h.books);
    w.member("reserves", h.reserves);
    w.end_object();
  }
  w.end_array();
  member_opt(w, "grant", v.grant);
  w.member("development_input", v.development_input);
  w.member("bonus_pitches", v.bonus_pitches);
  w.member("bonus_scouts", v.bonus_scouts);
  w.key("facilities");
  w.begin_array();
  for (const FacilityRow& f : v.facilities) write_facility(w, f);
  w.end_array();
  write_boosters(w, "boosters", v.boosters);
  write_boosters(w, "departed", v.departed);
  w.key("staff");
  write_staff_json(w, v.staff);
  w.member("staff_development", v.staff_development);
  w.end_object();
}

Result<Json, AppError> budget_page(db::Connection& c, const GameRow& game) {
  auto view = build_budget_view(c, game);
  if (!view) return unexpected(std::move(view).error());
  json::Writer w;
  write_budget_view(w, *view);
  return json_from(w);
}

Result<Json, AppError> budget(SaveCall& call, const NoArgs&) { return budget_page(call.db, call.game); }

}  // namespace quill::app
