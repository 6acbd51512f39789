/*
 * Parses stored finish text, a failed parse becoming Finish::None.
 */
#include "app/shared/finish_json.hpp"

namespace quill::app {

Finish finish_or_none(std::string_view stored) { return parse_finish(stored).value_or(Finish::None); }

}  // namespace quill::app
