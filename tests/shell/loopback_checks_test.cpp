/*
 * Checks which calls the loopback server accepts and how its page address is formed.
 * loopback_origin turns a port into the host and origin strings that call_allowed compares with
 * the request's values, along with the key. The same served value is the base to which
 * loopback_address adds the encoded key.
 */
#include "shell/loopback_checks.hpp"
#include "shell/z85.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quill::shell {
namespace {

// Full of URL syntax characters, so a comparison that altered or decoded them would show.
const std::string key = "a.-:+=^!/*?&<>()[]{}";

struct CallCase {
  const char* label;
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::optional<std::string_view> key;
  bool allowed;
};

TEST(LoopbackChecks, CallsNeedTheServedHostAndOriginAndTheKey) {
  auto served = loopback_origin(41234);
  EXPECT_EQ(served.host, "127.0.0.1:41234");
  EXPECT_EQ(served.origin, "http://127.0.0.1:41234");
  // Rows vary the accepted call to show which part decides. A missing origin is accepted, but a
  // missing host or key is not. The text "null" is an origin that was sent and does not match,
  // unlike nullopt. Comparison is exact, so even a trailing slash is refused.
  const CallCase cases[] = {
      {"page call", "127.0.0.1:41234", "http://127.0.0.1:41234", key, true},
      {"no browser origin", "127.0.0.1:41234", std::nullopt, key, true},
      {"no key", "127.0.0.1:41234", "http://127.0.0.1:41234", std::nullopt, false},
      {"empty key", "127.0.0.1:41234", "http://127.0.0.1:41234", "", false},
      {"wrong key", "127.0.0.1:41234", "http://127.0.0.1:41234", "a.-:+=^!/*?&<>()[]{)", false},
      {"foreign origin", "127.0.0.1:41234", "http://evil.example", key, false},
      {"opaque origin", "127.0.0.1:41234", "null", key, false},
      {"localhost origin", "127.0.0.1:41234", "http://localhost:41234", key, false},
      {"other port origin", "127.0.0.1:41234", "http://127.0.0.1:41235", key, false},
      {"https origin", "127.0.0.1:41234", "https://127.0.0.1:41234", key, false},
      {"origin with slash", "127.0.0.1:41234", "http://127.0.0.1:41234/", key, false},
      {"rebound name", "evil.example:41234", std::nullopt, key, false},
      {"localhost host", "localhost:41234", std::nullopt, key, false},
      {"host without port", "127.0.0.1", std::nullopt, key, false},
      {"no host", std::nullopt, std::nullopt, key, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call_allowed(served, key, c.host, c.origin, c.key), c.allowed) << c.label;
  }
}

TEST(LoopbackChecks, AddressCarriesTheKeyPercentEncoded) {
  auto served = loopback_origin(8123);
  // Every Z85 character that a URL would read as syntax (or as a space) is escaped.
  std::string all(z85_alphabet);
  // Letters, digits, "." and "-" stay as they are; the other 21 of the 85 characters become three
  // each.
  EXPECT_EQ(percent_encode(all),
            "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-%3A%2B%3D%5E%21%2F%2A%3F%26%3C%3E%28%29"
            "%5B%5D%7B%7D%40%25%24%23");
  // A bare "#" would start the fragment, which browsers do not send, leaving only "ab" as the key.
  EXPECT_EQ(loopback_address(served, "ab#c"), "http://127.0.0.1:8123/?key=ab%23c");
}

}  // namespace
}  // namespace quill::shell
