#pragma once
// The conferences and programs tables: the world's league as the save holds it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/invites.hpp"
#include "engine/league/week_notes.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

inline constexpr std::string_view kDefaultPrimaryColor = "#3A3F44";
inline constexpr std::string_view kDefaultSecondaryColor = "#F2EFE6";

// The new conference's id.
Result<std::int64_t, AppError> insert_conference(db::Connection& c, const Conference& conference);
// The new program's id; roster_limit 15, reserves, persona and grant keep their defaults.
Result<std::int64_t, AppError> insert_program(db::Connection& c, std::int64_t conference_id, const Program& program);
// Each conference, numbered from 1 in list order, gets that number as its tier.
Result<void, AppError> set_conference_tiers(db::Connection& c, const std::vector<Conference>& conferences);

Result<bool, AppError> programs_exist(db::Connection& c);
// Programs without colours get the default ones.
Result<void, AppError> fill_default_colors(db::Connection& c);

// What the program assets are drawn from.
struct ProgramAssetRow {
  std::int64_t id = 0;
  std::int64_t prestige = 0;
  std::string state;
};
Result<std::vector<ProgramAssetRow>, AppError> load_program_asset_rows(db::Connection& c);
Result<void, AppError> set_persona_and_reserves(db::Connection& c, std::int64_t program_id, std::string_view persona,
                                                std::int64_t reserves);

// One conference's members, in id order.
struct ConferenceMembers {
  std::int64_t conference_id = 0;
  std::vector<std::int64_t> programs;
  friend bool operator==(const ConferenceMembers&, const ConferenceMembers&) = default;
};
// Every conference with a member, in ascending id.
Result<std::vector<ConferenceMembers>, AppError> load_conference_members(db::Connection& c);

// A program's prestige; a missing program is the database error "Query returned no rows".
Result<std::int64_t, AppError> load_program_prestige(db::Connection& c, std::int64_t program_id);

// The program's reserves and university grant (none until its first books).
struct ProgramMoney {
  std::int64_t reserves = 0;
  std::optional<std::int64_t> grant;
};
// No such program is the no-row database error.
Result<ProgramMoney, AppError> load_program_money(db::Connection& c, std::int64_t program_id);
// Takes `amount` from the reserves (a negative amount gives it back).
Result<void, AppError> charge_reserves(db::Connection& c, std::int64_t program_id, std::int64_t amount);

// A program's campus; no such program is the no-row database error.
struct Campus {
  double lat = 0.0;
  double lon = 0.0;
};
Result<Campus, AppError> load_campus(db::Connection& c, std::int64_t program_id);

// Every program with its conference and its place in the year's preseason poll, by id.
struct PolledProgram {
  std::int64_t id = 0;
  std::string school;
  std::string conference;  // abbreviation
  std::optional<std::int64_t> rank;
  std::optional<std::int64_t> power;  // tenths
  Campus campus;
};
Result<std::vector<PolledProgram>, AppError> load_polled_programs(db::Connection& c, std::int64_t year);

// The program's present conference; no such program is the no-row database error.
Result<std::int64_t, AppError> load_program_conference(db::Connection& c, std::int64_t program_id);
Result<void, AppError> store_program_conference(db::Connection& c, std::int64_t program_id, std::int64_t conference_id);

// Per present conference: its member count and prestige sum.
struct PrestigeTally {
  std::int64_t conference_id = 0;
  std::int64_t count = 0;
  std::int64_t sum = 0;
};
Result<std::vector<PrestigeTally>, AppError> load_conference_prestige(db::Connection& c);

// A program's school and nickname; no such program is the database error.
struct ProgramName {
  std::string school;
  std::string nickname;
};
Result<ProgramName, AppError> load_program_name(db::Connection& c, std::int64_t program_id);

// Every program with its current conference, in school order.
Result<std::vector<NoteProgram>, AppError> load_programs_by_school(db::Connection& c);
// Each conference's abbreviation by id.
Result<std::map<std::int64_t, std::string>, AppError> load_conference_abbrevs(db::Connection& c);

// Every program as the yearly books read it, by id.
struct FinanceProgram {
  std::int64_t id = 0;
  std::int64_t conference_id = 0;
  std::int64_t prestige = 0;
  double lat = 0.0;
  double lon = 0.0;
  std::string persona;
};
Result<std::vector<FinanceProgram>, AppError> load_finance_programs(db::Connection& c);
// The books' change of the reserves and the grant of the next books.
Result<void, AppError> store_program_books(db::Connection& c, std::int64_t program_id, std::int64_t reserves_change,
                                           std::int64_t next_grant);

// Every program with its conference, prestige and place, in id order, as the invitation rules
// and their pricing take them.
Result<std::vector<InviteProgram>, AppError> load_invite_programs(db::Connection& c);
// The program's present school and prestige; no such program is the no-row database error.
struct SchoolPrestige {
  std::string school;
  std::int64_t prestige = 0;
};
Result<SchoolPrestige, AppError> load_school_prestige(db::Connection& c, std::int64_t program_id);
// The program's school; no such program is the no-row database error.
Result<std::string, AppError> load_school_name(db::Connection& c, std::int64_t program_id);

// The number of programs of the league.
Result<std::int64_t, AppError> count_programs(db::Connection& c);

// Every program's id, as the table gives them.
Result<std::vector<std::int64_t>, AppError> load_program_ids(db::Connection& c);

// Every program's spending persona as stored, by id.
struct ProgramPersona {
  std::int64_t id = 0;
  std::string persona;
};
Result<std::vector<ProgramPersona>, AppError> load_program_personas(db::Connection& c);

}  // namespace quill::app
