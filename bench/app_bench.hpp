#pragma once
// What the benchmarks of whole commands share: a data folder of their own, a call through the
// real router, and the create_save arguments of a shipped universe.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/db/query.hpp"
#include "app/host.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::bench {

namespace fs = std::filesystem;

struct DataHome {
  fs::path root;
  DataHome() {
    std::string pattern = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  ~DataHome() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

inline app::Reply call(app::AppContext& app, std::string_view name, std::string args = "{}") {
  std::promise<app::Reply> p;
  auto f = p.get_future();
  app::dispatch_command(app, name, std::move(args), [&](app::Reply r) { p.set_value(std::move(r)); });
  return f.get();
}

inline std::string create_args(std::string_view universe_id, int n) {
  const std::string universe = universe_json(load_universe(*find_shipped_universe(universe_id)));
  return fmt::format(R"({{"name":"bench {}","universe":{},"rules":{{"field":68}}}})", n, universe);
}

// Creates saves/template.sqlite of "Fictional D1" with program 1 chosen and closes it: "" or
// the failing command's answer.
inline std::string create_template_save(app::AppContext& app) {
  const std::string universe = universe_json(load_universe(*find_shipped_universe("builtin")));
  app::Reply r = call(app, "create_save", fmt::format(R"({{"name":"template","universe":{}}})", universe));
  if (r.ok) {
    r = call(app, "choose_program",
             R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
  }
  call(app, "close_save");
  return r.ok ? std::string() : r.json;
}

// Between calls only, under the session's lock as every command takes it: one statement on the
// open save, or the first integer of a query (-1 when it gives none).
inline void exec_on_save(app::AppContext& app, const char* sql) {
  std::lock_guard lock(app.session.mutex);
  (void)app.session.save->connection.exec(sql);
}
inline std::int64_t scalar_on_save(app::AppContext& app, const char* sql) {
  std::lock_guard lock(app.session.mutex);
  auto st = app.session.save->connection.prepare(sql);
  if (!st || !st->step()) return -1;
  auto v = db::int_column(*st, 0);
  return v ? *v : -1;
}

}  // namespace quill::bench
