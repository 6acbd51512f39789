#pragma once
// The embedded name and place tables, read in place into lists ready for weighted draws.
// A WorldTables owns its lists and borrows the texts, which live as long as the program; each
// caller builds one when it needs it and drops it afterwards.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quill {

// One row of the place list. The texts are views into the place text.
struct City {
  std::string_view city;
  std::string_view state;
  double lat = 0.0;
  double lon = 0.0;
  double weight = 0.0;
  std::string_view geoid;
  std::uint32_t population = 0;
};

// One name list: the names in text order with the running sum of their counts.
struct WeightedNames {
  std::vector<std::string_view> names;
  std::vector<double> cumulative;
  std::size_t last_positive = 0;  // the last name whose count is above zero
};

// Weights over the whole place list (in list order) for drawing a hometown.
struct HometownPool {
  std::vector<double> cumulative;
  std::size_t last_positive = 0;  // the last place whose weight is above zero
};

struct WorldTables {
  std::vector<City> cities;
  HometownPool national;
  WeightedNames player_first_names;
  WeightedNames coach_first_names;
  WeightedNames surnames;
};

// The embedded texts. Panics on a text that breaks its format (a broken build).
WorldTables load_name_tables();

// The same from the given texts, which must outlive the result.
WorldTables make_world_tables(std::string_view places, std::string_view player_first_names,
                              std::string_view coach_first_names, std::string_view surnames);

// Rows of "name,count". Panics "bad name row", "bad name count", "invalid hometown weight",
// "no hometown weight to draw from".
WeightedNames parse_name_list(std::string_view text);

// The place rows after the header line. Panics "bad data row: {}", "bad number in data: {}",
// "bad city population". Weights are checked when a pool is built from them.
std::vector<City> parse_places(std::string_view text);

// The pool of the places' own weights. Panics "invalid hometown weight",
// "no hometown weight to draw from".
HometownPool national_pool(std::span<const City> cities);

}  // namespace quill
