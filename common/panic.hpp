#pragma once
// A violated precondition is a programming error, not a refusal for the user. It is raised as
// a Panic carrying its fixed message; the command layer turns one that escapes a command into
// a crash report and an error answer, and the session stays usable.
#include <source_location>
#include <stdexcept>
#include <string>

namespace quill {

struct Panic : std::runtime_error {
  Panic(std::string message, std::source_location where)
      : std::runtime_error(std::move(message)), location(where) {}
  std::source_location location;
};

[[noreturn]] inline void panic(std::string message, std::source_location where = std::source_location::current()) {
  throw Panic(std::move(message), where);
}

}  // namespace quill
