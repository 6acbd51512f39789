#include "engine/records/game_result.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "common/float_order.hpp"
#include "engine/records/box_stats.hpp"
#include "engine/records/record_form.hpp"

namespace quill {

// Halves away from zero; a value that is not a number, or beyond the 64-bit range, gives a
// defined result (0 or the limit) instead of llround's unspecified one.
std::int64_t stored_seconds(double sec) { return round_half_away(sec); }
std::int64_t stored_dsaved(double dsaved) { return round_half_away(dsaved * 1000.0); }

namespace {

using records::field;

// A statistic of the table as a member of the box line's form, by its box_lines name.
template <std::size_t I>
constexpr auto stat_field() {
  constexpr StatColumn c = kStatColumns[I];
  if constexpr (c.count != nullptr) return field(c.box, static_cast<std::uint32_t BoxLine::*>(c.count), true);
  else if constexpr (I == kStatGs) return field(c.box, &BoxLine::started, true);
  else if constexpr (I == kStatSec) return field(c.box, &BoxLine::sec, true);
  else if constexpr (I == kStatPm) return field(c.box, &BoxLine::pm, true);
  else {
    static_assert(I == kStatDsaved, "every statistic of a box line has its member");
    return field(c.box, &BoxLine::dsaved, true);
  }
}

// The player and his slot, then the table's statistics from gs ("started") on.
template <std::size_t... I>
constexpr auto box_line_form(std::index_sequence<I...>) {
  return records::Form{"struct BoxLine", field("player_id", &BoxLine::player_id, true),
                       field("position", &BoxLine::position), stat_field<kStatGs + I>()...};
}

constexpr auto kBoxLineForm = box_line_form(std::make_index_sequence<kStatColumns.size() - kStatGs>{});

}  // namespace

void write_box_line(json::Writer& w, const BoxLine& b) { kBoxLineForm.write(w, b); }

bool read_box_line(json::Reader& r, BoxLine& out) { return kBoxLineForm.read(r, out); }

std::string write_box_line_json(const BoxLine& line) {
  json::Writer w;
  write_box_line(w, line);
  return w.take();
}

Result<BoxLine, std::string> parse_box_line_json(std::string_view text) {
  return json::read_text<BoxLine>(text, read_box_line);
}

}  // namespace quill
