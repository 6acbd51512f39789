/*
 * Reads a universe, its naming, conferences and programs from JSON and writes the universe and its
 * naming back. The read functions work on a json::Reader, so the same code serves parsed values
 * through from_value and raw text through parse_naming_text. A failed read returns false and
 * leaves its message in the reader, from which those two wrappers take it. read_universe passes
 * its lists to the list readers, which call one element reader per entry. Reading and writing of a
 * naming both follow the order of kNamingKeys, so an index there must mean the same member in
 * Naming::at.
 */
#include "engine/universe/universe_json.hpp"

#include <fmt/format.h>

namespace quill {

namespace {

// Builds the list from kNamingKeys, in table order, so a key added there shows up in the message
// too. With the keys a and b it ends in "expected one of `a`, `b`".
std::string unknown_naming_field(std::string_view key) {
  std::string list;
  for (std::size_t i = 0; i < kNamingCount; ++i) {
    if (i) list += ", ";
    list += fmt::format("`{}`", kNamingKeys[i]);
  }
  return fmt::format("unknown field `{}`, expected one of {}", key, list);
}

// T is deduced from the read function passed in. On failure the half-read out is dropped and only
// the reader's message is returned.
template <class T>
Result<T, std::string> from_value(const json::Value& v, bool (*read)(json::Reader&, T&)) {
  json::ValueReader r(v);
  T out{};
  if (!read(r, out)) return unexpected(r.error());
  return out;
}

// Each entry is appended before it is read, so a failure leaves a partly filled last entry in out.
// Callers must not use the list after a false return.
bool read_conference_list(json::Reader& r, std::vector<Conference>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    out.emplace_back();
    return read_conference(r, out.back());
  });
}

bool read_program_list(json::Reader& r, std::vector<Program>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    out.emplace_back();
    return read_program(r, out.back());
  });
}

}  // namespace

// The match is exact, with case counting. The index found serves both Naming::at and the seen
// flags in read_naming.
std::optional<std::size_t> match_naming_key(std::string_view key) {
  for (std::size_t i = 0; i < kNamingCount; ++i)
    if (kNamingKeys[i] == key) return i;
  return std::nullopt;
}

// Starts from the default names, so keys left out of an object, or places past the end of a short
// array, keep their defaults. After a false return out may mix defaults with names already read.
bool read_naming(json::Reader& r, Naming& out) {
  out = default_naming();
  json::Next next{};
  if (!r.peek(next)) return false;
  if (next == json::Next::Object) {
    if (!r.begin_object("struct Naming")) return false;
    // One flag per key, so that a repeated key is refused instead of the later value silently
    // replacing the earlier one.
    bool seen[kNamingCount] = {};
    std::string key;
    for (;;) {
      bool more = false;
      if (!r.next_key(more, key)) return false;
      if (!more) return true;
      const auto i = match_naming_key(key);
      if (!i) return r.fail(unknown_naming_field(key));
      if (seen[*i]) return r.fail(fmt::format("duplicate field `{}`", key));
      seen[*i] = true;
      if (!r.read_string(out.at(*i))) return false;
    }
  }
  if (next == json::Next::Array) {
    if (!r.begin_array("struct Naming")) return false;
    // The loop has no bound of its own because the end must be asked for first: a full array
    // leaves i equal to kNamingCount and ends normally, while one more element is refused before
    // out.at(i) is reached.
    for (std::size_t i = 0;; ++i) {
      bool more = false;
      if (!r.next_element(more)) return false;
      if (!more) return true;
      if (i == kNamingCount) return r.fail_extra_elements();
      if (!r.read_string(out.at(i))) return false;
    }
  }
  return r.fail_invalid_type("struct Naming");
}

bool read_conference(json::Reader& r, Conference& out) {
  static constexpr json::Field kFields[] = {{"abbrev", true}, {"name", true}};
  // The index i is the position in kFields, so the table and this choice must change together.
  return json::read_struct(r, "struct Conference", kFields, [&](std::size_t i) {
    return r.read_string(i == 0 ? out.abbrev : out.name);
  });
}

bool read_program(json::Reader& r, Program& out) {
  static constexpr json::Field kFields[] = {{"conference", true}, {"school", true}, {"nickname", true},
                                            {"city", true},       {"state", true},  {"lat", true},
                                            {"lon", true},        {"prestige", true}, {"primary", true},
                                            {"secondary", true}};
  return json::read_struct(r, "struct Program", kFields, [&](std::size_t i) {
    // The case numbers are positions in kFields, where conference is 0 and secondary is 9. Moving
    // a field in the table without moving its case would store values in the wrong member.
    switch (i) {
      case 0: return r.read_string(out.conference);
      case 1: return r.read_string(out.school);
      case 2: return r.read_string(out.nickname);
      case 3: return r.read_string(out.city);
      case 4: return r.read_string(out.state);
      case 5: return r.read_real(out.lat, "f64");
      case 6: return r.read_real(out.lon, "f64");
      case 7: {
        std::uint64_t v = 0;
        // The limit of 255 makes the narrowing below lossless. It is the range of the type, not
        // the range of a sensible prestige.
        if (!r.read_uint(v, 255, "u8")) return false;
        out.prestige = static_cast<std::uint8_t>(v);
        return true;
      }
      case 8: return r.read_string(out.primary);
      default: return r.read_string(out.secondary);
    }
  });
}

bool read_universe(json::Reader& r, Universe& out) {
  static constexpr json::Field kFields[] = {{"name", true}, {"naming", false}, {"conferences", true}, {"programs", true}};
  // Set before reading because naming is the one field marked false in the table: when it is
  // absent, case 1 does not run and these defaults stand.
  out.naming = default_naming();
  return json::read_struct(r, "struct Universe", kFields, [&](std::size_t i) {
    switch (i) {
      case 0: return r.read_string(out.name);
      case 1: return read_naming(r, out.naming);
      case 2: return read_conference_list(r, out.conferences);
      default: return read_program_list(r, out.programs);
    }
  });
}

Result<Universe, std::string> universe_from_value(const json::Value& value) { return from_value(value, &read_universe); }
Result<Naming, std::string> naming_from_value(const json::Value& value) { return from_value(value, &read_naming); }
Result<std::vector<Conference>, std::string> conferences_from_value(const json::Value& value) {
  return from_value(value, &read_conference_list);
}
Result<std::vector<Program>, std::string> programs_from_value(const json::Value& value) {
  return from_value(value, &read_program_list);
}

Result<Naming, std::string> parse_naming_text(std::string_view text) {
  json::TextReader r(text);
  Naming out;
  // finish runs only after a successful read, so the error returned is that of the first step that
  // failed.
  if (!read_naming(r, out) || !r.finish()) return unexpected(r.error());
  return out;
}

// Writes only the object itself. Inside another object the caller has to write the key first, as
// universe_json does.
void naming_json(json::Writer& w, const Naming& naming) {
  w.begin_object();
  for (std::size_t i = 0; i < kNamingCount; ++i) w.member(kNamingKeys[i], naming.at(i));
  w.end_object();
}

std::string naming_json(const Naming& naming) {
  json::Writer w;
  naming_json(w, naming);
  return w.take();
}

std::string universe_json(const Universe& u) {
  json::Writer w;
  // A starting size from a rough 192 bytes per program, to spare regrowth: 100 programs give 256 +
  // 19200 = 19456.
  w.reserve(256 + u.programs.size() * 192);
  w.begin_object();
  w.member("name", u.name);
  w.key("naming");
  naming_json(w, u.naming);
  w.key("conferences");
  w.begin_array();
  for (const Conference& c : u.conferences) {
    w.begin_object();
    w.member("abbrev", c.abbrev);
    w.member("name", c.name);
    w.end_object();
  }
  w.end_array();
  w.key("programs");
  w.begin_array();
  for (const Program& p : u.programs) {
    w.begin_object();
    w.member("conference", p.conference);
    w.member("school", p.school);
    w.member("nickname", p.nickname);
    w.member("city", p.city);
    w.member("state", p.state);
    w.member("lat", p.lat);
    w.member("lon", p.lon);
    // Widened because std::uint8_t is usually a character type, and the value has to go out as a
    // number.
    w.member("prestige", static_cast<unsigned>(p.prestige));
    w.member("primary", p.primary);
    w.member("secondary", p.secondary);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return w.take();
}

}  // namespace quill
