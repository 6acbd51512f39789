#include "engine/records/play.hpp"

#include "engine/records/json_fields.hpp"

namespace quill {

namespace {

// In an object the optional members may be absent anywhere.
constexpr json::Field kPlayFields[] = {
    {"period", true},  {"clock", true},     {"team", true},  {"kind", true},      {"player", false}, {"other", false},
    {"made", true},    {"zone", false},     {"set", false},  {"foul", false},     {"offensive", true},
    {"score", true},   {"spot", false},     {"defender", false}, {"setup", false}, {"turnover", false}};

// In the array form every value up to "score" is needed, the optional ones among them too
// (as null), so a short array is refused with the number of values it holds; only the four
// after "score" may be left off.
constexpr json::Field kPlayArrayFields[] = {
    {"period", true},  {"clock", true},     {"team", true},  {"kind", true},      {"player", true}, {"other", true},
    {"made", true},    {"zone", true},      {"set", true},   {"foul", true},      {"offensive", true},
    {"score", true},   {"spot", false},     {"defender", false}, {"setup", false}, {"turnover", false}};

bool read_id(json::Reader& r, std::int64_t& v) { return records::read_i64(r, v); }

template <class E>
bool read_opt_enum(json::Reader& r, std::optional<E>& out) {
  return records::read_optional(r, out, [](json::Reader& rr, E& v) { return records::read_enum_value(rr, v); });
}

bool read_spot(json::Reader& r, std::array<float, 2>& spot) {
  return json::read_fixed_array(r, 2, [&](std::size_t k) { return records::read_f32(r, spot[k]); });
}

}  // namespace

bool read_play(json::Reader& r, Play& out) {
  json::Next next{};
  if (!r.peek(next)) return false;
  const std::span<const json::Field> fields =
      next == json::Next::Array ? std::span<const json::Field>(kPlayArrayFields) : std::span<const json::Field>(kPlayFields);
  return json::read_struct(r, "struct Play", fields, [&](std::size_t i) {
    switch (i) {
      case 0: return records::read_u8(r, out.period);
      case 1: return records::read_f32(r, out.clock);
      case 2: return records::read_u8(r, out.team);
      case 3: return records::read_enum_value(r, out.kind);
      case 4: return records::read_optional(r, out.player, read_id);
      case 5: return records::read_optional(r, out.other, read_id);
      case 6: return r.read_bool(out.made);
      case 7: return read_opt_enum(r, out.zone);
      case 8: return read_opt_enum(r, out.set);
      case 9: return read_opt_enum(r, out.foul);
      case 10: return r.read_bool(out.offensive);
      case 11:
        return json::read_fixed_array(r, 2, [&](std::size_t k) { return records::read_u16(r, out.score[k]); });
      case 12: return records::read_optional(r, out.spot, read_spot);
      case 13: return records::read_optional(r, out.defender, read_id);
      case 14: return records::read_optional(r, out.setup, read_id);
      default: return read_opt_enum(r, out.turnover);
    }
  });
}

bool read_play_list(json::Reader& r, std::vector<Play>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    out.emplace_back();
    return read_play(r, out.back());
  });
}

void write_play(json::Writer& w, const Play& p) {
  w.begin_object();
  w.member("period", static_cast<unsigned>(p.period));
  w.member("clock", p.clock);
  w.member("team", static_cast<unsigned>(p.team));
  w.member("kind", enum_name(p.kind));
  records::write_optional_id(w, "player", p.player);
  records::write_optional_id(w, "other", p.other);
  w.member("made", p.made);
  records::write_optional_enum(w, "zone", p.zone);
  records::write_optional_enum(w, "set", p.set);
  records::write_optional_enum(w, "foul", p.foul);
  w.member("offensive", p.offensive);
  w.key("score");
  w.begin_array();
  w.uinteger(p.score[0]);
  w.uinteger(p.score[1]);
  w.end_array();
  w.key("spot");
  if (p.spot) {
    w.begin_array();
    w.real32((*p.spot)[0]);
    w.real32((*p.spot)[1]);
    w.end_array();
  } else {
    w.null();
  }
  records::write_optional_id(w, "defender", p.defender);
  records::write_optional_id(w, "setup", p.setup);
  records::write_optional_enum(w, "turnover", p.turnover);
  w.end_object();
}

void write_play_list(json::Writer& w, std::span<const Play> plays) {
  w.begin_array();
  for (const auto& p : plays) write_play(w, p);
  w.end_array();
}

Result<std::vector<Play>, std::string> parse_play_json(std::string_view text) {
  return json::read_text<std::vector<Play>>(text, read_play_list);
}

std::string write_play_list_json(std::span<const Play> plays) {
  json::Writer w;
  w.reserve(plays.size() * 240 + 2);  // a play is about 210 bytes: one allocation
  write_play_list(w, plays);
  return w.take();
}

}  // namespace quill
