#pragma once
// The client's two ways of calling the router: one call answered on standard output, and a
// stream of "COMMAND ARGS-JSON" lines answered one line each, in one session.
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/host.hpp"

namespace quill::cli {

// Calls one command and waits for its answer; a name that is no command is answered with
// the not-found text.
app::Reply call(app::AppContext& app, std::string_view name, std::string args_json);

// Reads lines until the end of `in` and writes "ok <json>" or "err <json-string>" per line;
// blank lines are skipped. Gives the number of lines answered with an error.
int serve_lines(app::AppContext& app, std::istream& in, std::ostream& out);

}  // namespace quill::cli
