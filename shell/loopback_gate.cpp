/*
 * One watcher thread polls the sockets, reads each request head as its bytes come and queues the
 * connection on a worker pool once the head is whole; the worker serves it and gives it back to be
 * closed. The accepting thread and the workers only append to two lists under the mutex and then
 * write to the wake pipe; the watcher empties those lists into one of its own, which needs no
 * lock. Stopping sets the flag, joins the watcher, shuts the pools down and closes what the shared
 * lists still hold, in that order.
 */
#include "shell/loopback_gate.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "shell/page_scripts.hpp"

namespace quill::shell {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Beyond these, the longest waiting is let go first: strangers opening connection after
// connection can neither run the process out of descriptors nor keep the page's next one out.
constexpr std::size_t kMostHeads = 512;
constexpr std::size_t kMostClosing = 256;

// A connection the watcher holds: reading its head, or closing (sending done, reading dropped).
struct Watched {
  std::shared_ptr<ConnectionStream> stream;
  // Ends the reading of the head; set anew once closing starts, it ends the wait for the client to
  // finish.
  Clock::time_point deadline;
  bool closing = false;
  std::size_t dropped = 0;
  int sock() const { return stream->socket(); }
};

// A bare status line, sent without waiting: nothing was sent before it, so it fits.
void refuse_now(int sock, int status, std::string_view reason) {
  const std::string text =
      fmt::format("HTTP/1.1 {} {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status, reason);
  (void)::send(sock, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Walks the lines after the request line; one still lacking its newline is not looked at. A
// repeated key header counts if one copy matches: call_permitted refuses such a request later.
bool head_carries_key(std::string_view head, std::string_view key) {
  constexpr std::string_view kCall = "POST /invoke/";
  if (!head.starts_with(kCall) || key.empty()) return false;
  std::size_t at = head.find('\n');
  while (at != std::string_view::npos) {
    const std::size_t end = head.find('\n', at + 1);
    if (end == std::string_view::npos) break;
    const std::string_view line = head.substr(at + 1, end - at - 1);
    if (trimmed(line).empty()) break;  // the end of the head
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && same_name(line.substr(0, colon), key_header) &&
        trimmed(line.substr(colon + 1)) == key)
      return true;
    at = end;
  }
  return false;
}

struct LoopbackGate::State {
  // setup is declared before the pools, so it is filled before they read their sizes from it; s
  // has been moved from by then.
  explicit State(Setup s)
      : setup(std::move(s)), page(setup.page_workers), other(setup.other_workers) {}

  Setup setup;
  httplib::ThreadPool page;
  httplib::ThreadPool other;
  // Guards admitted, served and the setting of stopping; the watcher's loop reads the atomic flag
  // without it.
  std::mutex mutex;
  std::vector<int> admitted;
  std::vector<std::shared_ptr<ConnectionStream>> served;
  int wake[2] = {-1, -1};
  std::atomic<bool> stopping{false};
  std::thread watcher;

  // A full pipe loses nothing, as its unread bytes wake the watcher anyway. Without a pipe (both
  // ends -1) poll skips the entry, and new work waits for the next round, about a second at most.
  void nudge() {
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(wake[1], &byte, 1);
  }

  // After its answer: closed by the watcher, without holding the worker.
  void retire(std::shared_ptr<ConnectionStream> stream) {
    {
      // Once stopping is set the watcher may be gone, so the worker closes the connection itself.
      std::lock_guard lock(mutex);
      if (!stopping) {
        served.push_back(std::move(stream));
        stream = nullptr;
      }
    }
    if (stream) {
      close_connection(stream->socket());
      return;
    }
    nudge();
  }

  void dispatch(std::shared_ptr<ConnectionStream> stream) {
    const bool keyed = setup.keyed && setup.keyed(stream->received());
    auto job = [this, stream] {
      setup.serve(*stream);
      retire(stream);
    };
    (keyed ? page : other).enqueue(std::move(job));
  }

  void watch();
};

void LoopbackGate::State::watch() {
  std::vector<Watched> list;
  std::vector<pollfd> fds;
  // Only the sending side is shut: closing with unread bytes would reset the connection and could
  // destroy the answer on its way.
  const auto start_closing = [](Watched& w, Clock::time_point now) {
    ::shutdown(w.sock(), SHUT_WR);
    w.closing = true;
    w.deadline = now + kCloseLinger;
  };
  while (!stopping) {
    // 1. what came since the last round
    const auto now = Clock::now();
    {
      std::lock_guard lock(mutex);
      for (int sock : admitted) {
        Watched w;
        w.stream = std::make_shared<ConnectionStream>(sock, setup.limits);
        // Set once and not moved by arriving bytes, so a client sending one byte at a time gains
        // nothing.
        w.deadline = now + setup.limits.head_deadline;
        list.push_back(std::move(w));
      }
      admitted.clear();
      for (auto& s : served) {
        Watched w;
        w.stream = std::move(s);
        start_closing(w, now);
        list.push_back(std::move(w));
      }
      served.clear();
    }
    // 2. the caps: the oldest go first (the list is in order of arrival)
    std::size_t heads = 0, closing = 0;
    for (const Watched& w : list) (w.closing ? closing : heads) += 1;
    // With 514 heads and nothing closing, the first two get 408 and move to closing, leaving 512
    // and 2.
    for (Watched& w : list) {
      if (heads <= kMostHeads && closing <= kMostClosing) break;
      if (w.closing && closing > kMostClosing) {
        w.deadline = now;  // closed below
        --closing;
      } else if (!w.closing && heads > kMostHeads) {
        refuse_now(w.sock(), 408, "Request Timeout");
        start_closing(w, now);
        --heads;
        ++closing;
      }
    }
    // 3. wait for bytes, a nudge or the nearest deadline
    fds.assign(1, pollfd{wake[0], POLLIN, 0});
    auto nearest = now + milliseconds(1000);
    for (const Watched& w : list) {
      fds.push_back(pollfd{w.sock(), POLLIN, 0});
      nearest = std::min(nearest, w.deadline);
    }
    const auto wait = std::chrono::duration_cast<milliseconds>(nearest - now).count();
    // A deadline 5 ms past gives -5, raised to 0 here: poll takes a negative timeout as waiting
    // without end.
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0)));
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents != 0) {
      char buf[64];
      // Drained after the lists were taken: whoever nudges has appended first, so the next round
      // finds the entry.
      while (::read(wake[0], buf, sizeof buf) > 0) {
      }
    }
    // 4. each connection: its head read on, handed to a worker, refused, or closed
    const auto after = Clock::now();
    std::vector<Watched> kept;
    kept.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      Watched& w = list[i];
      const bool readable = ready > 0 && fds[i + 1].revents != 0;
      bool done = false;
      if (!w.closing) {
        HeadOutcome outcome = HeadOutcome::Pending;
        if (readable) outcome = w.stream->read_head_some();
        if (outcome == HeadOutcome::Complete) {
          // The stream has left w after this, so the rest of the round must not touch w.
          dispatch(std::move(w.stream));
          continue;
        }
        if (outcome == HeadOutcome::Closed) {
          done = true;
        } else if (outcome == HeadOutcome::TooLarge) {
          refuse_now(w.sock(), 431, "Request Header Fields Too Large");
          start_closing(w, after);
        } else if (after >= w.deadline) {
          refuse_now(w.sock(), 408, "Request Timeout");
          start_closing(w, after);
        }
      } else if (readable) {
        char sink[16384];
        for (;;) {
          const ssize_t n = ::recv(w.sock(), sink, sizeof sink, MSG_DONTWAIT);
          if (n > 0) {
            w.dropped += static_cast<std::size_t>(n);
            if (w.dropped >= kMostDroppedOnClose) {
              done = true;
              break;
            }
            continue;
          }
          if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
          if (n < 0 && errno == EINTR) continue;
          done = true;  // the client has closed its side, or the connection failed
          break;
        }
      }
      if (w.closing && after >= w.deadline) done = true;
      if (done) {
        ::close(w.sock());
        continue;
      }
      kept.push_back(std::move(w));
    }
    list = std::move(kept);
  }
  for (Watched& w : list) ::close(w.sock());
}

LoopbackGate::LoopbackGate(Setup setup) : state_(std::make_unique<State>(std::move(setup))) {
  if (::pipe2(state_->wake, O_CLOEXEC | O_NONBLOCK) != 0) state_->wake[0] = state_->wake[1] = -1;
  state_->watcher = std::thread([s = state_.get()] { s->watch(); });
}

LoopbackGate::~LoopbackGate() {
  stop();
  // The pipe outlives the watcher that polls it, which stop has joined.
  for (int fd : state_->wake) {
    if (fd >= 0) ::close(fd);
  }
}

void LoopbackGate::admit(int sock) {
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->stopping) {
      state_->admitted.push_back(sock);
      sock = -1;
    }
  }
  if (sock >= 0) {
    ::close(sock);
    return;
  }
  state_->nudge();
}

void LoopbackGate::stop() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    // Set under the lock, so a socket is either listed before this and closed by the watcher or
    // below, or its thread sees the flag.
    state_->stopping = true;
  }
  state_->nudge();
  // Joined before the pools shut down, since the watcher is the one that queues jobs on them.
  if (state_->watcher.joinable()) state_->watcher.join();
  // Workers finish what they serve; their connections are closed on their own threads.
  state_->page.shutdown();
  state_->other.shutdown();
  std::lock_guard lock(state_->mutex);
  for (int sock : state_->admitted) ::close(sock);
  state_->admitted.clear();
  for (auto& s : state_->served) ::close(s->socket());
  state_->served.clear();
}

}  // namespace quill::shell
