#pragma once
// A small league for the game-state tests: two conferences, four programs with a head coach
// each (coach 10 + program id), and the game row of 2027 with program 1 as the user's.
#include <string>
#include <string_view>

#include "tests/app/db_fixtures.hpp"

namespace quill::testing_db {

inline constexpr std::string_view kLeague =
    "INSERT INTO conferences (id, name, abbrev) VALUES (1, 'East', 'E'), (2, 'West', 'W');"
    "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit) VALUES"
    " (1, 1, 'North', 'Owls', 'A', 'ST', 40, -80, 60, 13), (2, 1, 'South', 'Elks', 'B', 'ST', 35, -85, 50, 13),"
    " (3, 2, 'East', 'Jays', 'C', 'ST', 41, -75, 40, 13), (4, 2, 'West', 'Cats', 'D', 'ST', 38, -95, 30, 13);"
    "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES"
    " (11, 1, 'A', 'One', 'head', 60), (12, 2, 'B', 'Two', 'head', 50), (13, 3, 'C', 'Three', 'head', 50),"
    " (14, 4, 'D', 'Four', 'head', 50), (21, 1, 'E', 'Aide', 'assistant', 40);"
    "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id)"
    " VALUES (1, 'My League', 42, '2027-06-01 12:00:00', 2027, 'preseason', 1);";

// The league in memory, in the given phase; `extra` runs after it.
inline db::Connection league(std::string_view phase, std::string_view extra = {}) {
  db::Connection c = memory_save(kLeague);
  exec_ok(c, "UPDATE game SET phase = '" + std::string(phase) + "'");
  if (!extra.empty()) exec_ok(c, extra);
  return c;
}

// A scheduled game (scores NULL), or a played one when both scores are given.
inline std::string game_sql(int id, int day, std::string_view stage, int home, int away, std::string_view scores = "NULL, NULL",
                            int managed = 0, std::string_view bracket = "NULL", int year = 2027) {
  return "INSERT INTO games (id, year, day, stage, bracket_id, home_id, away_id, home_pts, away_pts, managed) VALUES (" +
         std::to_string(id) + ", " + std::to_string(year) + ", " + std::to_string(day) + ", '" + std::string(stage) +
         "', " + std::string(bracket) + ", " + std::to_string(home) + ", " + std::to_string(away) + ", " +
         std::string(scores) + ", " + std::to_string(managed) + ");";
}

inline std::string bracket_sql(int id, std::string_view stage, std::string_view champion, std::string_view seeds) {
  std::string sql = "INSERT INTO brackets (id, year, stage, number, format, first_day, champion_id) VALUES (" +
                    std::to_string(id) + ", 2027, '" + std::string(stage) + "', " + std::to_string(id) +
                    ", 'knockout', 100, " + std::string(champion) + ");";
  // seeds: program ids in seed order, e.g. "3,1"
  int seed = 1;
  std::string_view rest = seeds;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view p = rest.substr(0, comma);
    sql += "INSERT INTO bracket_teams VALUES (" + std::to_string(id) + ", " + std::to_string(seed++) + ", " +
           std::string(p) + ");";
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return sql;
}

}  // namespace quill::testing_db
