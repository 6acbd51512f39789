#pragma once
// A real new save of the fifty-program shipped universe, its first program chosen: what the
// command tests that need a whole league start from.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app::testing {

struct ChosenProgram {
  std::int64_t program = 0;
  std::int64_t year = 0;
};

inline ChosenProgram create_fifty_save(SaveSession& s) {
  const std::string universe = universe_json(load_universe(*find_shipped_universe("builtin-fifty")));
  s.create(fmt::format(R"({{"name":"Ops","universe":{},"rules":{{"field":32}}}})", universe));
  ChosenProgram out;
  out.program = std::stoll(testing_db::scalar_text(s.db(), "SELECT MIN(id) FROM programs"));
  s.ok("choose_program", fmt::format(R"({{"programId":{},"firstName":"Ann","lastName":"Coach","recruiting":40,)"
                                     R"("scouting":30,"development":30}})",
                                     out.program));
  out.year = std::stoll(testing_db::scalar_text(s.db(), "SELECT year FROM game"));
  return out;
}

// A test on such a save: its program and year, SQL with {0} the program and {1} the year,
// and a snapshot of what a command may write.
struct ProgramSaveTest : ::testing::Test {
  SaveSession s;
  std::int64_t program = 0;
  std::int64_t year = 0;

  void SetUp() override {
    const ChosenProgram made = create_fifty_save(s);
    program = made.program;
    year = made.year;
  }
  void exec(const std::string& text) { testing_db::exec_ok(s.db(), text); }
  std::string sql(std::string_view text) const { return fmt::format(fmt::runtime(text), program, year); }
  std::string value(std::string_view text) { return testing_db::scalar_text(s.db(), sql(text)); }
  std::string snapshot_of(std::span<const std::string_view> queries) {
    std::string out;
    for (std::string_view q : queries) out += testing_db::rows_text(s.db(), q) + "\n--\n";
    return out;
  }
};

}  // namespace quill::app::testing
