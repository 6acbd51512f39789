#pragma once
// Where loopback connections wait for their request heads and for their closing: one thread
// watches them all, so that idle, dripping or lingering clients hold no worker. A connection
// reaches a worker only once its head is whole, and the call of the page (the head carries
// the invoke key) goes to workers of its own, which strangers' requests never occupy.
#include "shell/loopback_connection.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace quill::shell {

class LoopbackGate {
 public:
  // `serve` runs a connection whose head is whole, on a worker; `keyed` says from the head
  // whether it is a call of the page.
  struct Setup {
    ConnectionLimits limits;
    std::function<bool(std::string_view head)> keyed;
    std::function<void(ConnectionStream&)> serve;
    std::size_t page_workers = 16;
    std::size_t other_workers = 16;
  };

  explicit LoopbackGate(Setup setup);
  ~LoopbackGate();  // stops: connections still waiting are closed, workers finish what they serve
  LoopbackGate(const LoopbackGate&) = delete;
  LoopbackGate& operator=(const LoopbackGate&) = delete;

  // A new connection, from the accepting thread.
  void admit(int sock);
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Whether a request head is a command call carrying `key` in the key header (the check that
// decides is the server's; this only says which workers take it).
bool head_carries_key(std::string_view head, std::string_view key);

}  // namespace quill::shell
