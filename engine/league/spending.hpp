#pragma once
// The yearly spending decision of a program the user does not coach: how much goes to
// development and recruiting, and whether it starts a facility project.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/league/enums.hpp"

namespace quill {

struct FacilityLevel {
  std::int64_t age = 0;
  std::int64_t level = 0;
  FacilityKind kind = FacilityKind::Arena;
};

struct PlannedProject {
  FacilityKind kind = FacilityKind::Arena;
  bool renovation = false;
  friend bool operator==(const PlannedProject&, const PlannedProject&) = default;
};

struct SpendingPlan {
  std::int64_t development = 0;
  std::int64_t recruiting = 0;
  std::optional<PlannedProject> project;
  friend bool operator==(const SpendingPlan&, const SpendingPlan&) = default;
};

// The price of building the next level, or of renovating the current one (35 % of its cost).
std::int64_t project_price(FacilityKind kind, std::int64_t level, bool renovation);

bool can_start_project(std::span<const FacilityLevel> facilities, std::int64_t surplus, double demand,
                       std::span<const FacilityKind> busy, FacilityKind kind, bool renovation);

SpendingPlan plan_program_spending(Persona persona, std::int64_t surplus, std::int64_t reserves, double demand,
                                   std::span<const FacilityLevel> facilities, std::span<const FacilityKind> busy);

}  // namespace quill
