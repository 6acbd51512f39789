#pragma once
// The last step of a call in either mode: a call that passed the shell's checks goes to the
// router; a name the router does not know is answered by the shell itself.
#include "app/host.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace quill::shell {

struct Router {
  // Gives false for a name that is not a command; otherwise answers exactly once.
  std::function<bool(std::string_view name, std::string args_json, std::function<void(app::Reply)> reply)> dispatch;
  std::function<std::string(std::string_view name)> not_found_text;
};

// `done` is called exactly once: from the router's thread, or before this returns.
void route_call(const Router& router, std::string_view command, std::string args_json,
                std::function<void(app::Reply)> done);

}  // namespace quill::shell
