// Reading and writing the prepared-roster table.
#include "engine/world/prepared.hpp"

#include <algorithm>
#include <string>

#include "common/panic.hpp"
#include "engine/data/world_texts.hpp"

namespace quill {

namespace {

// A read position over the table. Reads go through u8, so its bounds check covers the wider reads
// as well.
struct Cursor {
  std::string_view bytes;
  std::size_t pos = 0;

  std::uint8_t u8() {
    if (pos >= bytes.size()) panic("prepared roster table truncated");
    return static_cast<std::uint8_t>(bytes[pos++]);
  }
  std::uint16_t u16() {
    // Low byte first, in separate statements because the order of two calls within one expression
    // is not fixed. The bytes 0x2C, 0x01 give 300.
    const std::uint16_t lo = u8();
    const std::uint16_t hi = u8();
    return static_cast<std::uint16_t>(lo | (hi << 8));
  }
};

// Reads the whole record before checking it, so a cut-off table is reported as truncated before
// any range error. The checks come before the casts, so the enums hold only known values.
PreparedPlayer read_player(Cursor& in) {
  PreparedPlayer p;
  const std::uint8_t years = in.u8();
  const std::uint8_t position = in.u8();
  const std::uint8_t grade = in.u8();
  p.height = in.u8();
  for (auto& r : p.ratings) r = in.u16();
  if (position >= kPositionCount) panic("prepared player position out of range");
  if (grade >= kGradeCount) panic("prepared player grade out of range");
  for (std::int32_t r : p.ratings)
    if (r < 200 || r > 800) panic("initial rating bounds");
  if (years >= 4) panic("assertion failed: years < 4");
  p.years = years;
  p.position = static_cast<Position>(position);
  p.potential = static_cast<Grade>(grade);
  return p;
}

void put_u8(std::string& out, std::uint32_t v) { out.push_back(static_cast<char>(v & 0xffu)); }

}  // namespace

std::vector<PreparedRoster> parse_prepared_rosters(std::string_view table, std::size_t count) {
  Cursor in{table, 0};
  // Skips the header by reading it, so a table shorter than 8 bytes panics too. The number of
  // rosters comes from count: too high a count runs out of bytes, too low a one leaves some over
  // and fails the length check.
  for (int i = 0; i < 8; ++i) in.u8();
  std::vector<PreparedRoster> rosters(count);
  for (PreparedRoster& roster : rosters) {
    roster.key = in.u8();
    const std::uint8_t n = in.u8();
    roster.players.reserve(n);
    for (std::uint8_t k = 0; k < n; ++k) roster.players.push_back(read_player(in));
  }
  if (in.pos != table.size()) panic("initial roster length");
  // Stable, so rosters with equal keys keep their table order and an index names the same roster
  // in each run.
  std::stable_sort(rosters.begin(), rosters.end(),
                   [](const PreparedRoster& a, const PreparedRoster& b) { return a.key < b.key; });
  return rosters;
}

const std::vector<PreparedRoster>& load_prepared_rosters() {
  // A local static is initialised once, even when several threads make the first call.
  static const std::vector<PreparedRoster> rosters = parse_prepared_rosters(data::prepared_rosters_table);
  return rosters;
}

// Keeps the rosters in the order given, as sorting is done on reading. Field order and widths must
// match read_player.
std::string write_prepared_rosters(const std::vector<PreparedRoster>& rosters) {
  std::string out = "PRT1";
  const auto n = static_cast<std::uint32_t>(rosters.size());
  for (int shift = 0; shift < 32; shift += 8) put_u8(out, n >> shift);
  for (const PreparedRoster& roster : rosters) {
    // The player count is stored in one byte, so 256 players would be written as 0.
    if (roster.players.size() > 255) panic("prepared roster too large");
    put_u8(out, roster.key);
    put_u8(out, static_cast<std::uint32_t>(roster.players.size()));
    for (const PreparedPlayer& p : roster.players) {
      put_u8(out, p.years);
      put_u8(out, static_cast<std::uint32_t>(position_index(p.position)));
      put_u8(out, static_cast<std::uint32_t>(grade_index(p.potential)));
      put_u8(out, static_cast<std::uint32_t>(p.height));
      for (std::int32_t r : p.ratings) {
        // put_u8 keeps the low 8 bits, so 300 goes out as 0x2C and then 0x01, the order u16 reads.
        put_u8(out, static_cast<std::uint32_t>(r));
        put_u8(out, static_cast<std::uint32_t>(r) >> 8);
      }
    }
  }
  return out;
}

}  // namespace quill
