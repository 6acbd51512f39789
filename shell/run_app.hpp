#pragma once

namespace quill::shell {

// The program: makes the key, starts the command layer, then runs the window or, without a
// display, the loopback server. Gives the exit code.
int run_app(int argc, char** argv);

}  // namespace quill::shell
