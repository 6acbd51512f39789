/*
 * Reads a request head without blocking, then serves those same bytes, followed by fresh socket
 * data, through the stream's read. The head must be complete before the first read, because read
 * empties the buffer without resetting the scan positions. Blocking reads and writes first poll
 * with their own time-out, and closing drains leftover input within limits.
 */
#include "shell/loopback_connection.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>


namespace quill::shell {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waits until the socket is ready for `events`; false on a time-out or an error.
bool wait_for(int sock, short events, milliseconds timeout) {
  // A fixed end time, so that retries after signals do not lengthen the wait.
  const auto until = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
    pollfd p{sock, events, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::max<milliseconds::rep>(left.count(), 0)));
    // A hang-up or error also counts as ready; the recv or send that follows then reports it.
    if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
    if (r == 0) return false;
    if (errno != EINTR) return false;
  }
}

ssize_t receive(int sock, char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::recv(sock, into, size, 0);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// For another address family ip becomes empty and port keeps its value.
void address_of(const sockaddr_storage& addr, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(addr);
    ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    port = ntohs(a.sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(addr);
    ::inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
    port = ntohs(a.sin6_port);
  }
  ip = text;
}

}  // namespace

HeadOutcome ConnectionStream::read_head_some() {
  char chunk[4096];
  for (;;) {
    // Continues where the last call stopped, so a head arriving in small pieces is not rescanned
    // from its start.
    for (; scanned_ < buffer_.size(); ++scanned_) {
      if (buffer_[scanned_] != '\n') continue;
      const std::string_view line(buffer_.data() + line_start_, scanned_ + 1 - line_start_);
      line_start_ = scanned_ + 1;
      // A blank line ahead of the request line does not end the head but counts as a line. The
      // closing blank line is not counted: with a limit of 100, a hundred lines plus the blank one
      // pass.
      if (line == "\r\n" && lines_ > 0) return HeadOutcome::Complete;
      if (++lines_ > limits_.head_lines) return HeadOutcome::TooLarge;
    }
    // Tested after the scan, so a head that ends exactly at the cap is still accepted.
    if (buffer_.size() >= limits_.head_bytes) return HeadOutcome::TooLarge;
    // Keeps the buffer from passing the cap: with 65,000 of 65,536 bytes held, at most 536 more
    // are taken.
    const std::size_t room = std::min(sizeof chunk, limits_.head_bytes - buffer_.size());
    ssize_t n = 0;
    do {
      n = ::recv(sock_, chunk, room, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return HeadOutcome::Pending;
    // Zero means the client has finished sending, here before its head was whole.
    if (n <= 0) return HeadOutcome::Closed;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

bool ConnectionStream::is_readable() const {
  return taken_ < buffer_.size() || wait_for(sock_, POLLIN, limits_.read_timeout);
}

bool ConnectionStream::is_writable() const { return wait_for(sock_, POLLOUT, limits_.write_timeout); }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  // Buffered bytes are handed out first, beginning with the head; the socket is touched only once
  // they are used up.
  if (taken_ >= buffer_.size()) {
    buffer_.clear();
    taken_ = 0;
    if (!wait_for(sock_, POLLIN, limits_.read_timeout)) return -1;
    // Large reads (bodies) go straight to the caller; small ones (line by line) are buffered.
    constexpr std::size_t kBuffered = 16u << 10;
    if (size >= kBuffered) return receive(sock_, ptr, size);
    buffer_.resize(kBuffered);
    const ssize_t n = receive(sock_, buffer_.data(), buffer_.size());
    // Shrinks the buffer to what arrived, and to nothing on end or error, so no filler bytes are
    // served later.
    buffer_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n <= 0) return n;
  }
  const std::size_t n = std::min(size, buffer_.size() - taken_);
  std::memcpy(ptr, buffer_.data() + taken_, n);
  taken_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  for (;;) {
    // May send less than size, and the count returned says how much. MSG_NOSIGNAL turns a write to
    // a closed peer into an error instead of a SIGPIPE that could end the process.
    const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    if (n >= 0 || errno != EINTR) return n;
  }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address_of(addr, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address_of(addr, ip, port);
}

void close_connection(int sock) {
  ::shutdown(sock, SHUT_WR);
  // One end time covers the whole drain, so a client that keeps sending cannot renew the 500 ms; a
  // fast sender can reach the 8 MiB cap sooner.
  const auto until = Clock::now() + kCloseLinger;
  std::size_t dropped = 0;
  char sink[16384];
  while (dropped < kMostDroppedOnClose) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
    if (left.count() <= 0 || !wait_for(sock, POLLIN, left)) break;
    const ssize_t n = receive(sock, sink, sizeof sink);
    if (n <= 0) break;
    dropped += static_cast<std::size_t>(n);
  }
  ::close(sock);
}

}  // namespace quill::shell
