#pragma once
// Who may use the loopback server: requests must name the served origin as their Host (so a
// rebound DNS name cannot reach it), and a command call must also come from that origin (or
// from no browser origin at all) and carry the invoke key.
#include <optional>
#include <string>
#include <string_view>

namespace quill::shell {

struct LoopbackOrigin {
  std::string host;    // "127.0.0.1:<port>", the only Host accepted
  std::string origin;  // "http://127.0.0.1:<port>", the only Origin accepted
};

LoopbackOrigin loopback_origin(int port);

bool host_allowed(const LoopbackOrigin& served, std::optional<std::string_view> host);

// A call is allowed with the right Host, no Origin or the served one, and the right key.
bool call_allowed(const LoopbackOrigin& served, std::string_view key, std::optional<std::string_view> host,
                  std::optional<std::string_view> origin, std::optional<std::string_view> given_key);

// The address to open, with the key once as a query value (percent-encoded: Z85 uses
// characters such as '#', '&', '+' and '%' that a URL would otherwise read as syntax).
std::string loopback_address(const LoopbackOrigin& served, std::string_view key);

std::string percent_encode(std::string_view text);

}  // namespace quill::shell
