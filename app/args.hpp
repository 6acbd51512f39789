#pragma once
// Readers of a call's arguments, by camelCase key, before anything is locked. A missing key
// reads "command {command} missing required key {key}"; a value of the wrong type gives the
// JSON reader's message. Optional readers take a missing key or null as none.
#include <cstdint>
#include <limits>
#include <type_traits>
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
  QUILL_TRY(const json::Value* member, find_arg(args, key));
  json::ValueReader r(*member);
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
  QUILL_TRY(T value, take_record_arg<T>(args, key, read, std::move(initial)));
  return std::optional<T>(std::move(value));
}

}  // namespace quill::app

namespace quill::app {

// Typed arguments, described once: a command's argument struct lists its members with their
// keys, and read_args takes each in order with the reader its type calls for.
//   struct SetManagedArgs {
//     std::int64_t game_id; bool on;
//     static ArgResult<SetManagedArgs> read(const Args& a) {
//       return read_args<SetManagedArgs>(a, arg("gameId", &SetManagedArgs::game_id), arg("on", &SetManagedArgs::on));
//     }
//   };
template <class S, class M>
struct ArgMember {
  std::string_view key;
  M S::*member;
};
template <class S, class M>
constexpr ArgMember<S, M> arg(std::string_view key, M S::*member) {
  return {key, member};
}

namespace detail {
template <class M>
ArgResult<M> take_typed(const Args& a, std::string_view key) {
  if constexpr (std::is_same_v<M, std::int64_t>) return take_int_arg(a, key);
  else if constexpr (std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::uint8_t>) {
    constexpr bool wide = std::is_same_v<M, std::int32_t>;
    QUILL_TRY(const std::int64_t v, take_int_arg_in(a, key, std::numeric_limits<M>::min(),
                                                    std::numeric_limits<M>::max(), wide ? "i32" : "u8"));
    return static_cast<M>(v);
  }
  else if constexpr (std::is_same_v<M, bool>) return take_bool_arg(a, key);
  else if constexpr (std::is_same_v<M, double>) return take_real_arg(a, key);
  else if constexpr (std::is_same_v<M, std::string>) return take_string_arg(a, key);
  else if constexpr (std::is_same_v<M, std::optional<std::int64_t>>) return take_opt_int_arg(a, key);
  else if constexpr (std::is_same_v<M, std::optional<std::string>>) return take_opt_string_arg(a, key);
  else if constexpr (std::is_same_v<M, std::vector<std::int64_t>>) return take_int_list_arg(a, key);
  else if constexpr (std::is_same_v<M, json::Value>) return take_value_arg(a, key);
  else static_assert(sizeof(M) == 0, "no argument reader for this member type");
}
}  // namespace detail

// The struct with every member read; the first argument that fails gives its error.
template <class S, class... M>
ArgResult<S> read_args(const Args& a, ArgMember<S, M>... members) {
  S out{};
  std::optional<ArgError> error;
  auto one = [&](auto m) {
    if (error) return;
    using T = std::remove_cvref_t<decltype(out.*(m.member))>;
    auto v = detail::take_typed<T>(a, m.key);
    if (!v) error = std::move(v).error();
    else out.*(m.member) = std::move(v).value();
  };
  (one(members), ...);
  if (error) return unexpected(std::move(*error));
  return out;
}

// For commands that take no arguments.
struct NoArgs {
  static ArgResult<NoArgs> read(const Args&) { return NoArgs{}; }
};

}  // namespace quill::app
