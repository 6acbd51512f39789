#pragma once
// The table of the 128 commands: each name bound to its handler and to how the router runs it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/command.hpp"

namespace quill::app {

inline constexpr std::size_t kCommandCount = 128;
// No command name is shorter or longer; the router turns such names away unread.
inline constexpr std::size_t kMinCommandName = 3;
inline constexpr std::size_t kMaxCommandName = 25;

// A task of a command that needs a save runs on one of the save's two threads (router.cpp),
// any other on the worker pool.
enum class Runs : std::uint8_t {
  Task,    // a task on the worker pool or a save's thread
  Inline,  // at once on the calling thread; such a command never touches the Session
};

struct CommandEntry {
  std::string_view name;
  Handler handler;  // null until the command's area provides it
  Needs needs = Needs::None;
  Runs runs = Runs::Task;
};

std::span<const CommandEntry> command_table();
// The entry of exactly that name (bytes compared, case matters), or null.
const CommandEntry* find_command(std::string_view name);

// The answer of a known command whose handler is not built yet.
std::string not_available_text(std::string_view name);

}  // namespace quill::app
