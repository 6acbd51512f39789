#pragma once
// What the benchmarks that go through the real router share: a data folder of their own and
// one call of a command, waited for.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <string_view>

#include "app/context.hpp"
#include "app/host.hpp"

namespace quill::bench {

struct DataHome {
  std::filesystem::path root;
  DataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  ~DataHome() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

inline app::Reply call(app::AppContext& app, std::string_view name, std::string args = "{}") {
  std::promise<app::Reply> p;
  auto f = p.get_future();
  app::dispatch_command(app, name, std::move(args), [&](app::Reply r) { p.set_value(std::move(r)); });
  return f.get();
}

}  // namespace quill::bench
