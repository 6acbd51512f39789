#pragma once
// The recruiting commands' saves: the hand-made four-program league of the golden scripts, and
// a created fifty-program save carried into the recruiting phase of its next year as the
// season advance would leave it (seniors gone, a class drawn, week 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/data_folder.hpp"
#include "app/recruiting/recruit_class.hpp"
#include "common/json/json.hpp"
#include "tests/app/new_save_fixture.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app::testing {

inline std::string recruiting_league_sql() {
  return read_text(std::filesystem::path(QUILL_SOURCE_DIR) / "tests/golden/fixtures/recruiting_league.sql");
}

inline std::int64_t int_of(const json::Value* v) {
  EXPECT_NE(v, nullptr);
  if (v == nullptr) return 0;
  if (const auto* i = std::get_if<std::int64_t>(&v->v)) return *i;
  ADD_FAILURE() << "not an integer: " << json::to_string(*v);
  return 0;
}
inline std::int64_t int_at(const json::Value& v, std::string_view key) { return int_of(v.find(key)); }

inline std::filesystem::path saves_dir_of(SaveSession&) {
  auto dir = saves_dir();
  EXPECT_TRUE(dir);
  return dir ? *dir : std::filesystem::path();
}

// The created save in week 1 of its next year's recruiting; answers the user's program.
inline std::int64_t created_save_in_recruiting(SaveSession& s) {
  const ChosenProgram made = create_fifty_save(s);
  db::Connection& c = s.db();
  const std::int64_t year = made.year + 1;
  testing_db::exec_ok(c, fmt::format("UPDATE players SET status = 'departed', program_id = NULL "
                                     "WHERE status = 'rostered' AND hs_class <= {};"
                                     "UPDATE game SET year = {}, phase = 'recruiting' WHERE id = 1;",
                                     year - 4, year));
  const auto seed = static_cast<std::uint64_t>(std::stoll(testing_db::scalar_text(c, "SELECT seed FROM game")));
  auto tx = db::Transaction::begin(c);
  EXPECT_TRUE(tx);
  auto made_class = generate_recruit_class(c, seed, year);
  EXPECT_TRUE(made_class) << (made_class ? "" : format_app_error(made_class.error()));
  EXPECT_TRUE(tx->commit());
  return made.program;
}

}  // namespace quill::app::testing
