/*
 * Reads records and arrays from a Reader, calling back for each value that has a place.
 * read_struct peeks at the next value and takes an object by member name or an array by position,
 * both filling the same field list. The callbacks get an index and must consume exactly one value,
 * or the reader loses its place. Errors are left in the reader and travel up as false.
 */
#include <vector>

#include <fmt/format.h>

#include "common/json/json.hpp"
#include "common/json/messages.hpp"

namespace quill::json {

namespace {

// The field named `key`; `hint` is tried first, as members usually come in declaration order.
std::size_t find_field(std::span<const Field> fields, std::string_view key, std::size_t hint) {
  // The hint is the index after the last field matched, so members in declaration order cost one
  // comparison each. An unknown member leaves the hint alone.
  if (hint < fields.size() && fields[hint].name == key) return hint;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == key) return i;
  }
  return fields.size();
}

bool read_object_form(Reader& r, std::string_view expecting, std::span<const Field> fields,
                      const std::function<bool(std::size_t)>& read_field) {
  if (!r.begin_object(expecting)) return false;
  // Records of up to 64 fields keep their seen flags on the stack; larger ones use the vector.
  constexpr std::size_t kSmall = 64;
  unsigned char small_seen[kSmall] = {};
  std::vector<unsigned char> big_seen;
  unsigned char* seen = small_seen;
  if (fields.size() > kSmall) {
    big_seen.assign(fields.size(), 0);
    seen = big_seen.data();
  }
  std::vector<std::string> unknown;  // names of members no field takes, to refuse repeats
  std::string buffer;
  std::string_view key;
  std::size_t hint = 0;
  for (;;) {
    bool more = false;
    if (!r.next_key_view(more, buffer, key)) return false;
    if (!more) break;
    const std::size_t i = find_field(fields, key, hint);
    if (i == fields.size()) {
      // Unknown members are skipped, but a repeated one is still refused, as a known one is.
      for (const std::string& u : unknown) {
        if (u == key) return r.fail(detail::duplicate_field(key));
      }
      // key is a view that may point into buffer, so the name is copied before the next key can
      // overwrite it.
      unknown.emplace_back(key);
      if (!r.skip_value()) return false;
      continue;
    }
    // Tested before read_field runs, so a repeat cannot overwrite the value already read.
    if (seen[i]) return r.fail(detail::duplicate_field(key));
    seen[i] = 1;
    hint = i + 1;
    if (!read_field(i)) return false;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Missing fields are reported in declaration order, the first required one winning; optional
    // ones are left as the caller set them.
    if (fields[i].required && !seen[i]) return r.fail(detail::missing_field(fields[i].name));
  }
  return true;
}

bool read_array_form(Reader& r, std::string_view expecting, std::span<const Field> fields,
                     const std::function<bool(std::size_t)>& read_field) {
  if (!r.begin_array(expecting)) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    bool more = false;
    if (!r.next_element(more)) return false;
    if (!more) {
      // With a required, b optional and c required, [1] stops at i = 1; b is passed over and the
      // message says length 2 of 3 elements.
      for (std::size_t j = i; j < fields.size(); ++j) {
        if (fields[j].required) {
          // The count is the position of the first required value missing: the number found,
          // unless defaulted fields stood before it.
          return r.fail(detail::invalid_length(j, fmt::format("{} with {} elements", expecting, fields.size())));
        }
      }
      // next_element has already reported the end of the array, so the check for extra elements
      // below must not run.
      return true;
    }
    if (!read_field(i)) return false;
  }
  // All fields are filled, and one more step must find the end of the array.
  bool more = false;
  if (!r.next_element(more)) return false;
  if (more) return r.fail_extra_elements();
  return true;
}

}  // namespace

bool read_struct(Reader& r, std::string_view expecting, std::span<const Field> fields,
                 const std::function<bool(std::size_t)>& read_field) {
  Next next{};
  if (!r.peek(next)) return false;
  if (next == Next::Object) return read_object_form(r, expecting, fields, read_field);
  if (next == Next::Array) return read_array_form(r, expecting, fields, read_field);
  return r.fail_invalid_type(expecting);
}

// Exactly length elements must be present: with length 3, [1,2] fails as invalid length 2, and a
// fourth element is refused after three were read.
bool read_fixed_array(Reader& r, std::size_t length, const std::function<bool(std::size_t)>& read_element) {
  // The expectation text is only made for a message: these arrays are read by the thousand.
  auto expecting = [length] { return fmt::format("an array of length {}", length); };
  Next next{};
  if (!r.peek(next)) return false;
  if (next != Next::Array) return r.fail_invalid_type(expecting());
  // The kind was checked just above, so no expectation text is needed here.
  if (!r.begin_array({})) return false;
  for (std::size_t i = 0; i < length; ++i) {
    bool more = false;
    if (!r.next_element(more)) return false;
    if (!more) return r.fail(detail::invalid_length(i, expecting()));
    if (!read_element(i)) return false;
  }
  bool more = false;
  if (!r.next_element(more)) return false;
  if (more) return r.fail_extra_elements();
  return true;
}

// Takes any number of elements, none included; read_element gets no index and must keep its own
// count if it needs one.
bool read_sequence(Reader& r, const std::function<bool()>& read_element) {
  if (!r.begin_array("a sequence")) return false;
  for (;;) {
    bool more = false;
    if (!r.next_element(more)) return false;
    if (!more) return true;
    if (!read_element()) return false;
  }
}

}  // namespace quill::json
