#pragma once
// The conferences table as conference screens read it: names, tiers and the tier order, and a
// conference's members with their prestige.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct ConferenceName {
  std::string abbrev;
  std::string name;
};
Result<std::map<std::int64_t, ConferenceName>, AppError> load_conference_names(db::Connection& c);

// The conferences that have a tier, by tier (equal tiers in the order the query gives).
Result<std::vector<std::int64_t>, AppError> load_tiered_conferences(db::Connection& c);
// Conference id -> its 0-based place in that list; a conference without a tier has none.
Result<std::map<std::int64_t, std::size_t>, AppError> conference_tier_order(db::Connection& c);

struct TierConference {
  std::int64_t id = 0;
  std::string abbrev;
  std::string name;
  std::int64_t tier = 0;
};
// The same conferences with their names, in the same order.
Result<std::vector<TierConference>, AppError> load_tier_conferences(db::Connection& c);

// The program's present conference, when the program has a season row of the year.
struct ProgramConference {
  std::int64_t id = 0;
  std::string abbrev;
  std::string name;
};
Result<std::optional<ProgramConference>, AppError> load_reviewed_conference(db::Connection& c, std::int64_t program_id,
                                                                            std::int64_t year);

// A conference's present members: their count, mean prestige (NaN without members) and mean
// prestige at the start of the year's season, none unless every member has a season row.
struct MemberPrestige {
  std::int64_t count = 0;
  double average_prestige = 0.0;
  std::optional<double> starting_average;
};
Result<MemberPrestige, AppError> load_member_prestige(db::Connection& c, std::int64_t conference_id,
                                                            std::int64_t year);

// The conference's abbreviation; no such conference is the no-row database error.
Result<std::string, AppError> load_conference_abbrev(db::Connection& c, std::int64_t conference_id);

}  // namespace quill::app
