#pragma once
// Members whose value may be absent, written as null then.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/json.hpp"

namespace quill::app {

inline void write_int_or_null(json::Writer& w, std::string_view key, const std::optional<std::int64_t>& v) {
  w.key(key);
  if (v) w.integer(*v);
  else w.null();
}

inline void write_text_or_null(json::Writer& w, std::string_view key, const std::optional<std::string>& v) {
  w.key(key);
  if (v) w.string(*v);
  else w.null();
}

}  // namespace quill::app
