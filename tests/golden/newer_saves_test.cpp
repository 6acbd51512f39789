// Every script replayed on saves of a newer version: each save a script opens is written from
// its fixture, given a version past the ladder and opened again as open_save opens it. No
// command then writes into the file (its bytes stay from the open to the close) or meets the
// read-only connection with a database error: every command that would change the save is
// refused before it starts, and the rest read as they can.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/db/open.hpp"
#include "cli/cli_session.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(QUILL_SOURCE_DIR) / "tests" / "golden";

// The save a script opens, written from its fixture, made newer and held by the session as
// open_save holds it.
void open_newer(testing::SaveSession& session, const std::string& fixture, const fs::path& file) {
  session.open(testing::read_text(kGoldenDir / "fixtures" / (fixture + ".sql")));
  testing_db::exec_ok(session.db(), "PRAGMA user_version = 999");
  session.close();
  auto c = db::open_save_db(file);
  ASSERT_TRUE(c) << c.error().message;
  std::lock_guard lock(session.app().session.mutex);
  session.app().session.save = OpenSave{"test-league", {}, {}, {}, std::move(c).value()};
}

TEST(NewerSaves, NoScriptWritesIntoASaveOfANewerVersion) {
  int refused = 0;
  for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
    if (entry.path().extension() != ".cli") continue;
    SCOPED_TRACE(entry.path().filename().string());
    testing::SaveSession session;
    const fs::path file = session.home().data() / "saves" / "test-league.sqlite";
    std::string bytes;  // the open file's, as it was opened
    // Compared once the connection has closed, as a connection that wrote would fold its log in.
    const auto check_bytes = [&] {
      session.close();
      if (!bytes.empty()) {
        EXPECT_TRUE(testing::read_text(file) == bytes) << "the file's bytes changed";
      }
      bytes.clear();
    };
    for (const std::string& line : testing::lines_of(testing::read_text(entry.path()))) {
      if (line.starts_with("> ")) {
        std::istringstream in(line.substr(2));
        std::ostringstream out;
        cli::serve_lines(session.app(), in, out);
        EXPECT_EQ(out.str().find("readonly"), std::string::npos) << line.substr(0, 120) << "\n" << out.str();
        if (out.str().find("open read-only") != std::string::npos) ++refused;
      } else if (line.starts_with("@open ")) {
        check_bytes();
        open_newer(session, line.substr(6), file);
        bytes = testing::read_text(file);
      } else if (line == "@close") {
        check_bytes();
      }
      // @exec is left out: the file takes no writes; @clock changes no answer that counts here.
    }
    check_bytes();
  }
  EXPECT_GT(refused, 100) << "the scripts' writes are refused";
}

}  // namespace
}  // namespace quill::app
