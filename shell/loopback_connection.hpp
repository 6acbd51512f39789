#pragma once
// One loopback connection as the HTTP library's stream, with the limits the library lacks on
// its own: the request head (request line and header lines) must arrive whole, within a
// deadline and a cap of bytes and lines, before any of it is parsed, so that a client sending
// endless or dripping headers holds no memory to speak of; every later read and write waits at
// most its own time-out.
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
  Pending,   // more of the head is still to come
  Closed,    // the client went away
  TooLarge,  // more bytes or lines than the limits allow
};

class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int sock, const ConnectionLimits& limits) : sock_(sock), limits_(limits) {}

  // Takes what the socket holds now, without waiting, and says whether the blank line that
  // ends the head has come. (The deadline is the caller's: it watches many heads at once.)
  HeadOutcome read_head_some();
  // The head as read so far (with anything sent after it).
  std::string_view received() const { return buffer_; }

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
  // Where the head's scan stands.
  std::size_t scanned_ = 0;
  std::size_t line_start_ = 0;
  std::size_t lines_ = 0;
};

// Ends a connection without resetting it under an answer the client is still reading: stops
// sending, drops what the client still sends for a short while (never keeping it), then closes.
// (The gate does the same without a thread of its own; this is for when it has stopped.)
void close_connection(int sock);

// How long, and how much, a closing connection is read and dropped before it is closed.
inline constexpr std::chrono::milliseconds kCloseLinger{500};
inline constexpr std::size_t kMostDroppedOnClose = 8u << 20;

}  // namespace quill::shell
