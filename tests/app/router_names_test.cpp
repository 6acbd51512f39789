// The router knows exactly the 128 names the front end calls, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "app/command_table.hpp"

namespace quill::app {
namespace {

// The front end's own list of the names it can send (ui/src/api/commands.ts), read as text so
// that the router and the client can never drift apart.
std::vector<std::string> front_end_names() {
  std::ifstream in(QUILL_SOURCE_DIR "/ui/src/api/commands.ts");
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const std::size_t start = all.find("COMMAND_NAMES = [");
  const std::size_t end = all.find("]", start);
  std::vector<std::string> names;
  if (start == std::string::npos || end == std::string::npos) return names;
  const std::string body = all.substr(start, end - start);
  const std::regex quoted("'([a-z_]+)'");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), quoted); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1].str());
  return names;
}

const std::vector<std::string> kFrontEndNames = front_end_names();

TEST(RouterNames, TableHoldsExactlyTheFrontEndNames) {
  ASSERT_EQ(kFrontEndNames.size(), kCommandCount);
  std::set<std::string> table;
  for (const auto& e : command_table()) table.insert(std::string(e.name));
  const std::set<std::string> expected(kFrontEndNames.begin(), kFrontEndNames.end());
  EXPECT_EQ(table, expected);
  for (const auto& name : kFrontEndNames) {
    const CommandEntry* e = find_command(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->name, name);
  }
}

TEST(RouterNames, OnlyCoachEffectsRunsInline) {
  for (const auto& e : command_table()) {
    EXPECT_EQ(e.runs == Runs::Inline, e.name == "coach_effects") << e.name;
  }
}

TEST(RouterNames, NearMissesAreNotCommands) {
  for (const std::string& name : std::vector<std::string>{"quit", "", "ap", "APP_INFO", "app_info ", " app_info", "app_inf",
                                 "app_infoo", "recruiting_week_reports", "conference_revenue_reviews",
                                 std::string("app_info\0", 9)}) {
    EXPECT_EQ(find_command(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace quill::app
