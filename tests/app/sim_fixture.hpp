#pragma once
// A created save of the Sample League (24 programs, three conferences, a field of 16) with its
// program chosen and its regular season open, played through the real commands.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/season/brackets.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/season_results.hpp"
#include "app/universes/sample_league.hpp"
#include "engine/league/net.hpp"
#include "engine/universe/universe_csv.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app::testing {

inline std::string sample_league_json() {
  auto u = import_universe_csv("Sample League", sample_programs_csv(), sample_conferences_csv());
  EXPECT_TRUE(u);
  return universe_json(*u);
}

// Created, program 1 chosen, in the regular season.
inline void start_sample_season(SaveSession& s, std::string_view name = "Sim") {
  s.create(fmt::format(R"({{"name":"{}","universe":{},"rules":{{"field":16}}}})", name,
                                  sample_league_json()));
  s.ok("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
  testing_db::exec_ok(s.db(), "UPDATE game SET phase = 'regular_season'");
}

// The open save copied to saves/twin.sqlite as it stands, for a test that plays the same days on
// both and opens the twin with open_save {"id":"twin"}.
inline void copy_to_twin(SaveSession& s) {
  auto saves = saves_dir();
  ASSERT_TRUE(saves);
  testing_db::exec_ok(s.db(), fmt::format("VACUUM INTO '{}'", (*saves / "twin.sqlite").string()));
}

// The postseason as its opening will leave it: each conference's best four in a tournament
// from day 106, the brackets moved on once.
inline void open_postseason(db::Connection& c) {
  testing_db::exec_ok(c, "UPDATE game SET phase = 'postseason'");
  auto row = load_game_row(c);
  ASSERT_TRUE(row);
  auto results = load_season_results(c, row->year);
  ASSERT_TRUE(results);
  auto ranking = rank_conference_members(c, results->records, net_by_program(results->games));
  ASSERT_TRUE(ranking);
  for (const ConferenceMembers& conference : *ranking) {
    const std::vector<std::int64_t> top(conference.programs.begin(),
                                        conference.programs.begin() + std::min<std::size_t>(4, conference.programs.size()));
    ASSERT_TRUE(insert_bracket(c, row->year, Stage::Conference, conference.conference_id, 106, top));
  }
  ASSERT_TRUE(advance_brackets(c, *row));
}

// A member of a flat JSON answer, as text ("" when absent).
inline std::string member_text(const std::string& json, std::string_view key) {
  const std::string k = fmt::format("\"{}\":", key);
  const auto at = json.find(k);
  if (at == std::string::npos) return {};
  const auto from = at + k.size();
  std::size_t to = from;
  int depth = 0;
  for (; to < json.size(); ++to) {
    const char ch = json[to];
    if (ch == '{' || ch == '[') ++depth;
    else if (ch == '}' || ch == ']') {
      if (depth == 0) break;
      --depth;
    } else if (ch == ',' && depth == 0) break;
  }
  return json.substr(from, to - from);
}

// One advance, answered by the phase it reached (as JSON text, quotes included).
inline std::string advance_to(SaveSession& s) { return member_text(s.ok("advance"), "phase"); }

}  // namespace quill::app::testing
