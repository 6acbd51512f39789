// quillabend-cli end to end: exit codes, printed answers and the line protocol.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

#ifdef QUILL_CLI_PATH

// The exit code stays -1 when the pipe cannot be opened or the command did not exit normally, so
// no expected code of 0 or 1 matches by accident.
struct CliRun {
  int exit_code = -1;
  std::string out;
};

// Inside single quotes the shell takes every character literally except the quote itself, so each
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An empty
// argument still comes out as '' and is not lost.
std::string shell_quoted(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Runs the client with the arguments (and standard input from `input`, when given).
CliRun run_cli(const std::vector<std::string>& args, const std::optional<std::string>& input = std::nullopt,
            const fs::path& scratch = fs::temp_directory_path()) {
  std::string cmd = shell_quoted(QUILL_CLI_PATH);
  for (const auto& a : args) cmd += " " + shell_quoted(a);
  if (input) {
    // The name is fixed, so runs with input that share a scratch folder overwrite each other's
    // file.
    const fs::path in = scratch / "cli-input.txt";
    write_text(in, *input);
    cmd += " < " + shell_quoted(in.string());
  }
  CliRun r;
  // Mode "r" captures standard output only; what the client writes to standard error is not in
  // `out`.
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = ::pclose(p);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Cli, OneCommandPrintsItsAnswerAndExitCode) {
  TempDataHome home;
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
  };
  const Case cases[] = {
      {{"app_info"}, 0, "{\"version\":\"0.1.0\",\"steam\":false}\n"},
      {{"app_info", "{}"}, 0, "{\"version\":\"0.1.0\",\"steam\":false}\n"},
      {{"quit"}, 1, "\"Command quit not found\"\n"},
      {{"log_error", "{\"message\":7}"}, 1,
       "\"invalid args `message` for command `log_error`: invalid type: integer `7`, expected a string\"\n"},
      {{"set_settings", "{\"settings\":{\"fullscreen\":true}}"}, 0, "{\"fullscreen\":true,\"reduce_motion\":false}\n"},
      {{"get_settings"}, 0, "{\"fullscreen\":true,\"reduce_motion\":false}\n"},
  };
  // The order matters: each case is a new process on the same home, so the last one reads back the
  // settings that the case before it stored.
  for (const auto& c : cases) {
    const CliRun r = run_cli(c.args, std::nullopt, home.root());
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
  }
  EXPECT_TRUE(fs::exists(home.data() / "settings.json")) << "the client uses the game's data folder";
}

TEST(Cli, LinesAreAnsweredInOrderInOneSession) {
  TempDataHome home;
  // Six lines give five answers: the blank one gets none, and the one ending in \r\n is accepted.
  // The rejected report_crash stores nothing, so last_crash answers null.
  const CliRun r = run_cli({}, "app_info {}\n\nnope {}\nlog_error {\"message\":\"from a script\"}\r\n"
                            "report_crash {\"message\":\"m\"}\nlast_crash\n", home.root());
  // Lines answered with "err" leave the session's exit code at 0, whereas a failed single command
  // exits with 1.
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out,
            "ok {\"version\":\"0.1.0\",\"steam\":false}\n"
            "err \"Command nope not found\"\n"
            "ok null\n"
            "err \"invalid args `detail` for command `report_crash`: command report_crash missing required key detail\"\n"
            "ok null\n");
  EXPECT_NE(read_text(home.logs() / "app.log").find("] ui: from a script\n"), std::string::npos);
}

#else
TEST(Cli, NotBuilt) { GTEST_SKIP() << "quillabend-cli is not part of this build"; }
#endif

}  // namespace
}  // namespace quill::app
