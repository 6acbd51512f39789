/*
 * Looks up a call's arguments by key and converts them to C++ types. Most readers hand a small
 * JSON read function to take_record_arg, which finds the member, runs the function on it and turns
 * a failure into an ArgError with key, command and message. Optional ones go through
 * take_opt_record_arg.
 */
#include "app/args.hpp"

#include <fmt/core.h>

#include <limits>

namespace quill::app {

std::string arg_error_text(const ArgError& e) {
  return fmt::format("invalid args `{}` for command `{}`: {}", e.key, e.command, e.message);
}

// The pointer leads into args.value, so it must not outlive it. Only an absent key is an error
// here; a null member is found.
ArgResult<const json::Value*> find_arg(const Args& args, std::string_view key) {
  const json::Value* v = args.value.find(key);
  if (v == nullptr) {
    return unexpected(ArgError{std::string(key), std::string(args.command),
                               fmt::format("command {} missing required key {}", args.command, key)});
  }
  return v;
}

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The full range, so only numbers that do not fit 64 bits are refused.
bool read_i64(json::Reader& r, std::int64_t& out) { return r.read_int(out, kMin, kMax, "i64"); }

template <class T, class Read>
ArgResult<std::optional<T>> optional_of(const Args& args, std::string_view key, Read read) {
  return take_opt_record_arg<T>(args, key, read);
}

}  // namespace

ArgResult<std::int64_t> take_int_arg(const Args& args, std::string_view key) {
  return take_record_arg<std::int64_t>(args, key, read_i64);
}

ArgResult<std::int64_t> take_int_arg_in(const Args& args, std::string_view key, std::int64_t lo, std::int64_t hi,
                                        std::string_view type) {
  // Capturing by reference is fine, as take_record_arg runs the lambda before it returns.
  return take_record_arg<std::int64_t>(
      args, key, [&](json::Reader& r, std::int64_t& out) { return r.read_int(out, lo, hi, type); });
}

ArgResult<std::optional<std::int64_t>> take_opt_int_arg(const Args& args, std::string_view key) {
  return optional_of<std::int64_t>(args, key, read_i64);
}

ArgResult<bool> take_bool_arg(const Args& args, std::string_view key) {
  return take_record_arg<bool>(args, key, [](json::Reader& r, bool& out) { return r.read_bool(out); });
}

ArgResult<double> take_real_arg(const Args& args, std::string_view key) {
  return take_record_arg<double>(args, key, [](json::Reader& r, double& out) { return r.read_real(out, "f64"); });
}

ArgResult<std::string> take_string_arg(const Args& args, std::string_view key) {
  return take_record_arg<std::string>(args, key,
                                      [](json::Reader& r, std::string& out) { return r.read_string(out); });
}

ArgResult<std::optional<std::string>> take_opt_string_arg(const Args& args, std::string_view key) {
  return optional_of<std::string>(args, key, [](json::Reader& r, std::string& out) { return r.read_string(out); });
}

ArgResult<std::vector<std::int64_t>> take_int_list_arg(const Args& args, std::string_view key) {
  return take_record_arg<std::vector<std::int64_t>>(args, key, [](json::Reader& r, std::vector<std::int64_t>& out) {
    // One bad element fails the whole argument: [1, 2, "x"] gives an error, not the first two
    // numbers.
    return json::read_sequence(r, [&] {
      std::int64_t v = 0;
      if (!read_i64(r, v)) return false;
      out.push_back(v);
      return true;
    });
  });
}

ArgResult<json::Value> take_value_arg(const Args& args, std::string_view key) {
  QUILL_TRY(const json::Value* member, find_arg(args, key));
  // Returns a copy, which may outlive the arguments.
  return *member;
}

}  // namespace quill::app
