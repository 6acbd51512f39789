#pragma once
// A session around a save, for every app test that runs commands on an open save: a private
// data home, the app with its real router, and a save file in the data folder's saves/ made
// with the current schema and the test's SQL, held by the session as open_save holds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/clock.hpp"
#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/db/open.hpp"
#include "app/host.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app::testing {

class SaveSession {
 public:
  SaveSession() : app_(create_app({})) { setup_app(*app_); }
  ~SaveSession() { shutdown_app(*app_); }
  SaveSession(const SaveSession&) = delete;
  SaveSession& operator=(const SaveSession&) = delete;

  // Creates saves/<id>.sqlite, runs `sql` on it and makes it the open save (any open save is
  // dropped first, as open_save does).
  db::Connection& open(std::string_view sql, std::string id = "test-league") {
    auto saves = saves_dir();
    EXPECT_TRUE(saves) << (saves ? "" : format_app_error(saves.error()));
    std::filesystem::create_directories(*saves);
    auto c = db::open_save_db(*saves / (id + ".sqlite"));
    EXPECT_TRUE(c) << (c ? "" : c.error().message);
    if (!sql.empty()) testing_db::exec_ok(*c, sql);
    std::lock_guard lock(app_->session.mutex);
    app_->session.save.reset();
    app_->session.save = OpenSave{std::move(id), {}, {}, {}, std::move(c).value()};
    return app_->session.save->connection;
  }
  void close() {
    std::lock_guard lock(app_->session.mutex);
    app_->session.save.reset();
  }

  AppContext& app() { return *app_; }
  // The open save's connection, for checks between calls (never during one).
  db::Connection& db() { return app_->session.save->connection; }
  const TempDataHome& home() const { return home_; }
  // The whole log, "" when nothing was written.
  std::string log() const { return read_text(home_.logs() / "app.log"); }

  std::string ok(std::string_view name, std::string args = "{}") { return testing::ok(*app_, name, std::move(args)); }
  std::string err(std::string_view name, std::string args = "{}") { return testing::err(*app_, name, std::move(args)); }
  // create_save with the clock held, so the save's seed, and with it the league drawn, is the
  // same in every run: a check that depends on the league is made every time or never.
  std::string create(std::string args) {
    pin_clock_for_tests(kFixedSecond);
    std::string state = ok("create_save", std::move(args));
    pin_clock_for_tests(std::nullopt);
    return state;
  }
  static constexpr std::int64_t kFixedSecond = 1'800'000'000;

 private:
  TempDataHome home_;  // first: the app's data folder lives in it
  std::shared_ptr<AppContext> app_;
};

}  // namespace quill::app::testing
