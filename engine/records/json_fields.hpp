#pragma once
// Field readers and writers shared by the engine's record forms: number types with the names
// the messages use, enumerations by stored name, optional values as null.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/json/json.hpp"
#include "engine/enum_names.hpp"

namespace quill::records {

inline bool read_i64(json::Reader& r, std::int64_t& out) {
  return r.read_int(out, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), "i64");
}

inline bool read_i32(json::Reader& r, std::int32_t& out) {
  std::int64_t v = 0;
  if (!r.read_int(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "i32"))
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

template <class T>
bool read_unsigned(json::Reader& r, T& out, std::string_view type) {
  std::uint64_t v = 0;
  if (!r.read_uint(v, std::numeric_limits<T>::max(), type)) return false;
  out = static_cast<T>(v);
  return true;
}
inline bool read_u8(json::Reader& r, std::uint8_t& out) { return read_unsigned(r, out, "u8"); }
inline bool read_u16(json::Reader& r, std::uint16_t& out) { return read_unsigned(r, out, "u16"); }
inline bool read_u32(json::Reader& r, std::uint32_t& out) { return read_unsigned(r, out, "u32"); }

inline bool read_f64(json::Reader& r, double& out) { return r.read_real(out, "f64"); }

// A double narrowed as IEEE rounding does it: beyond the largest float by half a unit or more
// it becomes infinite (a plain cast of an out-of-range value is undefined).
inline float narrow_to_float(double v) {
  constexpr double kOverflow = 0x1.ffffffp127;  // FLT_MAX plus half its unit in the last place
  if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) {
    const float big = std::fabs(v) >= kOverflow ? std::numeric_limits<float>::infinity() : FLT_MAX;
    return v < 0 ? -big : big;
  }
  return static_cast<float>(v);
}

inline bool read_f32(json::Reader& r, float& out) {
  double v = 0.0;
  if (!r.read_real(v, "f32")) return false;
  out = narrow_to_float(v);
  return true;
}

template <class E>
bool read_enum_value(json::Reader& r, E& out) {
  std::size_t index = 0;
  if (!r.read_enum(std::span<const std::string_view>(EnumNames<E>::names), index)) return false;
  out = static_cast<E>(index);
  return true;
}

// Null or missing is none; anything else is read by `read`.
template <class T, class F>
bool read_optional(json::Reader& r, std::optional<T>& out, F&& read) {
  bool was_null = false;
  if (!r.take_null(was_null)) return false;
  if (was_null) {
    out.reset();
    return true;
  }
  T value{};
  if (!read(r, value)) return false;
  out = value;
  return true;
}

inline void write_optional_id(json::Writer& w, std::string_view name, const std::optional<std::int64_t>& id) {
  w.key(name);
  if (id) w.integer(*id);
  else w.null();
}

template <class E>
void write_optional_enum(json::Writer& w, std::string_view name, const std::optional<E>& value) {
  w.key(name);
  if (value) w.string(enum_name(*value));
  else w.null();
}

// "unknown variant `x`, expected ..." with the allowed names as the reader words them.
std::string unknown_variant_message(std::string_view found, std::span<const std::string_view> names);

}  // namespace quill::records
