/*
 * Offers a call to the router and, if it is declined, replies with the not-found text, or else the
 * command name, as a JSON string.
 */
#include "shell/command_channel.hpp"

#include "common/json/json.hpp"

#include <utility>

namespace quill::shell {

void route_call(const Router& router, std::string_view command, std::string args_json,
                std::function<void(app::Reply)> done) {
  // Passes a copy of done, which is still needed below.
  if (router.dispatch && router.dispatch(command, std::move(args_json), done)) return;
  app::Reply reply;
  json::append_quoted(reply.json, router.not_found_text ? router.not_found_text(command) : std::string(command));
  done(std::move(reply));
}

}  // namespace quill::shell
