#pragma once
// A loopback server on a fresh key, served on a thread of its own for one test.
#include "shell/invoke_key.hpp"
#include "shell/loopback_server.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <thread>

namespace quill::shell::testing {

class ServedLoopback : public ::testing::Test {
 protected:
  void start(std::span<const EmbeddedAsset> assets, Router router, ConnectionLimits limits = {}) {
    auto k = make_invoke_key();
    ASSERT_TRUE(k);
    key = *k;
    auto opened = open_loopback(LoopbackSetup{assets, key, std::move(router), limits});
    ASSERT_TRUE(opened) << opened.error();
    server = std::move(opened).value();
    serving = std::thread([this] { serve_loopback(*server); });
  }

  void TearDown() override {
    if (server) stop_loopback(*server);
    if (serving.joinable()) serving.join();
  }

  std::string host() const { return loopback_served(*server).host; }
  std::string origin() const { return loopback_served(*server).origin; }
  int port() const { return std::stoi(host().substr(host().find(':') + 1)); }

  std::string key;
  LoopbackServerPtr server;
  std::thread serving;
};

}  // namespace quill::shell::testing
