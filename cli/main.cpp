// quillabend-cli COMMAND [ARGS-JSON]: prints the answer's JSON and exits 0, or the error text
// as a JSON string and exits 1. Without arguments: answers "COMMAND ARGS-JSON" lines from
// standard input, one line each, in one session. The data folder is the game's own.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/host.hpp"
#include "cli/cli_session.hpp"

int main(int argc, char** argv) {
  if (argc > 3) {
    std::fprintf(stderr, "usage: quillabend-cli [COMMAND [ARGS-JSON]]\n");
    return 2;
  }
  // Scripts pipe many megabytes of lines through the client; kept in step with C stdio, the
  // streams would read them a character at a time. Nothing here writes through C stdio's stdout.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  auto app = quill::app::create_app({});
  quill::app::setup_app(*app);
  int code = 0;
  if (argc == 1) {
    quill::cli::serve_lines(*app, std::cin, std::cout);
  } else {
    const quill::app::Reply r = quill::cli::call(*app, argv[1], argc == 3 ? argv[2] : "");
    std::cout << r.json << '\n';
    code = r.ok ? 0 : 1;
  }
  quill::app::shutdown_app(*app);
  return code;
}
