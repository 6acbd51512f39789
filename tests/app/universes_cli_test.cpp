// The universe commands from a script: quillabend-cli in a private data folder.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

#ifdef QUILL_CLI_PATH

// The client's output for these input lines, run in the line mode.
std::string run_lines(const fs::path& scratch, std::string_view lines) {
  // The lines go through a file in the scratch folder so that the shell can redirect them into the
  // client's standard input.
  const fs::path in = scratch / "universe-lines.txt";
  write_text(in, lines);
  // Single quotes keep a blank in either path from splitting the command, so neither path may hold
  // a single quote itself.
  const std::string cmd = std::string("'") + QUILL_CLI_PATH + "' < '" + in.string() + "'";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  // A client that can't be started gives empty text, which then fails the caller's comparison.
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

TEST(UniversesCli, SampleLeagueRoundTrip) {
  TempDataHome home;
  const std::string out = run_lines(home.root(),
                                    "add_sample_universe {}\n"
                                    "add_sample_universe {}\n"
                                    "delete_universe {\"id\":\"builtin\"}\n"
                                    "delete_universe {\"id\":\"sample-league\"}\n"
                                    "universe_detail {\"id\":\"sample-league\"}\n");
  const std::string entry =
      R"({"id":"sample-league","name":"Sample League","builtin":false,"programs":24,"conferences":3,"error":null})";
  // One answer comes back per input line, and an err doesn't end the run. After the delete,
  // sample-league is still a well-formed id, so its detail complains of the missing programs.csv
  // and not of an unknown universe.
  EXPECT_EQ(out, "ok " + entry + "\nok " + entry +
                     "\nerr \"that universe isn't in the library\"\nok null\nerr \"no programs.csv\"\n");
  EXPECT_TRUE(fs::is_directory(home.data() / "universes")) << "the client works in the game's data folder";
}

#else
TEST(UniversesCli, NotBuilt) { GTEST_SKIP() << "quillabend-cli is not part of this build"; }
#endif

}  // namespace
}  // namespace quill::app
