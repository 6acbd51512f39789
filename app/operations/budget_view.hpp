#pragma once
// The budget page: the program's books with their history, the allocation's effects, the five
// facilities, the boosters and the staff. Built afresh on every call; it only reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/args.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/save_call.hpp"
#include "app/tables/game.hpp"
#include "app/tables/staff.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/budget.hpp"
#include "engine/league/facility_rows.hpp"

namespace quill::app {

struct BoosterRow {
  std::int64_t id = 0;
  std::string name;
  std::string background;
  std::int64_t capacity = 0;
  std::int32_t enthusiasm = 0;
  std::string wish;  // the label of his wish; "" when the stored wish does not read
  std::int64_t last_gift = 0;
  std::optional<std::int64_t> prior_gift;
  std::optional<std::int32_t> enthusiasm_change;  // since the last season
  std::optional<std::string> met;                 // the label of the wish met at the last season close
  bool is_new = false;                            // joined since the last season
  std::optional<std::int64_t> player_id;
  friend bool operator==(const BoosterRow&, const BoosterRow&) = default;
};

struct BudgetView {
  std::int64_t reserves = 0;
  std::optional<Budget> current;
  std::optional<Budget> previous;
  std::vector<BudgetHistoryRow> history;
  std::optional<std::int64_t> grant;
  std::int32_t development_input = 0;
  std::uint32_t bonus_pitches = 0;
  std::uint32_t bonus_scouts = 0;
  std::vector<FacilityRow> facilities;
  std::vector<BoosterRow> boosters;
  std::vector<BoosterRow> departed;
  std::vector<StaffCoach> staff;
  std::int32_t staff_development = 0;
};

// "choose a program first" without a user program.
Result<BudgetView, AppError> build_budget_view(db::Connection& c, const GameRow& game);
void write_budget_view(json::Writer& w, const BudgetView& view);
// The page of the user's program as a command's answer.
Result<Json, AppError> budget_page(db::Connection& c, const GameRow& game);

// The program's whole staff; each assistant's dev_change is what the staff's development
// figure would change by without him (0 or less).
Result<std::vector<StaffCoach>, AppError> load_staff_rows(db::Connection& c, std::int64_t program_id);

Result<Json, AppError> budget(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
