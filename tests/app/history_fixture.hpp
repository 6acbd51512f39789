#pragma once
// What the history views' tests share: the played save of five seasons, and answers turned into
// the "a|b|c" row texts that testing_db::rows_text gives for a query, so that an answer can be
// compared with the same figures computed by SQL from the stored rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app::testing {

inline constexpr int kHistorySeasons = 5;


// A member as rows_text writes a column: NULL for null, numbers in decimal, texts as they are,
// arrays and objects in their JSON form.
inline std::string field_text(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  if (v == nullptr) {
    ADD_FAILURE() << "no member " << key;
    return "?";
  }
  if (v->is_null()) return "NULL";
  if (const std::string* s = v->string()) return *s;
  return json::to_string(*v);
}

inline std::string row_of(const json::Value& object, std::initializer_list<std::string_view> keys) {
  std::string out;
  for (std::string_view k : keys) {
    if (!out.empty()) out += "|";
    out += field_text(object, k);
  }
  return out;
}

// The rows of an array answer, one line per element.
inline std::string rows_of(const json::Value& array, std::initializer_list<std::string_view> keys) {
  std::string out;
  if (const json::Array* a = array.array()) {
    for (const json::Value& e : *a) {
      if (!out.empty()) out += "\n";
      out += row_of(e, keys);
    }
  } else {
    ADD_FAILURE() << "not an array";
  }
  return out;
}

// The lines of a rows text, sorted, for comparing row sets whose order is not the point.
inline std::vector<std::string> sorted_lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  std::sort(out.begin(), out.end());
  return out;
}

inline const json::Array& elements(const json::Value& v) {
  static const json::Array none;
  const json::Array* a = v.array();
  EXPECT_NE(a, nullptr);
  return a ? *a : none;
}

}  // namespace quill::app::testing
