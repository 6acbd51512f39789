#include "shell/loopback_server.hpp"
#include "shell/mode.hpp"

#include <fmt/core.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

namespace quill::shell {
namespace {

// SIGINT and SIGTERM may arrive on any thread (libraries start their own before main), so the
// handler only writes a byte to a pipe that one watcher thread reads.
int stop_pipe[2] = {-1, -1};

extern "C" void on_stop_signal(int) {
  char byte = 1;
  [[maybe_unused]] auto n = write(stop_pipe[1], &byte, 1);
}

bool install_stop_handlers() {
  if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa{};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  return sigaction(SIGINT, &sa, nullptr) == 0 && sigaction(SIGTERM, &sa, nullptr) == 0;
}

// Stops the server once a signal came, and keeps asking until serving has ended, in case the
// signal came just before the server began to listen. An exit asked for by quit_app normally
// ends serving once its answer is out; should that not happen, it is forced after a while.
void watch_stop_signals(LoopbackServer& server, const std::atomic<bool>& done) {
  constexpr int exit_grace_polls = 10;
  int polls_since_exit = 0;
  bool stopping = false;
  while (!done) {
    if (loopback_exit_requested(server) && ++polls_since_exit > exit_grace_polls) stopping = true;
    pollfd p{stop_pipe[0], POLLIN, 0};
    if (poll(&p, 1, 200) > 0) {
      char buf[16];
      while (read(stop_pipe[0], buf, sizeof buf) > 0) {
      }
      stopping = true;
    }
    if (stopping) stop_loopback(server);
  }
}

}  // namespace

int run_loopback(ModeInputs& in) {
  auto opened = open_loopback(LoopbackSetup{in.assets, in.key, in.router});
  if (!opened) {
    fmt::print(stderr, "quillabend: {}\n", opened.error());
    return 1;
  }
  if (!install_stop_handlers()) {
    fmt::print(stderr, "quillabend: cannot install the stop handlers\n");
    return 1;
  }
  LoopbackServer& server = **opened;
  set_hooks(*in.slots, [&server] { request_loopback_exit(server); }, nullptr);
  in.setup();

  std::atomic<bool> done{false};
  std::thread signals([&] { watch_stop_signals(server, done); });

  // The one place the key is ever shown: the address the user opens.
  fmt::print(stderr, "No display could be opened: the game is served on this machine only. Ctrl+C stops it.\n");
  fmt::print(stdout, "Quillabend is running at {}\n", loopback_address(loopback_served(server), in.key));
  std::fflush(stdout);

  bool served = serve_loopback(server);
  done = true;
  signals.join();
  clear_hooks(*in.slots);
  if (!served) {
    fmt::print(stderr, "quillabend: the loopback server stopped with an error\n");
    return 1;
  }
  return 0;
}

}  // namespace quill::shell
