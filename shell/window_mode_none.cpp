// Built without the window mode: the program always serves on loopback.
#include "shell/mode.hpp"

namespace quill::shell {

std::optional<int> run_window(int&, char**&, ModeInputs&) { return std::nullopt; }

}  // namespace quill::shell
