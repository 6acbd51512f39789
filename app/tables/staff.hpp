#pragma once
// Coaches as the staff screens show them: name, role, ratings, salary and what the ratings
// give the program.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct StaffCoach {
  std::int64_t id = 0;
  std::string name;  // first and last name
  std::string role;  // head or assistant
  std::int64_t recruiting = 0;
  std::int64_t scouting = 0;
  std::int64_t development = 0;
  std::int64_t salary = 0;
  std::int32_t pitches = 0;
  std::int32_t scouts = 0;
  std::int32_t picks = 0;
  std::int32_t dev_change = 0;
  friend bool operator==(const StaffCoach&, const StaffCoach&) = default;
};

// The WHERE condition of load_coach_rows, taking the one parameter ?1. It can only be
// made from a constant of the program.
struct CoachClause {
  consteval CoachClause(const char* clause) : text(clause) {}  // NOLINT: implicit from literals on purpose
  std::string_view text;
};

inline constexpr CoachClause kAssistantsOf{"program_id = ?1 AND role = 'assistant'"};
// A program's whole staff, head coach included.
inline constexpr CoachClause kStaffOf{"program_id = ?1"};
// The coach market: coaches without a program who have not retired; bound with no value.
inline constexpr CoachClause kCoachMarket{"program_id IS NULL AND retired = 0 AND ?1 IS NULL"};

// The matching coaches, the head coach first, then by id.
Result<std::vector<StaffCoach>, AppError> load_coach_rows(db::Connection& c, CoachClause where,
                                                          std::optional<std::int64_t> p1);

// The development ratings of every coach of the program, all roles, in row order.
Result<std::vector<std::int32_t>, AppError> load_staff_developments(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
