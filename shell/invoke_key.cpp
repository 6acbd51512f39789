/*
 * Draws random bytes, encodes them as the key text, and later compares a given key with it.
 */
#include "shell/invoke_key.hpp"

#include "shell/z85.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string.h>

namespace quill::shell {

Result<std::string, std::string> make_invoke_key() {
  std::array<std::uint8_t, invoke_key_bytes> bytes{};
  std::size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so got marks where
  // the next call continues.
  while (got < bytes.size()) {
    ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return unexpected(std::string("cannot read the system's random source: ") + std::strerror(errno));
    }
    got += static_cast<std::size_t>(n);
  }
  auto key = z85_encode(bytes);
  // Unlike a plain memset, this wipe is not optimised away.
  explicit_bzero(bytes.data(), bytes.size());
  return *std::move(key);
}

bool key_matches(std::string_view expected, std::string_view given) {
  // Every byte of the expected key is looked at whatever the given text holds.
  unsigned diff = expected.size() == given.size() ? 0u : 1u;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0u;
    // Differences are OR-ed in, so a later equal byte cannot undo an earlier mismatch.
    diff |= static_cast<unsigned char>(expected[i]) ^ g;
  }
  // An empty expected key matches nothing, not even an empty given one.
  return expected.size() > 0 && diff == 0;
}

}  // namespace quill::shell
