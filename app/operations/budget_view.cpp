/*
 * Gathers a program's money, yearly books, facilities, boosters and staff into one view and writes
 * it as JSON. The view is built completely before any output starts, so a failed read returns an
 * error and no partial page. The current year's books, once found, feed the recruiting bonuses,
 * the facility rows and the development input, which is why they are worked out early. The member
 * lists at the top decide the JSON keys, and small writers below them handle the nested records.
 */
#include "app/operations/budget_view.hpp"

#include <utility>

#include "app/shared/staff_json.hpp"
#include "app/tables/boosters.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "common/json/out.hpp"
#include "engine/ratings.hpp"

namespace quill {

namespace {

// Used for a single year's books and for each history row, so a key added here shows up in both
// places.
constexpr json::Outs kBudgetOut{
    json::out("year", &Budget::year),
    json::out("conference", &Budget::conference),
    json::out("tickets", &Budget::tickets),
    json::out("postseason", &Budget::postseason),
    json::out("boosters", &Budget::boosters),
    json::out("donors", &Budget::donors),
    json::out("camps", &Budget::camps),
    json::out("university", &Budget::university),
    json::out("salaries", &Budget::salaries),
    json::out("scholarships", &Budget::scholarships),
    json::out("upkeep", &Budget::upkeep),
    json::out("travel", &Budget::travel),
    json::out("operations", &Budget::operations),
    json::out("exit_fee", &Budget::exit_fee),
    json::out("development", &Budget::development),
    json::out("recruiting", &Budget::recruiting),
    json::out("projects", &Budget::projects),
    json::out("home_games", &Budget::home_games),
    json::out("demand", &Budget::demand),
    json::out("fans", &Budget::fans),
    json::out("ticket_price", &Budget::ticket_price)};

constexpr json::Outs kEffectOut{json::out("growth", &FacilityEffect::growth),
                                json::out("appeal", &FacilityEffect::appeal),
                                json::out("ticket", &FacilityEffect::ticket)};

constexpr json::Outs kPaybackOut{json::out("cost", &FacilityPayback::cost),
                                 json::out("returned", &FacilityPayback::returned),
                                 json::out("paid_year", &FacilityPayback::paid_year)};

constexpr json::Outs kNextLevelOut{
    json::out("level", &FacilityNextLevel::level),
    json::out("cost", &FacilityNextLevel::cost),
    json::out("ready_year", &FacilityNextLevel::ready_year),
    json::out("upkeep", &FacilityNextLevel::upkeep),
    json::out("capacity", &FacilityNextLevel::capacity),
    json::out("effect", &FacilityNextLevel::effect),
    json::out("new_fans", &FacilityNextLevel::new_fans),
    json::out("gain", &FacilityNextLevel::gain),
    json::out("payback_seasons", &FacilityNextLevel::payback_seasons)};

constexpr json::Outs kRenovationOut{json::out("cost", &FacilityRenovation::cost),
                                    json::out("ready_year", &FacilityRenovation::ready_year)};

constexpr json::Outs kFacilityOut{
    json::out("kind", &FacilityRow::kind),
    json::out("label", &FacilityRow::label),
    json::out("level", &FacilityRow::level),
    json::out("opened_year", &FacilityRow::opened_year),
    json::out("condition", &FacilityRow::condition),
    json::out("effective", &FacilityRow::effective),
    json::out("capacity", &FacilityRow::capacity),
    json::out("upkeep", &FacilityRow::upkeep),
    json::out("effect", &FacilityRow::effect),
    json::out("earned", &FacilityRow::earned),
    json::out("payback", &FacilityRow::payback),
    json::out("building", &FacilityRow::building),
    json::out("renovating", &FacilityRow::renovating),
    json::out("decay_year", &FacilityRow::decay_year),
    json::out("next", &FacilityRow::next),
    json::out("renovation", &FacilityRow::renovation)};

}  // namespace

// The page's engine records, beside the records themselves: the member lists find a nested
// record's writer in its own namespace.
static void write_json(json::Writer& w, const Budget& b) { kBudgetOut.write(w, b); }
// Writes the books' members straight into the object opened here, so reserves stands beside year,
// tickets and the rest instead of the books being nested one level down.
static void write_json(json::Writer& w, const BudgetHistoryRow& h) {
  w.begin_object();
  kBudgetOut.write_members(w, h.books);
  w.member("reserves", h.reserves);
  w.end_object();
}
static void write_json(json::Writer& w, const FacilityEffect& e) { kEffectOut.write(w, e); }
static void write_json(json::Writer& w, const FacilityPayback& p) { kPaybackOut.write(w, p); }
// A project under way as the pair [to_level, ready_year].
static void write_json(json::Writer& w, const FacilityBuilding& b) {
  w.begin_array();
  w.integer(b.to_level);
  w.integer(b.ready_year);
  w.end_array();
}
static void write_json(json::Writer& w, const FacilityNextLevel& n) { kNextLevelOut.write(w, n); }
static void write_json(json::Writer& w, const FacilityRenovation& r) { kRenovationOut.write(w, r); }
static void write_json(json::Writer& w, const FacilityRow& f) { kFacilityOut.write(w, f); }

}  // namespace quill

namespace quill::app {

namespace {

// The key "new" reads is_new, since new is a reserved word in C++ and can't name a member.
constexpr json::Outs kBoosterOut{
    json::out("id", &BoosterRow::id),
    json::out("name", &BoosterRow::name),
    json::out("background", &BoosterRow::background),
    json::out("capacity", &BoosterRow::capacity),
    json::out("enthusiasm", &BoosterRow::enthusiasm),
    json::out("wish", &BoosterRow::wish),
    json::out("last_gift", &BoosterRow::last_gift),
    json::out("prior_gift", &BoosterRow::prior_gift),
    json::out("enthusiasm_change", &BoosterRow::enthusiasm_change),
    json::out("met", &BoosterRow::met),
    json::out("new", &BoosterRow::is_new),
    json::out("player_id", &BoosterRow::player_id)};

constexpr json::Outs kBudgetViewOut{
    json::out("reserves", &BudgetView::reserves),
    json::out("current", &BudgetView::current),
    json::out("previous", &BudgetView::previous),
    json::out("history", &BudgetView::history),
    json::out("grant", &BudgetView::grant),
    json::out("development_input", &BudgetView::development_input),
    json::out("bonus_pitches", &BudgetView::bonus_pitches),
    json::out("bonus_scouts", &BudgetView::bonus_scouts),
    json::out("facilities", &BudgetView::facilities),
    json::out("boosters", &BudgetView::boosters),
    json::out("departed", &BudgetView::departed),
    json::out("staff", &BudgetView::staff),
    json::out("staff_development", &BudgetView::staff_development)};

}  // namespace

// Stays outside the unnamed namespaces around it: argument-dependent lookup finds a writer in the
// record's own namespace but does not look into an unnamed namespace within it.
static void write_json(json::Writer& w, const BoosterRow& b) { kBoosterOut.write(w, b); }

namespace {

// A wish as the page shows it; the two postseason wishes take the league's own names.
std::optional<std::string> wish_text(std::string_view stored, const Naming& naming) {
  const std::optional<Wish> wish = parse_wish(stored);
  // Stored text that does not parse gives no wish instead of an error, so one unreadable entry
  // does not fail the page. The callers choose the fallback: an empty string for a booster's
  // present wish, no value for a met one.
  if (!wish) return std::nullopt;
  if (wish->kind == WishKind::Postseason) return "Make the " + naming.playoff;
  if (wish->kind == WishKind::FinalFour) return "Reach the " + naming.final_four;
  return wish_label(*wish);
}

// Serves both the present and the departed boosters. The argument last is the last season's year;
// when it is empty there is nothing to compare with, so the change, the met wish and the new mark
// all stay unset or false.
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
    // Needs the earlier value as well as a last season: enthusiasm of 62 after 55 gives 7, and
    // without either one the field stays empty, which differs from a change of 0.
    if (s.prior_enthusiasm && last) b.enthusiasm_change = s.enthusiasm - *s.prior_enthusiasm;
    // Shows a met wish only when it was met in the last season itself; one met in an earlier year
    // is left out even though it is still stored.
    if (s.met_wish && s.met_year && last && *s.met_year == *last) b.met = wish_text(*s.met_wish, naming);
    // The comparison is strict: with a last season of 2030, a booster who joined in 2031 is new
    // and one who joined in 2030 is not.
    b.is_new = last && s.joined_year > *last;
    b.player_id = s.player_id;
    out.push_back(std::move(b));
  }
  return out;
}

// Keeps the order of the staff, so entry i belongs to staff[i]; load_staff_rows relies on this
// when it takes one coach out by index.
std::vector<std::int32_t> developments_of(const std::vector<StaffCoach>& staff) {
  std::vector<std::int32_t> devs;
  devs.reserve(staff.size());
  for (const StaffCoach& s : staff) devs.push_back(static_cast<std::int32_t>(s.development));
  return devs;
}

}  // namespace

// Adds to each assistant what the staff's rating would change by if he left. The rating is worked
// out once for the full staff and again for each assistant with his entry removed.
Result<std::vector<StaffCoach>, AppError> load_staff_rows(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto staff, load_coach_rows(c, kStaffOf, program_id));
  const std::vector<std::int32_t> devs = developments_of(staff);
  const std::int32_t base = staff_rating(devs);
  for (std::size_t i = 0; i < staff.size(); ++i) {
    StaffCoach& s = staff[i];
    // Other roles still count in every rating, but their own dev_change is left as it was loaded.
    if (s.role != "assistant") continue;
    // A fresh copy for each coach, because erasing shifts the later entries and index i fits only
    // the full list.
    std::vector<std::int32_t> without = devs;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    // Negative when the staff is better with him: a rating of 70 with everyone and 66 without him
    // gives -4.
    s.dev_change = staff_rating(without) - base;
  }
  return staff;
}

Result<BudgetView, AppError> build_budget_view(db::Connection& c, const GameRow& game) {
  // 1. the user's program
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  // The check above makes this dereference valid; a save without a chosen program is refused
  // before anything is read.
  const std::int64_t program = *game.user_program_id;
  BudgetView v;
  // 2. program money
  QUILL_TRY(const auto money, load_program_money(c, program));
  v.reserves = money.reserves;
  v.grant = money.grant;
  // 3.-5. the books, their history and the current and previous years
  QUILL_TRY(const auto rows, load_budget_rows(c, program));
  // Takes the present reserves along with the rows, so v.reserves has to be filled before this
  // call.
  v.history = budget_history(rows, v.reserves);
  // Sets the optional current and previous years; the recruiting bonuses, the ticket gate and the
  // development input below all depend on current.
  CurrentBooks books = current_books(rows);
  v.current = std::move(books.current);
  v.previous = std::move(books.previous);
  // 6. what the recruiting money buys
  const std::int64_t recruiting = v.current ? v.current->recruiting : 0;
  // With no current books both bonuses are worked out from a recruiting amount of 0, so the fields
  // are filled either way.
  v.bonus_pitches = bonus_pitches(recruiting);
  v.bonus_scouts = bonus_scouts(recruiting);
  // 7.-11. the facilities
  QUILL_TRY(const auto ages, load_facility_ages(c, program, game.year));
  QUILL_TRY(const auto open, load_open_project_rows(c, program));
  QUILL_TRY(const auto builds, load_completed_builds(c, program));
  // Needs the budget rows again beside the facility reads, so the rows must stay intact after the
  // history and the books are taken from them.
  v.facilities = build_facility_rows(ages, open, builds, rows, game.year, ticket_gate(v.current));
  // 12.-15. the boosters, with the labels of the save's naming
  QUILL_TRY(const auto naming, naming_of(game.naming));
  // May hold no year; the same value goes to both booster lists, so present and departed boosters
  // are measured against the same season.
  QUILL_TRY(const auto last, load_last_season_year(c));
  QUILL_TRY(const auto boosters, load_program_boosters(c, program));
  v.boosters = booster_rows(boosters, naming, last);
  QUILL_TRY(const auto departed, load_departed_boosters(c, program, last));
  v.departed = booster_rows(departed, naming, last);
  // 16. the staff
  QUILL_TRY(v.staff, load_staff_rows(c, program));
  // The same rating load_staff_rows used as its base, so adding an assistant's dev_change to it
  // gives the rating the staff would have without him.
  v.staff_development = staff_rating(developments_of(v.staff));
  // 17. the development input of the current books
  v.development_input = v.current ? development_budget_effect(v.current->development) : development_budget_effect(0);
  return v;
}

void write_budget_view(json::Writer& w, const BudgetView& v) { kBudgetViewOut.write(w, v); }

// Reads everything anew on each call, so a command that has just changed the budget can return
// this page as its answer.
Result<Json, AppError> budget_page(db::Connection& c, const GameRow& game) {
  QUILL_TRY(const auto view, build_budget_view(c, game));
  json::Writer w;
  write_budget_view(w, view);
  return json_from(w);
}

Result<Json, AppError> budget(SaveCall& call, const NoArgs&) { return budget_page(call.db, call.game); }

}  // namespace quill::app
