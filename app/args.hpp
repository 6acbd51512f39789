#pragma once
// Readers of a call's arguments, by camelCase key, before anything is locked. A missing key
// reads "command {command} missing required key {key}"; a value of the wrong type gives the
// JSON reader's message. Optional readers take a missing key or null as none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"

namespace quill::app {

template <class T>
using ArgResult = Result<T, ArgError>;

// The member of the argument object, or the missing-key error.
ArgResult<const json::Value*> find_arg(const Args& args, std::string_view key);

ArgResult<std::int64_t> take_int_arg(const Args& args, std::string_view key);
// An integer within [lo, hi]; `type` names the number type in messages ("i32", "u8").
ArgResult<std::int64_t> take_int_arg_in(const Args& args, std::string_view key, std::int64_t lo, std::int64_t hi,
                                        std::string_view type);
ArgResult<std::optional<std::int64_t>> take_opt_int_arg(const Args& args, std::string_view key);
ArgResult<bool> take_bool_arg(const Args& args, std::string_view key);
ArgResult<double> take_real_arg(const Args& args, std::string_view key);
ArgResult<std::string> take_string_arg(const Args& args, std::string_view key);
ArgResult<std::optional<std::string>> take_opt_string_arg(const Args& args, std::string_view key);
ArgResult<std::vector<std::int64_t>> take_int_list_arg(const Args& args, std::string_view key);
// The member's value as it is (for records read later, such as a universe); null included.
ArgResult<json::Value> take_value_arg(const Args& args, std::string_view key);

// A record read by its reader (the same reader that serves stored text).
template <class T, class Read>
ArgResult<T> take_record_arg(const Args& args, std::string_view key, Read read, T initial = T{}) {
  auto member = find_arg(args, key);
  if (!member) return unexpected(std::move(member).error());
  json::ValueReader r(**member);
  T out = std::move(initial);
  if (!read(static_cast<json::Reader&>(r), out)) {
    return unexpected(ArgError{std::string(key), std::string(args.command), r.error()});
  }
  return out;
}

// The same, with a missing key or null giving none.
template <class T, class Read>
ArgResult<std::optional<T>> take_opt_record_arg(const Args& args, std::string_view key, Read read, T initial = T{}) {
  const json::Value* v = args.value.find(key);
  if (v == nullptr || v->is_null()) return std::optional<T>{};
  auto r = take_record_arg<T>(args, key, read, std::move(initial));
  if (!r) return unexpected(std::move(r).error());
  return std::optional<T>(std::move(r).value());
}

}  // namespace quill::app
