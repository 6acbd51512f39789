#include "engine/records/game_result.hpp"

#include <cmath>

#include "common/float_order.hpp"
#include "engine/records/json_fields.hpp"

namespace quill {

// Halves away from zero; a value that is not a number, or beyond the 64-bit range, gives a
// defined result (0 or the limit) instead of llround's unspecified one.
std::int64_t stored_seconds(double sec) { return round_half_away(sec); }
std::int64_t stored_dsaved(double dsaved) { return round_half_away(dsaved * 1000.0); }

namespace {

constexpr json::Field kBoxLineFields[] = {
    {"player_id", true}, {"position", false}, {"started", true}, {"sec", true}, {"fgm", true}, {"fga", true},
    {"tpm", true},       {"tpa", true},       {"ftm", true},     {"fta", true}, {"orb", true}, {"drb", true},
    {"ast", true},       {"stl", true},       {"blk", true},     {"tov", true}, {"pf", true},  {"pts", true},
    {"pm", true},        {"dfga", true},      {"dfgm", true},    {"dsaved", true}};

// The counts in the JSON order, "fgm" (field 4) to "pts" (field 17).
std::uint32_t* count_field(BoxLine& b, std::size_t i) {
  std::uint32_t* counts[] = {&b.fgm, &b.fga, &b.tpm, &b.tpa, &b.ftm, &b.fta, &b.orb,
                             &b.drb, &b.ast, &b.stl, &b.blk, &b.tov, &b.pf,  &b.pts};
  return counts[i - 4];
}

}  // namespace

void write_box_line(json::Writer& w, const BoxLine& b) {
  w.begin_object();
  w.member("player_id", static_cast<long long>(b.player_id));
  records::write_optional_enum(w, "position", b.position);
  w.member("started", b.started);
  w.member("sec", b.sec);
  w.member("fgm", b.fgm);
  w.member("fga", b.fga);
  w.member("tpm", b.tpm);
  w.member("tpa", b.tpa);
  w.member("ftm", b.ftm);
  w.member("fta", b.fta);
  w.member("orb", b.orb);
  w.member("drb", b.drb);
  w.member("ast", b.ast);
  w.member("stl", b.stl);
  w.member("blk", b.blk);
  w.member("tov", b.tov);
  w.member("pf", b.pf);
  w.member("pts", b.pts);
  w.member("pm", b.pm);
  w.member("dfga", b.dfga);
  w.member("dfgm", b.dfgm);
  w.member("dsaved", b.dsaved);
  w.end_object();
}

bool read_box_line(json::Reader& r, BoxLine& out) {
  return json::read_struct(r, "struct BoxLine", kBoxLineFields, [&](std::size_t i) {
    switch (i) {
      case 0: return records::read_i64(r, out.player_id);
      case 1:
        return records::read_optional(r, out.position,
                                      [](json::Reader& rr, Position& p) { return records::read_enum_value(rr, p); });
      case 2: return r.read_bool(out.started);
      case 3: return records::read_f64(r, out.sec);
      case 18: return records::read_i32(r, out.pm);
      case 19: return records::read_u32(r, out.dfga);
      case 20: return records::read_u32(r, out.dfgm);
      case 21: return records::read_f64(r, out.dsaved);
      default: return records::read_u32(r, *count_field(out, i));
    }
  });
}

std::string write_box_line_json(const BoxLine& line) {
  json::Writer w;
  write_box_line(w, line);
  return w.take();
}

Result<BoxLine, std::string> parse_box_line_json(std::string_view text) {
  return json::read_text<BoxLine>(text, read_box_line);
}

}  // namespace quill
