// Reading the place list: a header line, then seven comma-separated fields a row.
#include <fmt/format.h>

#include <array>
#include <string_view>

#include "common/panic.hpp"
#include "engine/world/cumulative.hpp"
#include "engine/world/row_text.hpp"
#include "engine/world/tables.hpp"

namespace quill {

namespace {

double number_field(std::string_view field) {
  const auto v = read_decimal(field);
  if (!v) panic(fmt::format("bad number in data: {}", field));
  return *v;
}

// Splits at every comma and knows no quoting, so a comma inside a name makes an eighth field and
// panics. Empty fields count as fields.
City city_row(std::string_view line) {
  std::array<std::string_view, 7> f;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    // Checked before the write, so an eighth field cannot run past the array; the check after the
    // loop catches rows with too few.
    if (count == f.size()) panic(fmt::format("bad data row: {}", line));
    f[count++] = line.substr(start, end - start);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count != f.size()) panic(fmt::format("bad data row: {}", line));
  City c;
  c.city = f[0];
  c.state = f[1];
  c.lat = number_field(f[2]);
  c.lon = number_field(f[3]);
  c.weight = number_field(f[4]);
  c.geoid = f[5];
  const auto population = read_u32(f[6]);
  if (!population) panic("bad city population");
  c.population = *population;
  return c;
}

}  // namespace

std::vector<City> parse_places(std::string_view text) {
  std::vector<City> out;
  out.reserve(count_line_feeds(text));
  std::size_t pos = 0;
  bool header = true;
  while (pos <= text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Removes the carriage return of a CRLF line end.
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header) {
      // The first line is dropped whatever it holds, even if blank, so a text without a header
      // would lose its first place.
      header = false;  // its text is not compared
      continue;
    }
    if (trim(line).empty()) continue;
    out.push_back(city_row(trim_end(line)));
  }
  return out;
}

// Row i of the pool is cities[i], so an index drawn from it is valid only for the same list in the
// same order. An empty list panics in build_cumulative.
HometownPool national_pool(std::span<const City> cities) {
  HometownPool pool;
  pool.last_positive = build_cumulative(cities.size(), [&](std::size_t i) { return cities[i].weight; }, pool.cumulative);
  return pool;
}

}  // namespace quill
