#pragma once
// A private data home per test (XDG_DATA_HOME), the process-wide record and crash hook reset
// around it, and a blocking call through the real router.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/crash_hook.hpp"
#include "app/data_folder.hpp"
#include "app/host.hpp"
#include "common/json/json.hpp"

namespace quill::app::testing {

namespace fs = std::filesystem;

class TempDataHome {
 public:
  TempDataHome() {
    std::string pattern = (fs::temp_directory_path() / "quill-app-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    reset();
  }
  ~TempDataHome() {
    reset();
    if (saved_) {
      ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  TempDataHome(const TempDataHome&) = delete;
  TempDataHome& operator=(const TempDataHome&) = delete;

  const fs::path& root() const { return root_; }
  fs::path data() const { return root_ / "com.quillabend.cbb"; }
  fs::path logs() const { return data() / "logs"; }

 private:
  static void reset() {
    forget_data_folder_for_tests();
    uninstall_crash_hook_for_tests();
  }
  fs::path root_;
  std::optional<std::string> saved_;
};

inline std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_text(const fs::path& p, std::string_view text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto nl = text.find('\n', start);
    if (nl == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

// The names of the files of a folder, sorted.
inline std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Calls a command and waits for its one answer; a name that is no command gives nullopt.
inline std::optional<Reply> call(AppContext& app, std::string_view name, std::string args = "{}") {
  std::promise<Reply> p;
  auto f = p.get_future();
  int answers = 0;
  const bool handled = dispatch_command(app, name, std::move(args), [&](Reply r) {
    ++answers;
    p.set_value(std::move(r));
  });
  if (!handled) return std::nullopt;
  Reply r = f.get();
  EXPECT_EQ(answers, 1);
  return r;
}

// An answer parsed as JSON; text that does not parse fails the test and reads as null.
inline json::Value parsed(const std::string& text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << text.substr(0, 200);
  return v ? std::move(v).value() : json::Value{};
}

// The answer's JSON for an ok call; fails the test otherwise.
inline std::string ok(AppContext& app, std::string_view name, std::string args = "{}") {
  auto r = call(app, name, std::move(args));
  if (!r) {
    ADD_FAILURE() << name << " not found";
    return {};
  }
  EXPECT_TRUE(r->ok) << name << " answered " << r->json;
  return r->json;
}

// The rejection (a JSON string) of a call; fails the test when it succeeded.
inline std::string err(AppContext& app, std::string_view name, std::string args = "{}") {
  auto r = call(app, name, std::move(args));
  if (!r) {
    ADD_FAILURE() << name << " not found";
    return {};
  }
  EXPECT_FALSE(r->ok) << name << " answered " << r->json;
  return r->json;
}

}  // namespace quill::app::testing
