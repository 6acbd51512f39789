#pragma once
// What the benchmarks of whole commands share: a data folder of their own, a call through the
// real router, and the create_save arguments of a shipped universe.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/host.hpp"
#include "engine/shipped_universes.hpp"
#include "engine/universe_json.hpp"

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

}  // namespace quill::bench
