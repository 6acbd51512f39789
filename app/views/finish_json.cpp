/*
 * Turns a finish into its name for JSON, and a stored name back into a finish.
 */
#include "app/views/finish_json.hpp"

namespace quill::app {

void json_finish_entry(json::Writer& w, std::string_view key, Finish finish) { w.member(key, finish_name(finish)); }

Finish finish_or_none(std::string_view stored) { return parse_finish(stored).value_or(Finish::None); }

}  // namespace quill::app
