#pragma once
// Records written once: a record's JSON form is one list of its members, each a key and the
// member it shows (or a function of the record for a value worked out on the way), and every
// writer of that record goes through the list.
//   constexpr json::Outs kFacilityOut{
//       json::out("kind", [](const FacilityRow& f) { return facility_kind_name(f.kind); }),
//       json::out("label", &FacilityRow::label),
//       json::out("level", &FacilityRow::level)};
//   kFacilityOut.write(w, facility);           // {"kind":..,"label":..,"level":..}
//   kFacilityOut.write_members(w, facility);   // the members alone, inside an object begun already
// Values are written by their type: integers as integers, double with `real`, float with
// `real32`, text as strings, bool, an enum by its `enum_name`, an optional as null when empty,
// a vector or array as an array, and any other record through its `write_json(Writer&, const T&)`.
// A record has one such writer, beside its type or in the one file that writes it: two files
// with writers of their own for one type would give the lists two meanings of one function.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/json/json.hpp"

namespace quill::json {

template <class T>
void write_any(Writer& w, const T& v);

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T, std::size_t N>
struct IsVector<std::array<T, N>> : std::true_type {};
}  // namespace detail

// A value written by its type (see the top of this file).
template <class T>
void write_any(Writer& w, const T& v) {
  if constexpr (std::is_same_v<T, bool>) w.boolean(v);
  else if constexpr (std::is_enum_v<T>) w.string(enum_name(v));
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) w.integer(static_cast<std::int64_t>(v));
  else if constexpr (std::is_integral_v<T>) w.uinteger(static_cast<std::uint64_t>(v));
  else if constexpr (std::is_same_v<T, double>) w.real(v);
  else if constexpr (std::is_same_v<T, float>) w.real32(v);
  else if constexpr (std::is_convertible_v<const T&, std::string_view>) w.string(std::string_view(v));
  else if constexpr (std::is_same_v<T, std::nullopt_t>) w.null();
  else if constexpr (detail::IsOptional<T>::value) {
    if (v) write_any(w, *v);
    else w.null();
  } else if constexpr (detail::IsVector<T>::value) {
    w.begin_array();
    for (const auto& e : v) write_any(w, e);
    w.end_array();
  } else {
    write_json(w, v);  // the record's own writer, found by its namespace
  }
}

namespace detail {
// Whether a key is written as it is: no byte of it needs an escape.
constexpr bool plain_key(std::string_view key) {
  for (const char ch : key) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == '"' || ch == '\\') return false;
  }
  return true;
}
}  // namespace detail

// One member of a record's form: its key and where its value comes from.
template <class Get>
struct Out {
  std::string_view key;
  Get get;
  bool plain = false;  // the key needs no escape, checked once where the form is made

  template <class S>
  void write(Writer& w, const S& s) const {
    if (plain) w.plain_key(key);
    else w.key(key);
    if constexpr (std::is_member_object_pointer_v<Get>) write_any(w, s.*get);
    else write_any(w, get(s));
  }
};

template <class Get>
constexpr Out<Get> out(std::string_view key, Get get) {
  return {key, get, detail::plain_key(key)};
}

// A record's form: its members in the order they are written.
template <class... Get>
class Outs {
 public:
  constexpr explicit Outs(Out<Get>... members) : members_(members...) {}

  template <class S>
  void write_members(Writer& w, const S& s) const {
    std::apply([&](const auto&... m) { (m.write(w, s), ...); }, members_);
  }

  template <class S>
  void write(Writer& w, const S& s) const {
    w.begin_object();
    write_members(w, s);
    w.end_object();
  }

 private:
  std::tuple<Out<Get>...> members_;
};

}  // namespace quill::json
