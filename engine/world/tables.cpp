/*
 * Parses each given text into its list and derives the national pool from the places; the embedded
 * texts go through the same path.
 */
#include "engine/world/tables.hpp"

#include "engine/data/world_texts.hpp"

namespace quill {

WorldTables make_world_tables(std::string_view places, std::string_view player_first_names,
                              std::string_view coach_first_names, std::string_view surnames) {
  WorldTables t;
  t.cities = parse_places(places);
  // Must follow the parse of the places, since the pool is computed from t.cities.
  t.national = national_pool(t.cities);
  t.player_first_names = parse_name_list(player_first_names);
  t.coach_first_names = parse_name_list(coach_first_names);
  t.surnames = parse_name_list(surnames);
  return t;
}

WorldTables load_name_tables() {
  return make_world_tables(data::places_text, data::player_first_names_text, data::coach_first_names_text,
                           data::surnames_text);
}

}  // namespace quill
