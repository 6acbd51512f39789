// Which workers a head goes to: only a command call that carries the key in its key header is
// the page's; the key anywhere else, or a call without it, goes with the strangers.
#include "shell/loopback_gate.hpp"
#include "shell/page_scripts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quill::shell {
namespace {

TEST(LoopbackGate, OnlyACallWithTheKeyInItsHeaderIsThePages) {
  const std::string key = "k3y%41.-";
  const std::string header = std::string(key_header) + ": " + key + "\r\n";
  struct Case {
    const char* label;
    std::string head;
    bool keyed;
  };
  const Case cases[] = {
      {"a keyed call", "POST /invoke/sim HTTP/1.1\r\nHost: h\r\n" + header + "\r\n", true},
      {"the header named in another case, blanks around the key",
       "POST /invoke/sim HTTP/1.1\r\nx-quill-KEY:   " + key + " \r\n\r\n", true},
      {"no key", "POST /invoke/sim HTTP/1.1\r\nHost: h\r\n\r\n", false},
      {"another key", "POST /invoke/sim HTTP/1.1\r\n" + std::string(key_header) + ": " + key + "x\r\n\r\n", false},
      {"the key in another header", "POST /invoke/sim HTTP/1.1\r\nX-Other: " + key + "\r\n\r\n", false},
      {"the key after the head", "POST /invoke/sim HTTP/1.1\r\nHost: h\r\n\r\n" + header, false},
      {"a page request with the key", "GET /invoke/sim HTTP/1.1\r\n" + header + "\r\n", false},
      {"a head not yet whole", "POST /invoke/sim HTTP/1.1\r\n" + std::string(key_header) + ": " + key, false},
  };
  for (const auto& c : cases) EXPECT_EQ(head_carries_key(c.head, key), c.keyed) << c.label;
  EXPECT_FALSE(head_carries_key("POST /invoke/sim HTTP/1.1\r\n" + std::string(key_header) + ": \r\n\r\n", ""));
}

}  // namespace
}  // namespace quill::shell
