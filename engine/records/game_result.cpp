#include "engine/records/game_result.hpp"

#include <array>
#include <cmath>

#include "common/float_order.hpp"
#include "engine/records/box_stats.hpp"
#include "engine/records/json_fields.hpp"

namespace quill {

// Halves away from zero; a value that is not a number, or beyond the 64-bit range, gives a
// defined result (0 or the limit) instead of llround's unspecified one.
std::int64_t stored_seconds(double sec) { return round_half_away(sec); }
std::int64_t stored_dsaved(double dsaved) { return round_half_away(dsaved * 1000.0); }

namespace {

// JSON fields: player_id, position, then the table's from gs ("started") on: field i + 1 is
// the table's statistic i.
constexpr std::size_t kFieldOfGs = 2;
constexpr auto kBoxLineFields = [] {
  std::array<json::Field, kFieldOfGs + kStatColumns.size() - kStatGs> fields{};
  fields[0] = {"player_id", true};
  fields[1] = {"position", false};
  for (std::size_t i = kStatGs; i < kStatColumns.size(); ++i) fields[kFieldOfGs + i - kStatGs] = {kStatColumns[i].box, true};
  return fields;
}();

}  // namespace

void write_box_line(json::Writer& w, const BoxLine& b) {
  w.begin_object();
  w.member("player_id", static_cast<long long>(b.player_id));
  records::write_optional_enum(w, "position", b.position);
  for (std::size_t i = kStatGs; i < kStatColumns.size(); ++i) {
    const StatColumn& c = kStatColumns[i];
    if (c.count != nullptr) w.member(c.box, b.*c.count);
    else if (i == kStatGs) w.member(c.box, b.started);
    else if (i == kStatSec) w.member(c.box, b.sec);
    else if (i == kStatPm) w.member(c.box, b.pm);
    else w.member(c.box, b.dsaved);
  }
  w.end_object();
}

bool read_box_line(json::Reader& r, BoxLine& out) {
  return json::read_struct(r, "struct BoxLine", kBoxLineFields, [&](std::size_t field) {
    if (field == 0) return records::read_i64(r, out.player_id);
    if (field == 1)
      return records::read_optional(r, out.position,
                                    [](json::Reader& rr, Position& p) { return records::read_enum_value(rr, p); });
    const std::size_t i = field - kFieldOfGs + kStatGs;
    if (kStatColumns[i].count != nullptr) return records::read_u32(r, out.*kStatColumns[i].count);
    if (i == kStatGs) return r.read_bool(out.started);
    if (i == kStatSec) return records::read_f64(r, out.sec);
    if (i == kStatPm) return records::read_i32(r, out.pm);
    return records::read_f64(r, out.dsaved);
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
