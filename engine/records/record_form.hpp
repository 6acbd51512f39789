#pragma once
// A record of the engine described once: its members with their stored names, from which both
// its reader (members in any order, "missing field" for a required one, the number types'
// names in messages) and its writer (members in the listed order) are made.
//   constexpr records::Form kSetMixForm{"struct SetMix", records::field("pick_and_roll", &SetMix::pick_and_roll), ...};
//   bool read_set_mix(json::Reader& r, SetMix& out) { return kSetMixForm.read(r, out); }
// A member's value is read and written by its type: i64, i32, u8, u16, u32, f64 and f32 by their
// readers, enumerations by stored name, optional values as null when none, fixed arrays and
// sequences of those, and a nested record through its `read_record` and `write_json`, found in
// its namespace.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/json/json.hpp"
#include "common/json/out.hpp"
#include "engine/records/json_fields.hpp"

namespace quill::records {

// Declared first so that each finds the others inside the values it holds.
template <class T>
bool read_member_value(json::Reader& r, std::optional<T>& out);
template <class T, std::size_t N>
bool read_member_value(json::Reader& r, std::array<T, N>& out);
template <class T>
bool read_member_value(json::Reader& r, std::vector<T>& out);

template <class T>
bool read_member_value(json::Reader& r, T& out) {
  if constexpr (std::is_same_v<T, std::int64_t>) return read_i64(r, out);
  else if constexpr (std::is_same_v<T, std::int32_t>) return read_i32(r, out);
  else if constexpr (std::is_same_v<T, std::uint8_t>) return read_u8(r, out);
  else if constexpr (std::is_same_v<T, std::uint16_t>) return read_u16(r, out);
  else if constexpr (std::is_same_v<T, std::uint32_t>) return read_u32(r, out);
  else if constexpr (std::is_same_v<T, double>) return read_f64(r, out);
  else if constexpr (std::is_same_v<T, float>) return read_f32(r, out);
  else if constexpr (std::is_same_v<T, bool>) return r.read_bool(out);
  else if constexpr (std::is_enum_v<T>) return read_enum_value(r, out);
  else return read_record(r, out);  // the nested record's own reader
}

template <class T>
bool read_member_value(json::Reader& r, std::optional<T>& out) {
  return read_optional(r, out, [](json::Reader& rr, T& v) { return read_member_value(rr, v); });
}

template <class T, std::size_t N>
bool read_member_value(json::Reader& r, std::array<T, N>& out) {
  return json::read_fixed_array(r, N, [&](std::size_t k) { return read_member_value(r, out[k]); });
}

template <class T>
bool read_member_value(json::Reader& r, std::vector<T>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    out.emplace_back();
    return read_member_value(r, out.back());
  });
}

template <class S, class M>
struct FieldOf {
  std::string_view name;
  M S::*member;
  bool required;
};

// A member, absent from stored text leaving the record's default unless `required`.
template <class S, class M>
constexpr FieldOf<S, M> field(std::string_view name, M S::*member, bool required = false) {
  return {name, member, required};
}

template <class S, class... M>
class Form {
 public:
  // `expecting` names the record in messages ("struct Strategy").
  constexpr Form(std::string_view expecting, FieldOf<S, M>... members)
      : expecting_(expecting), fields_{json::Field{members.name, members.required}...}, members_(members...) {}

  bool read(json::Reader& r, S& out) const { return read(r, out, fields_); }

  // With other fields of the same names and order, e.g. those of the record's array form.
  bool read(json::Reader& r, S& out, std::span<const json::Field, sizeof...(M)> fields) const {
    return json::read_struct(r, expecting_, fields, [&](std::size_t i) {
      return read_at(r, out, i, std::index_sequence_for<M...>{});
    });
  }

  // The fields with every one up to and including `last` required, optional or not.
  constexpr std::array<json::Field, sizeof...(M)> required_through(std::string_view last) const {
    std::array<json::Field, sizeof...(M)> out = fields_;
    for (json::Field& f : out) {
      f.required = true;
      if (f.name == last) break;
    }
    return out;
  }

  void write_members(json::Writer& w, const S& s) const {
    std::apply([&](const auto&... m) { ((w.key(m.name), json::write_any(w, s.*(m.member))), ...); }, members_);
  }

  void write(json::Writer& w, const S& s) const {
    w.begin_object();
    write_members(w, s);
    w.end_object();
  }

 private:
  template <std::size_t... I>
  bool read_at(json::Reader& r, S& out, std::size_t i, std::index_sequence<I...>) const {
    bool ok = false;
    (void)((i == I ? (ok = read_member_value(r, out.*(std::get<I>(members_).member)), true) : false) || ...);
    return ok;
  }

  std::string_view expecting_;
  std::array<json::Field, sizeof...(M)> fields_;
  std::tuple<FieldOf<S, M>...> members_;
};

}  // namespace quill::records
