#include "shell/run_app.hpp"

#include "app/host.hpp"
#include "shell/big_stack.hpp"
#include "shell/invoke_key.hpp"
#include "shell/mode.hpp"

#include <fmt/core.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

namespace quill::shell {
namespace {

constexpr std::size_t context_stack_bytes = std::size_t{8} << 20;

bool trace_requested() {
  const char* v = std::getenv("QUILL_SHELL_TRACE");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

}  // namespace

int run_app(int argc, char** argv) {
  // A peer that hangs up must not end the program. (SIGINT and SIGTERM are the running mode's:
  // it installs handlers, since libraries start threads of their own before main.)
  std::signal(SIGPIPE, SIG_IGN);

  // Start-up order: the builder's invoke key, the opener, the set-up hook, the Session, the
  // router; only then the context, on a thread of its own with a large stack.
  ModeInputs in;
  auto key = make_invoke_key();
  if (!key) {
    fmt::print(stderr, "quillabend: {}\n", key.error());
    return 1;
  }
  in.key = std::move(key).value();

  auto slots = std::make_shared<HookSlots>();
  std::shared_ptr<app::AppContext> app = app::create_app(make_shell_hooks(slots));
  in.slots = slots.get();
  in.setup = [app] { app::setup_app(*app); };
  in.router.dispatch = [app](std::string_view name, std::string args, std::function<void(app::Reply)> reply) {
    return app::dispatch_command(*app, name, std::move(args), std::move(reply));
  };
  in.router.not_found_text = [](std::string_view name) { return app::command_not_found_text(name); };
  in.trace = trace_requested();

  auto built = run_with_stack(context_stack_bytes, [&] { in.assets = embedded_assets(); });
  if (!built) {
    if (built.error() == BigStackFailure::no_thread) {
      fmt::print(stderr, "unable to create thread with 8MiB stack\n");
      return 1;
    }
    fmt::print(stderr, "the generated context panicked during creation\n");
    return 101;
  }

  std::optional<int> rc = run_window(argc, argv, in);
  if (!rc) rc = run_loopback(in);

  clear_hooks(*slots);
  app::shutdown_app(*app);
  return *rc;
}

}  // namespace quill::shell
