#include "shell/hook_slots.hpp"

#include "shell/open_uri.hpp"

#include <utility>

namespace quill::shell {

app::ShellHooks make_shell_hooks(std::shared_ptr<HookSlots> slots) {
  app::ShellHooks hooks;
  hooks.request_exit = [slots] {
    // Called under the lock so that the mode cannot tear its server or window down meanwhile.
    std::lock_guard hold(slots->lock);
    if (slots->request_exit) slots->request_exit();
  };
  hooks.set_fullscreen = [slots](bool on) -> std::optional<std::string> {
    std::lock_guard hold(slots->lock);
    if (!slots->set_fullscreen) return std::nullopt;  // no window "main": nothing happens
    return slots->set_fullscreen(on);
  };
  hooks.open_path = [](const std::filesystem::path& folder) { return open_folder_with_system(folder); };
  return hooks;
}

void set_hooks(HookSlots& slots, std::function<void()> request_exit,
               std::function<std::optional<std::string>(bool on)> set_fullscreen) {
  std::lock_guard hold(slots.lock);
  slots.request_exit = std::move(request_exit);
  slots.set_fullscreen = std::move(set_fullscreen);
}

void clear_hooks(HookSlots& slots) { set_hooks(slots, nullptr, nullptr); }

}  // namespace quill::shell
