/*
 * Reads and writes Rec, the sample record of the tests. read_rec works on the Reader interface, so
 * the same code serves raw text through rec_from_text and a parsed value through rec_from_value. A
 * helper that returns false has failed, and the failure is passed straight up. write_rec puts out
 * the fields under the same names and in the same order, so its text can be read back.
 */
#pragma once
// A tiny record that has every kind of field a real record has: required, defaulted,
// optional, an enumeration, a fixed-length array and a list.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"

namespace quill::json::test {

// The enumerators are used as indexes into kPaceNames and are made from them by a cast, so both
// lists must keep the same order: "fast" is index 2 and Pace::Fast is 2.
enum class Pace : std::uint8_t { Slow, Normal, Fast };
inline constexpr std::string_view kPaceNames[] = {"slow", "normal", "fast"};

struct Rec {
  std::int64_t id = 0;                    // required
  double rating = 0;                      // required
  std::uint8_t minutes = 0;               // defaulted
  Pace pace = Pace::Normal;               // defaulted
  std::optional<std::int64_t> other;      // optional: null or absent is none
  std::array<std::uint16_t, 2> score{};   // defaulted, exactly two values
  std::vector<float> clocks;              // defaulted, any length
  std::string name;                       // defaulted
  friend bool operator==(const Rec&, const Rec&) = default;
};

inline bool read_pace(Reader& r, Pace& out) {
  std::size_t i = 0;
  if (!r.read_enum(kPaceNames, i)) return false;
  out = static_cast<Pace>(i);
  return true;
}

inline bool read_rec(Reader& r, Rec& out) {
  // The flag marks a required field. A field's place in this table is its case number below and
  // also its place when the record is written as an array, so [1,2.5] fills id and rating.
  static constexpr Field kFields[] = {{"id", true},     {"rating", true}, {"minutes", false}, {"pace", false},
                                      {"other", false}, {"score", false},  {"clocks", false},  {"name", false}};
  return read_struct(r, "struct Rec", kFields, [&](std::size_t i) {
    switch (i) {
      case 0: return r.read_int(out.id, std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max(), "i64");
      case 1: return r.read_real(out.rating, "f64");
      case 2: {
        std::uint64_t v = 0;
        // The upper bound keeps the narrowing cast below exact: 255 passes and 256 is refused.
        if (!r.read_uint(v, 255, "u8")) return false;
        out.minutes = static_cast<std::uint8_t>(v);
        return true;
      }
      case 3: return read_pace(r, out.pace);
      case 4: {
        bool none = false;
        // Null has to be tried first, since read_int refuses it. The reset matters when the record
        // passed in already holds a number.
        if (!r.take_null(none)) return false;
        if (none) {
          out.other.reset();
          return true;
        }
        std::int64_t v = 0;
        if (!r.read_int(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        "i64"))
          return false;
        out.other = v;
        return true;
      }
      case 5: return read_fixed_array(r, 2, [&](std::size_t k) {
        std::uint64_t v = 0;
        if (!r.read_uint(v, 65535, "u16")) return false;
        out.score[k] = static_cast<std::uint16_t>(v);
        return true;
      });
      case 6:
        // The elements are appended one by one, so values the record started with must go first.
        out.clocks.clear();
        return read_sequence(r, [&] {
          double v = 0;
          if (!r.read_real(v, "f32")) return false;
          out.clocks.push_back(static_cast<float>(v));
          return true;
        });
      default: return r.read_string(out.name);
    }
  });
}

inline void write_rec(Writer& w, const Rec& rec) {
  w.begin_object();
  w.member("id", static_cast<long long>(rec.id));
  w.member("rating", rec.rating);
  w.member("minutes", static_cast<unsigned>(rec.minutes));
  w.member("pace", kPaceNames[static_cast<std::size_t>(rec.pace)]);
  w.key("other");
  if (rec.other) w.integer(*rec.other);
  else w.null();
  w.key("score");
  w.begin_array();
  for (auto s : rec.score) w.uinteger(s);
  w.end_array();
  w.key("clocks");
  w.begin_array();
  for (float c : rec.clocks) w.real32(c);
  w.end_array();
  w.member("name", rec.name);
  w.end_object();
}

inline Result<Rec, std::string> rec_from_text(std::string_view text) {
  return read_text<Rec>(text, [](Reader& r, Rec& out) { return read_rec(r, out); });
}

// The same document, parsed first and then read as a command argument would be.
inline Result<Rec, std::string> rec_from_value(std::string_view text) {
  // Parsing merges repeated names, so a duplicate that rec_from_text refuses is accepted here. The
  // prefix tells a syntax fault from a fault in the record.
  auto v = parse(text);
  if (!v) return unexpected("parse: " + v.error());
  return read_value<Rec>(*v, [](Reader& r, Rec& out) { return read_rec(r, out); });
}

}  // namespace quill::json::test
