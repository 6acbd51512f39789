#pragma once
// Each facility as the budget page shows it: condition and effective level by age, seats,
// upkeep, the effect of the level, what the level earned and how far its build has paid
// back, the project under way, the next loss of a level from age, and what a renovation or
// the next level would cost and bring. Everything is passed in; nothing is read here.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/league/budget.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/finance.hpp"
#include "engine/league/spending.hpp"

namespace quill {

// One facility as loaded: its level and its age (game year - opened year).
using FacilityAge = FacilityLevel;

// Levels lost to age: none below 15 years, one from 15, two from 25.
std::int64_t facility_age_penalty(std::int64_t age);
// The level after the age penalty, never below 0.
std::int64_t effective_facility_level(std::int64_t level, std::int64_t age);
// Seats of the arena at a level (taken within 0..5); level 0 still seats 2400.
std::int64_t arena_seats(std::int64_t level);
// The growth factor of a practice or performance level: 1 + 0.08 (min(level, 5) - 2).
double facility_growth_factor(std::int64_t level);
// Years a build of that price takes: one up to 3,000,000 dollars, else two.
std::int64_t build_years(std::int64_t cost);

// An open project (done = 0) and a completed build (done = 1, not a renovation), with the kind
// as stored: a text that names no kind matches no facility.
struct OpenProject {
  std::string kind;
  std::int64_t to_level = 0;
  std::int64_t ready_year = 0;
  bool renovation = false;
  friend bool operator==(const OpenProject&, const OpenProject&) = default;
};
struct CompletedBuild {
  std::string kind;
  std::int64_t to_level = 0;
  std::int64_t cost = 0;
  std::int64_t ready_year = 0;
  friend bool operator==(const CompletedBuild&, const CompletedBuild&) = default;
};

// At most one of the three is set: practice and performance a growth multiplier, the locker
// room interest points with every recruit, the upgrades dollars on every ticket.
struct FacilityEffect {
  std::optional<double> growth;
  std::optional<std::int32_t> appeal;
  std::optional<double> ticket;
  friend bool operator==(const FacilityEffect&, const FacilityEffect&) = default;
};

struct FacilityPayback {
  std::int64_t cost = 0;
  std::int64_t returned = 0;             // net money the level has brought back so far
  std::optional<std::int64_t> paid_year;  // the year the returns first reached the cost
  friend bool operator==(const FacilityPayback&, const FacilityPayback&) = default;
};

struct FacilityBuilding {
  std::int64_t to_level = 0;
  std::int64_t ready_year = 0;
  friend bool operator==(const FacilityBuilding&, const FacilityBuilding&) = default;
};

struct FacilityNextLevel {
  std::int64_t level = 0;
  std::int64_t cost = 0;
  std::int64_t ready_year = 0;
  std::int64_t upkeep = 0;
  std::optional<std::int64_t> capacity;
  FacilityEffect effect;
  std::optional<std::int64_t> new_fans;
  std::optional<std::int64_t> gain;
  std::optional<std::int64_t> payback_seasons;
  friend bool operator==(const FacilityNextLevel&, const FacilityNextLevel&) = default;
};

struct FacilityRenovation {
  std::int64_t cost = 0;
  std::int64_t ready_year = 0;
  friend bool operator==(const FacilityRenovation&, const FacilityRenovation&) = default;
};

struct FacilityRow {
  FacilityKind kind = FacilityKind::Arena;
  std::string_view label;
  std::int64_t level = 0;
  std::int64_t opened_year = 0;
  FacilityCondition condition = FacilityCondition::New;
  std::int64_t effective = 0;
  std::optional<std::int64_t> capacity;
  std::int64_t upkeep = 0;
  FacilityEffect effect;
  std::optional<std::int64_t> earned;
  std::optional<FacilityPayback> payback;
  std::optional<FacilityBuilding> building;
  bool renovating = false;
  std::optional<std::int64_t> decay_year;
  std::optional<FacilityNextLevel> next;
  std::optional<FacilityRenovation> renovation;
  friend bool operator==(const FacilityRow&, const FacilityRow&) = default;
};

// The effect of a facility kind at a level (the arena has none).
FacilityEffect facility_effect(FacilityKind kind, std::int64_t level);

// The gate of the latest books, when they exist and had home games.
std::optional<TicketFigures> ticket_gate(const std::optional<Budget>& latest);

// One row per facility, in the order given; `books` oldest first.
std::vector<FacilityRow> build_facility_rows(std::span<const FacilityAge> facilities, std::span<const OpenProject> open,
                                             std::span<const CompletedBuild> builds, std::span<const Budget> books,
                                             std::int64_t year, const std::optional<TicketFigures>& gate);

}  // namespace quill
