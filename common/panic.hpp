#pragma once
// A violated precondition is a programming error, not a refusal for the user. It is raised as
// a Panic carrying its fixed message; the command layer turns one that escapes a command into
// a crash report and an error answer, and the session stays usable.
#include <execinfo.h>

#include <array>
#include <source_location>
#include <stdexcept>
#include <string>

namespace quill {

struct Panic : std::runtime_error {
  Panic(std::string message, std::source_location where)
      : std::runtime_error(std::move(message)), location(where) {
    // The stack where the fault was raised: by the time the command layer catches the panic,
    // only its own frames are left. Panics are rare, so the capture costs nothing that matters.
    frame_count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  }
  std::source_location location;
  std::array<void*, 64> frames{};
  int frame_count = 0;
};

[[noreturn]] inline void panic(std::string message, std::source_location where = std::source_location::current()) {
  throw Panic(std::move(message), where);
}

}  // namespace quill
