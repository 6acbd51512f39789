#pragma once
// The loopback mode's HTTP server: the page and its files from the asset table, and the
// command channel POST /invoke/<command> (JSON arguments as the body; 200 with the JSON
// result, 400 with the error text as a JSON string, 403 for a missing or wrong key or a
// foreign Host or Origin). Bound to 127.0.0.1 only, on a free port.
#include "common/result.hpp"
#include "shell/asset_table.hpp"
#include "shell/command_channel.hpp"
#include "shell/loopback_checks.hpp"
#include "shell/loopback_connection.hpp"

#include <memory>
#include <span>
#include <string>

namespace quill::shell {

struct LoopbackServer;
struct LoopbackServerDelete {
  void operator()(LoopbackServer* server) const;
};
using LoopbackServerPtr = std::unique_ptr<LoopbackServer, LoopbackServerDelete>;

struct LoopbackSetup {
  std::span<const EmbeddedAsset> assets;
  std::string key;
  Router router;
  ConnectionLimits limits{};
};

Result<LoopbackServerPtr, std::string> open_loopback(LoopbackSetup setup);

const LoopbackOrigin& loopback_served(const LoopbackServer& server);

// Serves until stop_loopback; false when the server could not run.
bool serve_loopback(LoopbackServer& server);

// Safe from any thread; a stop asked for before serving starts makes serving return at once.
// Answers still being written may be cut off.
void stop_loopback(LoopbackServer& server);

// quit_app: serving ends once the answer to the call that asked has been written.
void request_loopback_exit(LoopbackServer& server);
bool loopback_exit_requested(const LoopbackServer& server);

}  // namespace quill::shell
