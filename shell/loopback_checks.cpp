/*
 * Builds the host and origin texts for a port, checks request headers against them, and forms the
 * address that carries the key. The checks are exact text comparisons, so the same LoopbackOrigin
 * must serve both the checks and the address.
 */
#include "shell/loopback_checks.hpp"

#include "shell/invoke_key.hpp"

#include <fmt/format.h>

namespace quill::shell {

LoopbackOrigin loopback_origin(int port) {
  return LoopbackOrigin{fmt::format("127.0.0.1:{}", port), fmt::format("http://127.0.0.1:{}", port)};
}

bool host_allowed(const LoopbackOrigin& served, std::optional<std::string_view> host) {
  // A missing Host is refused, and so is "localhost" with the right port.
  return host && *host == served.host;
}

bool call_allowed(const LoopbackOrigin& served, std::string_view key, std::optional<std::string_view> host,
                  std::optional<std::string_view> origin, std::optional<std::string_view> given_key) {
  if (!host_allowed(served, host)) return false;
  // An absent Origin passes, but one that is present must match.
  if (origin && *origin != served.origin) return false;
  return given_key && key_matches(key, *given_key);
}

std::string percent_encode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: '#' is 0x23 and becomes "%23".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string loopback_address(const LoopbackOrigin& served, std::string_view key) {
  return fmt::format("{}/?key={}", served.origin, percent_encode(key));
}

}  // namespace quill::shell
