#pragma once
// quillabend-cli as a second process: its line protocol on pipes, each answer waited for at
// most a bounded time, and a hard kill at any moment.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quill::app::testing {

#ifdef QUILL_CLI_PATH

class CliProcess {
 public:
  // With `args`, the client runs that one command; without, it answers lines.
  explicit CliProcess(std::optional<std::string> command = std::nullopt, std::optional<std::string> args = std::nullopt) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const char* path = QUILL_CLI_PATH;
      if (command && args) {
        ::execl(path, path, command->c_str(), args->c_str(), static_cast<char*>(nullptr));
      } else if (command) {
        ::execl(path, path, command->c_str(), static_cast<char*>(nullptr));
      } else {
        ::execl(path, path, static_cast<char*>(nullptr));
      }
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~CliProcess() {
    if (to_ >= 0) ::close(to_);
    kill();
    if (from_ >= 0) ::close(from_);
  }
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Sends one "COMMAND ARGS" line and gives its answer line ("ok ..." or "err ..."), or
  // "<no answer>" when none came in time.
  std::string call(std::string_view command, std::string_view args = "{}",
                   std::chrono::milliseconds wait = std::chrono::seconds(60)) {
    send(command, args);
    return line(wait);
  }
  void send(std::string_view command, std::string_view args = "{}") {
    const std::string text = std::string(command) + " " + std::string(args) + "\n";
    std::string_view rest = text;
    while (!rest.empty()) {
      const ssize_t n = ::write(to_, rest.data(), rest.size());
      if (n <= 0) return;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  std::string line(std::chrono::milliseconds wait = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string l = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return l;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
      pollfd p{from_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return "<no answer>";
      char buf[65536];
      const ssize_t n = ::read(from_, buf, sizeof buf);
      if (n <= 0) return "<no answer>";
      buffer_.append(buf, static_cast<std::size_t>(n));
    }
  }
  // Closes standard input and waits (bounded) for the exit code.
  int finish(std::chrono::milliseconds wait = std::chrono::seconds(60)) {
    if (to_ >= 0) ::close(to_);
    to_ = -1;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (pid_ > 0) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() > until) break;
      ::usleep(5000);
    }
    kill();
    return -1;
  }
  // SIGKILL, as a crash or a power cut would end it.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  std::string buffer_;
};

#endif

}  // namespace quill::app::testing
