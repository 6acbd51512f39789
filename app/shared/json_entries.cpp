/*
 * Writes finishes and award kinds by their engine names, not as enumerator numbers.
 */
#include "app/shared/json_entries.hpp"

namespace quill::app {

void json_finish_entry(json::Writer& w, std::string_view key, Finish finish) { w.member(key, finish_name(finish)); }

void json_award_kind_entry(json::Writer& w, AwardKind kind) { w.member("kind", award_kind_name(kind)); }

}  // namespace quill::app
