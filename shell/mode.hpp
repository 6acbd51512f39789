#pragma once
// What either running mode gets from the start-up.
#include "shell/asset_table.hpp"
#include "shell/command_channel.hpp"
#include "shell/hook_slots.hpp"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace quill::shell {

struct ModeInputs {
  std::span<const EmbeddedAsset> assets;
  std::string key;
  Router router;
  HookSlots* slots = nullptr;
  std::function<void()> setup;  // the command layer's set-up hook, run once the mode is up
  bool trace = false;           // QUILL_SHELL_TRACE: name each answered call on stderr (tests)
};

// Window mode; empty when no display can be opened. Gives the exit code otherwise.
std::optional<int> run_window(int& argc, char**& argv, ModeInputs& in);

// Loopback mode: serves until SIGINT, SIGTERM or quit_app.
int run_loopback(ModeInputs& in);

}  // namespace quill::shell
