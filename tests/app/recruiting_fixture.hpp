#pragma once
// A small recruiting save worked by hand: three programs in one conference, their staffs,
// rosters and locker rooms, a class of 2027 and this year's pitches.
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/app/db_fixtures.hpp"

namespace quill::app::testing {

// A players row whose fourteen ratings are all `tenths`, so its overall is the whole point.
inline std::string player_sql(std::int64_t id, std::string_view program, std::string_view status,
                              std::string_view position, std::int64_t hs_class, int tenths, std::string_view stars,
                              std::string_view home_state = "IL", double lat = 40.0, double lon = -90.0) {
  return fmt::format(
      "INSERT INTO players (id, program_id, status, first_name, last_name, position, hand, height, hs_class, hometown, "
      "home_state, home_lat, home_lon, potential, finishing, post, mid_range, three, free_throw, handle, passing, iq, "
      "off_rebound, def_rebound, perimeter_d, interior_d, athleticism, stamina, stars) VALUES ({}, {}, '{}', 'F{}', "
      "'L{}', '{}', 'R', 77, {}, 'Town', '{}', {}, {}, 'B+', {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "
      "{});",
      id, program, status, id, id, position, hs_class, home_state, lat, lon, tenths, tenths, tenths, tenths, tenths,
      tenths, tenths, tenths, tenths, tenths, tenths, tenths, tenths, tenths, stars);
}

inline std::string budget_sql(std::int64_t program, std::int64_t year, std::int64_t recruiting) {
  return fmt::format(
      "INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, camps, university, "
      "salaries, scholarships, upkeep, travel, recruiting) VALUES ({}, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {});",
      program, year, recruiting);
}

// Program 1 Alpha (IL, prestige 50, no colours) is the user's; 2 Beta (IN, prestige 70);
// 3 Gamma has nobody and nothing. Coach 1 is Alpha's assistant (recruiting 130, scouting 60),
// coach 2 its head coach (recruiting -5... read as 0; scouting 60), coach 3 Beta's head, coach
// 4 out of work. Recruits 20 (PG, 65, 3 stars, from Alpha's spot) and 21 (C, 64, 4 stars, New
// York); 22 signed with Alpha earlier this year; 23 has no stars; 24 is of last year's class.
inline std::string recruiting_fixture_sql(std::string_view phase = "recruiting", int week = 1) {
  std::string sql = fmt::format(
      "INSERT INTO conferences (id, name, abbrev) VALUES (1, 'One', 'ONE');"
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit, "
      "primary_color, secondary_color) VALUES "
      "(1, 1, 'Alpha', 'A', 'A', 'IL', 40.0, -90.0, 50, 15, NULL, NULL),"
      "(2, 1, 'Beta', 'B', 'B', 'IN', 41, -90, 70, 13, '#111111', '#222222'),"
      "(3, 1, 'Gamma', 'G', 'G', 'NY', 40.7, -74.0, 10, 15, '#333333', NULL);"
      "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id, recruiting_week) "
      "VALUES (1, 'League', 7, 't', 2027, '{}', 1, {});"
      "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting, scouting) VALUES "
      "(1, 1, 'A', 'One', 'assistant', 130, 60), (2, 1, 'H', 'Two', 'head', -5, 60),"
      "(3, 2, 'H', 'Three', 'head', 50, 50), (4, NULL, 'F', 'Four', 'assistant', 70, 50);"
      "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES "
      "(1, 'arena', 3, 2000), (1, 'locker_room', 4, 2012), (2, 'locker_room', 1, 1997), (2, 'museum', 5, 2020);",
      phase, week);
  sql += player_sql(10, "1", "rostered", "PG", 2025, 700, "NULL");
  sql += player_sql(11, "1", "rostered", "PG", 2026, 600, "NULL");
  sql += player_sql(12, "1", "rostered", "PG", 2024, 650, "NULL");
  sql += player_sql(13, "1", "rostered", "SF", 2026, 500, "NULL");
  sql += player_sql(14, "2", "rostered", "C", 2025, 800, "NULL");
  sql += player_sql(15, "2", "departed", "C", 2023, 800, "NULL");
  sql += player_sql(20, "NULL", "recruit", "PG", 2027, 645, "3");
  sql += player_sql(21, "NULL", "recruit", "C", 2027, 644, "4", "NY", 40.7, -74.0);
  sql += player_sql(22, "1", "rostered", "SF", 2027, 200, "2");
  sql += player_sql(23, "NULL", "recruit", "SG", 2027, 500, "NULL");
  sql += player_sql(24, "NULL", "recruit", "SG", 2026, 500, "5");
  sql +=
      "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) VALUES "
      "(2027, 1, 20, 2, 3, 10, 0), (2027, 2, 20, 2, 3, 5, 0), (2026, 1, 20, 1, 1, 100, 0), (2027, 1, 21, 2, 3, 0, 1);";
  return sql;
}

}  // namespace quill::app::testing
