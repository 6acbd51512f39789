#include "engine/records/game_result.hpp"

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

constexpr json::Field kBoxLineFields[] = {
    {"player_id", true}, {"position", false}, {"started", true}, {"sec", true}, {"fgm", true}, {"fga", true},
    {"tpm", true},       {"tpa", true},       {"ftm", true},     {"fta", true}, {"orb", true}, {"drb", true},
    {"ast", true},       {"stl", true},       {"blk", true},     {"tov", true}, {"pf", true},  {"pts", true},
    {"pm", true},        {"dfga", true},      {"dfgm", true},    {"dsaved", true}};

// JSON fields: player_id, position, started, sec (0-3), the counts before pm (4-17), pm (18),
// the counts after it (19-20), dsaved (21).
constexpr std::size_t kFirstCountField = 4;
constexpr std::size_t kPlusMinusField = kFirstCountField + kCountsBeforePlusMinus;

constexpr bool fields_follow_the_count_table() {
  for (std::size_t i = 0; i < kBoxCountColumnCount; ++i) {
    const std::size_t field = kFirstCountField + i + (i >= kCountsBeforePlusMinus ? 1 : 0);
    if (kBoxLineFields[field].name != kBoxCountColumns[i].name) return false;
  }
  return kBoxLineFields[kPlusMinusField].name == "pm";
}
static_assert(fields_follow_the_count_table(), "the box line's JSON fields follow the count table");

}  // namespace

void write_box_line(json::Writer& w, const BoxLine& b) {
  w.begin_object();
  w.member("player_id", static_cast<long long>(b.player_id));
  records::write_optional_enum(w, "position", b.position);
  w.member("started", b.started);
  w.member("sec", b.sec);
  for (std::size_t i = 0; i < kBoxCountColumnCount; ++i) {
    if (i == kCountsBeforePlusMinus) w.member("pm", b.pm);
    w.member(kBoxCountColumns[i].name, b.*kBoxCountColumns[i].line);
  }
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
      case kPlusMinusField: return records::read_i32(r, out.pm);
      case 21: return records::read_f64(r, out.dsaved);
      default: {
        const std::size_t count = i < kPlusMinusField ? i - kFirstCountField : i - kFirstCountField - 1;
        return records::read_u32(r, out.*kBoxCountColumns[count].line);
      }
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
