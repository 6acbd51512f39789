// Golden answers: each tests/golden/*.cli script is replayed through the command-line client's
// line protocol against the real router, in a data folder of its own, and the answers must
// equal the ones written in the script. The front end's answer types are checked against the
// same answers (ui/src/api/golden.test.ts), so a change of an answer's shape fails both.
//
// A script is read line by line:
//   # ...                 a comment, kept as it is
//   > COMMAND ARGS-JSON   a call, answered on the next line as the client answers it:
//   ok JSON / err "TEXT"  the expected answer (rewritten from the real one on update)
//   @open FIXTURE         a save made from fixtures/FIXTURE.sql with the current schema
//                         becomes the open save (as open_save would hold it)
//   @exec SQL             runs SQL on the open save between calls
//   @close                drops the open save
//   @clock SECONDS        holds the clock at that Unix time until the script ends, for
//                         answers that carry the time (a crash report)
// QUILL_GOLDEN_UPDATE=1 rewrites the scripts with the answers the program now gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/clock.hpp"
#include "cli/cli_session.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(QUILL_SOURCE_DIR) / "tests" / "golden";

std::vector<std::string> script_names() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(kGoldenDir)) {
    if (e.path().extension() == ".cli") out.push_back(e.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool is_answer(std::string_view line) { return starts_with(line, "ok ") || starts_with(line, "err "); }

// The script as the program now answers it: every line but the answers kept, each call
// followed by its real answer. Directive faults fail the test and are written into the text.
std::string replay(const std::string& script) {
  testing::SaveSession session;
  std::ostringstream out;
  struct ClockRelease {
    ~ClockRelease() { app::pin_clock_for_tests(std::nullopt); }
  } release_clock;
  for (const std::string& line : testing::lines_of(script)) {
    if (is_answer(line)) continue;
    out << line << '\n';
    if (starts_with(line, "> ")) {
      std::istringstream in(line.substr(2));
      cli::serve_lines(session.app(), in, out);
    } else if (starts_with(line, "@open ")) {
      const fs::path fixture = kGoldenDir / "fixtures" / (line.substr(6) + ".sql");
      EXPECT_TRUE(fs::exists(fixture)) << "no fixture " << fixture;
      session.open(testing::read_text(fixture));
    } else if (starts_with(line, "@exec ")) {
      testing_db::exec_ok(session.db(), line.substr(6));
    } else if (line == "@close") {
      session.close();
    } else if (starts_with(line, "@clock ")) {
      app::pin_clock_for_tests(std::stoll(line.substr(7)));
    } else {
      EXPECT_TRUE(line.empty() || line[0] == '#') << "not a line of a script: " << line;
    }
  }
  return out.str();
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, AnswersAsWritten) {
  const fs::path file = kGoldenDir / (GetParam() + ".cli");
  const std::string expected = testing::read_text(file);
  const std::string actual = replay(expected);
  if (const char* update = std::getenv("QUILL_GOLDEN_UPDATE"); update && std::string(update) == "1") {
    if (actual != expected) testing::write_text(file, actual);
    return;
  }
  const auto want = testing::lines_of(expected);
  const auto got = testing::lines_of(actual);
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<end of script>";
    const std::string g = i < got.size() ? got[i] : "<end of answers>";
    if (w != g) {
      ADD_FAILURE() << file.filename().string() << ":" << i + 1 << "\n  written: " << w << "\n  answered: " << g
                    << "\n(QUILL_GOLDEN_UPDATE=1 rewrites the script once the change is intended)";
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Golden, ::testing::ValuesIn(script_names()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace quill::app
