// The year's movers read with their season: a count that does not fit its 32 unsigned bits is
// the season's fault and names its program; any other bad column is that column's.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/tables/conference_moves.hpp"
#include "tests/app/db_fixtures.hpp"

namespace quill::app {
namespace {

// Two movers of 2031, the first of them with the season given.
std::string read_movers(std::string_view first_season) {
  auto c = db::Connection::open_memory();
  testing_db::exec_ok(*c,
                      "CREATE TABLE conferences (id INTEGER PRIMARY KEY, abbrev TEXT);"
                      "CREATE TABLE programs (id INTEGER PRIMARY KEY, school TEXT);"
                      "CREATE TABLE promotions (year, program_id, from_conference_id, to_conference_id);"
                      "CREATE TABLE seasons (program_id, year, conf_w, conf_l, conf_rank, net_rank);"
                      "INSERT INTO conferences VALUES (1, 'HI'), (2, 'LO');"
                      "INSERT INTO programs VALUES (7, 'Alder'), (9, 'Birch');"
                      "INSERT INTO promotions VALUES (2031, 7, 2, 1), (2031, 9, 1, 2);"
                      "INSERT INTO seasons VALUES (9, 2031, 2, 14, 9, NULL);");
  testing_db::exec_ok(*c, fmt::format("INSERT INTO seasons VALUES (7, 2031, {})", first_season));
  auto movers = load_promotion_movers(*c, 2031);
  if (!movers) return movers.error().detail;
  std::string out;
  for (const PromotionMover& m : *movers) {
    out += fmt::format("{} {} {}-{} #{} net {} to {} ({}>{}); ", m.program_id, m.school, m.conf_w, m.conf_l,
                       m.conf_rank, m.net_rank ? std::to_string(*m.net_rank) : "none", m.to, m.from_conference_id,
                       m.to_conference_id);
  }
  return out;
}

TEST(PromotionMovers, CountsThatDoNotFitNameTheSeasonsProgram) {
  struct Case {
    std::string_view season;  // conf_w, conf_l, conf_rank, net_rank of program 7
    std::string expected;
  };
  const Case cases[] = {
      {"13, 3, 1, 40", "7 Alder 13-3 #1 net 40 to HI (2>1); 9 Birch 2-14 #9 net none to LO (1>2); "},
      {"-1, 3, 1, 40", "season of program 7 holds a count out of range"},
      {"13, 3, 4294967296, 40", "season of program 7 holds a count out of range"},
      {"13, 3, 1, 2147483648", "column net_rank holds 2147483648, out of the 32-bit range"},
      {"13, 'x', 1, 40", "column conf_l holds text, expected an integer"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_movers(c.season), c.expected) << c.season;
}

}  // namespace
}  // namespace quill::app
