#pragma once
// One loopback connection as the HTTP library's stream, with the limits the library lacks on
// its own: the request head (request line and header lines) must arrive whole, within a
// deadline and a cap of bytes and lines, before any of it is parsed, so that a client sending
// endless or dripping headers holds neither memory nor a worker for long; every later read
// and write waits at most its own time-out.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quill::shell {

struct ConnectionLimits {
  std::chrono::milliseconds head_deadline{10'000};
  std::size_t head_bytes = 64u << 10;
  std::size_t head_lines = 100;  // request line included
  std::chrono::milliseconds read_timeout{5'000};
  std::chrono::milliseconds write_timeout{5'000};
};

enum class HeadOutcome {
  Complete,  // the head is in; reads serve it (and whatever followed it) first
  Closed,    // the client went away, or the server is stopping
  TooLarge,  // more bytes or lines than the limits allow
  TooSlow,   // not complete by the deadline
};

class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int sock, const ConnectionLimits& limits) : sock_(sock), limits_(limits) {}

  // Reads until the blank line that ends the head. `stopping` is asked while waiting.
  HeadOutcome read_head(const std::function<bool()>& stopping);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override { return sock_; }

 private:
  int sock_;
  ConnectionLimits limits_;
  std::string buffer_;  // read but not yet handed out, from `taken_` on
  std::size_t taken_ = 0;
};

// Answers a head that broke the limits with a bare status line ("431 Request Header Fields
// Too Large", "408 Request Timeout").
void refuse_head(ConnectionStream& stream, int status, std::string_view reason);

// Ends a connection without resetting it under an answer the client is still reading: stops
// sending, drops what the client still sends for a short while (never keeping it), then closes.
void close_connection(int sock);

}  // namespace quill::shell
