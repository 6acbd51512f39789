#pragma once
// The shell's side of the hooks the command layer calls (from its worker threads). The running
// mode fills the slots and clears them before it ends, so a late call finds nothing rather than
// a window or server that is gone.
#include "app/host.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quill::shell {

struct HookSlots {
  std::mutex lock;
  std::function<void()> request_exit;
  std::function<std::optional<std::string>(bool on)> set_fullscreen;
};

// Hooks that forward to the slots; open_path goes to the system's default handler.
app::ShellHooks make_shell_hooks(std::shared_ptr<HookSlots> slots);

void set_hooks(HookSlots& slots, std::function<void()> request_exit,
               std::function<std::optional<std::string>(bool on)> set_fullscreen);
void clear_hooks(HookSlots& slots);

}  // namespace quill::shell
