// The loopback server against hostile or careless clients on raw sockets: bodies it must not
// read, heads without end, and slow clients beside the page's own calls.
#include "served_loopback.hpp"
#include "shell/page_scripts.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace quill::shell {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Router echo_router() {
  Router r;
  r.dispatch = [](std::string_view name, std::string args, std::function<void(app::Reply)> reply) {
    if (name != "echo") return false;
    reply({true, args});
    return true;
  };
  r.not_found_text = [](std::string_view name) { return "Command " + std::string(name) + " not found"; };
  return r;
}

// The resident memory of this process, in bytes.
std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A client that writes raw bytes and reads whatever comes back.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }

  // False once the server no longer takes bytes (it closed the connection).
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // What the server has sent so far, waiting up to `wait` for the end of an answer's head.
  const std::string& answer(std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    while (received_.find("\r\n\r\n") == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{fd_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char buf[4096];
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) break;
      received_.append(buf, static_cast<std::size_t>(n));
    }
    return received_;
  }

  // Whether an answer has come, without waiting.
  bool answered() { return !answer(0ms).empty(); }

 private:
  int fd_;
  bool connected_ = false;
  std::string received_;
};

class HostileClients : public testing::ServedLoopback {
 protected:
  void start(ConnectionLimits limits = {}) { ServedLoopback::start({}, echo_router(), limits); }
  std::string host_line() const { return "Host: " + host() + "\r\n"; }
  std::string key_line() const { return std::string(key_header) + ": " + key + "\r\n"; }
};

std::string status_line(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

// Each head is answered at once from the head alone: nothing of a body is waited for.
TEST_F(HostileClients, RefusalsComeFromTheHeadBeforeAnyBody) {
  start();
  struct Case {
    const char* label;
    std::string head;
    const char* status;
  };
  const std::string call = "POST /invoke/echo HTTP/1.1\r\n" + host_line();
  const Case cases[] = {
      {"chunked call without the key", call + "Transfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"chunked call with the key", call + key_line() + "Transfer-Encoding: chunked\r\n\r\n",
       "HTTP/1.1 411 Length Required"},
      {"huge call without the key", call + "Content-Length: 1000000000\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"huge call waiting to continue", call + "Content-Length: 1000000000\r\nExpect: 100-continue\r\n\r\n",
       "HTTP/1.1 403 Forbidden"},
      {"a body sent anywhere else", "POST /index.html HTTP/1.1\r\n" + host_line() + "Content-Length: 1000000000\r\n\r\n",
       "HTTP/1.1 404 Not Found"},
      {"a chunked page request", "GET / HTTP/1.1\r\n" + host_line() + "Transfer-Encoding: chunked\r\n\r\n",
       "HTTP/1.1 411 Length Required"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RawClient client(port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(c.head));
    EXPECT_EQ(status_line(client.answer(2s)), c.status);
  }
}

// A keyless client streaming without end, a chunked body or header lines, is refused while it
// is still sending, and what it sends is never kept.
TEST_F(HostileClients, EndlessStreamsAreRefusedAtOnceWithMemoryFlat) {
  start();
  std::string header_lines;
  for (int i = 0; i < 1000; ++i) header_lines += fmt::format("X-Pad-{}: {}\r\n", i, std::string(40, 'p'));
  struct Case {
    const char* label;
    std::string head;
    std::string repeated;
    const char* status;
  };
  const Case cases[] = {
      {"a chunked body", "POST /invoke/echo HTTP/1.1\r\n" + host_line() + "Transfer-Encoding: chunked\r\n\r\n",
       fmt::format("{:x}\r\n{}\r\n", 1u << 20, std::string(1u << 20, 'x')), "HTTP/1.1 403 Forbidden"},
      {"header lines", "GET / HTTP/1.1\r\n" + host_line(), header_lines,
       "HTTP/1.1 431 Request Header Fields Too Large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RawClient client(port());
    ASSERT_TRUE(client.connected());
    const std::size_t before = resident_bytes();
    ASSERT_TRUE(client.send(c.head));
    std::size_t sent = 0;
    constexpr std::size_t kMost = 256u << 20;
    while (sent < kMost && !client.answered() && client.send(c.repeated)) sent += c.repeated.size();
    EXPECT_EQ(status_line(client.answer(2s)), c.status);
    // Only what the sockets' buffers hold and the server drops on closing goes out first.
    EXPECT_LT(sent, std::size_t{32} << 20) << "the server read on before refusing";
    EXPECT_LT(resident_bytes(), before + (std::size_t{64} << 20));
  }
}

// Clients that drip their head a line at a time, or connect and say nothing, each hold a
// worker only until the head's deadline; meanwhile the page's calls are answered.
TEST_F(HostileClients, SlowClientsDoNotStarveThePagesCalls) {
  ConnectionLimits limits;
  limits.head_deadline = 4s;
  start(limits);
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 24; ++i) {
    slow.push_back(std::make_unique<RawClient>(port()));
    ASSERT_TRUE(slow.back()->connected());
    if (i % 2 == 0) {
      ASSERT_TRUE(slow.back()->send("GET / HTTP/1.1\r\n" + host_line()));
    }
  }
  httplib::Client page("127.0.0.1", port());
  page.set_connection_timeout(2);
  page.set_read_timeout(2);
  const auto started = Clock::now();
  int line = 0;
  while (Clock::now() - started < 3s) {
    for (std::size_t i = 0; i < slow.size(); i += 2) (void)slow[i]->send(fmt::format("X-Drip-{}: 1\r\n", line));
    ++line;
    auto res = page.Post("/invoke/echo", {{std::string(key_header), key}}, R"({"n":1})", "application/json");
    ASSERT_TRUE(res) << "a call went unanswered beside slow clients";
    EXPECT_EQ(res->status, 200);
    std::this_thread::sleep_for(500ms);
  }
  // Past the deadline each slow client has been told so and let go.
  for (auto& c : slow) EXPECT_EQ(status_line(c->answer(3s)), "HTTP/1.1 408 Request Timeout");
}

// Many strangers at once: idle connections, ones that drip their heads, and ones reopened in
// a loop. None of them holds a worker, so each of the page's calls still answers within a
// second (a bound for correctness, not a measure of speed; the figures are printed).
TEST_F(HostileClients, ManyStrangersDoNotDelayThePagesCalls) {
  start();
  std::vector<std::unique_ptr<RawClient>> strangers;
  for (int i = 0; i < 200; ++i) {
    strangers.push_back(std::make_unique<RawClient>(port()));
    ASSERT_TRUE(strangers.back()->connected());
    if (i % 2 == 0) {
      ASSERT_TRUE(strangers.back()->send("GET / HTTP/1.1\r\n" + host_line()));
    }
  }
  std::atomic<bool> done{false};
  std::atomic<int> reopened{0};
  std::vector<std::thread> churn;
  for (int t = 0; t < 4; ++t) {
    churn.emplace_back([&] {
      std::vector<std::unique_ptr<RawClient>> held;
      while (!done) {
        if (held.size() >= 10) held.erase(held.begin());
        held.push_back(std::make_unique<RawClient>(port()));
        (void)held.back()->send("POST /invoke/echo HTTP/1.1\r\n");
        ++reopened;
        std::this_thread::sleep_for(5ms);
      }
    });
  }
  httplib::Client page("127.0.0.1", port());
  page.set_connection_timeout(3);
  page.set_read_timeout(3);
  std::vector<double> waits;
  for (int call = 0; call < 20; ++call) {
    for (std::size_t i = 0; i < strangers.size(); i += 2) (void)strangers[i]->send(fmt::format("X-Drip-{}: 1\r\n", call));
    const auto asked = Clock::now();
    auto res = page.Post("/invoke/echo", {{std::string(key_header), key}}, R"({"n":1})", "application/json");
    const auto waited = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    ASSERT_TRUE(res) << "call " << call << " went unanswered";
    EXPECT_EQ(res->status, 200);
    EXPECT_LT(waited, 1000.0) << "call " << call;
    waits.push_back(waited);
    std::this_thread::sleep_for(100ms);
  }
  done = true;
  for (auto& t : churn) t.join();
  std::sort(waits.begin(), waits.end());
  std::printf("page calls beside 200 slow clients and %d reopened connections: median %.1f ms, max %.1f ms\n",
              reopened.load(), waits[waits.size() / 2], waits.back());
}

}  // namespace
}  // namespace quill::shell
