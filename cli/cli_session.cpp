/*
 * Turns the router's callback reply into a blocking return value, which the line loop relies on to
 * answer each command before reading the next.
 */
#include "cli/cli_session.hpp"

#include <future>
#include <istream>
#include <ostream>

#include "common/json/json.hpp"

namespace quill::cli {

app::Reply call(app::AppContext& app, std::string_view name, std::string args_json) {
  std::promise<app::Reply> answer;
  auto future = answer.get_future();
  // The callback holds this frame's promise by reference, so it must run exactly once, and get()
  // below waits for it.
  const bool handled =
      app::dispatch_command(app, name, std::move(args_json), [&answer](app::Reply r) { answer.set_value(std::move(r)); });
  if (!handled) {
    app::Reply r;
    json::append_quoted(r.json, app::command_not_found_text(name));
    return r;
  }
  return future.get();
}

int serve_lines(app::AppContext& app, std::istream& in, std::ostream& out) {
  int errors = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    const auto end = line.find_first_of(" \t", start);
    const std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Drops one separator: "rotation {}" gives args "{}", a bare name gives empty args.
    const std::string args = end == std::string::npos ? std::string() : line.substr(end + 1);
    const app::Reply r = call(app, name, args);
    if (!r.ok) ++errors;
    // Flushed per line, so a caller on a pipe can wait for each answer.
    out << (r.ok ? "ok " : "err ") << r.json << '\n' << std::flush;
  }
  return errors;
}

}  // namespace quill::cli
